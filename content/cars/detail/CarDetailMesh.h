#pragma once
// The detailed body of a car, made by code in the car's space (x right, y up
// from the ground, z forward): a hull of many cross-sections with wheel
// arches cut round the wheels and the lower sides tucked in so the tyres show
// from behind, a glasshouse with pillars, lamps, bumpers, grille, mirrors and
// the extras of the car's style.

#include <memory>

#include "content/cars/CarData.h"

namespace engine {
class Mesh;
}

namespace content {

// Sub-meshes of the detailed body, in the order of its materials.
enum CarDetailPart : int {
  kDetailPaint = 0,
  kDetailGlass = 1,
  kDetailTrim = 2,
  kDetailTailLamps = 3,
  kDetailHeadlights = 4,
  kDetailChrome = 5,
  kDetailPartCount = 6,
};

// The car's outline where parts sit on it.
struct CarOutline {
  const CarData* car = nullptr;
  float wheelY = 0.3f;  // wheel centres at rest

  float halfLength() const;
  float halfWidth() const;
  float frontAxle() const;
  float rearAxle() const;
  float archRadius() const;
  // Top of the hull along the middle at z.
  float topAt(float z) const;
  // Where the cabin's roof and its two glass ends are.
  float roofY() const;
  float roofFront() const;
  float roofBack() const;
  float roofHalfWidth() const;
};

CarOutline carOutline(const CarData& car, float wheelY);

std::shared_ptr<engine::Mesh> makeCarDetailMesh(const CarOutline& outline);

}  // namespace content
