#pragma once
// On-screen steering wheel: an image the player turns by dragging round its
// centre, up to a saved maximum either way, springing back to the centre when
// let go. Angles in degrees, positive clockwise; screen points in pixels.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class BaseEventData;
class Graphic;
class RectTransform;
}  // namespace engine

namespace Tervane {

class SteeringWheel : public engine::Component {
 public:
  // Closer than this to the centre a drag does not turn the wheel.
  static constexpr float kDeadRadius = 20.0f;  // pixels

  engine::Ref<engine::Graphic> UI_Element;  // the wheel image
  engine::Ref<engine::RectTransform> rectT;
  engine::Vector2 centerPoint;              // the wheel's centre on screen
  float maximumSteeringAngle = 200.0f;      // replaced at start by the saved value
  float wheelReleasedSpeed = 200.0f;        // degrees per second back to 0
  float wheelAngle = 0.0f;
  float wheelPrevAngle = 0.0f;  // pointer angle of the previous event
  bool wheelBeingHeld = false;

  // Bound at start to the wheel image's pointer down, drag and up.
  void PressEvent(engine::BaseEventData& data);
  void DragEvent(engine::BaseEventData& data);
  void ReleaseEvent(engine::BaseEventData& data);

  float GetAngle() const { return wheelAngle; }
  // -1..1; 0 for a wheel that cannot turn.
  float GetClampedValue() const;

  // Unsigned angle (0..180) between straight up and the pointer, seen from
  // the centre; 0 on the centre itself.
  float pointerAngle(engine::Vector2 screenPoint) const;

  void start() override;
  void update() override;

 private:
  void turnTo(engine::Vector2 screenPoint);
};

}  // namespace Tervane
