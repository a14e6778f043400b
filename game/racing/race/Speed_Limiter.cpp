/*
 * Overwrites the car's maxSpeed while it stays in the zone and restores it from originalMaxSpeed
 * on exit. The zone keeps no record of the cars inside; the limits and the nitro flag live on the
 * car itself.
 */
#include "game/racing/race/Speed_Limiter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Racer_Nitro.h"

namespace game {

// The tag and the components are those of the collider's own object.
void Speed_Limiter::onTriggerStay(engine::Collider& other) {
  engine::GameObject& car = other.gameObject();
  auto* controller = car.getComponent<Tervane::EasyCarController>();
  if (!controller) return;
  // Written again on each callback, so a speed set elsewhere meanwhile, such as a random draw,
  // doesn't last inside the zone.
  if (car.compareTag(PlayerTag)) controller->maxSpeed = playerSpeed;
  if (car.compareTag(RacerTag)) {
    controller->maxSpeed = racerSpeed;
    if (auto* nitro = car.getComponent<Racer_Nitro>()) nitro->inSpeedLimiter = true;
  }
}

void Speed_Limiter::onTriggerExit(engine::Collider& other) {
  engine::GameObject& car = other.gameObject();
  const bool player = car.compareTag(PlayerTag), racer = car.compareTag(RacerTag);
  if (!player && !racer) return;
  // The original is read at exit, so a draw made while the car was inside takes effect here.
  if (auto* controller = car.getComponent<Tervane::EasyCarController>())
    controller->maxSpeed = controller->originalMaxSpeed;
  if (racer)
    if (auto* nitro = car.getComponent<Racer_Nitro>()) nitro->inSpeedLimiter = false;
}

}  // namespace game
