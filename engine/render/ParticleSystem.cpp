/*
 * Runs particle systems on the CPU: each frame update() ages and moves the live particles, drops
 * the expired ones, then spawns new ones from the rate and the bursts. Two flags steer it:
 * emitting_ ends when a one-shot cycle runs out, while playing_ lasts until the last particle is
 * gone. Random numbers come from a per-system generator that must be seeded before the first
 * spawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/detail/RenderWorld.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // m/s^2
}

Color Gradient::evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      return Color::lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

ParticleSystem::~ParticleSystem() { render_detail::world().particles.remove(this); }

void ParticleSystem::onEnable() {
  render_detail::world().particles.add(this);
  if (rng_ == 0) {
    // A stream of its own, repeatable from the game's seed, so particles
    // never shift the game's random sequence.
    rng_ = (Random::currentSeed() ^ (instanceId() * 0x9E3779B97F4A7C15ull)) | 1ull;
  }
  // A system still playing carries on where it was; one that has stopped or finished starts again.
  if (main_.playOnAwake && !playing_) play();
}
void ParticleSystem::onDisable() { render_detail::world().particles.remove(this); }
void ParticleSystem::onDestroy() { render_detail::world().particles.remove(this); }

void ParticleSystem::update() { simulate(Time::deltaTime()); }

float ParticleSystem::random01() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  std::uint64_t r = rng_ * 2685821657736338717ull;
  // Keeps the top 24 bits, which a float holds exactly, so the result reaches 0 but never 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::play() {
  if (!playing_) {
    time_ = 0;
    emitCarry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

// Particles left alive still move and expire, since simulate() handles them before it looks at
// playing_.
void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  // emit() may come before onEnable, so the seed is also set here.
  if (rng_ == 0) rng_ = (Random::currentSeed() ^ (instanceId() * 0x9E3779B97F4A7C15ull)) | 1ull;
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
  // At the cap the particle is dropped, not queued. A negative maximum counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(main_.maxParticles, 0)) return;
  Particle p;
  Vector3 dir;
  Vector3 pos;
  if (shape_.shape == ParticleShape::Sphere) {
    // Uniform direction on the sphere.
    float z = random01() * 2.0f - 1.0f;
    // A uniform height plus a uniform angle covers the sphere evenly, without crowding at the
    // poles.
    float a = random01() * 2.0f * math::kPi;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
    pos = dir * (shape_.radius * random01());
  } else {
    float a = random01() * 2.0f * math::kPi;
    // The square root spreads points evenly over the disc; a plain random radius would crowd the
    // centre.
    float d = std::sqrt(random01());
    Vector3 offset{std::cos(a) * d, std::sin(a) * d, 0};
    pos = offset * shape_.radius;
    // Direction leans outward with distance from the axis: the centre goes straight along +Z and
    // the rim at the full angle. The clamp stays below 90 degrees, where the tangent has no finite
    // value.
    float spread = std::tan(math::clamp(shape_.angle, 0.0f, 89.0f) * math::kDeg2Rad);
    dir = Vector3(offset.x * spread, offset.y * spread, 1.0f).normalized();
  }
  p.velocity = dir * main_.startSpeed;
  p.position = pos;
  // World particles are converted once at birth, so moving the object later doesn't drag them
  // along.
  if (main_.simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.transformPoint(pos);
    p.velocity = t.transformDirection(p.velocity);
  }
  p.lifetime = std::max(main_.startLifetime, 1e-3f);
  p.size = main_.startSize;
  p.color = main_.startColor;
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move what is alive.
  Vector3 g{0, -kGravity * main_.gravityModifier, 0};
  // Gravity points down in the world, so for local particles it is turned into the object's frame.
  if (main_.simulationSpace == ParticleSimulationSpace::Local && main_.gravityModifier != 0)
    g = transform().inverseTransformDirection(g);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new ones spawn, which frees room under the cap.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  if (emitting_) {
    float before = time_;
    float after = time_ + dt;
    float duration = std::max(main_.duration, 1e-3f);
    auto burstsIn = [&](float from, float to) {
      // The start is included and the end is not, so a burst on a step boundary fires once.
      for (const Burst& b : emission_.bursts)
        if (b.time >= from && b.time < to) emit(b.count);
    };
    if (emission_.enabled) {
      // Carries the fraction over: at 10 per second and 0.016 s steps, 0.16 builds up per step and
      // the seventh spawns one, leaving 0.12.
      emitCarry_ += emission_.rateOverTime * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) spawn();
      burstsIn(before, std::min(after, duration));
      // Covers the part after the wrap: from 4.9 with dt 0.2 and duration 5, bursts in 4.9 to 5
      // fire first, then those in 0 to 0.1.
      if (after >= duration && main_.looping) burstsIn(0.0f, std::fmod(after, duration));
    }
    if (after < duration) {
      time_ = after;
    } else if (main_.looping) {
      time_ = std::fmod(after, duration);
    } else {
      time_ = duration;
      emitting_ = false;
    }
  }
  // A one-shot system stops playing once its last particle is gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

// Copies the settings and shares the material handle. Particles, clock and seed stay behind, so
// the copy starts idle and seeds itself from its own instance id.
std::unique_ptr<Component> ParticleSystem::clone() const {
  auto c = std::make_unique<ParticleSystem>();
  c->main_ = main_;
  c->emission_ = emission_;
  c->shape_ = shape_;
  c->colorOverLifetime_ = colorOverLifetime_;
  c->material = material;
  return c;
}

}  // namespace engine
