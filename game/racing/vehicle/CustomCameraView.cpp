/*
 * Overwrites the settings of the first chase camera found of each kind, once, when the car starts;
 * a kind the scene lacks is skipped.
 */
#include "game/racing/vehicle/CustomCameraView.h"

#include "engine/core/Engine.h"
#include "game/racing/vehicle/SmoothFollow.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace game {

void CustomCameraView::start() {
  if (auto* cam = engine::findObjectOfType<SmoothFollow>()) {
    cam->distance = distance;
    cam->height = height;
    cam->offset = {0, heightOffset, 0};
  }
  if (auto* cam = engine::findObjectOfType<SmoothFollow2>()) {
    cam->distance = distance;
    cam->height = height;
    cam->Angle = heightOffset;
  }
}

}  // namespace game
