/*
 * Builds the fitted parts by asking the CarOutline where the body's surfaces are and laying
 * prisms, boxes and flat polygons on them. Each maker returns null for a design outside its range,
 * then switches on the design. Spoilers first go through spoilerMount, which picks their place and
 * span; roof parts and decals work from the outline directly. Small offsets lift pieces off a
 * surface or sink them into a neighbour, so sizes and offsets have to change together.
 */
#include "content/cars/detail/CarPartMeshes.h"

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

// y is the height the spoiler stands on, z its place near the rear, and halfSpan its reach to
// either side of the middle.
struct Mount {
  float y, z, halfSpan;
  bool onRoof = false;
};

// Where a spoiler stands: the boot lid, the roof's rear edge on a hatchback,
// the tailgate on a pick-up.
Mount spoilerMount(const CarOutline& o) {
  // The order of the tests matters: an open bed wins even where the roof would also pass the
  // hatchback test. With halfL 2, a roof ending behind z = -1.3 counts as a hatchback.
  const CarBodyData& b = o.car->body;
  float halfL = o.halfLength();
  if (b.openBed) return {b.groundClearance + b.hullHeight + 0.3f, -halfL + 0.08f, o.halfWidth() * 0.85f};
  if (o.roofBack() < -halfL + 0.7f) return {o.roofY(), o.roofBack() + 0.08f, o.roofHalfWidth(), true};
  // Half the tail plus 0.05, but at most 0.2 from the rear: a tail of 0.2 gives 0.15, one of 0.5
  // gives 0.2.
  float z = -halfL + std::min(0.2f, b.tailLength * 0.5f + 0.05f);
  return {o.topAt(z), z, o.halfWidth() * 0.85f};
}

}  // namespace

std::shared_ptr<engine::Mesh> makeSpoilerMesh(const CarOutline& o, int design) {
  if (design < 1 || design >= kSpoilerDesignCount) return nullptr;
  FacetBuilder f(kPartPartCount);
  Mount m = spoilerMount(o);
  float s = m.halfSpan;
  switch (design) {
    case 1: {  // A lip along the edge.
      // The profile is drawn at the left end, x = -s, and swept 2 * s across to the right end; the
      // ducktail and the wings work the same way.
      std::vector<Vector3> side{{-s, m.y, m.z + 0.14f}, {-s, m.y, m.z - 0.06f}, {-s, m.y + 0.06f, m.z - 0.07f}};
      f.prism(side, {2 * s, 0, 0}, kPartPaint);
      break;
    }
    case 2: {  // A ducktail rising off the lid.
      std::vector<Vector3> side{{-s, m.y, m.z + 0.3f}, {-s, m.y, m.z - 0.1f}, {-s, m.y + 0.13f, m.z - 0.12f},
                                {-s, m.y + 0.1f, m.z - 0.02f}};
      f.prism(side, {2 * s, 0, 0}, kPartPaint);
      break;
    }
    // Designs 3 and 4 land here. Their legs are 0.26 and 0.38 tall, or 0.091 and 0.133 on a roof.
    default: {  // Wings on uprights, one plane or two.
      // Short legs on a roof, so the wing reads as part of it.
      float height = (design == 3 ? 0.26f : 0.38f) * (m.onRoof ? 0.35f : 1.0f);
      for (float side : {-1.0f, 1.0f})
        f.box({side * s * 0.55f, m.y + height * 0.5f, m.z - 0.02f}, {0.05f, height, 0.14f}, kPartTrim);
      int planes = design == 3 ? 1 : 2;
      for (int p = 0; p < planes; ++p) {
        float y = m.y + height + static_cast<float>(p) * 0.1f;
        float z = m.z - 0.06f - static_cast<float>(p) * 0.05f;
        std::vector<Vector3> aerofoil{{-s, y, z + 0.16f}, {-s, y + 0.035f, z + 0.08f}, {-s, y + 0.05f, z - 0.14f},
                                      {-s, y + 0.01f, z - 0.16f}};
        f.prism(aerofoil, {2 * s, 0, 0}, p == 0 ? kPartTrim : kPartPaint);
      }
      // End plates, with their inner faces touching the blade tips at s. With one plane they reach
      // from 0.09 below the blade's foot to 0.11 above it.
      float top = m.y + height + static_cast<float>(planes) * 0.1f;
      for (float side : {-1.0f, 1.0f})
        f.box({side * (s + 0.015f), top - 0.09f, m.z - 0.08f}, {0.03f, 0.2f, 0.4f}, kPartPaint);
      break;
    }
  }
  return f.build("Car Spoiler");
}

std::shared_ptr<engine::Mesh> makeRoofMesh(const CarOutline& o, int design) {
  if (design < 1 || design >= kRoofDesignCount) return nullptr;
  FacetBuilder f(kPartPartCount);
  float y = o.roofY() + 0.02f;
  float zf = o.roofFront(), zb = o.roofBack();
  float zm = (zf + zb) * 0.5f, len = zf - zb;
  float w = o.roofHalfWidth();
  switch (design) {
    case 1: {  // A scoop feeding the engine.
      std::vector<Vector3> side{{-0.2f, y, zm - len * 0.3f}, {-0.2f, y, zm + len * 0.25f},
                                {-0.2f, y + 0.14f, zm + len * 0.22f}, {-0.2f, y + 0.12f, zm - len * 0.2f}};
      f.prism(side, {0.4f, 0, 0}, kPartPaint);
      f.box({0, y + 0.075f, zm + len * 0.245f}, {0.32f, 0.1f, 0.02f}, kPartTrim);
      break;
    }
    case 2: {  // A rack: two rails and three bars.
      for (float side : {-1.0f, 1.0f}) {
        // The pieces overlap in height so nothing hangs free: feet reach y + 0.045, rails span y +
        // 0.03 to y + 0.07, and bars start at y + 0.065.
        f.box({side * (w - 0.06f), y + 0.05f, zm}, {0.04f, 0.04f, len * 0.9f}, kPartTrim);
        for (float zz : {zm - len * 0.4f, zm + len * 0.4f})
          f.box({side * (w - 0.06f), y + 0.02f, zz}, {0.05f, 0.05f, 0.06f}, kPartTrim);
      }
      for (int i = 0; i < 3; ++i)
        f.box({0, y + 0.08f, zm + len * (static_cast<float>(i) - 1.0f) * 0.3f}, {2 * (w - 0.06f), 0.03f, 0.04f},
              kPartTrim);
      break;
    }
    default: {  // A light bar over the windscreen.
      float z = zf - 0.05f;
      f.box({0, y + 0.09f, z}, {2 * w * 0.9f, 0.12f, 0.1f}, kPartTrim);
      for (float side : {-1.0f, 1.0f}) f.box({side * w * 0.6f, y + 0.03f, z}, {0.04f, 0.06f, 0.06f}, kPartTrim);
      for (int i = 0; i < 4; ++i) {
        // Lamps centre on -0.63, -0.21, 0.21 and 0.63 of w, with gaps of 0.1 * w, and their faces
        // stand 0.007 proud of the bar.
        float x = (static_cast<float>(i) - 1.5f) * w * 0.42f;
        f.box({x, y + 0.09f, z + 0.052f}, {w * 0.32f, 0.08f, 0.01f}, kPartLight);
      }
      break;
    }
  }
  return f.build("Car Roof Part");
}

std::shared_ptr<engine::Mesh> makeDecalMesh(const CarOutline& o, int design) {
  if (design < 1 || design >= kDecalDesignCount) return nullptr;
  FacetBuilder f(kPartPartCount);
  const CarBodyData& b = o.car->body;
  float halfL = o.halfLength();
  float top = b.groundClearance + b.hullHeight;
  float halfW = std::min(o.halfWidth(), o.car->wheels.track * 0.5f + o.car->wheels.width * 0.5f - 0.05f);
  switch (design) {
    case 1: {  // Twin stripes nose to tail, over the bonnet, roof and boot.
      float cabinHalf = std::clamp(b.cabinLength, 0.4f, b.length * 0.8f) * 0.5f;
      float zWs = b.cabinOffset + cabinHalf, zRw = b.cabinOffset - cabinHalf;
      auto strip = [&](float z0, float z1, auto height) {
        // Steps are about 0.1 long so the strip bends with the surface: a length of 1.25 gives 12.
        // Neighbouring steps work out their shared edge from the same z, leaving no gap.
        const int n = std::max(2, static_cast<int>((z1 - z0) / 0.1f));
        for (int i = 0; i < n; ++i) {
          float a = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
          float c = z0 + (z1 - z0) * static_cast<float>(i + 1) / static_cast<float>(n);
          for (float side : {-1.0f, 1.0f})
            for (int part = 0; part < 3; ++part) {
              // A white band with a dark pinstripe either side.
              float x0 = part == 0 ? 0.08f : part == 1 ? 0.1f : 0.24f;
              float x1 = part == 0 ? 0.1f : part == 1 ? 0.24f : 0.26f;
              int sub = part == 1 ? kPartPaint : kPartTrim;
              Vector3 p0{side * x0, height(a), a}, p1{side * x1, height(a), a}, p2{side * x1, height(c), c},
                  p3{side * x0, height(c), c};
              f.poly({p0, p1, p2, p3}, sub, Vector3(side * (x0 + x1) * 0.5f, height(a) - 1.0f, (a + c) * 0.5f));
            }
        }
      };
      // Raises the stripes clear of topAt, more on a wide car: halfW 0.8 gives about 0.021.
      float crown = 0.02f * halfW * 0.92f + 0.006f;
      strip(zWs + 0.02f, halfL - 0.03f, [&](float z) { return o.topAt(z) + crown; });
      strip(o.roofBack() + 0.03f, o.roofFront() - 0.03f, [&](float) { return o.roofY() + 0.02f + 0.006f; });
      // No rear strip over an open bed, or where the cabin's foot ends within 0.2 of the tail.
      if (!b.openBed && zRw > -halfL + 0.2f) strip(-halfL + 0.05f, zRw - 0.02f, [&](float z) { return o.topAt(z) + crown; });
      break;
    }
    case 2: {  // A stripe along each flank, over the arches.
      float y = std::max(top - 0.2f, o.wheelY + o.archRadius() + 0.05f);
      // This cap comes last, so it wins over high arches and keeps the stripe's top edge 0.025
      // below top. With top 0.9, arches up to 0.7 give y = 0.75, and arches up to 0.82 give 0.84.
      if (y > top - 0.06f) y = top - 0.06f;
      float z0 = -halfL + 0.25f, z1 = halfL - std::max(0.3f, b.noseLength * 0.6f);
      for (float side : {-1.0f, 1.0f}) {
        f.box({side * (halfW + 0.004f), y, (z0 + z1) * 0.5f}, {0.01f, 0.07f, z1 - z0}, kPartPaint);
        f.box({side * (halfW + 0.003f), y - 0.05f, (z0 + z1) * 0.5f}, {0.01f, 0.015f, z1 - z0}, kPartTrim);
      }
      break;
    }
    default: {  // Race roundels on both doors.
      float y = b.groundClearance + b.hullHeight * 0.55f;
      float r = std::min(0.2f, b.hullHeight * 0.36f);
      for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector3> disc, ring;
        for (int i = 0; i < 16; ++i) {
          float a = static_cast<float>(i) / 16.0f * 2.0f * engine::math::kPi;
          disc.push_back({side * (halfW + 0.006f), y + std::sin(a) * r, b.cabinOffset + std::cos(a) * r});
          ring.push_back({side * (halfW + 0.004f), y + std::sin(a) * (r + 0.025f),
                          b.cabinOffset + std::cos(a) * (r + 0.025f)});
        }
        // The dark ring is a whole disc, 0.025 larger in radius and 0.002 further in than the
        // coloured one, so just its rim shows.
        f.poly(ring, kPartTrim, {0, y, b.cabinOffset});
        f.poly(disc, kPartPaint, {0, y, b.cabinOffset});
        // A dark bar standing in for the number.
        f.box({side * (halfW + 0.008f), y, b.cabinOffset}, {0.005f, r * 1.1f, r * 0.35f}, kPartTrim);
      }
      break;
    }
  }
  return f.build("Car Decal");
}

}  // namespace content
