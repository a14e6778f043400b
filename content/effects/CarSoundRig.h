#pragma once
// Fits a car with its sound sources, the synthesised clips and its particle
// effects, and wires them into the car's EasyCarAudio: engine, gear, launch,
// asphalt and grass skid, backfire and collision sources; a smoke system at
// every wheel (in wheel-collider order), flames at the tail pipe and a spark
// for hits. The sources go under the car's "Sounds" child (made when
// missing); an engine source the car already has is kept. The car needs its
// EasyCarController with its wheel colliders set.

namespace engine {
class GameObject;
}

namespace content::effects {

// Full volume up to this distance (metres), so the player's car sounds whole
// from the chase camera; fading beyond it.
inline constexpr float kCarSoundFullVolumeDistance = 12.0f;

// Logs an error and does nothing for an object without EasyCarAudio; does
// nothing for a car that already has its gear or collision source.
void fitCarSoundAndEffects(engine::GameObject& car);

}  // namespace content::effects
