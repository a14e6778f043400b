/*
 * Creates, combines and blends rotations stored as quaternions, whose parts hold the sine and
 * cosine of half the angle. Degenerate input, such as a zero axis or direction, mostly resolves to
 * the identity rather than to NaN, largely through normalized(). Blending and angle measurement
 * treat q and -q as one rotation and so take the shorter way round. Looking along a direction
 * builds three perpendicular axes and converts them, falling back to the shortest arc when up
 * gives no usable side axis.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * math::kDeg2Rad * 0.5f, hy = yDeg * math::kDeg2Rad * 0.5f,
              hz = zDeg * math::kDeg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first, so this order is what makes z, then x, then y. eulerAngles()
  // reads back the same order, and the two must change together.
  return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float deg, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float h = deg * math::kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {
// Expects perpendicular unit axes that form a rotation, not a mirror image. Each branch solves
// first for a component that is safely large, s being four times it, so the divisions stay stable.
// A half turn about Y has diagonal -1, 1, -1: the trace is -1, the m11 branch gives s = 4, and y
// is 1.
Quaternion fromBasis(const Vector3& xa, const Vector3& ya, const Vector3& za) {
  // Columns are the rotated axes.
  float m00 = xa.x, m01 = ya.x, m02 = za.x;
  float m10 = xa.y, m11 = ya.y, m12 = za.y;
  float m20 = xa.z, m21 = ya.z, m22 = za.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::cross(up, f);
  // Up is zero or parallel to f, so it can't define a side axis.
  if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vector3::forward(), f);
  r = r.normalized();
  // Up is rebuilt from f and r because the caller's up need not be perpendicular to f.
  Vector3 u = Vector3::cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // For opposite vectors the cross product vanishes and gives no axis, so any perpendicular one
  // serves. X is tried first, then Y when a itself lies along X.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  // 1 + cos and sin of the full angle stand in the same ratio as cos and sin of the half angle, so
  // normalizing is enough. At 90 degrees both are 1, giving 0.707 each.
  Quaternion q{c.x, c.y, c.z, 1.0f + d};
  return q.normalized();
}

// Dividing by the squared length makes this a true inverse for non-unit quaternions too.
Quaternion Quaternion::inverse(const Quaternion& q) {
  float n = dot(q, q);
  if (n <= 0) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float d = dot(a, b);
  // A negative dot means the long way round; negating b keeps its rotation but shortens the path.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 3.6 degrees of rotation sin(theta) gets too small to divide by accurately, and a
  // normalized straight blend is nearly identical.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(std::min(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
  return slerpUnclamped(a, b, math::clamp01(t));
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = math::clamp01(t);
  Quaternion b = dot(a, b0) < 0 ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
  // The dot of unit quaternions is the cosine of half the angle, hence the doubling. The cap keeps
  // acos in its domain, and angles under roughly 0.16 degrees report as 0.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * math::kRad2Deg;
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
  float ang = angle(from, to);
  if (ang == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 stops it passing the target.
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / ang));
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries needed for the z-x-y order.
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine just past 1, where asin returns NaN.
  float sx = math::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx), ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down, y and z turn about the same axis, so z is set to 0 and y takes
    // the whole turn.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto wrap = [](float rad) {
    float d = math::repeat(rad * math::kRad2Deg, 360.0f);
    // repeat() can return 360 itself after rounding, which would break the half-open range.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(dot(*this, *this));
  // The finite check also catches NaN, which the less-than test lets through.
  if (n < 1e-12f || !std::isfinite(n)) return identity();
  return {x / n, y / n, z / n, w / n};
}

bool Quaternion::isFinite() const {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(u x v) + 2u x (u x v)
  Vector3 u{x, y, z};
  Vector3 t = Vector3::cross(u, v) * 2.0f;
  return v + t * w + Vector3::cross(u, t);
}

bool Quaternion::approximately(const Quaternion& a, const Quaternion& b, float toleranceDeg) {
  return angle(a, b) <= toleranceDeg;
}

}  // namespace engine
