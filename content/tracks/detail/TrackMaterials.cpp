/*
 * Creates the materials a track is drawn with, in one call to makeTrackMaterials. The road, ground
 * and water get a near-white noise texture from grainTexture that darkens the colour beneath it a
 * little, while the scenery, glow and light pools have no texture. Except for the water, the
 * colour comes from the mesh's vertices, so whoever builds those meshes must supply vertex
 * colours.
 */
#include "content/tracks/detail/TrackMaterials.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/detail/Noise.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace content::detail {

namespace {

using engine::Color;

// Fine grain around white: multiplied with the vertex colours, it gives the
// asphalt its speckle and the paint its wear.
std::shared_ptr<engine::Texture2D> grainTexture(int seed, float depth, float streaks) {
  constexpr int kSize = 256;
  auto tex = engine::Texture2D::procedural(kSize, kSize, [=](int x, int y) {
    const float fine = hash01(x, y, seed);
    const float blotch = 0.5f + 0.5f * fbm(static_cast<float>(x) / 32.0f, static_cast<float>(y) / 32.0f, seed + 3, 3);
    // Streaks along v follow the wheels on asphalt, blades on grass.
    const float streak = 0.5f + 0.5f * valueNoise(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 40.0f, seed + 5);
    // With depth 0.32 and streaks 0.15, as for the road, the weights add up to 1, so noise values
    // of 1 darken the grain to 0.68.
    float v = 1.0f - depth * (0.55f * fine + 0.3f * blotch + streaks * streak);
    if (fine > 0.985f) v = std::min(1.0f, v + 0.25f);  // the odd bright chip
    v = std::clamp(v, 0.0f, 1.0f);
    return Color(v, v, v, 1);
  });
  tex->filterMode = engine::FilterMode::Trilinear;
  return tex;
}

std::shared_ptr<engine::Material> vertexColoured(const char* name) {
  auto m = engine::Material::create(name);
  m->vertexColors = true;
  return m;
}

}  // namespace

TrackMaterials makeTrackMaterials(const TrackData& data) {
  TrackMaterials m;
  m.road = vertexColoured("Track Road");
  m.road->setMainTexture(grainTexture(11, 0.32f, 0.15f));
  m.ground = vertexColoured("Track Ground");
  m.ground->setMainTexture(grainTexture(23, 0.36f, 0.12f));
  m.solid = vertexColoured("Track Scenery");
  m.glow = vertexColoured("Track Glow");
  m.glow->shading = engine::MaterialShading::Unlit;
  // Water takes its tint from the palette through the material, so its mesh can stay white.
  m.water = engine::Material::create("Track Water");
  m.water->setColor(colorOf(data.palette.water, {0.12f, 0.32f, 0.45f}));
  m.water->setMainTexture(grainTexture(31, 0.25f, 0.6f));
  m.pool = vertexColoured("Track Light Pool");
  m.pool->shading = engine::MaterialShading::Unlit;
  m.pool->blend = engine::BlendMode::Additive;
  return m;
}

}  // namespace content::detail
