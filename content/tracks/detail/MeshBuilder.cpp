/*
 * Turns simple shapes into flat-shaded triangles, kept in parallel arrays of positions, normals,
 * colours and UVs with one list of indices into them. The solid shapes describe their sides to
 * poly, which winds each one away from an interior point and passes it to face; face works out the
 * normal and appends the corners. panel calls face directly, and shadedQuad appends on its own
 * with the caller's normal. Corners are not shared between faces, since each face needs its own
 * normal and colour. build puts whatever has been gathered so far into a new mesh.
 */
#include "content/tracks/detail/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/tracks/detail/Noise.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

namespace content::detail {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Fans the polygon out from its first corner, so the corners must be convex and in order. Fewer
// than three corners, or a shape without area, adds nothing.
void MeshBuilder::face(std::initializer_list<Vector3> corners, const Color& color) {
  std::vector<Vector3> p(corners);
  if (p.size() < 3) return;
  Vector3 normal;
  // The crosses add up to a normal weighted by triangle area, so three corners in a line at the
  // start don't leave it at zero.
  for (std::size_t i = 1; i + 1 < p.size(); ++i) normal += Vector3::cross(p[i] - p[0], p[i + 1] - p[0]);
  normal = normal.normalized();
  if (normal == Vector3::zero()) return;
  const int base = static_cast<int>(vertices_.size());
  for (const Vector3& c : p) {
    vertices_.push_back(c);
    normals_.push_back(normal);
    colors_.push_back(color);
    // UVs come from position, 4 units of x moving u by 1; the share of y keeps the texture from
    // collapsing into a line on upright faces.
    uv_.push_back({c.x * 0.25f + c.y * 0.1f, c.z * 0.25f + c.y * 0.2f});
  }
  // With 8 vertices already stored, a quad adds the indices 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i) triangles_.insert(triangles_.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::poly(std::initializer_list<Vector3> corners, const Color& color, const Vector3& inside) {
  std::vector<Vector3> p(corners);
  if (p.size() < 3) return;
  Vector3 centre, normal;
  for (const Vector3& c : p) centre += c;
  centre /= static_cast<float>(p.size());
  for (std::size_t i = 1; i + 1 < p.size(); ++i) normal += Vector3::cross(p[i] - p[0], p[i + 1] - p[0]);
  // Only the sign matters, so the normal stays unnormalised. inside must lie off the polygon's
  // plane; a dot of 0 keeps the order given.
  if (Vector3::dot(normal, centre - inside) < 0) std::reverse(p.begin(), p.end());
  // face wants an initializer_list, whose length is fixed where it is written, so larger polygons
  // go in as single triangles: five corners make three faces and nine vertices.
  switch (p.size()) {
    case 3: face({p[0], p[1], p[2]}, color); break;
    case 4: face({p[0], p[1], p[2], p[3]}, color); break;
    default:
      for (std::size_t i = 1; i + 1 < p.size(); ++i) face({p[0], p[i], p[i + 1]}, color);
  }
}

// The normal is stored as given and not checked against the winding, so the caller has to make the
// two agree.
void MeshBuilder::shadedQuad(const Vector3 corners[4], const Color colors[4], const Vector3& normal, const Vector2 uvs[4]) {
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(corners[i]);
    normals_.push_back(normal);
    colors_.push_back(colors[i]);
    uv_.push_back(uvs[i]);
  }
  triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::box(const Place& p, const Vector3& centre, const Vector3& size, const Color& color, bool bottom) {
  const Vector3 h = size * 0.5f;
  auto P = [&](float sx, float sy, float sz) { return p(centre + Vector3(sx * h.x, sy * h.y, sz * h.z)); };
  const Vector3 c = p(centre);
  poly({P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1)}, color, c);
  if (bottom) poly({P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)}, color, c);
  poly({P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)}, color, c);
  poly({P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1)}, color, c);
  poly({P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)}, color, c);
  poly({P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1)}, color, c);
}

// Joins two rings of corners with sides and leaves the underside open. With r1 at 0 or less the
// sides become triangles meeting at the apex, and no cap is added.
void MeshBuilder::prism(const Place& p, float y0, float height, float r0, float r1, int sides, const Color& color,
                        float turnDeg) {
  sides = std::max(3, sides);
  const Vector3 inside = p({0, y0 + height * 0.5f, 0});
  std::vector<Vector3> bottom, top;
  for (int i = 0; i < sides; ++i) {
    // Angles run from local +z towards +x: four sides without a turn put corners at 0, 90, 180 and
    // 270 degrees.
    const float a = (turnDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * engine::math::kDeg2Rad;
    const float cs = std::cos(a), sn = std::sin(a);
    bottom.push_back(p({r0 * sn, y0, r0 * cs}));
    top.push_back(p({r1 * sn, y0 + height, r1 * cs}));
  }
  const Vector3 apex = p({0, y0 + height, 0});
  for (int i = 0; i < sides; ++i) {
    const int k = (i + 1) % sides;
    if (r1 <= 0.0f)
      poly({bottom[static_cast<std::size_t>(i)], bottom[static_cast<std::size_t>(k)], apex}, color, inside);
    else
      poly({bottom[static_cast<std::size_t>(i)], bottom[static_cast<std::size_t>(k)], top[static_cast<std::size_t>(k)],
            top[static_cast<std::size_t>(i)]},
           color, inside);
  }
  if (r1 > 0.0f)
    for (int i = 1; i + 1 < sides; ++i)
      poly({top[0], top[static_cast<std::size_t>(i)], top[static_cast<std::size_t>(i + 1)]}, color, inside);
}

// Moves the twelve corners in or out by a seeded 0.82 to 1.12 of the radius before building faces
// from them. Neighbouring faces use the same moved corners, so no cracks open between them.
void MeshBuilder::blob(const Place& p, const Vector3& centre, float radius, float flat, const Color& color, unsigned seed) {
  static const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  static const std::array<Vector3, 12> ico = {
      Vector3(-1, t, 0), Vector3(1, t, 0), Vector3(-1, -t, 0), Vector3(1, -t, 0),
      Vector3(0, -1, t), Vector3(0, 1, t), Vector3(0, -1, -t), Vector3(0, 1, -t),
      Vector3(t, 0, -1), Vector3(t, 0, 1), Vector3(-t, 0, -1), Vector3(-t, 0, 1)};
  static const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  Dice dice(seed);
  std::array<Vector3, 12> v;
  for (std::size_t i = 0; i < ico.size(); ++i) {
    Vector3 d = ico[i].normalized() * (radius * dice.range(0.82f, 1.12f));
    d.y *= flat;
    v[i] = p(centre + d);
  }
  const Vector3 inside = p(centre);
  for (const auto& f : faces) {
    // A little shade per face keeps the facets readable.
    const float k = dice.range(0.9f, 1.06f);
    poly({v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[1])], v[static_cast<std::size_t>(f[2])]},
         Color(color.r * k, color.g * k, color.b * k, 1), inside);
  }
}

void MeshBuilder::panel(const Place& p, const Vector3& centre, float width, float height, const Color& color) {
  const float w = width * 0.5f, h = height * 0.5f;
  // Clockwise seen from the front (from +z looking back).
  face({p(centre + Vector3(w, -h, 0)), p(centre + Vector3(w, h, 0)), p(centre + Vector3(-w, h, 0)), p(centre + Vector3(-w, -h, 0))},
       color);
}

void MeshBuilder::beam(const Vector3& a, const Vector3& b, float thickness, const Color& color) {
  const Vector3 d = b - a;
  const float length = d.magnitude();
  if (length < 1e-4f) return;
  // The up hint must not be parallel to the beam, so forward replaces it within about 8 degrees of
  // vertical.
  const Vector3 up = std::fabs(d.y) > 0.99f * length ? Vector3::forward() : Vector3::up();
  const Place p{(a + b) * 0.5f, engine::Quaternion::lookRotation(d, up), 1.0f};
  box(p, {0, 0, 0}, {thickness, thickness, length}, color, true);
}

void MeshBuilder::wall(const Vector3& a, const Vector3& b, float y0, float height, float thickness, const Color& color) {
  Vector3 along = b - a;
  // Dropping y keeps the thickness level on sloping ground, while the base still follows the
  // heights of a and b.
  along.y = 0;
  const Vector3 side = Vector3::cross(Vector3::up(), along.normalized()) * (thickness * 0.5f);
  const Vector3 a0 = a + Vector3(0, y0, 0), b0 = b + Vector3(0, y0, 0);
  const Vector3 up(0, height, 0);
  const Vector3 inside = (a0 + b0) * 0.5f + up * 0.5f;
  poly({a0 - side, b0 - side, b0 - side + up, a0 - side + up}, color, inside);
  poly({a0 + side, b0 + side, b0 + side + up, a0 + side + up}, color, inside);
  poly({a0 - side + up, b0 - side + up, b0 + side + up, a0 + side + up}, color, inside);
  poly({a0 - side, a0 + side, a0 + side + up, a0 - side + up}, color, inside);
  poly({b0 - side, b0 + side, b0 + side + up, b0 - side + up}, color, inside);
}

// Leaves the gathered faces in place, so a second call makes another mesh with them and whatever
// was added in between.
std::shared_ptr<engine::Mesh> MeshBuilder::build(const char* name) const {
  auto mesh = engine::Mesh::create(name);
  mesh->setVertices(vertices_);
  mesh->setNormals(normals_);
  mesh->setColors(colors_);
  mesh->setUV(uv_);
  mesh->setTriangles(triangles_);
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace content::detail
