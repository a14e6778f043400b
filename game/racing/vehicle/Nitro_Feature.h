#pragma once
// The player's car's nitro settings and meter. The scene's Nitro component
// runs the meter and applies the boost; the race sets raceIsStarted at the
// start signal (the launch leaves it alone) and nothing happens before.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/racing/vehicle/NitroBoostPower.h"

namespace game {

class Nitro_Feature : public engine::Component {
 public:
  // Off: both nitro HUDs hidden and no nitro for the race.
  bool enableNitro = true;
  NitroBoostPower nitroBoost = NitroBoostPower::X2;
  float reduceRate = 50;    // meter units drained per second of boost
  float increaseRate = 10;  // meter units refilled per second without boost
  engine::Ref<engine::AudioSource> nitroSource;  // played while boosting
  // Objects whose particle systems emit while boosting.
  std::vector<engine::Ref<engine::GameObject>> nitroParticles;
  // The meter; 100 is full. Not clamped: one frame may overshoot either end.
  float Amount = 100;
  bool raceIsStarted = false;

  void start() override;
};

}  // namespace game
