#pragma once
// A scroll view: moves its content rectangle inside a viewport by dragging
// and by the mouse wheel, clamped so the content never leaves a gap, with
// inertia after a drag. Normalised positions run 0..1; vertically 1 is the
// top of the content, horizontally 0 is its left edge. Put a RectMask on the
// viewport to clip the content.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {


class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* r) { content_ = r; }
  // The visible area; the scroll view's own rectangle when unset.
  RectTransform* viewport() const;
  void setViewport(RectTransform* r) { viewport_ = r; }

  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  // Fraction of the speed kept after one second.
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float r) { decelerationRate_ = r; }
  // Canvas units per wheel step.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }

  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e) override;

  void lateUpdate() override;
  void onDisable() override;

 private:
  // Content bounds in the viewport's local space.
  Rect contentBounds() const;
  Rect viewBounds() const;
  // Moves the content by d (viewport units) where the axes allow, clamped.
  void moveContent(Vector2 d);
  Vector2 clampOffset(Vector2 d) const;
  bool localPointer(const PointerEventData& e, Vector2& out) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 30.0f;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  Vector2 prevContentPosition_;
};

}  // namespace engine
