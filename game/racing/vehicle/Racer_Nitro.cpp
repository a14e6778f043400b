/*
 * Runs an opponent's boost from one endless sequence: it records the normal mass, waits, then
 * flips a coin at intervals and applies the outcome to mass, particles and sound together.
 */
#include "game/racing/vehicle/Racer_Nitro.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Racer_Nitro::start() { startSequence(randomizer()); }

void Racer_Nitro::setMass(float kg) {
  if (carRigidbody) carRigidbody->setMass(kg);
}

engine::Sequence Racer_Nitro::randomizer() {
  carRigidbody = getComponent<engine::Rigidbody>();
  if (carRigidbody) mass = carRigidbody->mass();
  setNitroParticles(nitroParticles, false);

  co_await engine::WaitForSeconds{kFirstFlipDelay};

  for (;;) {
    if (raceIsStarted) {
      randomNitro = engine::Random::range(0, 2);
      nitroState = randomNitro == 1;
      // The zone flag is read just at a flip, so entering or leaving a zone takes effect at the
      // next one.
      const bool boost = nitroState && !inSpeedLimiter;
      setMass(boost ? boostedMass(mass, nitroBoost) : mass);
      setNitroParticles(nitroParticles, boost);
      setNitroSound(nitroSource.get(), boost);
    }
    // Kept outside the if so the loop also yields before the race starts; without it the loop
    // would spin forever.
    co_await engine::WaitForSeconds{randomizerDelay};
  }
}

}  // namespace game
