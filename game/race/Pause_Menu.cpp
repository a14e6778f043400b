/*
 * Stops and restarts the game through the engine's global time scale; the panel and the click
 * sound are optional, so an unset reference skips its own step while time still changes.
 */
#include "game/race/Pause_Menu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/vehicle/InputSystem.h"

namespace game {

void Pause_Menu::start() {
  if (!inputSystem) inputSystem = engine::findObjectOfType<Tervane::InputSystem>();
}

void Pause_Menu::Pause() {
  if (!raceIsStarted) return;
  engine::Time::setTimeScale(0.0f);
  if (pauseMenu) pauseMenu->setActive(true);
}

void Pause_Menu::Resume() {
  engine::AudioListener::setVolume(1.0f);
  // No race manager yet, so the race's own time scale is 1.
  engine::Time::setTimeScale(1.0f);
  if (pauseMenu) pauseMenu->setActive(false);
  if (inputSystem) inputSystem->Click_Sound();
}

}  // namespace game
