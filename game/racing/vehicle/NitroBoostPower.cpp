/*
 * Holds the stateless effects behind a nitro boost: the reduced mass and the switching of sound
 * and particles.
 */
#include "game/racing/vehicle/NitroBoostPower.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// A 1200 kg car becomes 600 kg at X1, 400 kg at X2 and 300 kg at X3. Pass the normal mass, since
// feeding a result back in would reduce it again.
float boostedMass(float normalMass, NitroBoostPower boost) {
  switch (boost) {
    case NitroBoostPower::X1:
      return normalMass * 0.5f;
    case NitroBoostPower::X2:
      return normalMass / 3.0f;
    case NitroBoostPower::X3:
      return normalMass * 0.25f;
  }
  return normalMass;
}

// The player's nitro calls this on every boosted frame, so the isPlaying checks limit play and
// stop to real changes.
void setNitroSound(engine::AudioSource* source, bool on) {
  if (!source) return;
  if (on && !source->isPlaying()) source->play();
  if (!on && source->isPlaying()) source->stop();
}

void setNitroParticles(const std::vector<engine::Ref<engine::GameObject>>& particles, bool on) {
  for (const auto& obj : particles) {
    auto* ps = obj ? obj->getComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) continue;
    ps->emission().enabled = on;
    // A system stopped by hand would not emit on the flag alone.
    if (on && !ps->isPlaying()) ps->play();
  }
}

}  // namespace game
