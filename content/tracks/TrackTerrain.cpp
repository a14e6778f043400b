/*
 * Computes the ground height at any point of a track. The constructor measures the layout once and
 * fills two coarse grids, distance to the road and road level, which later queries read by
 * interpolation. height() starts from natural(), blends it towards a bed fitted to the nearby road
 * samples, and lets carve() cut the valleys last. The queries change nothing, but they read the
 * track data and the layout through references, so both must outlive the terrain.
 */
#include "content/tracks/TrackTerrain.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/detail/Noise.h"
#include "engine/math/Scalar.h"

namespace content {

namespace {

using engine::Vector2;

// The inner area reaches this far past the road's bounding box; the outer one adds its own margin
// on top, 1820 m in all.
constexpr float kInnerMargin = 320.0f;
constexpr float kOuterMargin = 1500.0f;

// Eases from 0 at e0 to 1 at e1 with a level start and end; a quarter of the way gives about 0.16.
// e0 and e1 must differ.
float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // Clamping keeps the closest point on the segment, not on the endless line. Two equal ends give
  // t = 0, the distance to that point, without dividing by zero.
  const float t = len2 > 0 ? std::clamp(Vector2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::distance(p, a + ab * t);
}

}  // namespace

TrackTerrain::TrackTerrain(const TrackData& data, const TrackLayout& layout)
    : data_(data), layout_(layout), water_(data.terrain.water), halfWidth_(data.roadWidth * 0.5f) {
  // Leaves the grids empty, which roadDistance and roadLevel check for before sampling.
  if (layout.samples().empty()) return;
  // Starts inside out, so the first sample sets all four bounds.
  float x0 = engine::math::kInfinity, x1 = -x0, z0 = x0, z1 = -x0;
  for (const TrackSample& t : layout.samples()) {
    x0 = std::min(x0, t.position.x);
    x1 = std::max(x1, t.position.x);
    z0 = std::min(z0, t.position.z);
    z1 = std::max(z1, t.position.z);
  }
  inner_ = {x0 - kInnerMargin, z0 - kInnerMargin, x1 + kInnerMargin, z1 + kInnerMargin};
  outer_ = {inner_.x0 - kOuterMargin, inner_.z0 - kOuterMargin, inner_.x1 + kOuterMargin, inner_.z1 + kOuterMargin};

  // Distances from every cell to the centre line, brute force over points 10 m apart.
  std::vector<Vector2> line;
  std::vector<float> lineHeight;
  for (float s = 0; s < layout.length(); s += 10.0f) {
    const auto p = layout.at(s).position;
    line.push_back({p.x, p.z});
    lineHeight.push_back(p.y);
  }
  // One extra for the fraction cut off by the cast and one for the far end: 4990 m / 25 gives 199,
  // so 201 points, the last at 5000 m.
  distW_ = static_cast<int>((outer_.x1 - outer_.x0) / kDistanceCell) + 2;
  distH_ = static_cast<int>((outer_.z1 - outer_.z0) / kDistanceCell) + 2;
  distance_.assign(static_cast<std::size_t>(distW_ * distH_), 0.0f);
  level_.assign(distance_.size(), 0.0f);
  for (int j = 0; j < distH_; ++j)
    for (int i = 0; i < distW_; ++i) {
      const Vector2 p{outer_.x0 + static_cast<float>(i) * kDistanceCell, outer_.z0 + static_cast<float>(j) * kDistanceCell};
      float best = engine::math::kInfinity, weights = 0, heights = 0;
      for (std::size_t k = 0; k < line.size(); ++k) {
        // The modulo joins the last point to the first, closing the loop.
        best = std::min(best, segmentDistance(p, line[k], line[(k + 1) % line.size()]));
        // The 900 keeps the weight finite on the road itself and makes the average smooth: a point
        // 30 m away counts half as much as one at 0 m, one 90 m away a tenth.
        const float w = 1.0f / ((p - line[k]).sqrMagnitude() + 900.0f);
        weights += w;
        heights += w * lineHeight[k];
      }
      distance_[static_cast<std::size_t>(j * distW_ + i)] = best;
      level_[static_cast<std::size_t>(j * distW_ + i)] = heights / weights;
    }
}

float TrackTerrain::roadDistance(float x, float z) const {
  // With no road everything is infinitely far off, so natural() gives the hills their full rise
  // and height() skips the bed.
  if (distance_.empty()) return engine::math::kInfinity;
  return sampleGrid(distance_, x, z);
}

float TrackTerrain::roadLevel(float x, float z) const { return level_.empty() ? 0.0f : sampleGrid(level_, x, z); }

// Bilinear between the four surrounding grid points. The grid must not be empty and must be stored
// row by row along z, as the constructor fills it.
float TrackTerrain::sampleGrid(const std::vector<float>& grid, float x, float z) const {
  // Stopping just short of the last point keeps i + 1 inside the grid; places beyond the outer
  // area get the value at its border.
  const float fx = std::clamp((x - outer_.x0) / kDistanceCell, 0.0f, static_cast<float>(distW_ - 1) - 1e-3f);
  const float fz = std::clamp((z - outer_.z0) / kDistanceCell, 0.0f, static_cast<float>(distH_ - 1) - 1e-3f);
  const int i = static_cast<int>(fx), j = static_cast<int>(fz);
  const float tx = fx - static_cast<float>(i), tz = fz - static_cast<float>(j);
  auto d = [&](int a, int b) { return grid[static_cast<std::size_t>(b * distW_ + a)]; };
  const float top = d(i, j) + (d(i + 1, j) - d(i, j)) * tx;
  const float bottom = d(i, j + 1) + (d(i + 1, j + 1) - d(i, j + 1)) * tx;
  return top + (bottom - top) * tz;
}

float TrackTerrain::natural(float x, float z) const {
  const TrackTerrainData& t = data_.terrain;
  // follow sets how far the land goes along with the road's height: 0 ignores it, 1 takes it in
  // full.
  float h = t.base + t.follow * roadLevel(x, z) + t.noise * detail::fbm(x / t.noiseScale, z / t.noiseScale, t.seed);
  // Slopes in metres per metre: 0.02 along x raises the ground by 10 m at x = 500.
  if (t.tilt.size() >= 2) h += t.tilt[0] * x + t.tilt[1] * z;
  for (const auto& m : t.mounds) {
    // A mound is x, z, radius, height; an entry too short or without a positive radius is skipped.
    if (m.size() < 4 || m[2] <= 0) continue;
    const float r = std::sqrt((x - m[0]) * (x - m[0]) + (z - m[1]) * (z - m[1])) / m[2];
    // A cosine bell: full height in the middle, half at half the radius, level at the rim. A
    // negative height makes a hollow.
    if (r < 1.0f) h += m[3] * 0.5f * (1.0f + std::cos(r * engine::math::kPi));
  }
  const float d = roadDistance(x, z);
  const float rise = smoothstep(t.hillsFrom, t.hillsFrom + t.hillsWidth, d);
  if (rise > 0) {
    // Ridges and saddles, so the hills are no even wall.
    const float ridge = 0.65f + 0.35f * detail::fbm(x / 260.0f, z / 260.0f, t.seed + 7, 3) +
                        0.25f * std::fabs(detail::fbm(x / 90.0f, z / 90.0f, t.seed + 13, 3));
    h += t.hills * rise * ridge;
  }
  return h;
}

// Only ever lowers the ground. With floor -5, width 40 and slope 0.5, a point 50 m from the
// valley's line may be no higher than -5 + 30 * 0.5 = 10.
float TrackTerrain::carve(float x, float z, float h) const {
  for (const TrackValleyData& v : data_.terrain.valleys) {
    // Stays infinite for a valley without a usable segment, and the ground keeps its height.
    float d = engine::math::kInfinity;
    for (std::size_t k = 0; k + 1 < v.points.size(); ++k) {
      if (v.points[k].size() < 2 || v.points[k + 1].size() < 2) continue;
      d = std::min(d, segmentDistance({x, z}, {v.points[k][0], v.points[k][1]}, {v.points[k + 1][0], v.points[k + 1][1]}));
    }
    h = std::min(h, v.floor + std::max(0.0f, d - v.width * 0.5f) * v.slope);
  }
  return h;
}

float TrackTerrain::height(float x, float z) const {
  const float free = natural(x, z);
  const float flat = halfWidth_ + kBedMargin;
  constexpr float kMaxBlend = 60.0f;
  // A cheap way out for most of the land. The extra 30 m allow for the coarse grid behind
  // roadDistance, so no point that the bed could reach is dropped here.
  if (roadDistance(x, z) > flat + kMaxBlend + 30.0f) return carve(x, z, free);

  // The bed: the road's edge heights near here, the nearest counting most.
  float weights = 0, heights = 0, nearest = engine::math::kInfinity;
  const auto& samples = layout_.samples();
  layout_.forEachSampleNear({x, z}, flat + kMaxBlend, [&](int i, float d) {
    const TrackSample& t = samples[static_cast<std::size_t>(i)];
    const Vector2 side = Vector2{t.right.x, t.right.z};
    const float u = Vector2::dot(Vector2{x - t.position.x, z - t.position.z}, side.normalized());
    // Across the road the bed follows the banking, but it stops rising or falling 2.5 m past the
    // edge; otherwise a steep bank would carry on into the land.
    const float edge = std::clamp(u, -halfWidth_ - 2.5f, halfWidth_ + 2.5f);
    // The fourth power lets the nearest sample win clearly: one 20 m away counts about a sixteenth
    // of one 10 m away.
    const float w = 1.0f / (d * d * d * d + 1.0f);
    weights += w;
    heights += w * (t.position.y + t.right.y * edge - kBedDepth);
    nearest = std::min(nearest, d);
  });
  if (weights <= 0) return carve(x, z, free);
  const float bed = heights / weights;
  // Embankments and cuttings no steeper than one in two.
  const float blend = std::clamp(std::fabs(bed - free) * 2.0f, 12.0f, kMaxBlend);
  // Fully bed up to flat, free ground past the blend. With a half width of 6 m and a 10 m height
  // difference, flat is 12.5 m and the blend 20 m: 1 up to 12.5 m, 0.5 at 22.5 m, 0 from 32.5 m.
  const float b = 1.0f - smoothstep(flat, flat + blend, nearest);
  // Carving comes after the bed, so a valley that crosses the road cuts the ground away beneath it
  // too.
  return carve(x, z, free + (bed - free) * b);
}

}  // namespace content
