#pragma once
// Skid detection of one wheel collider. The car component tells it which
// wheel it is; the marks come with the skid-mark work.

#include "engine/core/Component.h"

namespace game {

class WheelSkidmarks : public engine::Component {
 public:
  int wheelID = 0;  // index in the car's wheel-collider list
};

}  // namespace game
