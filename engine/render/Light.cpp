/*
 * Keeps the render world's lists of lights and flares in step with the components' lifetimes:
 * enabling adds the raw pointer, and disabling, destroying or destructing takes it out.
 */
#include "engine/render/Light.h"

#include "engine/render/detail/RenderWorld.h"

namespace engine {

// The list holds a plain pointer, so it must be gone before the memory is. This also runs for a
// light that was never enabled.
Light::~Light() { render_detail::world().lights.remove(this); }
void Light::onEnable() { render_detail::world().lights.add(this); }
void Light::onDisable() { render_detail::world().lights.remove(this); }
void Light::onDestroy() { render_detail::world().lights.remove(this); }

// Copies the settings only; the new light joins the world's list when its own onEnable runs.
std::unique_ptr<Component> Light::clone() const {
  auto c = std::make_unique<Light>();
  c->type = type;
  c->color = color;
  c->intensity = intensity;
  c->range = range;
  c->spotAngle = spotAngle;
  c->shadows = shadows;
  c->shadowStrength = shadowStrength;
  return c;
}

LensFlare::~LensFlare() { render_detail::world().flares.remove(this); }
void LensFlare::onEnable() { render_detail::world().flares.add(this); }
void LensFlare::onDisable() { render_detail::world().flares.remove(this); }
void LensFlare::onDestroy() { render_detail::world().flares.remove(this); }

std::unique_ptr<Component> LensFlare::clone() const {
  auto c = std::make_unique<LensFlare>();
  c->intensity = intensity;
  c->scale = scale;
  c->color = color;
  return c;
}

}  // namespace engine
