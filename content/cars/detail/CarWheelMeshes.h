#pragma once
// The detailed wheel: a tyre with tread and a dark back plate, and the rim
// sets fitted into it. Centred on the hub, axle along x; the rim's face looks
// toward -x (the left side of the car: right wheels turn it round).

#include <memory>

#include "content/cars/CarData.h"

namespace engine {
class Mesh;
}

namespace content {

inline constexpr int kRimDesignCount = 5;

// Sub-meshes of a rim: its metal and its accent (hub, lip or blades).
enum CarRimPart : int { kRimMain = 0, kRimAccent = 1, kRimPartCount = 2 };

std::shared_ptr<engine::Mesh> makeTyreMesh(const CarWheelData& wheel);
// design 0..kRimDesignCount-1 (clamped): five spokes, mesh, deep dish,
// turbine, three spokes.
std::shared_ptr<engine::Mesh> makeRimMesh(const CarWheelData& wheel, int design);

}  // namespace content
