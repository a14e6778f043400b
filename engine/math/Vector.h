/*
 * Provides small value types whose components start at zero. Binary operators return new values,
 * while the compound ones change their left side and return it for chaining. The arithmetic checks
 * nothing, so dividing by zero follows the float rules and gives infinities or NaN; normalized and
 * clampMagnitude test the length before they divide. Short functions are defined here, many of
 * them constexpr, and the longer ones in Vector.cpp build on them.
 */
#pragma once
// Two-, three- and four-component float vectors. Left-handed, Y up, Z forward.

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, so results that differ only by rounding are unequal, and a vector
  // holding NaN is not even equal to itself.
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Zero when the length is 1e-5 or less.
  Vector2 normalized() const {
    // Dividing by a tiny length would blow up rounding noise into an arbitrary direction. A NaN
    // length fails the comparison too and gives zero. Callers that need a real direction have to
    // handle the zero vector.
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 lerp(Vector2 a, Vector2 b, float t) {
    // Keeps the result between a and b; a t of 1.5 gives the same as 1.
    t = math::clamp01(t);
    return a + (b - a) * t;
  }
  static Vector2 clampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // Only shortens, never lengthens: (6, 8) with maxLength 5 is scaled by 0.5 to (3, 4), while
    // (1, 0) comes back unchanged. The test for m > 0 keeps a zero vector out of the division when
    // maxLength is negative.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta);
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vector2 does not turn into a Vector3 unnoticed. y stays y: a ground point
  // stored as (x, z), as in the minimap's outline, would end up in the vertical plane if passed
  // through here.
  constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Index 0 is x and 1 is y; every other value falls through to z, so callers must keep to 0 to 2.
  // The reference allows writing a component through its index.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr Vector2 xy() const { return {x, y}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when lengths are only compared; the limit must then be squared as well,
  // as Vector3::clampMagnitude does.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero when the length is 1e-5 or less.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  // False as soon as one component is NaN or infinite, which catches the outcome of an earlier
  // division by zero.
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static constexpr float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Swapping the arguments flips the sign. cross(right, up) is (0, 0, 1), which is forward;
  // signedAngle and the choice of axis in slerp depend on this order.
  static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    t = math::clamp01(t);
    return a + (b - a) * t;
  }
  // A t outside 0 to 1 extrapolates along the line: from zero() to one() with t 1.5 the result is
  // (1.5, 1.5, 1.5).
  static constexpr Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
  }
  // Spherical interpolation of directions; lengths are interpolated linearly.
  static Vector3 slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  static Vector3 rotateTowards(const Vector3& current, const Vector3& target,
                               float maxRadiansDelta, float maxMagnitudeDelta);
  // velocity is both read and written: the caller keeps one variable for each smoothed value and
  // passes it in again on the next call. The step uses only deltaTime, so calls may come at uneven
  // intervals.
  static Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed = math::kInfinity);
  // Unsigned angle between two directions in degrees.
  static float angle(const Vector3& from, const Vector3& to);
  static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 project(const Vector3& v, const Vector3& onNormal);
  static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 reflect(const Vector3& dir, const Vector3& normal);
  static Vector3 clampMagnitude(const Vector3& v, float maxLength);
  static Vector3 min(const Vector3& a, const Vector3& b);
  static Vector3 max(const Vector3& a, const Vector3& b);
  static bool approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    // Measures the distance between the points, not each component alone: with tolerance 0.1, an
    // offset of 0.08 in both x and y is about 0.113 away and fails. The limit itself still passes.
    return (a - b).sqrMagnitude() <= tolerance * tolerance;
  }
};

// Lets the scalar stand on the left as well.
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Pure storage for four floats without arithmetic; what w means is up to the code that fills it.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vector4&) const = default;
};

// Has no constructors, so it stays an aggregate and is filled with braces, as in {3, 4}.
struct Vector2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine
