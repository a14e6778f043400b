#pragma once
// Cycles the chase camera's presets on the camera key or button. Each preset
// replaces the chase camera's smoothing, distance, height and angle; its
// damping state stays, so the view eases into the new preset.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmoothFollow2;

class CameraSwitch : public engine::Component {
 public:
  struct CameraView {
    float Smooth = 0;    // seconds
    float Distance = 0;  // metres
    float Height = 0;    // metres
    float Angle = 0;     // degrees
  };

  std::vector<CameraView> cameraView;
  int currentCamera = 0;                   // index of the preset in use
  engine::Ref<SmoothFollow2> smoothFollow;  // the scene's first, found at start

  void start() override;
  // Next preset, back to the first after the last one, and applies it.
  void NextCamera();

 private:
  void apply();
};

}  // namespace game
