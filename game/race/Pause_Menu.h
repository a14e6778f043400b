#pragma once
// The in-race pause panel. Opening it stops game time; resuming closes it and
// gives time and sound back. The panel's settings, restart and exit, and the
// advertisement in front of each exit, come with the race work.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tervane {
class InputSystem;
}

namespace game {

class Pause_Menu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pauseMenu;  // the panel
  // Set at the start signal; the panel opens only after it.
  bool raceIsStarted = false;
  // Its click sound; found at start when not set.
  engine::Ref<Tervane::InputSystem> inputSystem;

  // Time scale 0 and the panel shown, once the race has started.
  void Pause();
  // Sound at full volume, time scale back to 1, the panel hidden.
  void Resume();

  void start() override;
};

}  // namespace game
