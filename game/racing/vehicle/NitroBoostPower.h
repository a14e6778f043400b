#pragma once
// Nitro boost levels and what a boost does to a car: a lighter body (the
// same torque pulls it harder), the nitro sound and the nitro particles.
// Shared by the player's nitro and the opponents'.

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

enum class NitroBoostPower : int { X1 = 0, X2 = 1, X3 = 2 };

// kg in, kg out: half for X1, a third for X2, a quarter for X3; any other
// value leaves the mass as it is.
float boostedMass(float normalMass, NitroBoostPower boost);

// On: the sound starts unless playing and every particle system of the
// objects emits. Off: the sound stops if playing and the emission stops.
// Missing sources, objects or systems are skipped.
void setNitroSound(engine::AudioSource* source, bool on);
void setNitroParticles(const std::vector<engine::Ref<engine::GameObject>>& particles, bool on);

}  // namespace game
