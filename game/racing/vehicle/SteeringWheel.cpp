/*
 * Turns pointer movement round an image into a steering angle. start() hooks the press, drag and
 * release handlers to the image's event trigger and measures its centre on screen; a press notes
 * the pointer's angle, and later events add the change since the event before to wheelAngle.
 * update() unwinds that angle while the wheel is not held and rotates the image to match, held or
 * not.
 */
#include "game/racing/vehicle/SteeringWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/common/PrefKeys.h"

namespace Tervane {

namespace PrefKeys = game::PrefKeys;

void SteeringWheel::start() {
  maximumSteeringAngle = engine::SavedPrefs::getFloat(PrefKeys::kSteeringWheelSens, 0.0f);
  if (!UI_Element) {
    engine::log::error("SteeringWheel has no wheel image; it does nothing.", this);
    return;
  }
  rectT = &UI_Element->rectTransform();

  engine::GameObject& wheel = UI_Element->gameObject();
  auto* trigger = wheel.getComponent<engine::EventTrigger>();
  if (!trigger) trigger = wheel.addComponent<engine::EventTrigger>();
  // The listeners look this reference up at call time, so an event arriving after the component is
  // gone does nothing.
  engine::Ref<SteeringWheel> self(this);
  auto bind = [&](engine::EventTriggerType type, void (SteeringWheel::*handler)(engine::BaseEventData&)) {
    engine::EventTriggerEntry entry;
    entry.eventID = type;
    entry.callback.addListener([self, handler](engine::BaseEventData& d) {
      if (SteeringWheel* w = self.get()) (w->*handler)(d);
    });
    trigger->entries().push_back(std::move(entry));
  };
  bind(engine::EventTriggerType::PointerDown, &SteeringWheel::PressEvent);
  bind(engine::EventTriggerType::Drag, &SteeringWheel::DragEvent);
  bind(engine::EventTriggerType::PointerUp, &SteeringWheel::ReleaseEvent);

  const auto corners = rectT->worldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. It is taken once,
  // here.
  const engine::Vector2 lowerLeft = engine::RectTransformUtility::worldToScreenPoint(nullptr, corners[0]);
  const engine::Vector2 upperRight = engine::RectTransformUtility::worldToScreenPoint(nullptr, corners[2]);
  centerPoint = (lowerLeft + upperRight) * 0.5f;
}

float SteeringWheel::pointerAngle(engine::Vector2 screenPoint) const {
  const engine::Vector2 d = screenPoint - centerPoint;
  const float length = d.magnitude();
  if (length <= 0.0f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  const float c = engine::math::clamp(d.y / length, -1.0f, 1.0f);
  return std::acos(c) * engine::math::kRad2Deg;
}

void SteeringWheel::PressEvent(engine::BaseEventData& data) {
  auto* p = dynamic_cast<engine::PointerEventData*>(&data);
  if (!p) return;
  wheelBeingHeld = true;
  wheelPrevAngle = pointerAngle(p->position);
}

void SteeringWheel::DragEvent(engine::BaseEventData& data) {
  if (auto* p = dynamic_cast<engine::PointerEventData*>(&data)) turnTo(p->position);
}

void SteeringWheel::ReleaseEvent(engine::BaseEventData& data) {
  auto* p = dynamic_cast<engine::PointerEventData*>(&data);
  if (!p) return;
  // The last stretch of movement counts before the wheel is let go and starts unwinding.
  turnTo(p->position);
  wheelBeingHeld = false;
}

void SteeringWheel::turnTo(engine::Vector2 screenPoint) {
  const float a = pointerAngle(screenPoint);
  if (engine::Vector2::distance(screenPoint, centerPoint) > kDeadRadius) {
    // The angle from straight up grows clockwise on the right half and
    // anticlockwise on the left.
    if (screenPoint.x > centerPoint.x) {
      // Moving from 30 to 50 degrees here adds 20; on the left, going from 50 to 30 is also
      // clockwise, and subtracting −20 adds 20 too.
      wheelAngle += a - wheelPrevAngle;
    } else {
      wheelAngle -= a - wheelPrevAngle;
    }
    wheelAngle = engine::math::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  }
  // Kept up to date inside the dead radius too, so leaving it does not make the wheel jump.
  wheelPrevAngle = a;
}

float SteeringWheel::GetClampedValue() const {
  return maximumSteeringAngle != 0.0f ? wheelAngle / maximumSteeringAngle : 0.0f;
}

void SteeringWheel::update() {
  if (!wheelBeingHeld && !engine::math::approximately(wheelAngle, 0.0f)) {
    const float step = wheelReleasedSpeed * engine::Time::deltaTime();
    // Snaps to 0 when the rest is within one step, since a full step would overshoot the centre:
    // with a step of 4, 10 becomes 6 and 3 becomes 0.
    wheelAngle = std::fabs(wheelAngle) <= step ? 0.0f : wheelAngle - engine::math::sign(wheelAngle) * step;
  }
  if (UI_Element) UI_Element->transform().setLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}

}  // namespace Tervane
