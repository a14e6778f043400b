/*
 * Fills the current render settings from the track data and creates a directional light whose
 * direction comes from the sun's elevation and azimuth.
 */
#include "content/tracks/detail/SkyAndLight.h"

#include <cmath>

#include "content/tracks/TrackData.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace content::detail {

using engine::Color;
using engine::Vector3;

std::shared_ptr<engine::Material> buildSkyAndSun(const TrackData& data) {
  const TrackSkyData& s = data.sky;
  const Color horizon = colorOf(s.horizon);
  auto sky = engine::Material::create(data.name + " Sky");
  sky->setColor("_SkyColor", colorOf(s.top));
  sky->setColor("_HorizonColor", horizon);
  sky->setColor("_GroundColor", colorOf(s.below));
  sky->setFloat("_SunSize", data.sun.size);
  // Cloned after the colours are set, so the copy shares them and differs only in its name and sun
  // size.
  auto plain = sky->clone(data.name + " Sky Low");
  plain->setFloat("_SunSize", 0.0f);

  engine::RenderSettings& rs = engine::RenderSettings::current();
  rs.skybox = sky;
  rs.ambientLight = colorOf(s.ambient);
  // Fog in the horizon's colour melts the far ground into the sky.
  rs.fog = s.fogDensity > 0;
  rs.fogMode = engine::FogMode::ExponentialSquared;
  rs.fogColor = horizon;
  rs.fogDensity = s.fogDensity;

  const float e = data.sun.elevation * engine::math::kDeg2Rad, a = data.sun.azimuth * engine::math::kDeg2Rad;
  // Unit vector towards the sun: azimuth 0 lies along +z and 90 along +x, so azimuth 90 with
  // elevation 30 gives about (0.87, 0.5, 0).
  const Vector3 toSun(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
  engine::GameObject* sun = engine::GameObject::create("Sun");
  // The light shines from the sun to the scene, hence the minus sign.
  sun->transform().setRotation(engine::Quaternion::lookRotation(-toSun));
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = colorOf(data.sun.color);
  light->intensity = data.sun.intensity;
  light->shadows = engine::LightShadows::Soft;
  light->shadowStrength = 0.85f;
  return plain;
}

}  // namespace content::detail
