/*
 * Decides which sides of the road get a wall, then builds it both to be seen and to be hit.
 * barrierSides returns one byte of side bits per layout sample; buildBarriers takes those bits and
 * makes one panel from each marked sample to the next. The drawn shape depends on the track's
 * barrier style, while the collision wall is the same for all styles. Both stand on the same foot
 * line, so what the cars hit stays where the wall is drawn.
 */
#include "content/tracks/detail/Barriers.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/detail/RoadBuilder.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Two parts of the road this close (centre to centre) get a wall between.
constexpr float kCloseExtra = 45.0f;
// Unless they are this near along the lap.
constexpr float kCloseAlongLap = 150.0f;

// Wraps both ways, so index m is sample 0 and -1 is the last one. The layout must have samples.
const TrackSample& sampleAt(const TrackLayout& layout, int i) {
  const int m = static_cast<int>(layout.samples().size());
  return layout.samples()[static_cast<std::size_t>(((i % m) + m) % m)];
}

// Factors above 1 brighten without a clamp, and the result is opaque whatever the alpha of c.
Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

}  // namespace

float barrierOffset(const TrackData& data) { return roadProfile(data).outer() + 0.8f; }

// Works in three passes: mark samples where another part of the road is near, add the stretches
// the data asks for, then grow the runs and close small gaps.
std::vector<std::uint8_t> barrierSides(const TrackData& data, const TrackLayout& layout) {
  const int m = static_cast<int>(layout.samples().size());
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(m), 0);
  // Centre to centre, so a 12 m road looks 57 m around.
  const float reach = data.roadWidth + kCloseExtra;
  for (int i = 0; i < m; ++i) {
    const TrackSample& t = layout.samples()[static_cast<std::size_t>(i)];
    const Vector2 p{t.position.x, t.position.z};
    const Vector2 right = Vector2{t.right.x, t.right.z}.normalized();
    layout.forEachSampleNear(p, reach, [&](int j, float) {
      const TrackSample& o = layout.samples()[static_cast<std::size_t>(j)];
      // Without this each sample would find its own neighbours along the road and the whole lap
      // would be walled.
      if (layout.lapDistance(t.s, o.s) < kCloseAlongLap) return;
      const float side = Vector2::dot(Vector2{o.position.x, o.position.z} - p, right);
      // Or-ed in, since one sample can have other parts of the road on both sides.
      raw[static_cast<std::size_t>(i)] |= side > 0 ? kBarrierRight : kBarrierLeft;
    });
  }
  for (const TrackBarrierData& b : data.barriers) {
    // Anything but "left" or "right" asks for both sides.
    const std::uint8_t bits = b.side == "left" ? kBarrierLeft : b.side == "right" ? kBarrierRight : kBarrierLeft | kBarrierRight;
    float span = (b.to - b.from) * layout.length();
    // A stretch over the start line comes out negative and gains a lap; equal from and to wall the
    // whole lap.
    if (span <= 0) span += layout.length();
    for (float d = 0; d <= span; d += layout.step()) {
      // The modulo carries the index past the end of the lap. Meeting a sample twice does no harm,
      // as its bits are only set.
      const int i = static_cast<int>(layout.sAtFraction(b.from) / layout.step() + d / layout.step()) % m;
      raw[static_cast<std::size_t>(i)] |= bits;
    }
  }
  // Grow each run by 20 m at both ends and close gaps shorter than 30 m.
  std::vector<std::uint8_t> out(raw.size(), 0);
  // Counted in samples, so the metres above hold for a layout step of 2 m.
  constexpr int kGrow = 10, kGap = 15;
  for (std::uint8_t bit : {kBarrierLeft, kBarrierRight}) {
    for (int i = 0; i < m; ++i) {
      bool on = false;
      // Reads raw and writes out; growing in place would let each new sample spread further and
      // run round the lap.
      for (int k = -kGrow; k <= kGrow && !on; ++k) on = (raw[static_cast<std::size_t>(((i + k) % m + m) % m)] & bit) != 0;
      if (on) out[static_cast<std::size_t>(i)] |= bit;
    }
    for (int i = 0; i < m; ++i) {
      if (out[static_cast<std::size_t>(i)] & bit) continue;
      int before = -1, after = -1;
      for (int k = 1; k <= kGap; ++k) {
        if (before < 0 && (out[static_cast<std::size_t>(((i - k) % m + m) % m)] & bit)) before = k;
        if (after < 0 && (out[static_cast<std::size_t>((i + k) % m)] & bit)) after = k;
      }
      // before + after is the number of open samples plus one, so gaps of up to 14 samples close.
      // Filling in place is fine here: it only shortens what remains of the same gap.
      if (before > 0 && after > 0 && before + after <= kGap) out[static_cast<std::size_t>(i)] |= bit;
    }
  }
  return out;
}

// Appends to out, vertices and triangles, so several calls can share them. to may run past the
// last sample, but from must not be negative: the lookup in sides wraps only upwards.
void buildBarriers(const TrackData& data, const TrackLayout& layout, const std::vector<std::uint8_t>& sides, int from, int to,
                   MeshBuilder& out, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  const float offset = barrierOffset(data);
  const Color metal = colorOf(data.palette.barrier, {0.75f, 0.76f, 0.78f});
  const Color accent = colorOf(data.palette.accent, {0.85f, 0.12f, 0.1f});
  const std::string& style = data.barrierStyle;
  for (std::uint8_t bit : {kBarrierLeft, kBarrierRight}) {
    const float side = bit == kBarrierLeft ? -1.0f : 1.0f;
    for (int i = from; i < to; ++i) {
      if (!(sides[static_cast<std::size_t>(i % static_cast<int>(sides.size()))] & bit)) continue;
      const TrackSample& a = sampleAt(layout, i);
      const TrackSample& b = sampleAt(layout, i + 1);
      // Upright, on the level of the shoulder's outer edge.
      auto foot = [&](const TrackSample& t) {
        const Vector3 flat = Vector3(t.right.x, 0, t.right.z).normalized();
        const Vector3 edge = t.position + t.right * (side * roadProfile(data).outer());
        // Follows the banking as far as the shoulder's edge, then goes the last 0.8 m level, and
        // sinks 0.15 m.
        return edge + flat * (side * (offset - roadProfile(data).outer())) + Vector3(0, -0.15f, 0);
      };
      const Vector3 pa = foot(a), pb = foot(b);
      // Points at the road from either side. It is taken at a and used for both ends of the panel.
      const Vector3 inward = Vector3(a.right.x, 0, a.right.z).normalized() * -side;
      if (style == "concrete") {
        // Jersey blocks: wide foot, narrow top; a joint every 4 m.
        const Color c = shade(metal, (static_cast<int>(a.s / 4.0f) % 2) ? 0.95f : 1.0f);
        // Each pair is the distance towards the road and the height above the foot. Eight points
        // give seven faces; the underside stays open.
        static const float profile[][2] = {{0.32f, -0.4f}, {0.32f, 0.08f}, {0.17f, 0.32f}, {0.1f, 0.85f},
                                           {-0.1f, 0.85f}, {-0.17f, 0.32f}, {-0.32f, 0.08f}, {-0.32f, -0.4f}};
        // The last point given to poly lies behind the face, here in the middle of the block; the
        // rail's faces below each have one of their own.
        const Vector3 inside = (pa + pb) * 0.5f + Vector3(0, 0.3f, 0);
        for (int k = 0; k + 1 < 8; ++k) {
          auto P = [&](const Vector3& p, int j) { return p + inward * profile[j][0] + Vector3(0, profile[j][1], 0); };
          out.poly({P(pa, k), P(pb, k), P(pb, k + 1), P(pa, k + 1)}, shade(c, 0.9f + 0.03f * static_cast<float>(k % 3)), inside);
        }
        // An accent strip on one 2 m stretch in every 8 m, set a few centimetres in front of the
        // block's face so the two don't coincide.
        if (static_cast<int>(a.s / 2.0f) % 4 == 0)
          out.poly({pa + inward * 0.2f + Vector3(0, 0.45f, 0), pb + inward * 0.2f + Vector3(0, 0.45f, 0),
                    pb + inward * 0.16f + Vector3(0, 0.6f, 0), pa + inward * 0.16f + Vector3(0, 0.6f, 0)},
                   accent, inside);
      } else if (style == "tyres") {
        const Color rubber{0.09f, 0.09f, 0.1f, 1};
        // Three layers starting at -0.2, 0.1 and 0.4 m; the middle one changes between accent and
        // off-white every two samples.
        for (int k = 0; k < 3; ++k)
          out.prism(Place::at(pa, 0, 1.0f), 0.3f * static_cast<float>(k) - 0.2f, 0.28f, 0.42f, 0.42f, 8,
                    k == 1 ? ((i / 2) % 2 ? accent : Color(0.93f, 0.93f, 0.9f, 1)) : rubber);
      } else {
        // Guard rail: a post every 4 m, the beam at bumper height.
        if (i % 2 == 0) out.box(Place::at(pa, 0), {0, 0.3f, 0}, {0.14f, 1.4f, 0.14f}, shade(metal, 0.7f));
        const Vector3 lo(0, 0.42f, 0), hi(0, 0.78f, 0);
        // Brings the beam's face 0.12 m towards the road, past the 0.07 m that the post reaches
        // out from its middle.
        const Vector3 front = inward * 0.12f;
        out.poly({pa + lo + front, pb + lo + front, pb + hi + front, pa + hi + front}, metal, pa + lo - inward);
        out.poly({pa + lo, pb + lo, pb + hi, pa + hi}, shade(metal, 0.75f), pa + lo + inward * 2.0f);
        out.poly({pa + hi + front, pb + hi + front, pb + hi, pa + hi}, shade(metal, 1.1f), pa);
      }
      // What the cars hit: a wall a little taller than the barrier.
      const int base = static_cast<int>(vertices.size());
      // Four corners of its own for each panel, from 0.6 m below the foot to 1.2 m above. base was
      // read before they went in, so the indices stay right when the lists already hold other
      // panels.
      vertices.insert(vertices.end(), {pa + Vector3(0, -0.6f, 0), pb + Vector3(0, -0.6f, 0), pb + Vector3(0, 1.2f, 0), pa + Vector3(0, 1.2f, 0)});
      triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}

}  // namespace content::detail
