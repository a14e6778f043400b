/*
 * Adds a lap to a tagged car's record when its collider leaves the trigger. The tag and the
 * Car_Position must both be on the object that the collider reports.
 */
#include "game/racing/race/Lap_Trigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/racing/race/Car_Position.h"

namespace game {

void Lap_Trigger::onTriggerExit(engine::Collider& other) {
  engine::GameObject& car = other.gameObject();
  if (car.tag() != PlayerTag && car.tag() != RacerTag) return;
  auto* record = car.getComponent<Car_Position>();
  if (!record) {
    if (!loggedRecord_)
      engine::log::error(
          car.name() + " is tagged " + car.tag() + " but carries no Car_Position; the lap line ignores it.", this);
    loggedRecord_ = true;
    return;
  }
  ++record->currentLap;
}

}  // namespace game
