#include "content/proving_ground/ProvingGroundControls.h"

#include <algorithm>
#include <string>

#include "content/proving_ground/ProvingGroundDriveTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdSafetyAssigner.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/vehicle/CameraSwitch.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/InputSystem.h"

namespace content {

using engine::GameObject;
using Tervane::InputSystem;

void addProvingGroundControls(GameObject* playerCar) {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);

  if (playerCar) {
    // No start here: the launch never runs, so skid marks may start at once.
    if (auto* audio = playerCar->getComponent<Tervane::EasyCarAudio>()) audio->raceIsStarted = true;
    auto* cams = playerCar->addComponent<game::CameraSwitch>();
    // Smoothing near a third of a second keeps the car in view through corners.
    cams->cameraView = {{0.3f, 7, 2, 8}, {0.25f, 5.5f, 1.6f, 5}, {0.4f, 11, 3.5f, 12}};
  }

  GameObject* controlsObject = GameObject::create("Race Controls");
  auto* in = controlsObject->addComponent<InputSystem>();
  // No race grants control here; the scripted drive test drives on its own.
  const auto& args = engine::Application::commandLineArgs();
  in->canControl = std::find(args.begin(), args.end(), std::string(kDriveTestFlag)) == args.end();
  // A desktop without a touch screen plays on the keyboard; --touch poses a
  // touch screen and brings the mobile controls back.
  const engine::DeviceFacts& device = engine::Device::facts();
  const bool keyboard = device.hasKeyboard && !device.hasTouchScreen;
  in->autoSwitchPlatform = !keyboard;

  GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
  GameObject* canvas = engine::createUiObject("Race Canvas", static_cast<GameObject*>(nullptr));
  canvas->addComponent<engine::Canvas>()->setSortingOrder(10);
  // Out of sight and out of reach while a full-screen ad is on its way.
  canvas->addComponent<game::AdSafetyAssigner>()->DisableCanvasIfPossible = true;
  buildDrivingControls(canvas, in);
  if (keyboard) canvas->transform().find(kMobileControlsName)->gameObject().setActive(false);

  auto* menu = controlsObject->addComponent<game::Pause_Menu>();
  menu->raceIsStarted = true;
  menu->inputSystem = in;
  menu->pauseMenu = buildPausePanel(canvas, menu);

  engine::log::info(keyboard
                        ? "Proving ground: keyboard controls (arrows or WASD, Space handbrake, C camera, Esc pause)."
                        : "Proving ground: on-screen controls.");
}

}  // namespace content
