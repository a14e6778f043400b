#pragma once
// Gathers flat-shaded, vertex-coloured faces into one mesh, so that many
// things drawn with one material make one draw call.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Mesh;
}

namespace content::detail {

// Where a part goes: rotated, scaled, then moved.
struct Place {
  engine::Vector3 origin;
  engine::Quaternion rotation;
  float scale = 1.0f;

  engine::Vector3 operator()(const engine::Vector3& local) const { return origin + rotation * (local * scale); }
  static Place at(const engine::Vector3& origin, float yawDeg = 0.0f, float scale = 1.0f) {
    return {origin, engine::Quaternion::euler(0, yawDeg, 0), scale};
  }
};

class MeshBuilder {
 public:
  bool empty() const { return triangles_.empty(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // A convex polygon in world space, facing away from `inside`.
  void poly(std::initializer_list<engine::Vector3> corners, const engine::Color& color, const engine::Vector3& inside);
  // A polygon with its corners clockwise as seen from the side it faces.
  void face(std::initializer_list<engine::Vector3> corners, const engine::Color& color);
  // A quad with its own colour per corner (a, b, c, d clockwise from the front).
  void shadedQuad(const engine::Vector3 corners[4], const engine::Color colors[4], const engine::Vector3& normal,
                  const engine::Vector2 uvs[4]);

  // Parts in their local space (y up from their base), placed by p.
  void box(const Place& p, const engine::Vector3& centre, const engine::Vector3& size, const engine::Color& color,
           bool bottom = false);
  // An upright prism or frustum: `sides` faces, radius r0 at the base and r1
  // at the top (0 makes a cone), base at local y0.
  void prism(const Place& p, float y0, float height, float r0, float r1, int sides, const engine::Color& color,
             float turnDeg = 0.0f);
  // A rounded lump (a bent icosahedron) of this radius, squashed by `flat` in y.
  void blob(const Place& p, const engine::Vector3& centre, float radius, float flat, const engine::Color& color,
            unsigned seed);
  // A flat rectangle facing local +z at centre (windows, signs): one quad.
  void panel(const Place& p, const engine::Vector3& centre, float width, float height, const engine::Color& color);
  // A square beam from a to b (world space), `thickness` across.
  void beam(const engine::Vector3& a, const engine::Vector3& b, float thickness, const engine::Color& color);
  // A thin panel between two points of the ground, `height` tall, `thickness` deep.
  void wall(const engine::Vector3& a, const engine::Vector3& b, float y0, float height, float thickness,
            const engine::Color& color);

  std::shared_ptr<engine::Mesh> build(const char* name) const;

 private:
  std::vector<engine::Vector3> vertices_, normals_;
  std::vector<engine::Color> colors_;
  std::vector<engine::Vector2> uv_;
  std::vector<int> triangles_;
};

}  // namespace content::detail
