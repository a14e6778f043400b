/*
 * Stores a box as centre and half-size, deriving its corners on demand; growing it goes through
 * the corners and back by way of setMinMax.
 */
#pragma once
// Axis-aligned box: centre and half-size (metres).

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  // Takes the full size: a size of 4 is stored as an extent of 2.
  constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Needs lo <= hi on each axis; otherwise extents turn negative and contains() finds nothing.
  void setMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // Growing -1..1 to reach 3 gives -1..3: centre 1, extent 2.
  void encapsulate(const Vector3& p) { setMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
  void encapsulate(const Bounds& b) {
    setMinMax(Vector3::min(min(), b.min()), Vector3::max(max(), b.max()));
  }
  bool contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes that merely touch count as intersecting.
  bool intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  // The box around this one after an affine transform.
  Bounds transformed(const Matrix4x4& m) const;
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
