/*
 * Runs one endless sequence that writes each draw to both the current and the original limit, so
 * code that restores the original restores the latest draw.
 */
#include "game/racing/race/Random_Car_Speed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace game {

void Random_Car_Speed::start() { startSequence(draws()); }

engine::Sequence Random_Car_Speed::draws() {
  for (;;) {
    // The controller is looked up again on each pass; without one, only that draw is skipped.
    if (auto* car = getComponent<Tervane::EasyCarController>()) {
      const float speed = engine::Random::range(speedMin, speedMax);
      car->maxSpeed = speed;
      car->originalMaxSpeed = speed;
    }
    co_await engine::WaitForSeconds{delayInterval};
  }
}

}  // namespace game
