#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]) as OpenGL reads it.

#include <array>

#include "engine/math/Quaternion.h"

namespace engine {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zeroMatrix();
  // Translation * rotation * scale.
  static Matrix4x4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 translate(const Vector3& t);
  static Matrix4x4 rotate(const Quaternion& r);
  static Matrix4x4 scale(const Vector3& s);
  // Left-handed perspective looking down +Z, mapping depth to [-1, 1] (GL).
  static Matrix4x4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 orthographic(float left, float right, float bottom, float top, float zNear,
                                float zFar);
  // View matrix of a camera at eye looking along forward.
  static Matrix4x4 lookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  // Full projective transform of a point (divides by w).
  Vector3 multiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the bottom row).
  Vector3 multiplyPoint3x4(const Vector3& p) const;
  Vector3 multiplyVector(const Vector3& v) const;
  Matrix4x4 transpose() const;
  // General inverse; the zero matrix when singular.
  Matrix4x4 inverse() const;
  Vector3 getPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
