/*
 * Sweeps the road's cross-section along the layout's samples, once as coloured quads to be drawn
 * and once as a plainer grid of triangles for contact. Both take a range of samples, so a lap can
 * be made in chunks, and both use the same profile and kerb test, which keeps the two shapes close
 * to each other. The drawn version works outwards from the centre line on both sides, then lays
 * the start line and the grid marks just above the asphalt.
 */
#include "content/tracks/detail/RoadBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/detail/Noise.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kPaint{0.93f, 0.93f, 0.9f, 1};
const Color kKerbWhite{0.94f, 0.94f, 0.92f, 1};
constexpr float kKerbRise = 0.06f;
constexpr float kShoulderDrop = 0.12f;
// Of each 10 units along the lap, the first 4 are painted and the other 6 left bare.
constexpr float kDash = 4.0f, kDashPeriod = 10.0f;

// Wraps indices both ways. C++'s % keeps the sign, so with 100 samples -1 stays -1, and adding 100
// before the second % gives 99.
const TrackSample& sampleAt(const TrackLayout& layout, int i) {
  const int m = static_cast<int>(layout.samples().size());
  return layout.samples()[static_cast<std::size_t>(((i % m) + m) % m)];
}

// Whether a kerb runs beside sample i: a bend tighter than kKerbRadius within 12 m.
bool kerbAt(const TrackLayout& layout, int i) {
  // Looking six samples to each side starts the kerb before the bend and ends it after. fabs
  // treats left and right bends alike; a radius of 150 means a curvature of about 0.0067.
  for (int k = -6; k <= 6; ++k)
    if (std::fabs(sampleAt(layout, i + k).curvature) > 1.0f / kKerbRadius) return true;
  return false;
}

Vector3 point(const TrackSample& t, float lateral, float lift) { return t.position + t.right * lateral + t.up * lift; }

// A flat band of the surface between two samples, lateral u0..u1.
void band(MeshBuilder& out, const TrackSample& a, const TrackSample& b, float u0, float u1, float lift0, float lift1,
          const Color& colour) {
  const Vector3 corners[4] = {point(a, u0, lift0), point(b, u0, lift0), point(b, u1, lift1), point(a, u1, lift1)};
  const Color colors[4] = {colour, colour, colour, colour};
  const Vector2 uvs[4] = {{u0 / 3.0f, a.s / 3.0f}, {u0 / 3.0f, b.s / 3.0f}, {u1 / 3.0f, b.s / 3.0f}, {u1 / 3.0f, a.s / 3.0f}};
  // Clockwise seen from above when u grows to the right.
  Vector3 c4[4] = {corners[0], corners[1], corners[2], corners[3]};
  const Vector3 n = Vector3::cross(c4[1] - c4[0], c4[2] - c4[0]);
  if (Vector3::dot(n, a.up) < 0) {
    // Swapping the second and fourth corners reverses the winding. The UVs must swap with them to
    // stay on their corners; the colours are all equal and need no swap.
    std::swap(c4[1], c4[3]);
    Vector2 uv4[4] = {uvs[0], uvs[3], uvs[2], uvs[1]};
    out.shadedQuad(c4, colors, a.up, uv4);
    return;
  }
  out.shadedQuad(c4, colors, a.up, uvs);
}

// Paint lying on the road, just above it.
void decal(MeshBuilder& out, const TrackLayout& layout, float s0, float s1, float u0, float u1, const Color& colour) {
  // The small lift keeps the paint from flickering against the asphalt. Each mark is one flat quad
  // from s0 to s1.
  band(out, layout.at(s0), layout.at(s1), u0, u1, 0.012f, 0.012f, colour);
}

Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

}  // namespace

RoadProfile roadProfile(const TrackData& data) {
  RoadProfile p;
  p.half = data.roadWidth * 0.5f;
  return p;
}

void buildRoadSurface(const TrackData& data, const TrackLayout& layout, int from, int to, MeshBuilder& out) {
  const RoadProfile prof = roadProfile(data);
  const Color asphalt = colorOf(data.palette.asphalt, {0.23f, 0.23f, 0.25f});
  const Color shoulder = colorOf(data.palette.shoulder);
  const Color red = colorOf(data.palette.kerb, {0.85f, 0.12f, 0.1f});
  const bool twoLanes = data.lanes >= 2;
  const float h = prof.half;
  for (int i = from; i < to; ++i) {
    const TrackSample& a = sampleAt(layout, i);
    TrackSample b = sampleAt(layout, i + 1);
    // On the step that closes the lap, b is sample 0 again. Taking the lap's length as its s keeps
    // distance rising, where the wrapped value would stretch the UVs and throw off sMid. b is a
    // copy for this reason.
    if (i + 1 >= static_cast<int>(layout.samples().size())) b.s = layout.length();
    const float sMid = (a.s + b.s) * 0.5f;
    // Patches of older and newer asphalt.
    const float patch = 1.0f + 0.06f * fbm(sMid / 60.0f, 0.5f, data.terrain.seed + 41, 2);
    const Color tar = shade(asphalt, patch);
    const bool dash = twoLanes && std::fmod(sMid, kDashPeriod) < kDash;
    // Centre, lanes and edge lines, mirrored.
    for (float side : {-1.0f, 1.0f}) {
      auto bandOn = [&](float u0, float u1, float l0, float l1, const Color& c) {
        // The left side swaps the ends and their lifts as well as the signs, so u still grows to
        // the right: 6 to 7.1 becomes -7.1 to -6.
        if (side < 0) band(out, a, b, -u1, -u0, l1, l0, c);
        else band(out, a, b, u0, u1, l0, l1, c);
      };
      // Each side draws half of the centre line. Paint here is a strip of the surface itself, and
      // the bands meet edge to edge without overlapping.
      bandOn(0.0f, 0.12f, 0, 0, dash ? kPaint : tar);
      bandOn(0.12f, h - 0.65f, 0, 0, tar);
      bandOn(h - 0.65f, h - 0.42f, 0, 0, kPaint);
      bandOn(h - 0.42f, h, 0, 0, tar);
      const bool kerb = kerbAt(layout, i);
      const bool redBlock = std::fmod(sMid, 4.0f) < 2.0f;
      const float gravel = 0.9f + 0.12f * hash01(i, side > 0 ? 1 : 2, data.terrain.seed);
      if (kerb) {
        bandOn(h, h + prof.kerb, 0.0f, kKerbRise, redBlock ? red : kKerbWhite);
        bandOn(h + prof.kerb, prof.outer(), kKerbRise, -kShoulderDrop, shade(shoulder, gravel));
      } else {
        bandOn(h, h + prof.kerb, 0.0f, -0.02f, shade(shoulder, gravel * 1.05f));
        bandOn(h + prof.kerb, prof.outer(), -0.02f, -kShoulderDrop, shade(shoulder, gravel));
      }
      // A skirt down to the ground, so no gap shows under the edge.
      const float o = side * prof.outer();
      const Vector3 top0 = point(a, o, -kShoulderDrop), top1 = point(b, o, -kShoulderDrop);
      // Straight down in the world, not along the sample's up, so the skirt also drops vertically
      // where the road banks.
      const Vector3 down(0, -0.8f, 0);
      const Vector3 outward = a.right * side;
      MeshBuilder& m = out;
      const Vector3 corners[4] = {top0, top0 + down, top1 + down, top1};
      Vector3 c4[4] = {corners[0], corners[1], corners[2], corners[3]};
      if (Vector3::dot(Vector3::cross(c4[1] - c4[0], c4[2] - c4[0]), outward) < 0) std::swap(c4[1], c4[3]);
      const Color sc = shade(shoulder, 0.75f);
      const Color colors[4] = {sc, sc, sc, sc};
      const Vector2 uvs[4] = {{0, 0}, {0, 0.3f}, {0.7f, 0.3f}, {0.7f, 0}};
      m.shadedQuad(c4, colors, outward, uvs);
    }
  }

  // The start/finish line: three rows of black and white squares.
  const float lo = layout.samples()[static_cast<std::size_t>(std::max(0, from))].s;
  // to may equal the sample count, where there is no sample to read. The range leaves out its
  // upper end, so a mark on the seam of two adjoining chunks is drawn once.
  const float hi = to >= static_cast<int>(layout.samples().size()) ? layout.length() : layout.samples()[static_cast<std::size_t>(to)].s;
  auto inChunk = [&](float s) { return s >= lo && s < hi; };
  constexpr float kCell = 0.8f;
  const int columns = static_cast<int>(std::floor(2 * h / kCell));
  for (int row = 0; row < 3; ++row) {
    float s0 = (static_cast<float>(row) - 1.5f) * kCell;
    // The rows start at -1.2, -0.4 and 0.4 around the line. Those before it wrap to the end of the
    // lap, which may belong to another chunk, so each row is tested alone.
    const float w = layout.wrap(s0);
    if (!inChunk(w)) continue;
    for (int c = 0; c < columns; ++c) {
      // Only whole cells are laid, and the spare width is split between the edges: h = 5 gives 12
      // columns and 0.2 free on each side.
      const float u0 = -h + (2 * h - columns * kCell) * 0.5f + c * kCell;
      const bool black = (row + c) % 2 == 0;
      decal(out, layout, w, w + kCell, u0, u0 + kCell, black ? Color(0.06f, 0.06f, 0.07f, 1) : kPaint);
    }
  }
  // A bar across the front of every grid slot.
  for (const TrackPose& slot : layout.spawnPoints()) {
    const TrackNearest n = layout.nearest({slot.position.x, slot.position.z});
    if (!inChunk(n.s)) continue;
    const float u = n.lateral;
    decal(out, layout, n.s + 2.6f, n.s + 2.9f, u - 1.4f, u + 1.4f, kPaint);
    decal(out, layout, n.s - 2.0f, n.s + 2.9f, u - 1.4f, u - 1.15f, kPaint);
  }
}

void buildRoadCollider(const TrackData& data, const TrackLayout& layout, int from, int to,
                       std::vector<engine::Vector3>& vertices, std::vector<int>& triangles) {
  const RoadProfile prof = roadProfile(data);
  const float h = prof.half;
  const float across[] = {-prof.outer(), -(h + prof.kerb), -h, h, h + prof.kerb, prof.outer()};
  constexpr int kAcross = 6;
  const int base = static_cast<int>(vertices.size());
  // Includes to, as n steps need n + 1 rows. When to is the sample count, sampleAt returns to
  // sample 0 and closes the lap.
  for (int i = from; i <= to; ++i) {
    const TrackSample& t = sampleAt(layout, i);
    const bool kerb = kerbAt(layout, i);
    for (int k = 0; k < kAcross; ++k) {
      float lift = 0;
      if (k == 0 || k == kAcross - 1) lift = -kShoulderDrop;
      else if ((k == 1 || k == kAcross - 2) && kerb) lift = kKerbRise;
      vertices.push_back(point(t, across[k], lift));
    }
  }
  for (int i = 0; i < to - from; ++i)
    for (int k = 0; k + 1 < kAcross; ++k) {
      // Rows hold six points each: from base 0, the first cell has a = 0, b = 1, c = 6, d = 7 and
      // gives 0, 6, 7 and 0, 7, 1.
      const int a = base + i * kAcross + k, b = a + 1, c = a + kAcross, d = c + 1;
      triangles.insert(triangles.end(), {a, c, d, a, d, b});
    }
}

}  // namespace content::detail
