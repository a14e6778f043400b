/*
 * Records tyre marks in a fixed ring and draws them as one mesh. Callers chain sections through
 * AddSkidMark by passing back the counter it returned, and each section after a streak's first
 * also gets its left and right edges. Adding just sets updated, so lateUpdate rebuilds the mesh
 * once however many sections the frame brought. Counters keep growing while slots are reused, and
 * slotOf links the two.
 */
#include "game/racing/vehicle/Skidmarks_Manager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace game {

using engine::Vector3;
using engine::Vector4;

void Skidmarks_Manager::makeRing() {
  // slotOf divides by maxMarks, so it must be at least 1 before the ring is used.
  if (maxMarks < 1) {
    engine::log::error("Skidmarks_Manager: maxMarks must be at least 1, not " + std::to_string(maxMarks) +
                       "; using 1", this);
    maxMarks = 1;
  }
  skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
}

int Skidmarks_Manager::slotOf(int counter) const {
  int m = counter % maxMarks;
  // The remainder of a negative counter is negative in C++: -1 % 1024 is -1, which becomes slot
  // 1023.
  return m < 0 ? m + maxMarks : m;
}

void Skidmarks_Manager::awake() {
  makeRing();
  auto* filter = getComponent<engine::MeshFilter>();
  if (!filter) {
    engine::log::error("Skidmarks_Manager on '" + gameObject().name() +
                       "' has no MeshFilter; marks are kept but not drawn", this);
    return;
  }
  if (!filter->sharedMesh()) filter->setMesh(engine::Mesh::create("Skidmarks"));
  mesh_ = filter->mesh();
  if (mesh_) mesh_->markDynamic();
}

void Skidmarks_Manager::start() {
  // A ring resized between creation and start is rebuilt empty.
  if (static_cast<int>(skidmarks.size()) != maxMarks || maxMarks < 1) {
    makeRing();
    // Counting restarts along with the empty ring; otherwise rebuildMesh would take blank slots
    // for written ones.
    numMarks = 0;
  }
  // The mesh holds world positions.
  if (transform().position().sqrMagnitude() >= 1e-10f) transform().setPosition(Vector3::zero());
}

int Skidmarks_Manager::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.0f);
  if (intensity < 0.0f) return -1;
  // Covers a call that arrives before awake has made the ring.
  if (skidmarks.empty()) makeRing();

  markSection& s = skidmarks[static_cast<std::size_t>(slotOf(numMarks))];
  s.pos = pos + normal * groundOffset;
  s.normal = normal;
  s.intensity = intensity;
  s.lastIndex = lastIndex;

  // A streak's first section has no direction yet, so it stores no edges until the second one
  // arrives.
  if (lastIndex != -1) {
    markSection& prev = skidmarks[static_cast<std::size_t>(slotOf(lastIndex))];
    // The side is perpendicular to both travel and normal: moving along +z on ground facing +y
    // gives -x, with edges 0.1375 m either way at the default width. A section on the same spot
    // gets a zero side and so no width.
    Vector3 side = Vector3::cross(s.pos - prev.pos, normal);
    side = side.magnitude() > 1e-5f ? side.normalized() : Vector3::zero();
    const Vector3 half = side * (markWidth * 0.5f);
    s.posl = s.pos + half;
    s.posr = s.pos - half;
    s.tangent = Vector4(side, 1.0f);
    // The streak's first section gets its edges only now.
    if (prev.lastIndex == -1) {
      prev.tangent = s.tangent;
      prev.posl = prev.pos + half;
      prev.posr = prev.pos - half;
    }
  }

  updated = true;
  return numMarks++;
}

void Skidmarks_Manager::lateUpdate() {
  if (!updated) return;
  updated = false;
  rebuildMesh();
}

void Skidmarks_Manager::rebuildMesh() {
  // Without a mesh the sections stay in the ring undrawn.
  if (!mesh_) return;
  mesh_->clear();

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<engine::Color> colors;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;

  // Until the ring has filled, stop at the written slots: a blank one has lastIndex 0, not -1, and
  // would pass for a section joined to section 0.
  const int slots = std::min(numMarks, static_cast<int>(skidmarks.size()));
  // Old links are dropped once their slot is reused: after 1030 sections in a ring of 1024,
  // section 1029 sits in slot 5, so section 6 must not be joined to section 5.
  for (int i = 0; i < slots; ++i) {
    const markSection& s = skidmarks[static_cast<std::size_t>(i)];
    // Joined only to a predecessor the ring still holds.
    if (s.lastIndex == -1 || s.lastIndex <= numMarks - maxMarks) continue;
    const markSection& p = skidmarks[static_cast<std::size_t>(slotOf(s.lastIndex))];
    const int k = static_cast<int>(vertices.size());
    // Every quad brings its own four vertices, in the order previous left, previous right, new
    // left, new right; the normals, tangents, colours and UVs below must keep that order.
    vertices.insert(vertices.end(), {p.posl, p.posr, s.posl, s.posr});
    normals.insert(normals.end(), {p.normal, p.normal, s.normal, s.normal});
    tangents.insert(tangents.end(), {p.tangent, p.tangent, s.tangent, s.tangent});
    const engine::Color pc(0, 0, 0, p.intensity), sc(0, 0, 0, s.intensity);
    colors.insert(colors.end(), {pc, pc, sc, sc});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Two triangles with the same winding share the diagonal: for k = 4 they are 4, 6, 5 and 6, 7,
    // 5.
    triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
  }

  mesh_->setVertices(std::move(vertices));
  mesh_->setNormals(std::move(normals));
  mesh_->setTangents(std::move(tangents));
  mesh_->setTriangles(std::move(triangles));
  mesh_->setColors(std::move(colors));
  mesh_->setUV(std::move(uvs));
}

}  // namespace game
