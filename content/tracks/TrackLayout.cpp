#include "content/tracks/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "engine/math/Scalar.h"

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Centripetal Catmull-Rom between p1 and p2: no cusps or loops however
// unevenly the points are spaced.
Vector3 catmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  auto knot = [](float ti, const Vector3& a, const Vector3& b) {
    return ti + std::sqrt(std::max(Vector3::distance(a, b), 1e-3f));
  };
  const float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  const float u = t1 + (t2 - t1) * t;
  auto mix = [u](const Vector3& a, const Vector3& b, float ta, float tb) {
    return a * ((tb - u) / (tb - ta)) + b * ((u - ta) / (tb - ta));
  };
  const Vector3 a1 = mix(p0, p1, t0, t1), a2 = mix(p1, p2, t1, t2), a3 = mix(p2, p3, t2, t3);
  const Vector3 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

float headingOf(const Vector3& v) { return std::atan2(v.x, v.z); }

float angleDiff(float a, float b) {
  float d = b - a;
  while (d > engine::math::kPi) d -= 2 * engine::math::kPi;
  while (d < -engine::math::kPi) d += 2 * engine::math::kPi;
  return d;
}

std::vector<float> boxSmooth(const std::vector<float>& v, int half) {
  const int n = static_cast<int>(v.size());
  std::vector<float> out(v.size(), 0.0f);
  if (n == 0) return out;
  for (int i = 0; i < n; ++i) {
    float sum = 0;
    for (int k = -half; k <= half; ++k) sum += v[static_cast<std::size_t>(((i + k) % n + n) % n)];
    out[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * half + 1);
  }
  return out;
}

// Full bank from this radius down.
constexpr float kFullBankRadius = 40.0f;
// The racing line keeps this far from the road's edges.
constexpr float kRacingLineMargin = 2.5f;
constexpr float kWaypointSpacing = 14.0f;
// How far ahead a computer driver aims (the distance at which it takes the next waypoint).
constexpr float kAimChord = 22.0f;
// Length of one trigger box of a slow zone, metres.
constexpr float kZonePiece = 20.0f;

// The racing line as offsets from the centre line (+ right): the line of
// least bending within the road, so it swings wide before a corner, clips
// the inside at the apex and runs wide again after it. Each pass moves every
// point to where its neighbours k and 2k samples away would put it on one
// smooth curve (a circle through them stays as it is, unlike a plain average,
// which would shrink every corner to the inside edge), from long reaches
// down to short ones, and keeps it within its limit of the road.
std::vector<float> tautLine(const std::vector<TrackSample>& samples, const std::vector<float>& limit) {
  const int m = static_cast<int>(samples.size());
  std::vector<float> offset(samples.size(), 0.0f);
  std::vector<Vector2> centre(samples.size()), across(samples.size());
  for (int i = 0; i < m; ++i) {
    const TrackSample& t = samples[static_cast<std::size_t>(i)];
    centre[static_cast<std::size_t>(i)] = {t.position.x, t.position.z};
    across[static_cast<std::size_t>(i)] = Vector2{t.right.x, t.right.z}.normalized();
  }
  auto point = [&](int i) {
    const auto k = static_cast<std::size_t>(((i % m) + m) % m);
    return centre[k] + across[k] * offset[k];
  };
  for (int reach : {24, 12, 6, 3, 1}) {
    if (reach * 4 >= m) continue;
    for (int pass = 0; pass < 300; ++pass)
      for (int i = 0; i < m; ++i) {
        const Vector2 smooth = ((point(i - reach) + point(i + reach)) * 4.0f -
                                (point(i - 2 * reach) + point(i + 2 * reach))) / 6.0f;
        const auto k = static_cast<std::size_t>(i);
        const float target = Vector2::dot(smooth - centre[k], across[k]);
        offset[k] = std::clamp(offset[k] + (target - offset[k]) * 0.5f, -limit[k], limit[k]);
      }
  }
  return offset;
}

}  // namespace

TrackLayout::TrackLayout(const TrackData& data) : roadWidth_(data.roadWidth) {
  std::vector<Vector3> points;
  for (const auto& p : data.points)
    if (p.size() >= 2) points.push_back({p[0], p.size() > 2 ? p[2] : 0.0f, p[1]});
  const int n = static_cast<int>(points.size());
  if (n < 4) return;

  // Dense samples of the closed spline, then even ones by arc length.
  constexpr int kDense = 64;
  std::vector<Vector3> dense;
  dense.reserve(static_cast<std::size_t>(n * kDense));
  for (int i = 0; i < n; ++i) {
    auto P = [&](int k) { return points[static_cast<std::size_t>(((i + k) % n + n) % n)]; };
    for (int k = 0; k < kDense; ++k)
      dense.push_back(catmullRom(P(-1), P(0), P(1), P(2), static_cast<float>(k) / kDense));
  }
  std::vector<float> cum(dense.size() + 1, 0.0f);
  for (std::size_t i = 1; i <= dense.size(); ++i)
    cum[i] = cum[i - 1] + Vector3::distance(dense[i - 1], dense[i % dense.size()]);
  length_ = cum.back();
  const int m = std::max(8, static_cast<int>(std::lround(length_ / kSampleStep)));
  step_ = length_ / static_cast<float>(m);
  samples_.resize(static_cast<std::size_t>(m));
  std::size_t j = 0;
  for (int i = 0; i < m; ++i) {
    const float s = static_cast<float>(i) * step_;
    while (j + 1 < dense.size() && cum[j + 1] < s) ++j;
    const float seg = cum[j + 1] - cum[j];
    const float f = seg > 0 ? (s - cum[j]) / seg : 0.0f;
    TrackSample& t = samples_[static_cast<std::size_t>(i)];
    t.s = s;
    t.position = Vector3::lerpUnclamped(dense[j], dense[(j + 1) % dense.size()], f);
  }

  // Heading, curvature and bank.
  auto P = [&](int i) -> const Vector3& { return samples_[static_cast<std::size_t>(((i % m) + m) % m)].position; };
  std::vector<float> heading(static_cast<std::size_t>(m)), curv(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) heading[static_cast<std::size_t>(i)] = headingOf(P(i + 1) - P(i - 1));
  for (int i = 0; i < m; ++i)
    curv[static_cast<std::size_t>(i)] =
        angleDiff(heading[static_cast<std::size_t>((i + m - 1) % m)], heading[static_cast<std::size_t>((i + 1) % m)]) /
        (2 * step_);
  const std::vector<float> smooth = boxSmooth(curv, 5);
  // A driver aiming at the next point cuts inside the line by the bend's
  // sagitta over the aim; the line keeps far enough in that the cut stays
  // on the asphalt.
  std::vector<float> limit(samples_.size());
  const float maxOffset = std::max(0.0f, roadWidth_ * 0.5f - kRacingLineMargin);
  for (std::size_t i = 0; i < limit.size(); ++i) {
    const float radius = 1.0f / std::max(std::fabs(smooth[i]), 1e-4f);
    const float sagitta = radius > kAimChord * 0.5f ? radius - std::sqrt(radius * radius - kAimChord * kAimChord * 0.25f)
                                                   : kAimChord * 0.5f;
    limit[i] = std::clamp(roadWidth_ * 0.5f - 3.0f - 2.0f * sagitta, 0.0f, maxOffset);
  }

  for (int i = 0; i < m; ++i) {
    TrackSample& t = samples_[static_cast<std::size_t>(i)];
    t.curvature = smooth[static_cast<std::size_t>(i)];
    t.bank = data.banking * std::clamp(t.curvature * kFullBankRadius, -1.0f, 1.0f);
    t.forward = (P(i + 1) - P(i - 1)).normalized();
    const Vector3 flatRight = Vector3::cross(Vector3::up(), t.forward).normalized();
    const Vector3 flatUp = Vector3::cross(t.forward, flatRight).normalized();
    const float b = t.bank * engine::math::kDeg2Rad;
    t.right = (flatRight * std::cos(b) - flatUp * std::sin(b)).normalized();
    t.up = Vector3::cross(t.forward, t.right).normalized();
  }

  racingOffset_ = tautLine(samples_, limit);
  buildGrid();

  startLine_ = boxAt(0, {roadWidth_ + 8, 6, 4}, 3);
  for (float f : data.checkpoints) checkpoints_.push_back(boxAt(sAtFraction(f), {roadWidth_ + 8, 6, 4}, 3));
  for (const TrackZoneData& z : data.speedLimits) {
    // Pieces a little longer than their share overlap, so a car is never
    // between two of them.
    TrackZone zone;
    zone.speed = z.speed;
    const int pieces = std::max(1, static_cast<int>(std::ceil(z.length / kZonePiece)));
    const float share = z.length / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k)
      zone.boxes.push_back(boxAt(sAtFraction(z.at) + share * (static_cast<float>(k) + 0.5f),
                                 {roadWidth_ + 8, 6, share + 2}, 3));
    speedLimitZones_.push_back(std::move(zone));
  }
  for (float f : data.wrongWay) wrongWayBlockers_.push_back(boxAt(sAtFraction(f), {roadWidth_ + 8, 4, 1}, 2));

  // The grid: rows 8 m apart, the right-hand column 4 m behind the left.
  for (int k = 0; k < kGridSlots; ++k) {
    const int row = k / 2, column = k % 2;
    const TrackSample t = at(-(8.0f + 8.0f * static_cast<float>(row) + 4.0f * static_cast<float>(column)));
    const float lateral = (column == 0 ? -0.25f : 0.25f) * roadWidth_;
    spawnPoints_.push_back({t.position + t.right * lateral + t.up * 0.1f, Quaternion::lookRotation(t.forward, t.up)});
  }

  const int ways = std::max(8, static_cast<int>(std::lround(length_ / kWaypointSpacing)));
  for (int i = 0; i < ways; ++i) waypoints_.push_back(racingLine(12.0f + length_ * static_cast<float>(i) / ways));

  const int outlinePoints = std::max(8, static_cast<int>(length_ / 10.0f));
  for (int i = 0; i < outlinePoints; ++i) {
    const Vector3 p = at(length_ * static_cast<float>(i) / outlinePoints).position;
    outline_.push_back({p.x, p.z});
  }
}

void TrackLayout::buildGrid() {
  float x0 = samples_[0].position.x, x1 = x0, z0 = samples_[0].position.z, z1 = z0;
  for (const TrackSample& t : samples_) {
    x0 = std::min(x0, t.position.x);
    x1 = std::max(x1, t.position.x);
    z0 = std::min(z0, t.position.z);
    z1 = std::max(z1, t.position.z);
  }
  gridX0_ = x0 - kCell;
  gridZ0_ = z0 - kCell;
  gridW_ = static_cast<int>((x1 - gridX0_) / kCell) + 2;
  gridH_ = static_cast<int>((z1 - gridZ0_) / kCell) + 2;
  cells_.assign(static_cast<std::size_t>(gridW_ * gridH_), {});
  for (int i = 0; i < static_cast<int>(samples_.size()); ++i) {
    const Vector3& p = samples_[static_cast<std::size_t>(i)].position;
    const int cx = static_cast<int>((p.x - gridX0_) / kCell), cz = static_cast<int>((p.z - gridZ0_) / kCell);
    cells_[static_cast<std::size_t>(cz * gridW_ + cx)].push_back(i);
  }
}

float TrackLayout::wrap(float s) const {
  if (length_ <= 0) return 0;
  float w = std::fmod(s, length_);
  if (w < 0) w += length_;
  return w >= length_ ? 0.0f : w;
}

float TrackLayout::lapDistance(float a, float b) const {
  const float d = std::fabs(wrap(a) - wrap(b));
  return std::min(d, length_ - d);
}

TrackSample TrackLayout::at(float s) const {
  if (samples_.empty()) return {};
  const float w = wrap(s);
  const int m = static_cast<int>(samples_.size());
  const int i = std::min(static_cast<int>(w / step_), m - 1);
  const float f = (w - static_cast<float>(i) * step_) / step_;
  const TrackSample& a = samples_[static_cast<std::size_t>(i)];
  const TrackSample& b = samples_[static_cast<std::size_t>((i + 1) % m)];
  TrackSample t;
  t.s = w;
  t.position = Vector3::lerpUnclamped(a.position, b.position, f);
  t.forward = Vector3::lerpUnclamped(a.forward, b.forward, f).normalized();
  t.right = Vector3::lerpUnclamped(a.right, b.right, f).normalized();
  t.up = Vector3::lerpUnclamped(a.up, b.up, f).normalized();
  t.curvature = a.curvature + (b.curvature - a.curvature) * f;
  t.bank = a.bank + (b.bank - a.bank) * f;
  return t;
}

Vector3 TrackLayout::racingLine(float s) const {
  if (samples_.empty()) return {};
  const TrackSample t = at(s);
  const int m = static_cast<int>(samples_.size());
  const int i = std::min(static_cast<int>(t.s / step_), m - 1);
  const float f = (t.s - static_cast<float>(i) * step_) / step_;
  const float offset = racingOffset_[static_cast<std::size_t>(i)] * (1 - f) +
                       racingOffset_[static_cast<std::size_t>((i + 1) % m)] * f;
  return t.position + t.right * offset;
}

TrackNearest TrackLayout::nearest(Vector2 xz) const {
  TrackNearest best;
  if (samples_.empty()) return best;
  float bestD = engine::math::kInfinity;
  for (float radius = 2 * kCell; best.sample < 0; radius *= 2) {
    forEachSampleNear(xz, radius, [&](int i, float d) {
      if (d < bestD) {
        bestD = d;
        best.sample = i;
      }
    });
    if (radius > 1e6f) break;
  }
  if (best.sample < 0) return best;
  // Onto the segment toward the nearer neighbour.
  const TrackSample& t = samples_[static_cast<std::size_t>(best.sample)];
  const Vector2 p{t.position.x, t.position.z};
  const Vector2 dir = Vector2{t.forward.x, t.forward.z}.normalized();
  const float along = std::clamp(Vector2::dot(xz - p, dir), -step_, step_);
  const Vector2 foot = p + dir * along;
  const Vector2 side = Vector2{dir.y, -dir.x};  // right of the direction, seen from above
  best.s = wrap(t.s + along);
  best.lateral = Vector2::dot(xz - foot, side);
  best.distance = Vector2::distance(xz, foot);
  return best;
}

TrackBox TrackLayout::boxAt(float s, const Vector3& size, float lift) const {
  const TrackSample t = at(s);
  return {t.position + t.up * lift, Quaternion::lookRotation(t.forward, Vector3::up()), size};
}

std::vector<float> TrackLayout::cornersTighterThan(float radius) const {
  std::vector<float> apexes;
  const int m = static_cast<int>(samples_.size());
  if (m == 0) return apexes;
  const float limit = 1.0f / radius;
  auto tight = [&](int i) { return std::fabs(samples_[static_cast<std::size_t>(((i % m) + m) % m)].curvature) > limit; };
  // Start outside a corner so none is split at the wrap.
  int start = 0;
  while (start < m && tight(start)) ++start;
  if (start == m) return apexes;
  for (int k = 0; k < m;) {
    const int i = start + k;
    if (!tight(i)) {
      ++k;
      continue;
    }
    int apex = i;
    int e = i;
    while (e < start + m && tight(e)) {
      if (std::fabs(samples_[static_cast<std::size_t>(e % m)].curvature) >
          std::fabs(samples_[static_cast<std::size_t>(apex % m)].curvature))
        apex = e;
      ++e;
    }
    apexes.push_back(samples_[static_cast<std::size_t>(apex % m)].s);
    k = e - start;
  }
  std::sort(apexes.begin(), apexes.end());
  return apexes;
}

float TrackLayout::tightestRadius(float fromS, float toS) const {
  float best = engine::math::kInfinity;
  if (samples_.empty()) return best;
  float span = wrap(toS) - wrap(fromS);
  if (span < 0) span += length_;
  for (float d = 0; d <= span; d += step_)
    best = std::min(best, 1.0f / std::max(std::fabs(at(fromS + d).curvature), 1e-6f));
  return best;
}

}  // namespace content
