#pragma once
// A value in [minValue, maxValue] set by pressing or dragging along the
// slider. setValue clamps (and rounds with wholeNumbers) and raises
// onValueChanged only when the stored value changes; setValueWithoutNotify
// never raises it. Changing the range or wholeNumbers re-applies the rule to
// the current value.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider();

  float minValue() const { return minValue_; }
  void setMinValue(float v);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0..1 along the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  UiEvent<float> onValueChanged;

  Direction direction() const { return direction_; }
  void setDirection(Direction d);
  // The part that grows with the value (its anchors are set), and the knob.
  RectTransform* fillRect() const { return fillRect_.get(); }
  void setFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* r);

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

 private:
  void set(float v, bool notify);
  float clampValue(float v) const;
  void updateVisuals();
  void valueFromPointer(const PointerEventData& e);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
