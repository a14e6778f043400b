#pragma once
// Dents a car's body meshes where it hits something: each new collision
// pushes the vertices near the first contact point inward, harder for a
// faster, more head-on impact and less toward the edge of a small radius.
// Dents add up until Repair (also on the R key) restores the vertices taken
// at start. The meshes are the car's own copies, so cars sharing a model are
// not dented together. On the car's root; main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class MeshFilter;
}

namespace game {

class CarDamage : public engine::Component {
 public:
  // A mesh's undamaged vertex positions, in its own space.
  struct permaVertsColl {
    std::vector<engine::Vector3> permaVerts;
  };

  float maxMoveDelta = 1.0f;           // m a vertex moves at full force at the impact point
  float maxCollisionStrength = 50.0f;  // impact strength (m/s) that gives full force
  float YforceDamp = 0.1f;             // factor on the impact velocity's vertical part
  float demolutionRange = 0.5f;        // m around the impact point within which vertices move
  // Push direction: 0 straight away from the impact, 1 level toward the car's centre.
  float impactDirManipulator = 0.0f;
  // The meshes to dent; empty: every active mesh filter of the car.
  std::vector<engine::Ref<engine::MeshFilter>> MeshList;
  std::vector<engine::Ref<engine::MeshFilter>> meshfilters;  // in use, chosen at start
  float sqrDemRange = 0;
  std::vector<permaVertsColl> originalMeshData;  // one per mesh in use

  // Dents every mesh in use around a world point; force is clamped to [0, 1].
  void OnMeshForce(const engine::Vector3& originPos, float force);
  // xyz the point, w the force.
  void OnMeshForce(const engine::Vector4& originPosAndForce);
  // Back to the vertices taken at start, with normals and bounds recomputed.
  void Repair();
  // Records the current vertices of the meshes in use as undamaged.
  void LoadOriginalMeshData();

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
