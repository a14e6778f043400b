/*
 * Independent menu handlers that save the chosen control type, hide an object and load a scene;
 * the component itself holds no state, so they can be called in any order.
 */
#include "game/racing/vehicle/ControllSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/common/PrefKeys.h"
#include "game/racing/vehicle/InputSystem.h"

namespace Tervane {

namespace PrefKeys = game::PrefKeys;

void ControllSelection::SelectControl(int id) { engine::SavedPrefs::setInt(PrefKeys::kControlType, id); }

void ControllSelection::SetFalse(engine::GameObject* target) {
  if (target) target->setActive(false);
}

void ControllSelection::LoadLevel(const std::string& levelName) { engine::sceneManager().loadScene(levelName); }

}  // namespace Tervane
