/*
 * Carries out the vector operations that take more than a line or two: stepping, turning,
 * smoothing, angles and projection. They are static functions without shared state; smoothDamp
 * alone carries something from call to call, through its velocity argument. Cosines are clamped
 * before acos, which yields NaN outside -1 to 1.
 */
#include "engine/math/Vector.h"

#include <algorithm>

namespace engine {

Vector2 Vector2::moveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float m = d.magnitude();
  // Returning target itself ends the motion exactly, without overshoot. The zero test matters when
  // maxDelta is negative, where d / m would divide by zero. From (0, 0) to (3, 4) with maxDelta 2,
  // m is 5 and the result is (1.2, 1.6).
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

Vector3 Vector3::slerp(const Vector3& a, const Vector3& b, float t) {
  t = math::clamp01(t);
  float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float d = math::clamp(dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  // The part of nb at right angles to na; at unit length it spans the plane of the turn together
  // with na. For (2, 0, 0), (0, 4, 0) and t 0.5, theta is 45 degrees and the length 3, which gives
  // about (2.12, 2.12, 0).
  Vector3 rel = nb - na * d;
  float rm = rel.magnitude();
  Vector3 dir;
  if (rm < 1e-6f) {
    if (d > 0) {
      dir = na;
    } else {
      // Opposite directions: turn about any perpendicular axis.
      Vector3 axis = cross(na, Vector3::up());
      // When na is itself vertical, its cross product with up vanishes, so right takes over.
      if (axis.sqrMagnitude() < 1e-6f) axis = cross(na, Vector3::right());
      axis = axis.normalized();
      Vector3 perp = cross(axis, na);
      dir = na * std::cos(theta) + perp * std::sin(theta);
    }
  } else {
    rel = rel / rm;
    dir = na * std::cos(theta) + rel * std::sin(theta);
  }
  return dir * math::lerpUnclamped(la, lb, t);
}

Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

Vector3 Vector3::rotateTowards(const Vector3& current, const Vector3& target,
                               float maxRadiansDelta, float maxMagnitudeDelta) {
  float lc = current.magnitude(), lt = target.magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return moveTowards(current, target, maxMagnitudeDelta);
  float ang = std::acos(math::clamp(dot(current / lc, target / lt), -1.0f, 1.0f));
  // With 90 degrees between the directions and a limit of 45, t is 0.5. A zero angle skips the
  // division.
  float t = ang > 0 ? std::min(1.0f, maxRadiansDelta / ang) : 1.0f;
  Vector3 dir = slerp(current / lc, target / lt, t).normalized();
  float len = math::moveTowards(lc, lt, maxMagnitudeDelta);
  return dir * len;
}

Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x, so the damping stays stable for large time steps.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 originalTo = target;
  change = clampMagnitude(change, maxSpeed * smoothTime);
  Vector3 tgt = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vector3 output = tgt + (change + temp) * exp;
  // A positive dot product means the step went past target, so the result is pinned there.
  if (dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vector3::zero();
  }
  return output;
}

float Vector3::angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float d = math::clamp(dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * math::kRad2Deg;
}

float Vector3::signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = angle(from, to);
  // axis decides only the sign; the size remains the full angle between the two vectors, not one
  // measured around axis.
  float s = math::sign(dot(axis, cross(from, to)));
  return a * s;
}

Vector3 Vector3::project(const Vector3& v, const Vector3& n) {
  float sq = dot(n, n);
  if (sq < math::kEpsilon) return zero();
  return n * (dot(v, n) / sq);
}

Vector3 Vector3::projectOnPlane(const Vector3& v, const Vector3& n) { return v - project(v, n); }

Vector3 Vector3::reflect(const Vector3& dir, const Vector3& normal) {
  // normal must have unit length: (1, -1, 0) against (0, 1, 0) gives (1, 1, 0), but against (0, 2,
  // 0) it would give (1, 7, 0).
  return dir - normal * (2.0f * dot(normal, dir));
}

Vector3 Vector3::clampMagnitude(const Vector3& v, float maxLength) {
  float sq = v.sqrMagnitude();
  if (sq > maxLength * maxLength && sq > 0) return v * (maxLength / std::sqrt(sq));
  return v;
}

Vector3 Vector3::min(const Vector3& a, const Vector3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::max(const Vector3& a, const Vector3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace engine
