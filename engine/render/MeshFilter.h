#pragma once
// Holds the mesh an object draws. Reading mesh() gives the object its own
// copy the first time (so dents stay on this car); sharedMesh() is the mesh
// as shared with others.

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<Mesh> m);
  // The object's own mesh; copies the shared one on first read. Null when
  // the filter has no mesh.
  std::shared_ptr<Mesh> mesh();
  // Makes m this object's own mesh (no copy).
  void setMesh(std::shared_ptr<Mesh> m);

  std::unique_ptr<Component> clone() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

}  // namespace engine
