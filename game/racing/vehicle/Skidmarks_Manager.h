#pragma once
// The scene's tyre marks: every car's wheels add sections to one fixed ring,
// and after each frame that added one the ring becomes a single mesh of
// quads in world space (black, the mark's strength as vertex alpha, so the
// renderer's material must draw vertex alpha). One per race scene, on an
// object with a MeshFilter and a MeshRenderer. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Mesh;
}

namespace game {

class Skidmarks_Manager : public engine::Component {
 public:
  // One section of a mark.
  struct markSection {
    engine::Vector3 pos;      // centre on the ground, lifted by groundOffset
    engine::Vector3 normal;   // ground normal
    engine::Vector4 tangent;  // across the mark, w = 1
    engine::Vector3 posl;     // left edge
    engine::Vector3 posr;     // right edge
    float intensity = 0;      // 0..1, the mesh alpha
    int lastIndex = 0;        // counter of the streak's previous section; -1 starts a streak
  };

  int maxMarks = 1024;        // sections in the ring (read when the ring is made)
  float markWidth = 0.275f;   // m
  float groundOffset = 0.02f; // m along the ground normal
  int numMarks = 0;           // sections written so far; section n lives in slot n % maxMarks
  std::vector<markSection> skidmarks;
  bool updated = false;       // a section was added since the last rebuild

  // Writes one section and returns its counter, to pass as lastIndex with
  // the streak's next section. Intensity is capped at 1; a negative one
  // writes nothing and returns -1.
  int AddSkidMark(const engine::Vector3& pos, const engine::Vector3& normal, float intensity, int lastIndex);

  // The mesh the marks are drawn into (null without a MeshFilter).
  std::shared_ptr<engine::Mesh> mesh() const { return mesh_; }
  // Rebuilds the mesh from the ring now; lateUpdate does it after every
  // frame that added a section.
  void rebuildMesh();

  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  void makeRing();
  int slotOf(int counter) const;

  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace game
