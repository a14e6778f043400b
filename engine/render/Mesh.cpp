/*
 * Fills, checks and derives mesh geometry held in parallel per-vertex arrays and one index list
 * per sub-mesh. Edits to the arrays or triangles end in changed(), which raises the version that
 * the GPU cache compares. Set vertices before triangles, since indices are checked against the
 * current vertex count, and have normals and texture coordinates in place before asking for
 * tangents.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::uint64_t nextRenderResourceId() {
  // Counting starts at 1, so 0 is never handed out. The atomic lets threads draw ids without
  // getting the same one twice.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextRenderResourceId()) {}

// Builds a new mesh and copies field by field, because copying the whole object would duplicate
// id_ as well.
std::shared_ptr<Mesh> Mesh::clone(std::string name) const {
  auto m = std::make_shared<Mesh>(std::move(name));
  m->dynamic_ = dynamic_;
  m->vertices_ = vertices_;
  m->normals_ = normals_;
  m->tangents_ = tangents_;
  m->colors_ = colors_;
  m->uv_ = uv_;
  m->uv2_ = uv2_;
  m->triangles_ = triangles_;
  m->bounds_ = bounds_;
  return m;
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  // Leaves one empty list rather than none, keeping the rule that a mesh has at least one
  // sub-mesh.
  triangles_.assign(1, {});
  bounds_ = {};
  changed();
}

// Replaces any box given earlier through setBounds.
void Mesh::setVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Growing a mesh keeps its box right, as a freshly filled mesh expects.
  recalculateBounds();
  changed();
}
void Mesh::setNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  changed();
}
void Mesh::setTangents(std::vector<Vector4> t) {
  tangents_ = std::move(t);
  changed();
}
void Mesh::setColors(std::vector<Color> c) {
  colors_ = std::move(c);
  changed();
}
void Mesh::setUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  changed();
}
void Mesh::setUV2(std::vector<Vector2> uv) {
  uv2_ = std::move(uv);
  changed();
}

void Mesh::setSubMeshCount(int n) {
  if (n < 1) {
    log::error("Mesh " + name_ + ": a mesh needs at least one sub-mesh");
    return;
  }
  // Shrinking drops the last sub-meshes with their triangles; growing adds empty ones.
  triangles_.resize(static_cast<std::size_t>(n));
  changed();
}

const std::vector<int>& Mesh::triangles(int subMesh) const {
  // Static, so the reference returned for a bad index stays valid after the call.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return triangles_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::checkIndices(const std::vector<int>& t) const {
  if (t.size() % 3 != 0) {
    log::error("Mesh " + name_ + ": the triangle list length must be a multiple of 3");
    return false;
  }
  for (int i : t) {
    if (i < 0 || i >= vertexCount()) {
      log::error("Mesh " + name_ + ": triangle index " + std::to_string(i) +
                 " is out of range for " + std::to_string(vertexCount()) + " vertices");
      return false;
    }
  }
  return true;
}

void Mesh::setTriangles(std::vector<int> t, int subMesh) {
  if (subMesh < 0) {
    log::error("Mesh " + name_ + ": negative sub-mesh index");
    return;
  }
  // Checked before anything is resized, so a refused list leaves the mesh as it was. An empty list
  // passes and empties the sub-mesh.
  if (!checkIndices(t)) return;
  // Gaps are filled with empty lists: sub-mesh 3 on a mesh with one gives four, with 1 and 2
  // empty.
  if (subMesh >= subMeshCount()) triangles_.resize(static_cast<std::size_t>(subMesh) + 1);
  triangles_[static_cast<std::size_t>(subMesh)] = std::move(t);
  changed();
}

std::vector<int> Mesh::allTriangles() const {
  std::vector<int> all;
  for (auto& t : triangles_) all.insert(all.end(), t.begin(), t.end());
  return all;
}

void Mesh::recalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (auto& tris : triangles_) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
           c = static_cast<std::size_t>(tris[i + 2]);
      // setVertices doesn't recheck existing triangles, so a smaller vertex array can leave
      // indices past its end; those triangles are skipped.
      if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
      // Clockwise triangles face the viewer in a left-handed frame.
      Vector3 f = Vector3::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is as long as twice the triangle's area, and it is summed unnormalised
      // so that large triangles weigh more. Legs of 2 and 2 at a right angle add a length of 4,
      // legs of 1 and 1 only 1.
      n[a] += f;
      n[b] += f;
      n[c] += f;
    }
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  changed();
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not zero, so the box doesn't stretch to the origin.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) {
    lo = Vector3::min(lo, v);
    hi = Vector3::max(hi, v);
  }
  bounds_.setMinMax(lo, hi);
}

void Mesh::recalculateTangents() {
  std::size_t nv = vertices_.size();
  if (normals_.size() != nv || uv_.size() != nv) {
    log::error("Mesh " + name_ + ": tangents need normals and texture coordinates");
    return;
  }
  std::vector<Vector3> tan(nv), bit(nv);
  for (auto& tris : triangles_) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
           c = static_cast<std::size_t>(tris[i + 2]);
      Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
      Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
      // Solves each triangle for the directions in which u (t) and v (s) grow. With edges (1,0,0)
      // and (0,1,0) and UV edges (2,0) and (0,1), det is 2 and t is (0.5,0,0). A det near zero
      // means the UVs span no area, so there is no direction to find.
      float det = d1.x * d2.y - d2.x * d1.y;
      if (std::abs(det) < 1e-12f) continue;
      float r = 1.0f / det;
      Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
      Vector3 s = (e2 * d1.x - e1 * d2.x) * r;
      for (auto k : {a, b, c}) {
        tan[k] += t;
        bit[k] += s;
      }
    }
  }
  tangents_.assign(nv, Vector4(1, 0, 0, 1));
  for (std::size_t i = 0; i < nv; ++i) {
    const Vector3& n = normals_[i];
    // Removes the part along the normal, so the tangent lies in the surface. A vertex with nothing
    // left keeps the default (1, 0, 0, 1).
    Vector3 t = (tan[i] - n * Vector3::dot(n, tan[i])).normalized();
    if (t.sqrMagnitude() == 0) continue;
    // Mirrored UVs give -1: with normal +Z, t = -X and s = +Y, cross(n, t) is -Y and points
    // against s.
    float w = Vector3::dot(Vector3::cross(n, t), bit[i]) < 0 ? -1.0f : 1.0f;
    tangents_[i] = Vector4(t, w);
  }
  changed();
}

}  // namespace engine
