/*
 * Maps a pointer position to a value in a range, and the value back to anchors for a fill and a
 * handle. Pointer input goes through valueFromPointer and setNormalizedValue into set, the one
 * place that stores the value, redraws and notifies. Direction is applied once on the way in and
 * once on the way out, so the stored value does not depend on it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::Slider() {
  setName("Slider");
  onValueChanged.setContext(this);
}

float Slider::clampValue(float v) const {
  // The limits are sorted, so a minimum above the maximum still clamps.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = math::clamp(v, lo, hi);
  if (wholeNumbers_) v = math::round(v);
  return v;
}

void Slider::set(float v, bool notify) {
  v = clampValue(v);
  if (v == value_) return;
  value_ = v;
  // Runs before the event, so listeners find both the value and the visuals up to date.
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  set(value_, true);
  // set returns early when the value is unchanged, yet the range alone moves the handle: value 5
  // sits at 0.5 in 0..10 and at 0.25 in 0..20. The other range setters redraw for the same reason.
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  set(value_, true);
  updateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no position to compute, and dividing by its length would fail.
  if (math::approximately(minValue_, maxValue_)) return 0.0f;
  return math::inverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float t) { setValue(math::lerp(minValue_, maxValue_, t)); }

void Slider::setDirection(Direction d) {
  direction_ = d;
  updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
  fillRect_ = r;
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  handleRect_ = r;
  updateVisuals();
}

// Places the parts by anchors alone, as fractions of their parent. For a value at 0.25 with
// RightToLeft, pos is 0.75: the fill spans 0.75..1 and the handle sits at 0.75.
void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float pos = reversed ? 1.0f - t : t;
  if (RectTransform* f = fillRect_.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // lo and hi are references into mn and mx, so writing them changes the anchors passed on.
    float& lo = vertical ? mn.y : mn.x;
    float& hi = vertical ? mx.y : mx.x;
    if (reversed) lo = pos; else hi = pos;
    f->setAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect_.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors meet at one point along the slider and span the full parent across it.
    if (vertical) mn.y = mx.y = pos; else mn.x = mx.x = pos;
    h->setAnchors(mn, mx);
  }
}

void Slider::valueFromPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  // Measures in the rectangle that the anchors refer to, so the handle lands under the pointer.
  // The handle's parent comes first, then the fill's parent, then the slider itself.
  if (RectTransform* h = handleRect_.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect_.get()) area = f->parentRect();
  if (!area) area = getComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::screenPointToLocalPointInRectangle(*area, e.position,
                                                                e.pressEventCamera, local))
    return;
  const Rect r = area->rect();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  // Dragging past an end holds the value at that end. Where the area starts at 0 and is 200 wide,
  // a pointer at 50 gives 0.25, or 0.75 when reversed.
  t = math::clamp01(t);
  setNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
  // The base call comes first, so the widget is selected and tinted before any value listener
  // runs.
  Selectable::onPointerDown(e);
  if (e.button != PointerButton::Left || !isInteractable()) return;
  valueFromPointer(e);
}

// A slider should follow small movements too, so the drag does not wait for the threshold.
void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isInteractable()) return;
  valueFromPointer(e);
}

}  // namespace engine
