#pragma once
// Geometry: per-vertex positions, normals, tangents, colours and two sets of
// texture coordinates, and triangle lists (one per sub-mesh, each drawn with
// the renderer's material of the same index). Meshes are shared by handle;
// the GPU copy follows every change at the next draw, so code may rewrite a
// mesh every frame (skid marks, dents).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  explicit Mesh(std::string name = "Mesh");
  static std::shared_ptr<Mesh> create(std::string name = "Mesh") {
    return std::make_shared<Mesh>(std::move(name));
  }
  // A deep copy with its own identity.
  std::shared_ptr<Mesh> clone(std::string name) const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Drops every vertex array and triangle; the sub-mesh count returns to 1.
  void clear();

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void setVertices(std::vector<Vector3> v);
  const std::vector<Vector3>& normals() const { return normals_; }
  void setNormals(std::vector<Vector3> n);
  // xyz along the surface, w = +-1 for the bitangent's handedness.
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void setTangents(std::vector<Vector4> t);
  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color> c);
  const std::vector<Vector2>& uv() const { return uv_; }
  void setUV(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void setUV2(std::vector<Vector2> uv);

  int subMeshCount() const { return static_cast<int>(triangles_.size()); }
  void setSubMeshCount(int n);
  // Indices into the vertex arrays, three per triangle. Setting an index
  // that is out of range is refused with an error.
  const std::vector<int>& triangles(int subMesh = 0) const;
  void setTriangles(std::vector<int> t, int subMesh = 0);
  // All sub-meshes' triangles in one list.
  std::vector<int> allTriangles() const;

  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  void recalculateBounds();
  // Tangents from normals and the first texture coordinates.
  void recalculateTangents();
  const Bounds& bounds() const { return bounds_; }
  void setBounds(const Bounds& b) { bounds_ = b; }

  // Hint that the mesh changes often; the GPU copy is then streamed.
  void markDynamic() { dynamic_ = true; }
  bool dynamic() const { return dynamic_; }

  // Identity and change counter for the GPU cache.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  void changed() { ++version_; }
  bool checkIndices(const std::vector<int>& t) const;

  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  bool dynamic_ = false;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<std::vector<int>> triangles_{1};
  Bounds bounds_;
};

// Unique ids for meshes and textures, never reused in a run.
std::uint64_t nextRenderResourceId();

}  // namespace engine
