#pragma once
// One wrong-way blocker: a box volume with a renderer. Opponents never
// collide with it; the player's car leaving it tells the manager above.
// Once a second it shows its renderer exactly when it is the active wall
// and the player's car is within kShowDistance.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class WrongWay_Trigger : public engine::Component {
 public:
  static constexpr float kShowDistance = 70.0f;  // m

  int blockerID = 0;  // index in the manager's blockers, written at start
  bool showRenderer = false;  // the active wall, which may be drawn

  void start() override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Sequence run();
  void showIfNear();
};

}  // namespace game
