#pragma once
// Cycles the chase camera's presets on the camera key or button. The presets
// are applied to the chase camera with the follow-camera work; for now the
// switch keeps which preset is selected.

#include <vector>

#include "engine/core/Component.h"

namespace game {

class CameraSwitch : public engine::Component {
 public:
  struct CameraView {
    float Smooth = 0;
    float Distance = 0;  // metres
    float Height = 0;    // metres
    float Angle = 0;     // degrees
  };

  std::vector<CameraView> cameraView;
  int currentCamera = 0;  // index of the preset in use

  // Next preset, back to the first after the last one.
  void NextCamera();
};

}  // namespace game
