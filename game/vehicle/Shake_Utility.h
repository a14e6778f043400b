#pragma once
// Rolls the race view from side to side. The car component feeds it the
// player's speed and whether the player is off the road; the roll itself
// comes with the camera work.

#include "engine/core/Component.h"

namespace game {

class Shake_Utility : public engine::Component {
 public:
  float currentSpeed = 0;       // mph, the player's car
  bool offRoadShaking = false;  // the player's car is off the road
};

}  // namespace game
