#pragma once
// Conversions between screen points and rectangles. Screen points are in
// pixels, origin at the lower-left corner, y up. Screen-overlay canvases need
// no camera: pass null (any camera given is not used for them).

#include "engine/math/Vector.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The point of the rectangle's plane under a screen point, in the
// rectangle's local space (measured from its pivot, canvas units). False,
// leaving localPoint alone, when the plane is seen edge-on.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint);
// The same in world space.
bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector3& worldPoint);
// Whether the screen point lies inside the rectangle (edges included).
bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera = nullptr);
// A world point of a screen-overlay canvas as a screen point.
Vector2 worldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

}  // namespace RectTransformUtility

}  // namespace engine
