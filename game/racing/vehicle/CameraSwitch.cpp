/*
 * Copies one preset at a time into the chase camera, at start and after each switch, with
 * currentCamera as the index.
 */
#include "game/racing/vehicle/CameraSwitch.h"

#include "engine/core/Engine.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace game {

void CameraSwitch::start() {
  smoothFollow = engine::findObjectOfType<SmoothFollow2>();
  apply();
}

void CameraSwitch::NextCamera() {
  const int last = static_cast<int>(cameraView.size()) - 1;
  // With three presets 2 wraps to 0; an empty list makes last -1 and the index 0, which apply
  // rejects.
  currentCamera = currentCamera >= last ? 0 : currentCamera + 1;
  apply();
}

void CameraSwitch::apply() {
  SmoothFollow2* cam = smoothFollow.get();
  if (!cam || currentCamera < 0 || currentCamera >= static_cast<int>(cameraView.size())) return;
  const CameraView& v = cameraView[static_cast<std::size_t>(currentCamera)];
  cam->smooth = v.Smooth;
  cam->distance = v.Distance;
  cam->height = v.Height;
  cam->Angle = v.Angle;
}

}  // namespace game
