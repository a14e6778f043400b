/*
 * Advances the preset index, wrapping to 0; an empty list also gives 0.
 */
#include "game/vehicle/CameraSwitch.h"

namespace game {

void CameraSwitch::NextCamera() {
  const int last = static_cast<int>(cameraView.size()) - 1;
  currentCamera = currentCamera >= last ? 0 : currentCamera + 1;
}

}  // namespace game
