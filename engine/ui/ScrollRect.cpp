/*
 * Keeps a content rectangle covering, or inside, a viewport while drags, the wheel, inertia and
 * normalised positions move it. Each of these works out an offset in viewport space and hands it
 * to moveContent, which applies the axis locks, clamps through clampOffset and shifts the anchored
 * position. Bounds are recomputed from the transforms on demand rather than cached, so resizing is
 * picked up by itself. Drag handlers record the start state and move the content, while lateUpdate
 * derives the velocity from that movement and coasts on it after release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return getComponent<RectTransform>();
}

Rect ScrollRect::viewBounds() const {
  RectTransform* v = viewport();
  return v ? v->rect() : Rect{};
}

// Takes the corners through world space into the viewport's local space and boxes them, so rotated
// or scaled content yields its axis-aligned extent. Returns an empty rectangle without content or
// viewport.
Rect ScrollRect::contentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  auto corners = c->worldCorners();
  Vector2 mn{math::kInfinity, math::kInfinity}, mx{-math::kInfinity, -math::kInfinity};
  for (const Vector3& w : corners) {
    Vector3 p = v->transform().inverseTransformPoint(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::minMax(mn, mx);
}

Vector2 ScrollRect::clampOffset(Vector2 d) const {
  const Rect vb = viewBounds(), cb = contentBounds();
  // Larger content must cover the view; smaller content must stay inside it.
  auto axis = [](float want, float vMin, float vMax, float cMin, float cMax) {
    // a lines up the maximum edges and b the minimum edges; the allowed offsets lie between them,
    // and which is smaller depends on which rectangle is larger. View 0..100 with content -50..150
    // gives a = -50, b = 50; with content 10..40 it gives a = 60, b = -10.
    const float a = vMax - cMax, b = vMin - cMin;
    return math::clamp(want, std::min(a, b), std::max(a, b));
  };
  return {axis(d.x, vb.xMin(), vb.xMax(), cb.xMin(), cb.xMax()),
          axis(d.y, vb.yMin(), vb.yMax(), cb.yMin(), cb.yMax())};
}

void ScrollRect::moveContent(Vector2 d) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return;
  if (!horizontal_) d.x = 0;
  if (!vertical_) d.y = 0;
  d = clampOffset(d);
  // Locked again after clamping: for content out of bounds, clampOffset turns a zero into a
  // correction, which must not move a locked axis.
  if (!horizontal_) d.x = 0;
  if (!vertical_) d.y = 0;
  if (d.x == 0 && d.y == 0) return;
  // From the viewport's space into the content's parent space.
  Vector3 world = v->transform().transformVector(Vector3(d.x, d.y, 0));
  // The anchored position is relative to the parent, so the world vector is brought into the
  // parent's space; a root object uses it unchanged.
  Vector3 local = c->transform().parent() ? c->transform().parent()->inverseTransformVector(world) : world;
  c->setAnchoredPosition(c->anchoredPosition() + Vector2{local.x, local.y});
}

float ScrollRect::verticalNormalizedPosition() const {
  const Rect vb = viewBounds(), cb = contentBounds();
  // Content that fits has no scroll range, and equal heights would divide by zero below, so the
  // result is just 1 or 0.
  if (cb.height <= vb.height) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
  return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
  const Rect vb = viewBounds(), cb = contentBounds();
  const float hidden = cb.height - vb.height;
  if (hidden <= 0) return;
  // Inverse of the getter: with the view's minimum at 0 and 100 units hidden, 0.75 puts the
  // content's minimum at -75, and the getter then gives 75 / 100.
  const float wantMin = vb.yMin() - math::clamp01(value) * hidden;
  const bool keep = vertical_;
  // Code may scroll a locked axis, so this one is unlocked for the call, and the other is locked
  // so that clamping cannot shift it. Both settings are restored afterwards.
  vertical_ = true;
  const bool keepH = horizontal_;
  horizontal_ = false;
  moveContent({0, wantMin - cb.yMin()});
  vertical_ = keep;
  horizontal_ = keepH;
}

float ScrollRect::horizontalNormalizedPosition() const {
  const Rect vb = viewBounds(), cb = contentBounds();
  if (cb.width <= vb.width) return vb.xMin() > cb.xMin() ? 1.0f : 0.0f;
  return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
  const Rect vb = viewBounds(), cb = contentBounds();
  const float hidden = cb.width - vb.width;
  if (hidden <= 0) return;
  const float wantMin = vb.xMin() - math::clamp01(value) * hidden;
  const bool keep = horizontal_;
  horizontal_ = true;
  const bool keepV = vertical_;
  vertical_ = false;
  moveContent({wantMin - cb.xMin(), 0});
  horizontal_ = keep;
  vertical_ = keepV;
}

bool ScrollRect::localPointer(const PointerEventData& e, Vector2& out) const {
  RectTransform* v = viewport();
  return v && RectTransformUtility::screenPointToLocalPointInRectangle(*v, e.position,
                                                                     e.pressEventCamera, out);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
  // Pressing on coasting content stops it, even if no drag follows.
  if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  if (!localPointer(e, dragStartPointer_)) return;
  // The pointer and content starts are both in viewport space, so onDrag can add their differences
  // directly.
  dragStartContent_ = contentBounds().min();
  prevContentPosition_ = dragStartContent_;
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!localPointer(e, local)) return;
  // The target is measured from the drag's start, not from the last event, so clamped movement
  // does not accumulate: a pointer that overshot an edge must come back before the content
  // follows. From a start of -50, a pointer 20 further on asks for -30.
  const Vector2 want = dragStartContent_ + (local - dragStartPointer_);
  moveContent(want - contentBounds().min());
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  // velocity_ is left as it is, so lateUpdate coasts from the speed gathered during the drag.
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  Vector2 d = e.scrollDelta;
  // The wheel brings the upper part into view: the content moves down.
  Vector2 move{0, 0};
  if (vertical_) {
    move.y = -d.y * scrollSensitivity_;
    move.x = d.x * scrollSensitivity_;
  } else if (horizontal_) {
    // With only the horizontal axis on, an ordinary vertical wheel scrolls sideways too; the
    // component of larger magnitude wins, and a tie goes to y.
    move.x = (std::fabs(d.x) > std::fabs(d.y) ? d.x : d.y) * scrollSensitivity_;
  }
  stopMovement();
  moveContent(move);
}

void ScrollRect::lateUpdate() {
  if (!content_) return;
  const float dt = Time::unscaledDeltaTime();
  // The drag velocity below divides by dt.
  if (dt <= 0) return;
  const Vector2 pos = contentBounds().min();
  if (dragging_) {
    if (inertia_) {
      Vector2 v = (pos - prevContentPosition_) / dt;
      // Blends towards the latest speed instead of taking it over, so one uneven frame does not
      // decide the throw, and holding the pointer still lets the speed fade before release.
      velocity_ = Vector2::lerp(velocity_, v, dt * 10.0f);
    }
  } else if (velocity_.sqrMagnitude() > 0) {
    if (!inertia_) {
      velocity_ = {};
    } else {
      Vector2 want = velocity_ * dt;
      if (!horizontal_) want.x = 0;
      if (!vertical_) want.y = 0;
      // Clamped here as well as in moveContent, because the difference from want shows which axis
      // hit an edge and must lose its speed.
      Vector2 allowed = clampOffset(want);
      if (allowed.x != want.x) velocity_.x = 0;  // hit an edge
      if (allowed.y != want.y) velocity_.y = 0;
      moveContent(allowed);
      // The power makes the decay independent of frame rate: two half-second steps slow it as much
      // as one full second. From 100 units per second at the default rate, the cut-off below is
      // reached after about 2.3 seconds.
      velocity_ *= std::pow(decelerationRate_, dt);
      if (velocity_.magnitude() < 1.0f) velocity_ = {};
    }
  } else {
    moveContent({0, 0});  // keeps the content in bounds after it changed size
  }
  // Read after all movement, so the next frame's difference covers the onDrag calls made in
  // between.
  prevContentPosition_ = contentBounds().min();
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace engine
