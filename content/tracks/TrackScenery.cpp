/*
 * Turns a track's scenery entries into a list of items, each with a position, yaw, scale and seed.
 * placeScenery makes one Placer, lets it set the bend signs first, then works through the data's
 * entries in order, each as a scatter or a band. Those methods only propose spots; place() accepts
 * or refuses each one and appends what it accepts. All entries share one dice stream and one list
 * of footprints, so adding, changing or moving an entry can shift everything after it.
 */
#include "content/tracks/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/LandmarkSpots.h"
#include "content/tracks/detail/Noise.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;
using K = SceneryKind;

// Chevrons on the outside of every bend tighter than this.
constexpr float kChevronRadius = 90.0f;

// Yaw 0 looks along +z and +x is 90 degrees, hence atan2(x, z) and not the usual (y, x) order.
float headingDeg(const Vector3& forward) { return std::atan2(forward.x, forward.z) * engine::math::kRad2Deg; }

struct Placer {
  const TrackData& data;
  const TrackLayout& layout;
  const TrackTerrain& terrain;
  std::vector<detail::LandmarkSpot> spots;
  std::vector<SceneryItem> items;
  // Footprints of the big solid things, so houses never stand in each other.
  std::vector<std::pair<Vector2, float>> footprints;
  // One stream for the whole track: an extra draw anywhere changes every later placement.
  detail::Dice dice;
  float half;

  // The id goes into the seed as well, so two tracks that share a terrain seed still roll
  // differently.
  Placer(const TrackData& d, const TrackLayout& l, const TrackTerrain& t)
      : data(d), layout(l), terrain(t), spots(detail::landmarkSpots(d)),
        dice(static_cast<std::uint32_t>(d.terrain.seed) * 7919u + static_cast<std::uint32_t>(d.id + 1)), half(d.roadWidth * 0.5f) {}

  // Places one item when the spot is free; false when it is not.
  bool place(const SceneryKindInfo& info, Vector2 xz, float yaw, float scale) {
    const float radius = info.radius * scale;
    const TrackNearest n = layout.nearest(xz);
    // Measured to the item's rim, not its middle: on a 12 m road a house at scale 1 needs 6 + 2.8
    // + 5.5 = 14.3 m from the centre line. A band whose nearest is smaller than this limit loses
    // its items without a message.
    if (n.distance < half + 2.8f + radius) return false;
    // Keep the start gantry's sides clear.
    if (layout.lapDistance(n.s, 0) < 14.0f && n.distance < half + 12.0f) return false;
    for (const auto& spot : spots)
      if (Vector2::distance(spot.xz, xz) < spot.radius + radius) return false;
    const float h = terrain.height(xz.x, xz.y);
    // Ground up to 0.2 m above the water counts as wet, which keeps things off the waterline.
    const bool wet = terrain.waterLevel() && h < *terrain.waterLevel() + 0.2f;
    // One test for both cases: boats need wet ground, everything else dry. On a track without
    // water wet is false, so no boat gets past here, and the water level can be dereferenced
    // below.
    if (wet != (info.kind == K::Boat)) return false;
    // Judged by the radius at scale 1, so a kind is big or not whatever its scale. Smaller or
    // non-solid things neither check the footprints nor leave one.
    const bool big = info.solid && info.radius >= 2.5f;
    if (big) {
      for (const auto& [at, r] : footprints)
        if (Vector2::distance(at, xz) < r + radius) return false;
      // Recorded only after the last test, so a refused spot blocks nobody.
      footprints.push_back({xz, radius});
    }
    SceneryItem item;
    item.kind = info.kind;
    item.position = {xz.x, info.kind == K::Boat ? *terrain.waterLevel() : h, xz.y};
    item.yaw = yaw;
    item.scale = scale;
    item.s = n.s;
    // The count of items placed so far makes the seed differ from one item to the next; the first
    // gets the terrain seed itself.
    item.seed = static_cast<unsigned>(items.size() * 2654435761u + static_cast<unsigned>(data.terrain.seed));
    items.push_back(item);
    return true;
  }

  // Walks the stretch from b.from to b.to, both fractions of the lap, once per side. Spots that
  // place() refuses are left as gaps, not tried again.
  void band(const TrackSceneryData& b, const SceneryKindInfo& info) {
    const float L = layout.length();
    float from = b.from * L, span = (b.to - b.from) * L;
    // A stretch may cross the start line: from 0.9 to 0.1 on a 1000 m lap gives -800 + 1000 = 200
    // m. Equal ends mean the whole lap.
    if (span <= 0) span += L;
    // The floor of 1 m also keeps the loop below moving when the data gives zero or a negative
    // spacing.
    const float spacing = std::max(1.0f, b.spacing);
    for (float side : {-1.0f, 1.0f}) {
      // Any side other than "left" or "right" means both.
      if ((b.side == "left" && side > 0) || (b.side == "right" && side < 0)) continue;
      // Things along the road, such as posts and fences, keep an even spacing; the rest vary by a
      // quarter either way.
      for (float d = dice.range(0, spacing); d < span; d += spacing * (info.alongRoad ? 1.0f : dice.range(0.75f, 1.25f))) {
        const TrackSample t = layout.at(from + d);
        // Flattened and normalised again, so that on a banked road the lateral distance is still
        // measured in horizontal metres.
        const Vector3 flatRight = Vector3(t.right.x, 0, t.right.z).normalized();
        // Along the road only b.nearest counts, with up to 0.3 m of jitter; b.farthest is not
        // used.
        const float lateral = info.alongRoad ? b.nearest + dice.range(0, 0.3f) : dice.range(b.nearest, b.farthest);
        const Vector3 p = t.position + flatRight * (side * lateral);
        const float heading = headingDeg(t.forward);
        float yaw = dice.range(0, 360);
        // Turned towards the road: with heading 0 an item on the right looks along -90, back to
        // the left, give or take 6 degrees.
        if (info.facesRoad) yaw = heading + (side > 0 ? -90.0f : 90.0f) + dice.range(-6, 6);
        else if (info.alongRoad) yaw = heading;
        place(info, {p.x, p.z}, yaw, b.scale * dice.range(0.8f, 1.25f));
      }
    }
  }

  // Throws random spots over the inner area and keeps those within the entry's distance from the
  // road. Six tries per wanted item is the limit, so 50 items get at most 300 throws and a crowded
  // track may end up with fewer.
  void scatter(const TrackSceneryData& b, const SceneryKindInfo& info) {
    const TrackTerrain::Area a = terrain.inner();
    int placed = 0;
    for (int attempt = 0; attempt < b.count * 6 && placed < b.count; ++attempt) {
      const Vector2 xz{dice.range(a.x0, a.x1), dice.range(a.z0, a.z1)};
      const float d = terrain.roadDistance(xz.x, xz.y);
      if (d < b.nearest || d > b.farthest) continue;
      if (place(info, xz, dice.range(0, 360), b.scale * dice.range(0.75f, 1.35f))) ++placed;
    }
  }

  // Sets four signs per tight bend, from 24 m before the apex to 12 m after it. It draws no dice,
  // so the signs leave the stream as it was for the entries that follow.
  void chevrons() {
    const SceneryKindInfo* sign = findSceneryKind("sign");
    for (float apex : layout.cornersTighterThan(kChevronRadius)) {
      const TrackSample t = layout.at(apex);
      // Positive curvature bends to the right, so its outside is the left.
      const float outside = t.curvature > 0 ? -1.0f : 1.0f;
      for (float d : {-24.0f, -12.0f, 0.0f, 12.0f}) {
        const TrackSample c = layout.at(apex + d);
        const Vector3 flatRight = Vector3(c.right.x, 0, c.right.z).normalized();
        // 5 m past the road's edge clears the 2.8 + 0.8 = 3.6 m that place() demands of a sign.
        const Vector3 p = c.position + flatRight * (outside * (half + 5.0f));
        // The half turn makes the sign face the oncoming cars. The table has a "sign" entry, so
        // the pointer is not null; renaming that entry would break this.
        place(*sign, {p.x, p.z}, headingDeg(c.forward) + 180.0f, 1.0f);
      }
    }
  }
};

}  // namespace

const std::vector<SceneryKindInfo>& sceneryKinds() {
  // After the name come radius, solid, facesRoad and alongRoad. The table is built on the first
  // call and stays unchanged, so pointers into it remain valid.
  static const std::vector<SceneryKindInfo> kinds{
      {K::Pine, "pine", 2.0f, true, false, false},        {K::SnowPine, "snowpine", 2.0f, true, false, false},
      {K::Broadleaf, "broadleaf", 2.5f, true, false, false}, {K::Poplar, "poplar", 1.4f, true, false, false},
      {K::Palm, "palm", 1.5f, true, false, false},        {K::Cactus, "cactus", 1.2f, true, false, false},
      {K::Bush, "bush", 1.0f, false, false, false},       {K::DeadTree, "deadtree", 1.5f, true, false, false},
      {K::Rock, "rock", 1.3f, false, false, false},       {K::Boulder, "boulder", 3.5f, true, false, false},
      {K::Spire, "spire", 4.0f, true, false, false},      {K::Post, "post", 0.2f, false, false, true},
      {K::Pole, "pole", 0.4f, true, false, true},         {K::Fence, "fence", 0.3f, false, false, true},
      {K::Sign, "sign", 0.8f, false, true, false},        {K::Tyres, "tyres", 0.6f, false, false, false},
      {K::Haybale, "haybale", 1.0f, false, false, false}, {K::House, "house", 5.5f, true, true, false},
      {K::Hut, "hut", 3.5f, true, true, false},           {K::Barn, "barn", 8.0f, true, true, false},
      {K::Tower, "tower", 11.0f, true, true, false},      {K::Warehouse, "warehouse", 16.0f, true, true, false},
      {K::Container, "container", 4.0f, true, false, true}, {K::Tank, "tank", 7.0f, true, false, false},
      {K::Grandstand, "grandstand", 12.0f, true, true, false}, {K::Boat, "boat", 4.0f, false, false, false},
  };
  return kinds;
}

const SceneryKindInfo* findSceneryKind(std::string_view name) {
  for (const SceneryKindInfo& k : sceneryKinds())
    if (k.name == name) return &k;
  return nullptr;
}

std::vector<SceneryItem> placeScenery(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain) {
  Placer placer(data, layout, terrain);
  // The chevrons and bands need samples to stand beside, so an empty layout ends here.
  if (layout.samples().empty()) return {};
  placer.chevrons();
  for (const TrackSceneryData& b : data.scenery) {
    const SceneryKindInfo* info = findSceneryKind(b.kind);
    // An unknown kind costs only its own entry; the rest are still placed.
    if (!info) {
      engine::log::error(data.name + ": no scenery of the kind '" + b.kind + "'");
      continue;
    }
    // The count alone picks the method: with one, the entry is scattered and its from, to, side
    // and spacing are ignored.
    if (b.count > 0) placer.scatter(b, *info);
    else placer.band(b, *info);
  }
  // A member is not moved out by a plain return, so without std::move the list would be copied.
  return std::move(placer.items);
}

}  // namespace content
