/*
 * Each late update projects the world point and a second one textHeight above it, then sizes and
 * places the label from the two results.
 */
#include "content/tracks/detail/ScreenAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::detail {

namespace {
constexpr int kSmallestReadable = 18;
constexpr int kLargest = 160;
}  // namespace

void ScreenAnchor::lateUpdate() {
  engine::Text* text = label.get();
  if (!text) return;
  engine::Camera* camera = engine::Camera::main();
  const engine::Canvas* canvas = text->gameObject().getComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  bool shown = camera != nullptr && scale > 0.0f;
  engine::Vector3 centre, top;
  if (shown) {
    centre = camera->worldToScreenPoint(point);
    top = camera->worldToScreenPoint(point + engine::Vector3(0, textHeight, 0));
    // Both projected depths must exceed 1, so a point behind or almost at the camera hides the
    // label.
    shown = centre.z > 1.0f && top.z > 1.0f;
  }
  // Dividing by the scale turns screen pixels into canvas units: 90 pixels at scale 1.5 give size
  // 60.
  const int size = shown ? static_cast<int>(std::lround(std::fabs(top.y - centre.y) / scale)) : 0;
  shown = shown && size >= kSmallestReadable;
  text->setEnabled(shown);
  if (!shown) return;
  text->setFontSize(std::min(size, kLargest));
  text->rectTransform().setAnchoredPosition({centre.x / scale, centre.y / scale});
}

}  // namespace content::detail
