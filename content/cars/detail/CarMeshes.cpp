/*
 * Turns a car's body and wheel sizes into two simple meshes by feeding faces to a FacetBuilder.
 * The body starts as a hull skinned over four cross-sections, gets a glass cabin on top, then
 * boxes for the bumpers, lamps and grille. These are placed from the hull's own extents, so a
 * change to the hull moves them too. The enum values from the header double as sub-mesh numbers.
 */
#include "content/cars/detail/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "content/cars/detail/FacetBuilder.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

namespace content {

namespace {

using detail::FacetBuilder;
using engine::Vector2;
using engine::Vector3;

// A cross-section of the hull: six corners, bevelled at the top.
struct Section {
  float z, halfWidth, bottom, top;
};

// Corners run along the bottom, up the right side and back over the top, in the same order for
// each section, so corner i of one ring joins corner i of the next. The bevel is 30% of the height
// up to 0.12: a section 0.6 tall gets 0.12, one 0.3 tall gets 0.09.
std::vector<Vector3> ring(const Section& s) {
  float bevel = std::min(0.12f, (s.top - s.bottom) * 0.3f);
  float w = s.halfWidth;
  return {{-w, s.bottom, s.z},          {w, s.bottom, s.z},
          {w, s.top - bevel, s.z},      {w - bevel, s.top, s.z},
          {-(w - bevel), s.top, s.z},   {-w, s.top - bevel, s.z}};
}

}  // namespace

std::shared_ptr<engine::Mesh> makeCarBodyMesh(const CarData& car) {
  const CarBodyData& b = car.body;
  FacetBuilder f(kBodyPartCount);
  float halfL = b.length * 0.5f;
  float halfW = b.width * 0.5f;
  float bottom = b.groundClearance;
  float top = bottom + b.hullHeight;
  // The clamps hold tail and nose together to 85% of the length, so the four sections stay in
  // order along z with some full body in between.
  float tail = std::clamp(b.tailLength, 0.0f, b.length * 0.4f);
  float nose = std::clamp(b.noseLength, 0.0f, b.length * 0.45f);

  // Hull: tail, full body, nose, each section a bevelled box outline.
  std::vector<Section> sections{
      {-halfL, halfW * 0.94f, bottom + 0.06f, top - b.hullHeight * 0.18f},
      {-halfL + tail, halfW, bottom, top},
      {halfL - nose, halfW, bottom, top},
      {halfL, halfW * 0.9f, bottom + 0.08f, bottom + b.hullHeight * 0.55f},
  };
  Vector3 hullInside{0, (bottom + top) * 0.5f, 0};
  for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
    auto a = ring(sections[s]);
    auto c = ring(sections[s + 1]);
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::size_t j = (i + 1) % a.size();
      Vector3 inside{0, (bottom + top) * 0.5f, (sections[s].z + sections[s + 1].z) * 0.5f};
      f.poly({a[i], a[j], c[j], c[i]}, kBodyPaint, inside);
    }
  }
  {
    auto back = ring(sections.front());
    f.poly({back[0], back[1], back[2], back[3], back[4], back[5]}, kBodyPaint, hullInside);
    auto front = ring(sections.back());
    f.poly({front[0], front[1], front[2], front[3], front[4], front[5]}, kBodyPaint, hullInside);
  }

  // Cabin: a frustum standing on the hull, glass all round under a painted roof.
  float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
  // With a cabin 2 long and a taper of 0.6, cabinHalf is 1, roofHalf 0.6 and roofShift 0.1: the
  // windscreen leans back by 0.5 and the rear glass leans forward by 0.3.
  float roofHalf = cabinHalf * std::clamp(b.roofTaper, 0.2f, 1.0f);
  float cz = b.cabinOffset;
  float baseW = halfW * 0.86f;
  float roofW = halfW * 0.72f;
  float roofY = top + b.cabinHeight;
  // Sunk 0.01 into the hull so no gap shows along the foot of the glass.
  float baseY = top - 0.01f;
  Vector3 bl{-baseW, baseY, cz - cabinHalf}, br{baseW, baseY, cz - cabinHalf};
  Vector3 fl{-baseW, baseY, cz + cabinHalf}, fr{baseW, baseY, cz + cabinHalf};
  // The roof sits a little toward the back, so the windscreen leans more.
  float roofShift = (cabinHalf - roofHalf) * 0.25f;
  Vector3 rbl{-roofW, roofY, cz - roofHalf - roofShift}, rbr{roofW, roofY, cz - roofHalf - roofShift};
  Vector3 rfl{-roofW, roofY, cz + roofHalf - roofShift}, rfr{roofW, roofY, cz + roofHalf - roofShift};
  Vector3 cabinInside{0, (baseY + roofY) * 0.5f, cz};
  f.poly({rbl, rbr, rfr, rfl}, kBodyPaint, cabinInside);
  f.poly({fl, fr, rfr, rfl}, kBodyGlass, cabinInside);
  f.poly({bl, br, rbr, rbl}, kBodyGlass, cabinInside);
  f.poly({bl, fl, rfl, rbl}, kBodyGlass, cabinInside);
  f.poly({br, fr, rfr, rbr}, kBodyGlass, cabinInside);

  if (b.openBed) {
    // The load bed behind the cabin: a dark floor just above the hull top.
    float bedFront = cz - cabinHalf - 0.05f;
    // Starts ahead of the tail, where the hull top is at its full height. A bed of 0.2 or less is
    // left out.
    float bedBack = -halfL + tail + 0.05f;
    if (bedFront > bedBack + 0.2f)
      f.box({0, top + 0.005f, (bedFront + bedBack) * 0.5f},
            {b.width * 0.86f, 0.01f, bedFront - bedBack}, kBodyTrim);
  }

  // Bumpers, lamps and the grille.
  float bumperH = std::min(0.16f, b.hullHeight * 0.3f);
  // Both bumpers reach 0.02 into the hull's ends, so they don't float off them.
  f.box({0, bottom + 0.06f + bumperH * 0.5f, -halfL - 0.04f}, {b.width * 0.9f, bumperH, 0.12f}, kBodyTrim);
  f.box({0, bottom + 0.08f + bumperH * 0.5f, halfL + 0.03f}, {b.width * 0.84f, bumperH, 0.1f}, kBodyTrim);
  float tailY = top - b.hullHeight * 0.3f;
  // A lamp is 0.34 wide, so its outer edge stops 0.05 short of the tail's narrowed side; the
  // headlights keep the same margin at the nose.
  float lampX = halfW * 0.94f - 0.22f;
  for (float side : {-1.0f, 1.0f}) {
    f.box({side * lampX, tailY, -halfL - 0.015f}, {0.34f, 0.12f, 0.05f}, kBodyTailLamps);
    f.box({side * (halfW * 0.9f - 0.2f), bottom + b.hullHeight * 0.4f, halfL + 0.01f},
          {0.3f, 0.1f, 0.05f}, kBodyHeadlights);
  }
  f.box({0, bottom + b.hullHeight * 0.38f, halfL + 0.005f}, {b.width * 0.3f, 0.1f, 0.04f}, kBodyTrim);
  return f.build("Car Body");
}

std::shared_ptr<engine::Mesh> makeCarWheelMesh(const CarWheelData& wheel) {
  constexpr int kSegments = 12;
  FacetBuilder f(kWheelPartCount);
  float r = wheel.radius;
  float hw = wheel.width * 0.5f;
  float rimR = r * 0.62f;
  Vector3 inside;
  // Angle 0 points along +z and a quarter turn points up: i = 3 of 12 gives (x, radius, 0). i = 12
  // comes back to the start, so j needs no wrap.
  auto at = [](float x, float radius, int i) {
    float a = static_cast<float>(i) / kSegments * 2.0f * engine::math::kPi;
    return Vector3(x, std::sin(a) * radius, std::cos(a) * radius);
  };
  for (int i = 0; i < kSegments; ++i) {
    int j = i + 1;
    // Tread.
    f.poly({at(-hw, r, i), at(hw, r, i), at(hw, r, j), at(-hw, r, j)}, kWheelTyre, inside);
    // Sidewalls and rims, both faces.
    for (float side : {-1.0f, 1.0f}) {
      Vector3 sideInside{side * hw * 0.5f, 0, 0};
      float x = side * hw;
      f.poly({at(x, r, i), at(x, r, j), at(x, rimR, j), at(x, rimR, i)}, kWheelTyre, sideInside);
      Vector3 hub{x * 0.92f, 0, 0};
      f.poly({at(x * 0.92f, rimR, i), at(x * 0.92f, rimR, j), hub}, kWheelRim, sideInside);
    }
  }
  // Spokes, so the spin shows.
  for (float side : {-1.0f, 1.0f}) {
    f.box({side * hw, 0, 0}, {0.03f, rimR * 1.8f, rimR * 0.25f}, kWheelTyre);
    f.box({side * hw, 0, 0}, {0.03f, rimR * 0.25f, rimR * 1.8f}, kWheelTyre);
  }
  return f.build("Car Wheel");
}

}  // namespace content
