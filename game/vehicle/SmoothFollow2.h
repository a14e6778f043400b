#pragma once
// Chase camera that damps its pitch and yaw toward the car's. The car
// component turns it round while the player reverses and writes its up-shift
// kick; the following itself comes with the camera work.

#include "engine/core/Component.h"

namespace game {

class SmoothFollow2 : public engine::Component {
 public:
  float YOffset = 0;                     // degrees added to the car's yaw
  float daynamicCameraIntensity = 0.5f;  // up-shift kick
};

}  // namespace game
