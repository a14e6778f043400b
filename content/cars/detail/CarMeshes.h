#pragma once
// Procedural low-poly car meshes, flat shaded, in the car's space: x right,
// y up from the ground the car stands on, z forward.

#include <memory>

#include "content/cars/CarData.h"

namespace engine {
class Mesh;
}

namespace content {

// Sub-meshes of the body, in the order of its materials.
enum CarBodyPart : int {
  kBodyPaint = 0,
  kBodyGlass = 1,
  kBodyTrim = 2,
  kBodyTailLamps = 3,
  kBodyHeadlights = 4,
  kBodyPartCount = 5,
};

// Sub-meshes of a wheel.
enum CarWheelPart : int { kWheelTyre = 0, kWheelRim = 1, kWheelPartCount = 2 };

std::shared_ptr<engine::Mesh> makeCarBodyMesh(const CarData& car);
// Centred on the hub, axle along x.
std::shared_ptr<engine::Mesh> makeCarWheelMesh(const CarWheelData& wheel);

}  // namespace content
