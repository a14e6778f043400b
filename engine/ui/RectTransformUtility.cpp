/*
 * Finds what lies under a screen point by chaining three steps: a ray meets the rectangle's plane
 * in world space, the hit is taken into local space, and the local point is tested against the
 * rectangle. A plane seen edge-on makes the first step fail, and the others pass that on as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera*, Vector3& worldPoint) {
  // Screen-overlay canvases: the ray runs straight into the screen (+Z).
  const Transform& t = rect.transform();
  const Vector3 normal = t.rotation() * Vector3::forward();
  const Vector3 origin = t.position();
  const float facing = normal.z;  // dot(normal, ray direction)
  // The division below needs a facing away from zero. Its sign does not matter, so a rectangle
  // turned to its back is still hit.
  if (std::fabs(facing) < 1e-6f) return false;
  const Vector3 start(screenPoint.x, screenPoint.y, 0);
  // An unrotated rectangle at z 5 has facing 1 and dist 5. A negative dist is accepted too, for
  // planes at z below 0.
  const float dist = Vector3::dot(origin - start, normal) / facing;
  worldPoint = start + Vector3::forward() * dist;
  return true;
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!screenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 local = rect.transform().inverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera) {
  Vector2 local;
  if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  // Both sides are measured from the pivot, and the inverse transform has already undone rotation
  // and scale, so an upright test is enough.
  return rect.rect().contains(local);
}

Vector2 worldToScreenPoint(const Camera*, const Vector3& worldPoint) {
  return {worldPoint.x, worldPoint.y};
}

}  // namespace engine::RectTransformUtility
