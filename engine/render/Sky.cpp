/*
 * Computes the sky colour on the CPU: skyColorsOf reads the colours and sun size from a material,
 * and skyColorAt blends them for one direction. The vertical gradient comes first and the sun disk
 * is laid over it.
 */
#include "engine/render/Sky.h"

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// Smoothstep: 0 at e0, 1 at e1, flat at both ends. The edges must differ, or the division breaks
// down.
float smooth(float e0, float e1, float x) {
  float t = math::clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

SkyColors skyColorsOf(const Material& m) {
  SkyColors s;
  if (m.hasProperty("_SkyColor")) s.sky = m.getColor("_SkyColor");
  if (m.hasProperty("_HorizonColor")) s.horizon = m.getColor("_HorizonColor");
  if (m.hasProperty("_GroundColor")) s.ground = m.getColor("_GroundColor");
  s.sunSize = m.getFloat("_SunSize");
  return s;
}

// Mirrors the sky pass's fragment shader.
Color skyColorAt(const SkyColors& sky, const Vector3& dir, const Vector3& sunTravel,
                 const Color& sunColor) {
  Color c = dir.y >= 0 ? Color::lerp(sky.horizon, sky.sky, smooth(0.0f, 0.4f, dir.y))
                       : Color::lerp(sky.horizon, sky.ground, smooth(0.0f, 0.1f, -dir.y));
  if (sky.sunSize > 0 && sunTravel.sqrMagnitude() > 0) {
    float cosA = Vector3::dot(dir, -sunTravel);
    // Cosine falls as the angle grows, so the outer edge comes first. With sunSize 0.05 the disk
    // is full within 0.04 radians and fades out at 0.05.
    float disk = smooth(std::cos(sky.sunSize), std::cos(sky.sunSize * 0.8f), cosA);
    c = Color::lerp(c, sunColor, disk);
  }
  c.a = 1.0f;
  return c;
}

}  // namespace engine
