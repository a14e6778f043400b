/*
 * Orbits its object around the target by speed degrees per second of frame time, and holds still
 * without a target.
 */
#include "game/racing/vehicle/CameraRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void CameraRotator::update() {
  if (!target) return;
  transform().rotateAround(target->transform().position(), engine::Vector3::up(),
                           speed * engine::Time::deltaTime());
}

}  // namespace game
