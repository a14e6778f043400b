/*
 * Collects faces into one set of vertices and one triangle list per sub-mesh, then hands them to a
 * Mesh. Boxes and prisms are broken into calls to poly, which alone works out normals, winding and
 * texture coordinates. Corners can therefore come either way round, as long as the inside point
 * lies behind the face. build comes last, as it moves the stored data out.
 */
#pragma once
// Flat-shaded low-poly geometry for the car meshes: convex polygons and
// boxes, each face oriented away from a point inside its part.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content::detail {

using engine::Vector2;
using engine::Vector3;

// Flat-shaded faces, each oriented away from a point inside its part.
struct FacetBuilder {
  // These grow together with uv, one entry per corner. Faces don't share vertices, so each keeps
  // its own flat normal: a box takes 24 vertices and 12 triangles.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  // Indices into v, one list per sub-mesh. The sub passed to poly must be below subMeshes, as it
  // isn't checked.
  std::vector<std::vector<int>> subs;

  explicit FacetBuilder(int subMeshes) : subs(static_cast<std::size_t>(subMeshes)) {}

  // A convex polygon, its corners in order either way round.
  void poly(std::initializer_list<Vector3> corners, int sub, const Vector3& inside) {
    poly(std::vector<Vector3>(corners), sub, inside);
  }
  void poly(std::vector<Vector3> p, int sub, const Vector3& inside) {
    if (p.size() < 3) return;
    Vector3 centre;
    for (const Vector3& c : p) centre += c;
    centre /= static_cast<float>(p.size());
    // Summing the crosses round the centre gives a mean normal, so a slightly bent quad still gets
    // a single direction.
    Vector3 normal;
    for (std::size_t i = 0; i < p.size(); ++i)
      normal += Vector3::cross(p[i] - centre, p[(i + 1) % p.size()] - centre);
    normal = normal.normalized();
    // Leaving before the first push means a face without area adds no stray vertices.
    if (normal == Vector3::zero()) return;  // degenerate
    bool flip = Vector3::dot(normal, centre - inside) < 0;
    if (flip) {
      normal = -normal;
      std::reverse(p.begin(), p.end());
    }
    int base = static_cast<int>(v.size());
    for (const Vector3& c : p) {
      v.push_back(c);
      n.push_back(normal);
      // Mapped by position: u runs along x + z and v is the height, so a level face has one v
      // throughout.
      uv.push_back({c.x + c.z, c.y});
    }
    // cross(b - a, c - a) along the normal: clockwise seen from outside.
    auto& t = subs[static_cast<std::size_t>(sub)];
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i) {
      t.push_back(base);
      Vector3 e = Vector3::cross(p[static_cast<std::size_t>(i)] - p[0], p[static_cast<std::size_t>(i + 1)] - p[0]);
      // Checked per triangle, since one triangle of a bent polygon may wind against the mean
      // normal.
      if (Vector3::dot(e, normal) >= 0) {
        t.push_back(base + i);
        t.push_back(base + i + 1);
      } else {
        t.push_back(base + i + 1);
        t.push_back(base + i);
      }
    }
  }

  // size is the full extent, unlike orientedBox, which takes half-extents.
  void box(const Vector3& c, const Vector3& size, int sub) {
    Vector3 h = size * 0.5f;
    auto P = [&](float sx, float sy, float sz) { return c + Vector3(sx * h.x, sy * h.y, sz * h.z); };
    poly({P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, sub, c);
    poly({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1)}, sub, c);
    poly({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1)}, sub, c);
  }

  // A box along three axes: c the centre, a, b and d half-extent vectors.
  void orientedBox(const Vector3& c, const Vector3& a, const Vector3& b, const Vector3& d, int sub) {
    auto P = [&](float sa, float sb, float sd) { return c + a * sa + b * sb + d * sd; };
    poly({P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, sub, c);
    poly({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1)}, sub, c);
    poly({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)}, sub, c);
    poly({P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1)}, sub, c);
  }

  // A convex outline swept by depth: both caps and the sides.
  void prism(const std::vector<Vector3>& outline, const Vector3& depth, int sub) {
    if (outline.size() < 3) return;
    Vector3 centre;
    for (const Vector3& p : outline) centre += p;
    // The middle of the solid: the outline's mean moved by half the depth, which lies inside for a
    // convex outline.
    centre = centre / static_cast<float>(outline.size()) + depth * 0.5f;
    std::vector<Vector3> back;
    for (const Vector3& p : outline) back.push_back(p + depth);
    poly(outline, sub, centre);
    poly(back, sub, centre);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      std::size_t j = (i + 1) % outline.size();
      poly({outline[i], outline[j], back[j], back[i]}, sub, centre);
    }
  }

  std::shared_ptr<engine::Mesh> build(const char* name) {
    auto m = engine::Mesh::create(name);
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUV(std::move(uv));
    m->setSubMeshCount(static_cast<int>(subs.size()));
    // Lists that stayed empty are set as well, so sub-mesh numbers keep matching the materials.
    for (std::size_t i = 0; i < subs.size(); ++i) m->setTriangles(std::move(subs[i]), static_cast<int>(i));
    m->recalculateBounds();
    return m;
  }
};

}  // namespace content::detail
