/*
 * Models a track's landmark from simple shapes and puts it in the scene. The kind named in the
 * data selects one builder method, which adds its shapes to an ordinary mesh and a glowing mesh,
 * and in some cases adds boxes for collision. When the method is done, whatever was gathered
 * becomes children and a collider under one root object. Most sizes are metres at scale 1.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/LandmarkSpots.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/MeshObject.h"
#include "content/tracks/detail/RoadBuilder.h"
#include "content/tracks/detail/SceneryMeshes.h"
#include "content/tracks/detail/Structures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/physics/MeshCollider.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Darkens or brightens a colour, capping each channel at 1 and making it opaque: 0.94 * 1.15 would
// be 1.08 and becomes 1.
Color shade(const Color& c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1}; }

const Color kWhite{0.94f, 0.94f, 0.92f, 1};
const Color kConcrete{0.7f, 0.69f, 0.66f, 1};
const Color kDark{0.12f, 0.13f, 0.15f, 1};

// Gathers the parts of one landmark; its methods create no scene objects. Boxes and prisms take a
// place and local sizes, while beams and polygons take world points, so callers pass those points
// through the place and multiply a beam's thickness by scale themselves. It holds references, so
// the data, layout and terrain must outlive it.
struct Builder {
  const TrackData& data;
  const TrackLayout& layout;
  const TrackTerrain& terrain;
  MeshBuilder solid, glow;
  std::vector<SolidBox> solids;
  Color accent, metal, glowColour;
  float scale;

  Builder(const TrackData& d, const TrackLayout& l, const TrackTerrain& t)
      : data(d), layout(l), terrain(t), accent(colorOf(d.palette.accent)), metal(colorOf(d.palette.barrier)),
        glowColour(colorOf(d.palette.glow)), scale(d.landmark.scale) {}

  // The y of xz is the world's z. The height is read at this one point, so on a slope the builders
  // start several parts below zero to keep their feet buried.
  Place ground(Vector2 xz, float yaw) const { return Place::at({xz.x, terrain.height(xz.x, xz.y), xz.y}, yaw, scale); }
  // Takes centre and size in the local units of p. The size is stored already multiplied, so at
  // scale 2 a box of 3.5 by 50 by 3.5 is kept as 7 by 100 by 7.
  void collide(const Place& p, const Vector3& centre, const Vector3& size) {
    Place c = p;
    c.origin = p(centre);
    solids.push_back({c, size * p.scale});
  }
  // Four legs splayed from a square footing to a smaller top, braced.
  void legs(const Place& p, float base, float top, float height, int levels, float thickness, const Color& c) {
    Vector3 low[4], high[4];
    for (int k = 0; k < 4; ++k) {
      // The two bits of k pick the corner: bit 0 gives the side in x, bit 1 the side in z.
      const float sx = (k & 1) ? 1.0f : -1.0f, sz = (k & 2) ? 1.0f : -1.0f;
      low[k] = p({sx * base, -1.0f, sz * base});
      high[k] = p({sx * top, height, sz * top});
      solid.beam(low[k], high[k], thickness * scale, c);
    }
    // Walks round the square in order. Counting 0, 1, 2, 3 would cut across the diagonal from
    // corner 1 to corner 2.
    const int ring[4] = {0, 1, 3, 2};
    for (int lv = 0; lv < levels; ++lv) {
      const float t0 = static_cast<float>(lv) / levels, t1 = static_cast<float>(lv + 1) / levels;
      for (int e = 0; e < 4; ++e) {
        const int a = ring[e], b = ring[(e + 1) % 4];
        // Both ends of a brace are found at the same fraction along their own leg, so the braces
        // stay on the legs as the tower narrows.
        const Vector3 a0 = Vector3::lerpUnclamped(low[a], high[a], t0), a1 = Vector3::lerpUnclamped(low[a], high[a], t1);
        const Vector3 b0 = Vector3::lerpUnclamped(low[b], high[b], t0), b1 = Vector3::lerpUnclamped(low[b], high[b], t1);
        // Each side gets a cross on every level, closed by a bar along its top.
        solid.beam(a0, b1, thickness * 0.5f * scale, c);
        solid.beam(b0, a1, thickness * 0.5f * scale, c);
        solid.beam(a1, b1, thickness * 0.6f * scale, c);
      }
    }
    // One box as wide as the footing stands for the whole frame, so nothing can drive between the
    // legs.
    collide(p, {0, height * 0.5f, 0}, {base * 2, height, base * 2});
  }

  void windmills() {
    for (const LandmarkSpot& spot : landmarkSpots(data)) {
      // The spot's yaw runs along the row. The rotors face local +z, so the quarter turn makes
      // them look out across the row and not at each other.
      const Place p = ground(spot.xz, spot.yaw + 90.0f);
      solid.prism(p, -2.0f, 50.0f, 1.9f, 1.0f, 10, kWhite);
      solid.box(p, {0, 50.5f, -0.8f}, {2.4f, 2.4f, 6.0f}, kWhite);
      // A prism grows along its place's y axis, so pitching the place by 90 degrees lays the nose
      // cone along z, in front of the housing.
      solid.prism(Place{p({0, 50.5f, 2.3f}), p.rotation * Quaternion::euler(90, 0, 0), scale}, 0, 1.4f, 1.1f, 0.2f, 8, kWhite);
      // Gives each mill its own blade angle, the same on every load, since it depends on position
      // alone. Three blades repeat every 120 degrees: x = 100, z = 0 gives 730, which leaves 10.
      const float turn = std::fmod(spot.xz.x * 7.3f + spot.xz.y * 3.1f, 120.0f);
      for (int b = 0; b < 3; ++b) {
        const float a = (turn + 120.0f * static_cast<float>(b)) * engine::math::kDeg2Rad;
        const Vector3 dir(std::sin(a), std::cos(a), 0), side(std::cos(a), -std::sin(a), 0);
        const Vector3 hub(0, 50.5f, 2.6f);
        auto P = [&](const Vector3& v) { return p(v); };
        // A blade runs from 1 m to 24 m from the hub, with the last 3 m in the accent colour.
        const Vector3 r0 = hub + dir * 1.0f, r1 = hub + dir * 21.0f, r2 = hub + dir * 24.0f;
        // The blades have no thickness, so each outline is added twice with reference points on
        // opposite sides of the rotor, once for the front and once, a little darker, for the back.
        solid.poly({P(r0 - side * 0.9f), P(r1 - side * 0.5f), P(r1 + side * 0.4f), P(r0 + side * 0.6f)}, kWhite, P(hub + Vector3(0, 0, -1)));
        solid.poly({P(r0 - side * 0.9f), P(r1 - side * 0.5f), P(r1 + side * 0.4f), P(r0 + side * 0.6f)}, shade(kWhite, 0.9f), P(hub + Vector3(0, 0, 1)));
        solid.poly({P(r1 - side * 0.5f), P(r2), P(r1 + side * 0.4f)}, accent, P(hub + Vector3(0, 0, -1)));
        solid.poly({P(r1 - side * 0.5f), P(r2), P(r1 + side * 0.4f)}, accent, P(hub + Vector3(0, 0, 1)));
      }
      // Only the tower collides; the blades hang well above anything on the ground.
      collide(p, {0, 25, 0}, {3.5f, 50, 3.5f});
    }
  }

  void lighthouse(Vector2 xz, float yaw) {
    const Place p = ground(xz, yaw);
    solid.blob(p, {0, 0, 0}, 9.0f, 0.45f, colorOf(data.palette.rock), 5);
    // The height and radius carry on from band to band and are used again below. Six bands of 4.6
    // m take y from 1.5 to 29.1 and r from 4.3 down to 2.8, where the gallery, lamp and roof
    // begin.
    float y = 1.5f, r = 4.3f;
    for (int k = 0; k < 6; ++k) {
      const float h = 4.6f, r1 = r - 0.25f;
      solid.prism(p, y, h, r, r1, 12, k % 2 ? accent : kWhite);
      y += h;
      r = r1;
    }
    solid.prism(p, y, 0.5f, r + 1.0f, r + 1.0f, 12, kDark);
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * 30.0f * engine::math::kDeg2Rad;
      solid.beam(p({(r + 0.9f) * std::sin(a), y + 0.5f, (r + 0.9f) * std::cos(a)}), p({(r + 0.9f) * std::sin(a), y + 1.6f, (r + 0.9f) * std::cos(a)}), 0.12f, kDark);
    }
    glow.prism(p, y + 0.5f, 2.6f, r * 0.75f, r * 0.75f, 10, {1.0f, 0.92f, 0.6f, 1});
    solid.prism(p, y + 3.1f, 0.4f, r * 0.9f, r * 0.9f, 10, kDark);
    solid.prism(p, y + 3.5f, 2.4f, r * 0.95f, 0.0f, 10, accent);
    // The keeper's cottage.
    solid.box(p, {8.5f, 1.8f, 0}, {7, 4.5f, 6}, kWhite);
    // A three-sided prism laid on its side makes the gable roof. It runs from z = -3.2 to 3.2 over
    // a cottage 6 m deep, so it overhangs by 0.2 m at each end.
    solid.prism(Place{p({8.5f, 4.0f, -3.2f}), p.rotation * Quaternion::euler(90, 0, 0), scale}, 0, 6.4f, 4.4f, 4.4f, 3, accent, 180.0f);
    // Uses the final y, so the box ends at the gallery, and 8.6 is twice the radius at the foot.
    collide(p, {0, y * 0.5f, 0}, {8.6f, y, 8.6f});
    collide(p, {8.5f, 2, 0}, {7, 4, 6});
  }

  void firetower(Vector2 xz, float yaw) {
    const Place p = ground(xz, yaw);
    const Color wood = colorOf(data.palette.trunk);
    legs(p, 4.0f, 2.2f, 26.0f, 5, 0.45f, wood);
    solid.box(p, {0, 26.2f, 0}, {5.6f, 0.4f, 5.6f}, shade(wood, 0.9f));
    solid.box(p, {0, 27.6f, 0}, {4.6f, 2.6f, 4.6f}, shade(wood, 1.15f));
    for (int f = 0; f < 4; ++f) {
      Place side = p;
      // A quarter turn of the place per pass lets one set of local numbers serve all four walls.
      side.rotation = p.rotation * Quaternion::euler(0, 90.0f * static_cast<float>(f), 0);
      // The cabin wall is at 2.3 and the window's outer face at 2.35, so the window stands just
      // clear of it. It goes into the glowing mesh at night and is plain dark by day.
      if (data.night) glow.box(side, {0, 28.0f, 2.32f}, {3.4f, 1.1f, 0.06f}, glowColour);
      else solid.box(side, {0, 28.0f, 2.32f}, {3.4f, 1.1f, 0.06f}, kDark);
    }
    solid.prism(p, 28.9f, 2.6f, 4.3f, 0.0f, 4, accent, 45.0f);
  }

  void watertower(Vector2 xz, float yaw) {
    const Place p = ground(xz, yaw);
    legs(p, 5.0f, 3.8f, 18.0f, 3, 0.5f, metal);
    solid.prism(p, 18.0f, 1.0f, 5.0f, 6.2f, 14, shade(metal, 0.9f));
    solid.prism(p, 19.0f, 7.0f, 6.2f, 6.2f, 14, kWhite);
    // The stripe is 5 cm wider in radius than the tank, since two surfaces at the same radius
    // would flicker.
    solid.prism(p, 22.0f, 1.4f, 6.25f, 6.25f, 14, accent);
    solid.prism(p, 26.0f, 2.8f, 6.4f, 0.6f, 14, accent);
    collide(p, {0, 10, 0}, {10, 20, 10});
  }

  // Local +z points out over the water: the boom reaches 52 m that way and 28 m back over the
  // quay. The sx loop builds the left and right halves as mirror images.
  void crane(Vector2 xz, float yaw) {
    const Place p = ground(xz, yaw);
    const float legX = 8.0f, legZ = 7.0f, height = 38.0f;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) solid.beam(p({sx * legX, -1, sz * legZ}), p({sx * legX, height, sz * legZ}), 1.3f * scale, accent);
      solid.beam(p({sx * legX, height, -legZ}), p({sx * legX, height, legZ}), 1.1f * scale, accent);
      solid.beam(p({sx * legX, 12, -legZ}), p({sx * legX, 12, legZ}), 0.9f * scale, accent);
      solid.beam(p({sx * legX, 12, -legZ}), p({sx * legX, height, legZ}), 0.6f * scale, accent);
      // The boom reaches out over the water and back over the quay.
      solid.beam(p({sx * 2.2f, height + 2, -28}), p({sx * 2.2f, height + 2, 52}), 1.2f * scale, kWhite);
      solid.beam(p({sx * 2.2f, height + 4.5f, -28}), p({sx * 2.2f, height + 4.5f, 52}), 0.7f * scale, kWhite);
      for (float z = -28; z < 52; z += 6)
        solid.beam(p({sx * 2.2f, height + 2, z}), p({sx * 2.2f, height + 4.5f, z + 6}), 0.35f * scale, kWhite);
      // The A-frame above, with its stays.
      solid.beam(p({sx * 2.2f, height + 2, -4}), p({sx * 1.2f, height + 22, 0}), 1.0f * scale, accent);
      solid.beam(p({sx * 2.2f, height + 2, 4}), p({sx * 1.2f, height + 22, 0}), 1.0f * scale, accent);
      solid.beam(p({sx * 1.2f, height + 22, 0}), p({sx * 2.2f, height + 4.5f, 50}), 0.25f * scale, kDark);
      solid.beam(p({sx * 1.2f, height + 22, 0}), p({sx * 2.2f, height + 4.5f, -26}), 0.25f * scale, kDark);
    }
    for (float z : {-legZ, legZ}) solid.beam(p({-legX, height, z}), p({legX, height, z}), 1.2f * scale, accent);
    solid.box(p, {0, height + 3.0f, -20}, {7, 5, 9}, kWhite);
    solid.box(p, {0, height + 1.5f, 12}, {5, 3, 4}, shade(metal, 0.8f));
    solid.beam(p({0, height + 1.0f, 12}), p({0, 14, 12}), 0.15f * scale, kDark);
    glow.box(p, {0, height + 23, 0}, {0.8f, 0.8f, 0.8f}, {1, 0.15f, 0.1f, 1});
    // Each leg has its own box, which leaves the space under the crane open: 16 m between leg
    // centres less 1.6 m gives a gap of 14.4 m.
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) collide(p, {sx * legX, height * 0.5f, sz * legZ}, {1.6f, height, 1.6f});
  }

  void tvtower(Vector2 xz, float yaw) {
    const Place p = ground(xz, yaw);
    // A prism takes its bottom and its height, not its top, so the sections have to chain: the
    // foot ends at -2 + 10 = 8, the shaft runs from there to 88, and the lit ring starts at 88.
    // Changing one height means moving whatever stands above it.
    solid.prism(p, -2, 10, 9, 6, 12, kConcrete);
    solid.prism(p, 8, 80, 3.6f, 2.4f, 12, kConcrete);
    solid.prism(p, 84, 4, 3.0f, 10.0f, 16, shade(kConcrete, 0.9f));
    glow.prism(p, 88, 2.2f, 10.05f, 10.05f, 16, glowColour);
    solid.prism(p, 90.2f, 3.0f, 10.0f, 5.0f, 16, shade(kConcrete, 1.05f));
    solid.prism(p, 93.2f, 30, 1.2f, 0.3f, 8, shade(metal, 0.9f));
    for (float y : {100.0f, 110.0f, 122.5f}) glow.box(p, {0, y, 0}, {1.3f, 0.9f, 1.3f}, {1, 0.12f, 0.08f, 1});
    collide(p, {0, 40, 0}, {8, 80, 8});
  }

  void dam(Vector2 xz, float yaw) {
    // An arch: its convex face upstream, its centre of curvature downstream.
    const float radius = 150.0f * scale, spanDeg = 34.0f;
    const float yawR = yaw * engine::math::kDeg2Rad;
    const Vector2 down{std::sin(yawR), std::cos(yawR)};
    // Lies one radius downstream of xz, so the middle of the upstream face passes through the
    // landmark's position.
    const Vector2 centre = xz + down * radius;
    // The foot is sunk 6 m into the ground at the middle, so at scale 1 the crest stands 62 - 6 =
    // 56 m above it.
    const float base = terrain.height(xz.x, xz.y) - 6.0f;
    const float crest = base + 62.0f * scale;
    constexpr int kSegments = 24;
    for (int k = 0; k < kSegments; ++k) {
      // The arch spans 34 degrees to each side of the middle. Neighbouring segments compute their
      // shared edge from the same angle, so they meet without a gap.
      const float a0 = (-spanDeg + 2 * spanDeg * static_cast<float>(k) / kSegments) * engine::math::kDeg2Rad;
      const float a1 = (-spanDeg + 2 * spanDeg * static_cast<float>(k + 1) / kSegments) * engine::math::kDeg2Rad;
      auto on = [&](float a, float r) {
        // Angle 0 points straight upstream. With yaw 0, down is (0, 1) and the direction becomes
        // (sin a, -cos a), so a = 0 lands on xz.
        const Vector2 dir{-(down.x * std::cos(a) - down.y * std::sin(a)), -(down.x * std::sin(a) + down.y * std::cos(a))};
        return centre + dir * r;
      };
      const Vector2 u0 = on(a0, radius), u1 = on(a1, radius);
      // The upstream face is upright and the downstream face leans: the wall is 5 m thick at the
      // crest and 16 m at the foot.
      const Vector2 d0t = on(a0, radius - 5), d1t = on(a1, radius - 5), d0b = on(a0, radius - 16), d1b = on(a1, radius - 16);
      const Color face = shade(kConcrete, k % 3 == 0 ? 0.9f : 1.0f);
      const Vector3 inside{(u0.x + d0b.x) * 0.5f, (base + crest) * 0.5f, (u0.y + d0b.y) * 0.5f};
      auto V = [](Vector2 v, float y) { return Vector3(v.x, y, v.y); };
      solid.poly({V(d0b, base), V(d1b, base), V(d1t, crest), V(d0t, crest)}, face, inside);
      solid.poly({V(u0, base), V(u1, base), V(u1, crest), V(u0, crest)}, shade(face, 0.85f), inside);
      solid.poly({V(u0, crest), V(u1, crest), V(d1t, crest), V(d0t, crest)}, shade(face, 1.1f), inside);
      // A railing and lamps along the crest.
      solid.beam(V(d0t, crest + 1.1f), V(d1t, crest + 1.1f), 0.15f, accent);
      if (k % 4 == 0) glow.box(Place::at(V(d0t, crest + 2.5f)), {0, 0, 0}, {0.5f, 0.5f, 0.5f}, glowColour);
    }
    // The spillway's dark streak down the middle.
    const Vector2 m0 = centre - down * (radius - 5.2f), m1 = centre - down * (radius - 16.2f);
    const Vector2 across{down.y, -down.x};
    auto V = [](Vector2 v, float y) { return Vector3(v.x, y, v.y); };
    solid.poly({V(m1 - across * 6, base + 2), V(m1 + across * 6, base + 2), V(m0 + across * 6, crest - 1), V(m0 - across * 6, crest - 1)},
               {0.45f, 0.5f, 0.52f, 1}, V(centre, base));
  }

  void skijump(Vector2 xz, float yaw) {
    const float yawR = yaw * engine::math::kDeg2Rad;
    const Vector2 dir{std::sin(yawR), std::cos(yawR)};
    const Vector2 across{dir.y, -dir.x};
    const float length = 95.0f * scale;
    constexpr int kSteps = 14;
    // Gives the world point of the deck at t, from 0 at the top to 1 at the take-off. Heights are
    // measured from the ground at the top, not from the ground under each point: at scale 1 the
    // deck is 53 m above it at t = 0, about 15 m at 0.5 and 5 m at 1.
    auto deckAt = [&](float t) {
      // Steep at the top, easing off to the take-off.
      const Vector2 p = xz + dir * (length * t);
      const float h = terrain.height(xz.x, xz.y) + 48.0f * scale * (1 - t) * (1 - t) * (1 - 0.3f * t) + 5.0f;
      return Vector3(p.x, h, p.y);
    };
    for (int k = 0; k < kSteps; ++k) {
      const Vector3 a = deckAt(static_cast<float>(k) / kSteps), b = deckAt(static_cast<float>(k + 1) / kSteps);
      const Vector3 w = Vector3(across.x, 0, across.y) * (2.4f * scale);
      const Vector3 in = (a + b) * 0.5f - Vector3(0, 1, 0);
      solid.poly({a - w, b - w, b + w, a + w}, kWhite, in);
      solid.poly({a - w - Vector3(0, 0.8f, 0), b - w - Vector3(0, 0.8f, 0), b - w, a - w}, accent, in);
      solid.poly({a + w - Vector3(0, 0.8f, 0), b + w - Vector3(0, 0.8f, 0), b + w, a + w}, accent, in);
      for (float side : {-1.0f, 1.0f}) {
        const Vector3 top = a + w * side - Vector3(0, 0.8f, 0);
        const Vector3 foot(top.x, terrain.height(top.x, top.z) - 1.0f, top.z);
        // The foot is 1 m underground, so a post is left out where the deck's underside clears the
        // ground by half a metre or less.
        if (top.y - foot.y > 1.5f) solid.beam(top, foot, 0.5f * scale, metal);
      }
    }
    const Vector3 top = deckAt(0);
    // The start house shares the deck's yaw, and its negative z puts it behind the first step of
    // the run.
    const Place tower = Place::at(top, yaw, scale);
    solid.box(tower, {0, 3.0f, -2.5f}, {7, 7, 6}, shade(metal, 1.1f));
    solid.box(tower, {0, 7.0f, -2.5f}, {7.6f, 0.6f, 6.6f}, accent);
    for (float x : {-2.0f, 0.0f, 2.0f}) {
      if (data.night) glow.box(tower, {x, 4.5f, 0.52f}, {1.2f, 1.0f, 0.06f}, glowColour);
      else solid.box(tower, {x, 4.5f, 0.52f}, {1.2f, 1.0f, 0.06f}, kDark);
    }
    solid.beam(top - Vector3(0, 1, 0), Vector3(top.x, terrain.height(top.x, top.z) - 1, top.z), 3.5f * scale, shade(metal, 0.9f));
  }

  void bridge() {
    // A steel arch under the deck where the road crosses the gorge.
    const TrackLandmarkData& l = data.landmark;
    const float s0 = layout.sAtFraction(l.along), s1 = s0 + l.length;
    const RoadProfile prof = roadProfile(data);
    const float girder = prof.outer() - 0.3f;
    const Color steel = accent;
    constexpr int kSegments = 28;
    const TrackSample first = layout.at(s0), last = layout.at(s1);
    // How far the arch drops from its middle to its ends, as a share of the span: 42 m for a 100 m
    // bridge.
    const float depth = 0.42f * l.length;
    // Runs one step past the last segment so that the far end also gets its hanger and cross bar;
    // the girder and rib pieces are held back by the k < kSegments tests.
    for (int k = 0; k <= kSegments; ++k) {
      const float t0 = static_cast<float>(k) / kSegments, t1 = static_cast<float>(k + 1) / kSegments;
      const TrackSample a = layout.at(s0 + l.length * t0), b = layout.at(s0 + l.length * t1);
      for (float side : {-1.0f, 1.0f}) {
        // Box girders under the deck's edges.
        const Vector3 ga = a.position + a.right * (side * girder) - a.up * 0.9f, gb = b.position + b.right * (side * girder) - b.up * 0.9f;
        if (k < kSegments) solid.beam(ga, gb, 1.5f, shade(steel, 0.85f));
        // The rib: a parabola from the abutments up to the deck's middle.
        auto rib = [&](float t, const TrackSample& s) {
          // The term 4 * (t - 0.5)^2 is 1 at the ends and 0 in the middle. For a 100 m bridge the
          // rib therefore lies 2.6 + 42 = 44.6 m below the deck line at the abutments and 2.6 m
          // below it halfway. The line runs straight between the two ends, so bumps in the road do
          // not bend the arch.
          const float y = Vector3::lerpUnclamped(first.position, last.position, t).y - 2.6f - depth * 4 * (t - 0.5f) * (t - 0.5f);
          Vector3 p = s.position + s.right * (side * (prof.half - 0.5f));
          p.y = y;
          return p;
        };
        const Vector3 ra = rib(t0, a), rb = rib(t1, b);
        if (k < kSegments) solid.beam(ra, rb, 1.3f, steel);
        // Hangers between rib and deck.
        if (k % 2 == 0 && ga.y - ra.y > 1.0f) solid.beam(ra, Vector3(ra.x, ga.y, ra.z), 0.45f, steel);
        if (k % 2 == 0) solid.beam(rib(t0, a), rib(t0, a) + a.right * (-side * (prof.half - 0.5f)) * 2.0f, 0.35f, steel);
      }
    }
    // Abutments into the gorge's walls.
    for (const TrackSample* end : {&first, &last}) {
      // Turns the road's direction into a yaw in degrees measured from +z: a road heading along +x
      // gives 90.
      const Place p = Place::at(end->position - Vector3(0, 2.0f, 0), std::atan2(end->forward.x, end->forward.z) * engine::math::kRad2Deg);
      solid.box(p, {0, -8.0f, 0}, {prof.outer() * 2 + 2, 18, 8}, kConcrete, true);
    }
  }
};

}  // namespace

// Returns null when the track has no landmark or names an unknown kind; the second case is also
// logged. The kinds here must match those in landmarkSpots, which keeps scenery off the same land.
GameObject* buildLandmark(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain, const TrackMaterials& materials) {
  const TrackLandmarkData& l = data.landmark;
  if (l.kind.empty()) return nullptr;
  Builder b(data, layout, terrain);
  // Without a position the single landmarks stand at the world's origin. Windmills and cranes
  // ignore this value and take their places from landmarkSpots, which then returns none.
  const Vector2 at = l.position.size() >= 2 ? Vector2{l.position[0], l.position[1]} : Vector2{};
  if (l.kind == "windmills") b.windmills();
  else if (l.kind == "lighthouse") b.lighthouse(at, l.yaw);
  else if (l.kind == "firetower") b.firetower(at, l.yaw);
  else if (l.kind == "watertower") b.watertower(at, l.yaw);
  else if (l.kind == "crane")
    for (const LandmarkSpot& spot : landmarkSpots(data)) b.crane(spot.xz, spot.yaw);
  else if (l.kind == "tvtower") b.tvtower(at, l.yaw);
  else if (l.kind == "dam") b.dam(at, l.yaw);
  else if (l.kind == "skijump") b.skijump(at, l.yaw);
  else if (l.kind == "bridge") b.bridge();
  else {
    engine::log::error(data.name + ": no landmark of the kind '" + l.kind + "'");
    return nullptr;
  }
  GameObject* root = GameObject::create("Landmark");
  if (!b.solid.empty()) meshObject("Landmark Body", root, b.solid, materials.solid, true);
  // Stays empty for some landmarks, such as a fire tower by day, and then no lights object is
  // made.
  if (!b.glow.empty()) meshObject("Landmark Lights", root, b.glow, materials.glow, false);
  // The boxes are merged into one collider on the root. The dam, the ski jump and the bridge add
  // none, so they get no collider here.
  if (!b.solids.empty()) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    solidsToCollider(b.solids, vertices, triangles);
    root->addComponent<engine::MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));
  }
  return root;
}

}  // namespace content::detail
