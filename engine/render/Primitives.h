#pragma once
// Simple procedural meshes with normals and texture coordinates, centred on
// the origin, front faces clockwise as seen from outside.

#include <memory>

#include "engine/math/Vector.h"

namespace engine {

class Mesh;

namespace Primitives {

// Flat on XZ facing +Y, split into cells x cells quads.
std::shared_ptr<Mesh> plane(float width, float depth, int cells = 1);
std::shared_ptr<Mesh> box(const Vector3& size);
std::shared_ptr<Mesh> sphere(float radius, int segments = 24);
// Upright along Y.
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);

}  // namespace Primitives
}  // namespace engine
