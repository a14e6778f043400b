#pragma once
// Chase camera that turns with a speed-dependent damping. The car component
// writes its up-shift kick here; the following itself comes with the camera
// work.

#include "engine/core/Component.h"

namespace game {

class SmoothFollow : public engine::Component {
 public:
  float daynamicCameraIntensity = 0.5f;  // metres added to the distance
};

}  // namespace game
