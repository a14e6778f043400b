/*
 * Picks one shake by priority in roll, and update applies it as the local rotation or restores the
 * rest pose.
 */
#include "game/racing/vehicle/Shake_Utility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

bool Shake_Utility::roll(float t, float& degrees) const {
  // The wave repeats about every 0.21 s (2π / 30). At intensity 5 a collision swings 0.5 degrees
  // each way, and off-road at 100 mph about 0.33.
  const float wave = std::sin(30.0f * t);
  if (collisionShaking)
    degrees = wave * shakeIntensity / 10.0f;
  else if (offRoadShaking)
    degrees = wave * shakeIntensity * currentSpeed / 1523.0f;
  else if (delayShaking)
    degrees = wave * shakeIntensity / 10.0f;
  else
    return false;
  return true;
}

void Shake_Utility::start() { originalRotation = transform().localRotation(); }

void Shake_Utility::update() {
  float degrees = 0;
  if (roll(engine::Time::time(), degrees))
    transform().setLocalRotation(engine::Quaternion::angleAxis(degrees, engine::Vector3::forward()));
  else
    transform().setLocalRotation(originalRotation);
}

}  // namespace game
