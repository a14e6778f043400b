#pragma once
// Draws the mesh of the MeshFilter on the same object, sub-mesh i with
// material i (extra materials draw the last sub-mesh again).

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Renderer {
 public:
  Bounds localBounds() const override;
  // The mesh drawn (from the MeshFilter), or null.
  Mesh* drawnMesh() const;
  std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
