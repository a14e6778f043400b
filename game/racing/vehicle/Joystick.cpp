/*
 * Turns presses and drags into a stick deflection and moves the handle image to match. Press and
 * drag share one path through follow, which stores position and then has placeHandle show it;
 * release recentres both. GetHorizontal just reads the stored position, which keeps its value
 * between events.
 */
#include "game/racing/vehicle/Joystick.h"

#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Tervane {

float Joystick::GetHorizontal(float minValue) const {
  return (position.x > minValue || position.x < -minValue) ? position.x : 0.0f;
}

void Joystick::onDrag(engine::PointerEventData& eventData) { follow(eventData); }
void Joystick::onPointerDown(engine::PointerEventData& eventData) { follow(eventData); }

void Joystick::onPointerUp(engine::PointerEventData&) {
  position = engine::Vector2::zero();
  if (handle) handle->rectTransform().setAnchoredPosition(engine::Vector2::zero());
}

void Joystick::follow(const engine::PointerEventData& eventData) {
  if (!background) return;
  engine::RectTransform& area = background->rectTransform();
  engine::Vector2 local;
  if (!engine::RectTransformUtility::screenPointToLocalPointInRectangle(area, eventData.position,
                                                                          eventData.pressEventCamera, local))
    return;
  const engine::Vector2 size = area.sizeDelta();
  // A background with no width or height gives no deflection along it.
  position = {size.x != 0.0f ? local.x / size.x : 0.0f, size.y != 0.0f ? local.y / size.y : 0.0f};
  if (position.magnitude() > 1.0f) position = position.normalized();
  placeHandle(size);
}

// A deflection of 0.5 on a 200-unit side puts the handle 0.5 * 200 / 4 = 25 units from its anchor.
void Joystick::placeHandle(engine::Vector2 size) {
  if (handle) handle->rectTransform().setAnchoredPosition({position.x * size.x / 4.0f, position.y * size.y / 4.0f});
}

}  // namespace Tervane
