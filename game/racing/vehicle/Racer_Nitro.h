#pragma once
// An opponent's random nitro: ten seconds after it starts, and once the
// launch after the start is over, a coin flip every randomizerDelay seconds
// switches the boost (a lighter car, sound and particles) on or off. Inside
// a speed-limit zone a flip never boosts. Never sets the car's nitro_Mode.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/racing/vehicle/NitroBoostPower.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Racer_Nitro : public engine::Component {
 public:
  // Seconds before the first flip.
  static constexpr float kFirstFlipDelay = 10.0f;

  float randomizerDelay = 5;  // seconds between coin flips
  NitroBoostPower nitroBoost = NitroBoostPower::X2;
  engine::Ref<engine::AudioSource> nitroSource;
  // Objects whose particle systems emit while boosting.
  std::vector<engine::Ref<engine::GameObject>> nitroParticles;
  engine::Ref<engine::Rigidbody> carRigidbody;  // taken at start
  // The last flip; also true when the zone held the boost back.
  bool nitroState = false;
  int randomNitro = 0;  // the last coin, 0 or 1
  float mass = 0;       // kg, the car's normal mass, taken at start
  // The launch after the start is over; no boost before.
  bool raceIsStarted = false;
  bool inSpeedLimiter = false;  // set by the speed-limit zone

  void start() override;

 private:
  engine::Sequence randomizer();
  void setMass(float kg);
};

}  // namespace game
