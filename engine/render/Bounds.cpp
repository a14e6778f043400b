#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::transformed(const Matrix4x4& m) const {
  Vector3 c = m.multiplyPoint3x4(center);
  Vector3 e;
  // Each world axis gathers the absolute contributions of the local axes.
  for (int row = 0; row < 3; ++row) {
    e[row] = std::fabs(m.at(row, 0)) * extents.x + std::fabs(m.at(row, 1)) * extents.y +
             std::fabs(m.at(row, 2)) * extents.z;
  }
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace engine
