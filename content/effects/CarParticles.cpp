/*
 * Adds and configures three particle effects on objects the caller supplies: sparks, wheel smoke
 * and an exhaust flame. Sparks and smoke loop with their emission switched off, so a caller shows
 * them by enabling emission. The flame is a stopped one-shot that has to be played. The smoke
 * texture and material are built once and shared.
 */
#include "content/effects/CarParticles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace content::effects {
namespace {

// A soft round puff, white, fading to transparent at the rim.
std::shared_ptr<engine::Texture2D> puffTexture() {
  static const std::shared_ptr<engine::Texture2D> tex = [] {
    constexpr int kSize = 64;
    auto t = engine::Texture2D::procedural(kSize, kSize, [](int x, int y) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // This smoothstep flattens the fade at centre and rim, so no hard edge shows: a = 0.5 stays
      // 0.5, while a = 0.25 drops to about 0.16. Corners lie beyond r = 1 and were clamped to 0.
      return engine::Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
    });
    t->setName("smoke_puff");
    t->wrapMode = engine::TextureWrapMode::Clamp;
    return t;
  }();
  return tex;
}

std::shared_ptr<engine::Material> smokeMaterial() {
  // All smoke systems use this one material, so changing it at run time changes the smoke of every
  // wheel.
  static const std::shared_ptr<engine::Material> m = [] {
    auto mat = engine::Material::create("WheelSmoke");
    mat->shading = engine::MaterialShading::Unlit;
    mat->blend = engine::BlendMode::AlphaBlend;
    mat->setMainTexture(puffTexture());
    return mat;
  }();
  return m;
}

}  // namespace

engine::ParticleSystem* addSparks(engine::GameObject& obj) {
  auto* ps = obj.addComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = 1.0f;
  main.looping = true;
  main.startLifetime = 0.5f;
  main.startSpeed = 6.0f;
  main.startSize = 0.12f;
  main.startColor = engine::Color(1.0f, 0.85f, 0.4f, 1.0f);
  main.gravityModifier = 1.0f;
  // At 900 a second and half a second of life, steady emission would head for 450 live sparks; the
  // cap is reached after about a third of a second. A single 0.02 s step gives 18.
  main.maxParticles = 300;
  // In world space, sparks already thrown stay behind as the car drives on.
  main.simulationSpace = engine::ParticleSimulationSpace::World;
  auto& emission = ps->emission();
  emission.enabled = false;
  // A hard hit keeps it on for a step or two only: enough to see a shower.
  emission.rateOverTime = 900.0f;
  auto& shape = ps->shape();
  shape.shape = engine::ParticleShape::Sphere;
  shape.radius = 0.1f;
  ps->colorOverLifetime().enabled = true;
  // Sparks stay opaque for the first 0.6 of their life, 0.3 s, while turning orange, then redden
  // and fade out.
  ps->colorOverLifetime().color = {{{0.0f, engine::Color(1, 1, 1, 1)},
                                    {0.6f, engine::Color(1.0f, 0.55f, 0.2f, 1)},
                                    {1.0f, engine::Color(0.8f, 0.2f, 0.05f, 0)}}};
  return ps;
}

engine::ParticleSystem* addWheelSmoke(engine::GameObject& obj) {
  auto* ps = obj.addComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = 1.0f;
  main.looping = true;
  main.startLifetime = 1.8f;
  main.startSpeed = 0.9f;
  main.startSize = 1.1f;
  main.startColor = engine::Color(0.85f, 0.85f, 0.85f, 0.55f);
  main.gravityModifier = -0.04f;  // warm smoke rises a little
  // Steady smoke holds about 45 × 1.8 = 81 puffs, well below this cap.
  main.maxParticles = 200;
  main.simulationSpace = engine::ParticleSimulationSpace::World;
  auto& emission = ps->emission();
  emission.enabled = false;
  emission.rateOverTime = 45.0f;
  auto& shape = ps->shape();
  shape.shape = engine::ParticleShape::Cone;
  shape.angle = 35.0f;
  shape.radius = 0.15f;
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().color = engine::Gradient::fade(engine::Color(1, 1, 1, 1), engine::Color(1, 1, 1, 0));
  ps->material = smokeMaterial();
  return ps;
}

engine::ParticleSystem* addExhaustFlame(engine::GameObject& obj) {
  auto* ps = obj.addComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = 0.15f;
  main.looping = false;
  // This is set after the component has been added, too late to prevent the first start, so the
  // stop at the end is still needed.
  main.playOnAwake = false;
  main.startLifetime = 0.12f;
  main.startSpeed = 4.0f;
  main.startSize = 0.28f;
  main.startColor = engine::Color(1.0f, 0.62f, 0.18f, 1.0f);
  main.maxParticles = 60;
  // Local space keeps the flame attached to the exhaust as the car moves, unlike the sparks and
  // smoke.
  main.simulationSpace = engine::ParticleSimulationSpace::Local;
  auto& emission = ps->emission();
  emission.rateOverTime = 60.0f;
  // The 14 particles at time 0 make the flash. The rate adds about 60 × 0.15 = 9 more, so one
  // firing stays under the cap of 60.
  emission.bursts = {{0.0f, 14}};
  auto& shape = ps->shape();
  shape.shape = engine::ParticleShape::Cone;
  shape.angle = 12.0f;
  shape.radius = 0.03f;
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().color = {{{0.0f, engine::Color(0.7f, 0.8f, 1.0f, 1)},
                                    {0.3f, engine::Color(1, 1, 1, 1)},
                                    {1.0f, engine::Color(1.0f, 0.3f, 0.05f, 0)}}};
  // Adding it started it; a flame shows only when the car backfires.
  ps->stop(true);
  return ps;
}

}  // namespace content::effects
