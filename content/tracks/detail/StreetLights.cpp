/*
 * Walks a stretch of the lap at a fixed spacing and puts up a lamp at each step that is clear of
 * the road. Each lamp adds its pole, head and pool of light to the builders of its region, and
 * gets its own object with a point light and a flare. When the walk is done, the regions' builders
 * are turned into mesh objects under one root.
 */
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/Barriers.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/MeshObject.h"
#include "content/tracks/detail/Noise.h"
#include "content/tracks/detail/Structures.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/render/Light.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Lamps belong to regions of road this long, drawn a few meshes per region.
constexpr float kRegion = 250.0f;
constexpr float kPoolRadius = 11.0f;

struct Region {
  MeshBuilder poles, heads, pools;
};

// Light thrown on the road round a lamp: brightest under it, fading out.
void pool(MeshBuilder& out, const TrackLayout& layout, float s0, float lateral0, const Color& colour, float half) {
  constexpr float kStep = 2.0f;
  auto light = [&](float s, float u) {
    // Sampling the layout at each corner makes the pool follow the road's bends and slopes; the
    // 0.025 lift keeps it from flickering against the surface.
    const TrackSample t = layout.at(s);
    const float d = std::sqrt((s - s0) * (s - s0) + (u - lateral0) * (u - lateral0));
    // Falls to zero at the radius and is squared below: 5.5 from the lamp gives f 0.5 and a
    // quarter of the colour.
    const float f = std::max(0.0f, 1.0f - d / kPoolRadius);
    return std::pair{t.position + t.right * u + t.up * 0.025f, colour * (f * f)};
  };
  for (float s = s0 - kPoolRadius; s < s0 + kPoolRadius; s += kStep)
    for (float u = -half; u < half; u += kStep) {
      const float u1 = std::min(u + kStep, half);
      auto [p0, c0] = light(s, u);
      auto [p1, c1] = light(s + kStep, u);
      auto [p2, c2] = light(s + kStep, u1);
      auto [p3, c3] = light(s, u1);
      if (c0.r + c1.r + c2.r + c3.r <= 0.0f) continue;
      const Vector3 corners[4] = {p0, p1, p2, p3};
      const Color colors[4] = {c0.withAlpha(1), c1.withAlpha(1), c2.withAlpha(1), c3.withAlpha(1)};
      const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      out.shadedQuad(corners, colors, Vector3::up(), uvs);
    }
}

}  // namespace

GameObject* buildStreetLights(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                              const TrackMaterials& materials) {
  const TrackLightsData& l = data.lights;
  // A spacing of zero would also keep the walk below from ending.
  if (l.spacing <= 0) return nullptr;
  GameObject* root = GameObject::create("Street Lights");
  const Color warm = colorOf(data.palette.glow, {1.0f, 0.82f, 0.5f});
  const Color steel{0.32f, 0.33f, 0.36f, 1};
  const float offset = barrierOffset(data) + 1.4f;
  const float roadHalf = data.roadWidth * 0.5f + 2.5f;
  std::map<int, Region> regions;
  float span = (l.to - l.from) * layout.length();
  // A stretch may cross the start line: from 0.9 to 0.2 gives -0.7 laps, plus one is 0.3. Equal
  // ends mean the whole lap.
  if (span <= 0) span += layout.length();
  int k = 0;
  // k also counts skipped places, so alternating sides keep their rhythm.
  for (float d = 0; d < span; d += l.spacing, ++k) {
    const float s = layout.sAtFraction(l.from) + d;
    const float side = l.side == "left" ? -1.0f : l.side == "right" ? 1.0f : (k % 2 ? 1.0f : -1.0f);
    const TrackSample t = layout.at(s);
    const Vector3 flat = Vector3(t.right.x, 0, t.right.z).normalized();
    Vector3 base = t.position + flat * (side * offset);
    // Not where the pole would stand on another part of the road.
    if (layout.nearest({base.x, base.z}).distance < data.roadWidth * 0.5f + 3.0f) continue;
    base.y = terrain.height(base.x, base.z);
    // The distance can run past the lap's end, so it is wrapped first; a wrapped 620 falls in
    // region 2.
    Region& r = regions[static_cast<int>(layout.wrap(s) / kRegion)];
    const float height = 8.5f;
    // Turns local +z towards the road, whichever side the pole is on, so the arm's positive z
    // reaches over it.
    const Place at = Place::at(base, std::atan2(-side * flat.x, -side * flat.z) * engine::math::kRad2Deg);
    // Pole and an arm reaching out over the road's edge; the head faces down.
    r.poles.prism(at, -0.5f, height + 0.5f, 0.16f, 0.11f, 6, steel);
    r.poles.box(at, {0, height, 1.3f}, {0.12f, 0.12f, 2.8f}, steel);
    r.poles.box(at, {0, height - 0.05f, 2.6f}, {0.5f, 0.22f, 0.9f}, steel);
    r.heads.box(at, {0, height - 0.2f, 2.6f}, {0.42f, 0.08f, 0.8f}, warm);
    const Vector3 lamp = at({0, height - 0.45f, 2.6f});
    GameObject* g = GameObject::create("Lamp " + std::to_string(k));
    g->transform().setParent(&root->transform(), false);
    g->transform().setPosition(lamp);
    auto* light = g->addComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = warm;
    light->range = l.range;
    light->intensity = l.intensity;
    auto* flare = g->addComponent<engine::LensFlare>();
    flare->scale = 2.6f;
    flare->intensity = 0.7f;
    // The arm carries the lamp away from the pole, so the pool is centred on the road position
    // nearest the lamp itself.
    const TrackNearest n = layout.nearest({lamp.x, lamp.z});
    pool(r.pools, layout, n.s, n.lateral, warm * 0.55f, roadHalf);
  }
  for (auto& [index, r] : regions) {
    const std::string suffix = " " + std::to_string(index);
    meshObject("Lamp Posts" + suffix, root, r.poles, materials.solid, true);
    meshObject("Lamp Heads" + suffix, root, r.heads, materials.glow, false);
    // A region is created only for a lamp that gets built, so it has poles and heads, but its
    // pools may hold no lit quads.
    if (!r.pools.empty()) meshObject("Light Pools" + suffix, root, r.pools, materials.pool, false);
  }
  return root;
}

}  // namespace content::detail
