#pragma once
// A car's own chase-camera distance and height, written into the scene's
// chase cameras when the car starts.

#include "engine/core/Component.h"

namespace game {

class CustomCameraView : public engine::Component {
 public:
  float distance = 0;      // metres
  float height = 0;        // metres
  float heightOffset = 0;  // pivot height (metres) of the speed-damped camera; angle (degrees) of the other

  void start() override;
};

}  // namespace game
