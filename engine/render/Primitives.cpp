/*
 * Builds indexed meshes for a plane, a box, a sphere and a cylinder. Each function fills a local
 * Builder with vertices, adds triangles by vertex index and ends with build(), which hands the
 * arrays to a new Mesh. Vertices must be added before the triangles that use them, because the
 * winding is checked against their normals. Positions are repeated where a normal or a texture
 * coordinate jumps, as at box edges and along the seam of round shapes.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

namespace engine::Primitives {

namespace {

// v, n and uv run in parallel and grow only through add(); t holds three indices per triangle.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<int>(v.size()) - 1;
  }
  // Keeps the triangle facing along the average vertex normal.
  void tri(int a, int b, int c) {
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b), uc = static_cast<std::size_t>(c);
    Vector3 f = Vector3::cross(v[ub] - v[ua], v[uc] - v[ua]);
    // A negative dot product means the corners run the wrong way for their normals; swapping two
    // of them turns the triangle round, so callers need not care about order.
    if (Vector3::dot(f, n[ua] + n[ub] + n[uc]) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // A face with normal cross(vAxis, uAxis); half sizes along u and v.
  void face(const Vector3& center, const Vector3& u, const Vector3& vv, const Vector3& normal) {
    int a = add(center - u - vv, normal, {0, 0});
    int b = add(center - u + vv, normal, {0, 1});
    int c = add(center + u + vv, normal, {1, 1});
    int d = add(center + u - vv, normal, {1, 0});
    tri(a, b, c);
    tri(a, c, d);
  }
  std::shared_ptr<Mesh> build(const char* name) {
    auto m = Mesh::create(name);
    // The arrays are moved out, so a Builder yields one mesh only.
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUV(std::move(uv));
    m->setTriangles(std::move(t));
    m->recalculateBounds();
    return m;
  }
};

}  // namespace

std::shared_ptr<Mesh> plane(float width, float depth, int cells) {
  cells = std::max(cells, 1);
  Builder b;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(cells);
      float fz = static_cast<float>(z) / static_cast<float>(cells);
      b.add({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, Vector3::up(), {fx, fz});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // A row holds cells + 1 vertices: with cells = 2, quad (1, 1) has a = 4 and up = 7, and its
      // far corner is vertex 8.
      int a = z * (cells + 1) + x;
      int up = a + cells + 1;
      b.tri(a, up, up + 1);
      b.tri(a, up + 1, a + 1);
    }
  return b.build("Plane");
}

std::shared_ptr<Mesh> box(const Vector3& size) {
  Vector3 h = size * 0.5f;
  Builder b;
  b.face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, Vector3::up());
  b.face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, Vector3::down());
  b.face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, Vector3::right());
  b.face({-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, Vector3::left());
  b.face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, Vector3::forward());
  b.face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, Vector3::back());
  return b.build("Box");
}

std::shared_ptr<Mesh> sphere(float radius, int segments) {
  segments = std::max(segments, 3);
  const int rings = std::max(segments / 2, 2);
  Builder b;
  for (int i = 0; i <= rings; ++i) {
    float theta = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    // j runs to segments inclusive, so the last column repeats the first position with u = 1
    // instead of 0 and the texture does not run backwards across the last strip.
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
      Vector3 d{std::sin(theta) * std::sin(phi), -std::cos(theta), std::sin(theta) * std::cos(phi)};
      b.add(d * radius, d, {static_cast<float>(j) / static_cast<float>(segments),
                            static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  const int row = segments + 1;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      int a = i * row + j, c = a + row;
      // At either pole a whole row of vertices sits on one point, so one triangle of each quad
      // there would have no area and is left out; 24 segments give 12 rings and 528 triangles.
      if (i > 0) b.tri(a, c, a + 1);
      if (i < rings - 1) b.tri(a + 1, c, c + 1);
    }
  return b.build("Sphere");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Builder b;
  for (int j = 0; j <= segments; ++j) {
    float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
    Vector3 d{std::sin(phi), 0, std::cos(phi)};
    float u = static_cast<float>(j) / static_cast<float>(segments);
    b.add(d * radius + Vector3(0, -h, 0), d, {u, 0});
    b.add(d * radius + Vector3(0, h, 0), d, {u, 1});
  }
  for (int j = 0; j < segments; ++j) {
    // Each step adds a bottom and a top vertex, so column j starts at index 2j.
    int a = j * 2;
    b.tri(a, a + 1, a + 3);
    b.tri(a, a + 3, a + 2);
  }
  for (float side : {-1.0f, 1.0f}) {
    Vector3 normal{0, side, 0};
    // The caps get vertices of their own, since their normals point along Y while the side's point
    // outwards; tri() winds the lower and upper fans oppositely from the same index order.
    int center = b.add({0, side * h, 0}, normal, {0.5f, 0.5f});
    int first = static_cast<int>(b.v.size());
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
      b.add({std::sin(phi) * radius, side * h, std::cos(phi) * radius}, normal,
            {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)});
    }
    for (int j = 0; j < segments; ++j) b.tri(center, first + j, first + j + 1);
  }
  return b.build("Cylinder");
}

}  // namespace engine::Primitives
