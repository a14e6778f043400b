/*
 * Small menu actions: one saves the control type under InputSystem's key, one hides an object,
 * ignoring null, and one loads a scene by name.
 */
#include "game/vehicle/ControllSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/vehicle/InputSystem.h"

namespace Tervane {

void ControllSelection::SelectControl(int id) { engine::SavedPrefs::setInt(InputSystem::kControlTypeKey, id); }

void ControllSelection::SetFalse(engine::GameObject* target) {
  if (target) target->setActive(false);
}

void ControllSelection::LoadLevel(const std::string& levelName) { engine::sceneManager().loadScene(levelName); }

}  // namespace Tervane
