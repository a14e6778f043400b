/*
 * Reduces a mask's rectangle to upright screen bounds, the smallest and largest x and y of its
 * corners.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::screenRect() const {
  auto* r = getComponent<RectTransform>();
  if (!r) return {};
  auto c = r->worldCorners();
  // A 100 x 100 square turned by 45 degrees gets bounds of about 141 x 141.
  Vector2 mn{c[0].x, c[0].y}, mx = mn;
  for (const Vector3& p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::minMax(mn, mx);
}

void RectMask::awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

}  // namespace engine
