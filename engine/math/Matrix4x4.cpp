/*
 * Builds and applies 4x4 transforms for column vectors, so in a product the right-hand matrix acts
 * first. The builders start from the identity, which a default-constructed matrix is, or from all
 * zeros, and write only the entries that differ. Rotations come from quaternions, and the view
 * matrix is made by inverting a camera's placement in the world. Points go through either the full
 * projective path with a divide by w or the cheaper affine path, while directions skip
 * translation.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::zeroMatrix() {
  Matrix4x4 r;
  r.m.fill(0);
  return r;
}

// Indices 12 to 14 are the top three entries of the last column, which a point's w of 1 adds to
// the result.
Matrix4x4 Matrix4x4::translate(const Vector3& t) {
  Matrix4x4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::rotate(const Quaternion& q0) {
  // The formulas below hold only for unit length, so a scaled quaternion would otherwise add scale
  // or skew. A zero or non-finite one becomes the identity here.
  Quaternion q = q0.normalized();
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = 1 - 2 * (yy + zz);
  r.at(0, 1) = 2 * (xy - wz);
  r.at(0, 2) = 2 * (xz + wy);
  r.at(1, 0) = 2 * (xy + wz);
  r.at(1, 1) = 1 - 2 * (xx + zz);
  r.at(1, 2) = 2 * (yz - wx);
  r.at(2, 0) = 2 * (xz - wy);
  r.at(2, 1) = 2 * (yz + wx);
  r.at(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::scale(const Vector3& s) {
  Matrix4x4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::trs(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = rotate(q);
  // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, without
  // the full product. The scale therefore acts along the object's own axes, before rotation, and
  // leaves the translation untouched.
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

// Needs aspect and n to be nonzero and f different from n. With n = 1 and f = 3 the depth row is
// 2z - 3: z = 1 gives -1 over w = 1, so -1, and z = 3 gives 3 over w = 3, so 1.
Matrix4x4 Matrix4x4::perspective(float fovYDeg, float aspect, float n, float f) {
  // Starting from zeros matters: the bottom right entry must be 0 so that clip w is z alone.
  Matrix4x4 r = zeroMatrix();
  float t = 1.0f / std::tan(fovYDeg * math::kDeg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // View space looks down +Z (left-handed), so clip w = +z.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1.0f;
  return r;
}

// Maps each range linearly to [-1, 1] and keeps w at 1 through the identity's bottom row. For l =
// 0 and rr = 800, x is scaled by 0.0025 and shifted by -1, so 0 goes to -1 and 800 to 1. The two
// ends of a range must differ.
Matrix4x4 Matrix4x4::orthographic(float l, float rr, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.at(0, 0) = 2.0f / (rr - l);
  r.at(1, 1) = 2.0f / (t - b);
  r.at(2, 2) = 2.0f / (f - n);
  r.at(0, 3) = -(rr + l) / (rr - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

// Target is a point, not a direction. The camera's pose maps camera space to world space, so its
// inverse takes the world into view. When target equals eye the rotation is the identity.
Matrix4x4 Matrix4x4::lookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  Quaternion rot = Quaternion::lookRotation(target - eye, up);
  return (translate(eye) * rotate(rot)).inverse();
}

// Sums into a separate result, so neither operand changes while it is still being read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r = zeroMatrix();
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  // A w of zero means a point at infinity; its undivided coordinates are returned to avoid
  // dividing by zero.
  if (r.w != 0) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return r.xyz();
}

// Agrees with multiplyPoint only while the bottom row is 0, 0, 0, 1, so don't use it with a
// perspective matrix.
Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Scale still applies, so a unit direction may come out with another length. Surface normals under
// uneven scale need the inverse transpose instead.
Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) r.at(rr, c) = at(c, rr);
  return r;
}

// Computes the transposed cofactors, then divides them by the determinant. For a uniform scale of
// 2, inv[0] is 2 * 2 * 1 = 4 and the determinant is 8, which gives 0.5.
Matrix4x4 Matrix4x4::inverse() const {
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of the cofactor result times the matrix's first column gives the determinant,
  // reusing products already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The test is exact, so a nearly singular matrix still gets through and yields very large
  // entries.
  if (det == 0) return zeroMatrix();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
