#pragma once
// Particle set-ups of the car effects. Each adds a configured particle system
// to an object; the object's +Z is the direction the particles leave in.

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace content::effects {

// Hot sparks thrown off a scraping contact. Runs from the start with its
// emission off; the car's sound component switches the emission on a hit.
engine::ParticleSystem* addSparks(engine::GameObject& obj);
// Grey tyre smoke left hanging in the air behind a skidding wheel. Runs with
// its emission off; the skid marks switch it.
engine::ParticleSystem* addWheelSmoke(engine::GameObject& obj);
// A short tongue of flame out of the tail pipe, one burst per play().
engine::ParticleSystem* addExhaustFlame(engine::GameObject& obj);

}  // namespace content::effects
