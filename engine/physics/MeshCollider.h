#pragma once
// A static triangle mesh in its object's space (scaled with the object), for
// roads, tracks and terrain. It collides as static geometry or on a kinematic
// body; on a moving, non-kinematic body it is left out with a warning.
// Rays hit its triangles from either side.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Three indices per triangle into vertices. Triangles with an index out of
  // range are dropped with a warning.
  void setMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  std::unique_ptr<Component> clone() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
