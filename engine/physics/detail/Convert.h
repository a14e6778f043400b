#pragma once
// Our vectors and rotations to Bullet's and back. Both use the same
// component order and rotation formulas, so the mapping is one to one.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"

namespace engine::detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail
