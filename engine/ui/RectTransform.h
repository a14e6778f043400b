#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle. It rides
// on the object's Transform: the position it computes is written into the
// Transform's local position (x and y; z is left alone), while rotation and
// scale stay the Transform's own. Units are canvas units (the 1280 x 720
// reference, see Canvas).
//
// Layout: the anchors are fractions of the parent's rectangle (0,0 lower
// left, 1,1 upper right); with both anchors equal the size is sizeDelta, with
// them apart the size is the anchored span plus sizeDelta. anchoredPosition
// is the pivot's offset from the point of the anchor span at the pivot
// fraction. The pivot is a fraction of the own rectangle (0.5,0.5 centre).

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v);
  void setAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v);
  // Stretches over the parent (anchors 0..1, no size delta, no offset).
  void stretchToParent();

  // The rectangle in local space, measured from the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Corners in world space (screen pixels for screen-overlay canvases):
  // lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> worldCorners() const;
  std::array<Vector3, 4> localCorners() const;

  // Rotation about the rectangle's pivot (the Transform's local rotation).
  Quaternion localRotation() const;
  void setLocalRotation(const Quaternion& q);

  // The parent's rectangle transform, or null.
  RectTransform* parentRect() const;
  // The root canvas this rectangle is drawn on, or null.
  Canvas* canvas() const;

  // Writes the layout into the Transform, for this rectangle and every one
  // below it. Setters do this already; call it after re-parenting by hand.
  void applyLayout();

  void awake() override;

 private:
  void applySelf();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
};

// A new active object on the UI layer with a rectangle, under parent (a
// root when null). The Transform keeps no offset from the parent.
GameObject* createUiObject(std::string name, Transform* parent);
inline GameObject* createUiObject(std::string name, GameObject* parent) {
  return createUiObject(std::move(name), parent ? &parent->transform() : nullptr);
}
inline GameObject* createUiObject(std::string name, std::nullptr_t) {
  return createUiObject(std::move(name), static_cast<Transform*>(nullptr));
}

}  // namespace engine
