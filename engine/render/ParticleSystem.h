#pragma once
// Billboard particles simulated on the CPU in game time (so a paused game
// freezes them) and drawn as camera-facing quads, one draw per system.
// play() starts emitting at the rate and bursts; stop() ends emission and
// lets the live particles finish; emission.enabled switches emission off
// without stopping the system.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;

// Colour (with alpha) over a 0..1 span, linear between keys.
struct Gradient {
  struct Key {
    float time = 0;  // 0..1
    Color color;
  };
  std::vector<Key> keys;
  Color evaluate(float t) const;
  static Gradient fade(const Color& from, const Color& to) { return {{{0, from}, {1, to}}}; }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere };

class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // m/s
    float startSize = 1.0f;      // metres
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times standard gravity, downward
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.0f;  // degrees from the object's +Z (cone)
    float radius = 1.0f;  // metres
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour
  };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  const MainModule& main() const { return main_; }
  const EmissionModule& emission() const { return emission_; }
  const ShapeModule& shape() const { return shape_; }
  const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }

  // Drawn with this material (texture, colour and blend); a soft white
  // additive sprite when none is set.
  std::shared_ptr<Material> material;

  void play();
  void stop(bool clearParticles = false);
  void clear();
  // Emits count particles at once, playing or not.
  void emit(int count);
  // Started and not stopped (a finished one-shot system is not playing).
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_ && emission_.enabled; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by dt seconds (the engine calls it every frame).
  void simulate(float dt);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;
  std::unique_ptr<Component> clone() const override;

 private:
  float random01();
  void spawn();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  ColorOverLifetimeModule colorOverLifetime_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;        // seconds into the cycle
  float emitCarry_ = 0;   // fractional particles owed
  std::uint64_t rng_ = 0;
};

}  // namespace engine
