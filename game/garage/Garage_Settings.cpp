/*
 * Does its work once, in awake, on the components it finds beside it on the same object; one the
 * car lacks is skipped.
 */
#include "game/garage/Garage_Settings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace game {

void Garage_Settings::awake() {
  // A case-sensitive substring test, so a scene whose name merely contains "Garage" counts too.
  if (engine::sceneManager().activeSceneName().find("Garage") == std::string::npos) return;
  if (auto* position = getComponent<Car_Position>()) position->setEnabled(false);
  if (auto* ai = getComponent<Car_AI>()) ai->setEnabled(false);
  if (auto* cameras = getComponent<CameraSwitch>()) cameras->setEnabled(false);
  if (auto* audio = getComponent<Tervane::EasyCarAudio>()) {
    audio->Stop_Effects();
    audio->setEnabled(false);
  }
  if (auto* car = getComponent<Tervane::EasyCarController>()) car->Clutch = true;
}

}  // namespace game
