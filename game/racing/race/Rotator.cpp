/*
 * Takes its own object as target on start, then turns it by time-scaled steps.
 */
#include "game/racing/race/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Rotator::start() { target = &gameObject(); }

void Rotator::update() {
  if (!target) return;
  // With dir (0, 1, 0) and speed 100, a 0.02 s frame turns 2 degrees about local y.
  target->transform().rotate(dir * (speed * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace game
