#pragma once
// Rolls the race view from side to side: while the player's car is in a hard
// collision, while it is off the road (more with speed) and for a set time
// on request, served in that order. The car component feeds it the player's
// speed and whether the player is off the road; the car's sound sets the
// collision shake and asks for timed shakes. Sits below the chase camera so
// its roll adds to the camera's motion.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/math/Quaternion.h"

namespace game {

class Shake_Utility : public engine::Component {
 public:
  float currentSpeed = 0;       // mph, the player's car
  bool offRoadShaking = false;  // the player's car is off the road
  // One intensity for every kind of shake; callers overwrite it.
  float shakeIntensity = 5;
  bool collisionShaking = false;  // the player's car is in a hard collision
  bool delayShaking = false;      // a timed shake is under way
  bool isShaking = false;         // a timed shake is under way; blocks another
  // Local rotation at start: the rest pose. The roll replaces the local
  // rotation rather than adding to it, so this is expected to be identity.
  engine::Quaternion originalRotation;

  // The roll in degrees at game time t (s); false when every flag is clear.
  bool roll(float t, float& degrees) const;

  void start() override;
  void update() override;

  // A timed shake of duration seconds (scaled time) at this intensity,
  // unless one is under way.
  void Shake_Now(float duration, float intensity) {
    if (isShaking) return;
    startSequence(timedShake(duration, intensity));
  }

 private:
  engine::Sequence timedShake(float duration, float intensity) {
    isShaking = true;
    delayShaking = true;
    shakeIntensity = intensity;
    co_await engine::WaitForSeconds{duration};
    isShaking = false;
    delayShaking = false;
  }
};

}  // namespace game
