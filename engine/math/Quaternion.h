#pragma once
// Unit quaternions for rotations. Euler angles (x, y, z) in degrees are applied
// z first, then x, then y; a positive rotation about Y turns +Z toward +X.

#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion euler(float xDeg, float yDeg, float zDeg);
  static Quaternion euler(const Vector3& deg) { return euler(deg.x, deg.y, deg.z); }
  static Quaternion angleAxis(float deg, const Vector3& axis);
  // Rotation whose +Z looks along forward with +Y as close to up as possible.
  // Identity for a zero forward.
  static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion inverse(const Quaternion& q);
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float angle(const Quaternion& a, const Quaternion& b);
  static constexpr float dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  bool isFinite() const;

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(const Vector3& v) const;
  constexpr bool operator==(const Quaternion&) const = default;
  // Same rotation within a small tolerance (q and -q are the same rotation).
  static bool approximately(const Quaternion& a, const Quaternion& b, float toleranceDeg = 0.01f);
};

}  // namespace engine
