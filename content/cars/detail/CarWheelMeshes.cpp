/*
 * Builds a tyre and a rim as separate meshes that share a centre and a radius, 0.68 of the
 * wheel's, where the rim's lip meets the sidewall. Points are placed by angle round the axle, and
 * annulus and spoke turn them into the rings and bars the rim designs are made from. The tyre's
 * dark wells lie behind the rim's face, so the two meshes depend on each other's depths as well as
 * radii.
 */
#include "content/cars/detail/CarWheelMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/detail/FacetBuilder.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

namespace content {

namespace {

using detail::FacetBuilder;
using engine::Vector3;

// Shared by tyre and rim, so their facets line up where they meet.
constexpr int kSegments = 16;

// Angle 0 points along +z and a quarter turn points up.
Vector3 at(float x, float radius, float angle) { return {x, std::sin(angle) * radius, std::cos(angle) * radius}; }

float angleOf(int i, int n) { return static_cast<float>(i) / static_cast<float>(n) * 2.0f * engine::math::kPi; }

// A flat ring in the plane x, between two radii.
void annulus(FacetBuilder& f, float x, float inner, float outer, int sub, float towardInside) {
  // The sign of towardInside picks the side the ring faces: it looks away from that point, so 1
  // turns it toward -x. An inner radius of 0 gives a full disc.
  for (int i = 0; i < kSegments; ++i) {
    float a = angleOf(i, kSegments), b = angleOf(i + 1, kSegments);
    f.poly({at(x, outer, a), at(x, outer, b), at(x, inner, b), at(x, inner, a)}, sub, {x + towardInside, 0, 0});
  }
}

// A spoke from the hub out to the lip at angle a, width w, depth d inward.
void spoke(FacetBuilder& f, float x, float from, float to, float a, float w, float d, int sub, float twist = 0) {
  // Runs across the spoke, at right angles to its radius unless twist turns it, which slants both
  // ends. The foot is 1.2 * w wide and the tip w.
  Vector3 side{0, std::cos(a + twist), -std::sin(a + twist)};
  Vector3 base = at(x, from, a), tip = at(x, to, a);
  f.prism({base - side * (w * 0.6f), base + side * (w * 0.6f), tip + side * (w * 0.5f), tip - side * (w * 0.5f)},
          {d, 0, 0}, sub);
}

}  // namespace

std::shared_ptr<engine::Mesh> makeTyreMesh(const CarWheelData& wheel) {
  FacetBuilder f(1);
  float r = wheel.radius, hw = wheel.width * 0.5f;
  float shoulder = r * 0.94f, bead = r * 0.68f;
  for (int i = 0; i < kSegments; ++i) {
    float a = angleOf(i, kSegments), b = angleOf(i + 1, kSegments);
    // Tread, with rounded shoulders.
    f.poly({at(-hw * 0.8f, r, a), at(hw * 0.8f, r, a), at(hw * 0.8f, r, b), at(-hw * 0.8f, r, b)}, 0, {});
    for (float side : {-1.0f, 1.0f}) {
      Vector3 in{side * hw * 0.3f, 0, 0};
      f.poly({at(side * hw * 0.8f, r, a), at(side * hw, shoulder, a), at(side * hw, shoulder, b),
              at(side * hw * 0.8f, r, b)},
             0, in);
      f.poly({at(side * hw, shoulder, a), at(side * hw * 0.96f, bead, a), at(side * hw * 0.96f, bead, b),
              at(side * hw, shoulder, b)},
             0, in);
    }
    // Tread blocks across the tyre.
    if (i % 2 == 0) {
      float m = (a + b) * 0.5f;
      // Blocks sit on every second facet, eight in all, and rise 0.014 past the radius, so the
      // tyre is slightly larger than wheel.radius.
      Vector3 c = at(0, r + 0.006f, m);
      Vector3 n{0, std::sin(m), std::cos(m)}, t{0, std::cos(m), -std::sin(m)};
      f.orientedBox(c, {hw * 0.7f, 0, 0}, n * 0.008f, t * (r * 0.1f), 0);
    }
  }
  // The dark well behind the rim, so the spokes stand against shadow.
  annulus(f, -hw * 0.55f, 0.0f, bead, 0, 1.0f);
  annulus(f, hw * 0.55f, 0.0f, bead, 0, -1.0f);
  return f.build("Car Tyre");
}

std::shared_ptr<engine::Mesh> makeRimMesh(const CarWheelData& wheel, int design) {
  design = std::clamp(design, 0, kRimDesignCount - 1);
  FacetBuilder f(kRimPartCount);
  float r = wheel.radius, hw = wheel.width * 0.5f;
  float rr = r * 0.68f;
  float face = -hw * 0.92f;  // the outer face
  // Runs back past the tyre's dark well at -hw * 0.55, so the barrel meets it without a gap.
  float barrel = -hw * 0.5f;
  // The lip and the barrel behind it.
  float lipIn = design == 2 ? rr * 0.66f : rr * 0.88f;
  // Spokes are measured to lipIn, so the wide lip of design 2 shortens them too.
  annulus(f, face, lipIn, rr, design == 2 ? kRimAccent : kRimMain, 1.0f);
  for (int i = 0; i < kSegments; ++i) {
    float a = angleOf(i, kSegments), b = angleOf(i + 1, kSegments);
    f.poly({at(face, lipIn, a), at(face, lipIn, b), at(barrel, lipIn, b), at(barrel, lipIn, a)}, kRimMain,
           {face, 0, 0});
  }
  float hub = rr * 0.2f;
  float sx = face + 0.01f;
  switch (design) {
    case 0:
      for (int i = 0; i < 5; ++i) spoke(f, sx, hub, lipIn, angleOf(i, 5), rr * 0.24f, 0.03f, kRimMain);
      break;
    case 1:
      for (int i = 0; i < 10; ++i) spoke(f, sx, hub, lipIn, angleOf(i, 10), rr * 0.09f, 0.025f, kRimMain);
      annulus(f, sx + 0.004f, rr * 0.5f, rr * 0.56f, kRimMain, 1.0f);
      break;
    case 2:
      for (int i = 0; i < 6; ++i) spoke(f, sx + 0.02f, hub, lipIn, angleOf(i, 6), rr * 0.16f, 0.025f, kRimMain);
      break;
    case 3:
      annulus(f, sx + 0.02f, hub, lipIn, kRimMain, 1.0f);
      // The blades are 0.02 deep and the disc lies 0.02 behind their faces, so they stand on it.
      for (int i = 0; i < 8; ++i) spoke(f, sx, hub * 1.3f, lipIn * 0.95f, angleOf(i, 8), rr * 0.12f, 0.02f, kRimAccent, 0.5f);
      break;
    default:
      for (int i = 0; i < 3; ++i) spoke(f, sx, hub, lipIn, angleOf(i, 3), rr * 0.38f, 0.03f, kRimMain);
      break;
  }
  // The hub cap.
  std::vector<Vector3> cap;
  // Slightly wider than hub, to cover the feet of the spokes that start there, and 0.012 out from
  // the lip.
  for (int i = 0; i < 8; ++i) cap.push_back(at(face - 0.012f, hub * 1.1f, angleOf(i, 8)));
  f.prism(cap, {0.04f, 0, 0}, kRimAccent);
  return f.build("Car Rim");
}

}  // namespace content
