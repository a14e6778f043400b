#pragma once
// On-screen thumb stick: a handle image that follows the finger inside a
// background image. position is the finger's offset from the background's
// pivot as a fraction of the background's size, at most 1 long; the
// background's edge gives 0.5 with a centred pivot.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

namespace Tervane {

class Joystick : public engine::Component,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::Image> background;  // the stick's area
  engine::Ref<engine::Image> handle;      // the knob, a child of the background
  engine::Vector2 position;

  // position.x outside the dead zone (-minValue, minValue), else 0.
  float GetHorizontal(float minValue) const;

  void onDrag(engine::PointerEventData& eventData) override;
  void onPointerUp(engine::PointerEventData& eventData) override;
  void onPointerDown(engine::PointerEventData& eventData) override;

 private:
  void follow(const engine::PointerEventData& eventData);
  void placeHandle(engine::Vector2 size);
};

}  // namespace Tervane
