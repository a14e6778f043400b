/*
 * Merges mesh renderers under a root in two passes. The first sorts each eligible renderer's
 * sub-meshes into batches by key and appends their geometry, converted to the root's space. The
 * second turns each batch that has triangles into a mesh on a new child object with the key's
 * layer and shadow flags. The source renderers are switched off last, once their replacements
 * exist.
 */
#include "engine/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

enum Attribute : unsigned { kNormals = 1, kTangents = 2, kColors = 4, kUV = 8, kUV2 = 16 };

// An attribute counts when its array has one entry per vertex. Empty meshes are turned away by
// mergeable beforehand, so a missing array cannot match a vertex count of zero.
unsigned attributesOf(const Mesh& m) {
  const std::size_t n = m.vertices().size();
  unsigned a = 0;
  if (m.normals().size() == n) a |= kNormals;
  if (m.tangents().size() == n) a |= kTangents;
  if (m.colors().size() == n) a |= kColors;
  if (m.uv().size() == n) a |= kUV;
  if (m.uv2().size() == n) a |= kUV2;
  return a;
}

// What must be equal for two pieces to be drawn as one.
struct Key {
  // Compared by address, so two equal-looking materials never share a batch. The map's order, and
  // with it the order of the new children, follows these addresses.
  const Material* material;
  int shadows;
  bool receiveShadows;
  int layer;
  long long cellX, cellZ;
  // Part of the key so that each array in a batch is either unused or as long as the vertex array.
  unsigned attributes;
  auto operator<=>(const Key&) const = default;
};

// Geometry collected for one key. It holds the material by shared pointer because the key has just
// a raw one.
struct Batch {
  std::shared_ptr<Material> material;
  std::vector<Vector3> vertices, normals;
  std::vector<Vector4> tangents;
  std::vector<Color> colors;
  std::vector<Vector2> uv, uv2;
  std::vector<int> triangles;
};

// The renderer can be merged and draws exactly what its merged pieces will:
// every sub-mesh has a material (a sub-mesh without one casts a shadow but
// is not drawn) and every material is opaque (blended ones are sorted by
// their own distance).
bool mergeable(const MeshRenderer& r, const Mesh* mesh) {
  if (!r.isActiveAndEnabled() || !mesh || mesh->vertexCount() == 0 || mesh->dynamic()) return false;
  const auto& mats = r.sharedMaterials();
  if (mats.empty() || static_cast<int>(mats.size()) < mesh->subMeshCount()) return false;
  for (const auto& m : mats)
    if (!m || m->blend != BlendMode::Opaque) return false;
  return true;
}

// Adds the mesh's whole vertex array but the triangles of one sub-mesh, so a mesh with two
// sub-meshes on the same material puts its vertices in the batch twice.
void append(Batch& b, const Mesh& mesh, int subMesh, const Matrix4x4& toRoot, const Matrix4x4& normalToRoot,
            unsigned attributes) {
  const std::vector<int>& tris = mesh.triangles(subMesh);
  if (tris.empty()) return;
  // Taken before any vertex is added: with 100 vertices already in the batch, the mesh's index 3
  // becomes 103.
  const int base = static_cast<int>(b.vertices.size());
  const std::size_t n = mesh.vertices().size();
  for (std::size_t i = 0; i < n; ++i) {
    b.vertices.push_back(toRoot.multiplyPoint3x4(mesh.vertices()[i]));
    // Normals go through the inverse transpose to stay perpendicular to the surface under uneven
    // scaling; tangents lie in the surface and use the plain matrix.
    if (attributes & kNormals) b.normals.push_back(normalToRoot.multiplyVector(mesh.normals()[i]).normalized());
    if (attributes & kTangents) {
      const Vector4& t = mesh.tangents()[i];
      const Vector3 d = toRoot.multiplyVector({t.x, t.y, t.z}).normalized();
      b.tangents.push_back({d.x, d.y, d.z, t.w});
    }
    if (attributes & kColors) b.colors.push_back(mesh.colors()[i]);
    if (attributes & kUV) b.uv.push_back(mesh.uv()[i]);
    if (attributes & kUV2) b.uv2.push_back(mesh.uv2()[i]);
  }
  // Only the referenced vertices would do, but whole meshes keep it simple;
  // the same triangles in the same order, so culling and depth ties match.
  for (int index : tris) b.triangles.push_back(base + index);
}

// Floor rather than truncation, so cells keep one size across zero: with size 200, -10 gives cell
// -1 and 10 gives cell 0.
long long cellOf(float v, float size) { return static_cast<long long>(std::floor(v / size)); }

}  // namespace

int StaticBatching::combine(GameObject& root, float cellSize) {
  // Written as a negation so that NaN falls back to the default too, along with zero and negative
  // sizes.
  if (!(cellSize > 0)) cellSize = kDefaultCellSize;
  const Matrix4x4 rootFromWorld = root.transform().worldToLocalMatrix();
  std::map<Key, Batch> batches;
  std::vector<MeshRenderer*> merged;
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    Mesh* mesh = r->drawnMesh();
    if (!mergeable(*r, mesh)) continue;
    const Matrix4x4 toRoot = rootFromWorld * r->transform().localToWorldMatrix();
    const Matrix4x4 normalToRoot = toRoot.inverse().transpose();
    // The cell comes from the world-space centre, so a mesh that straddles a border goes whole
    // into one cell.
    const Vector3 centre = r->bounds().center;
    const unsigned attributes = attributesOf(*mesh);
    const auto& mats = r->sharedMaterials();
    for (std::size_t i = 0; i < mats.size(); ++i) {
      const Key key{mats[i].get(),
                    static_cast<int>(r->shadowCastingMode),
                    r->receiveShadows,
                    r->gameObject().layer(),
                    cellOf(centre.x, cellSize),
                    cellOf(centre.z, cellSize),
                    attributes};
      Batch& b = batches[key];
      b.material = mats[i];
      // Materials beyond the last sub-mesh draw that sub-mesh again: with three materials and two
      // sub-meshes, index 2 is cut to 1.
      append(b, *mesh, std::min(static_cast<int>(i), mesh->subMeshCount() - 1), toRoot, normalToRoot, attributes);
    }
    merged.push_back(r);
  }
  for (auto& [key, b] : batches) {
    if (b.triangles.empty()) continue;
    const std::string name = "Combined Mesh (" + b.material->name() + ")";
    auto mesh = Mesh::create(name);
    mesh->setVertices(std::move(b.vertices));
    if (key.attributes & kNormals) mesh->setNormals(std::move(b.normals));
    if (key.attributes & kTangents) mesh->setTangents(std::move(b.tangents));
    if (key.attributes & kColors) mesh->setColors(std::move(b.colors));
    if (key.attributes & kUV) mesh->setUV(std::move(b.uv));
    if (key.attributes & kUV2) mesh->setUV2(std::move(b.uv2));
    mesh->setTriangles(std::move(b.triangles));
    GameObject* g = GameObject::create(name);
    // The vertices are already in the root's space, so the child must add no transform of its own.
    g->transform().setParent(&root.transform(), false);
    g->setLayer(key.layer);
    g->addComponent<MeshFilter>()->setSharedMesh(std::move(mesh));
    auto* r = g->addComponent<MeshRenderer>();
    r->setSharedMaterial(b.material);
    r->shadowCastingMode = static_cast<ShadowCastingMode>(key.shadows);
    r->receiveShadows = key.receiveShadows;
  }
  // Since mergeable wants enabled renderers, a later call passes these over. The returned count is
  // of source renderers, not of the batches made from them.
  for (MeshRenderer* r : merged) r->setEnabled(false);
  return static_cast<int>(merged.size());
}

}  // namespace engine
