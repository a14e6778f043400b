/*
 * Passes two button presses on to the engine; an unset loading panel is skipped and the scene
 * still loads.
 */
#include "game/garage/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

void MainMenu::LoadLevel(const std::string& name) {
  if (engine::GameObject* panel = Loading.get()) panel->setActive(true);
  engine::sceneManager().loadScene(name);
}

void MainMenu::Exit() { engine::Application::quit(); }

}  // namespace game
