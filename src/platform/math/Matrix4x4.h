#pragma once
// A 4x4 float matrix acting on column vectors (M * v), stored by columns. Transforms use it
// for their local-to-world placement; the affine helpers assume a last row of (0, 0, 0, 1).
#include "platform/math/Vector.h"

namespace Engine {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static constexpr Matrix4x4 identity() { return {}; }
  static constexpr Matrix4x4 zero() {
    Matrix4x4 z;
    for (float& v : z.m) v = 0;
    return z;
  }
  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  constexpr bool operator==(const Matrix4x4&) const = default;

  // Full projective product, divided by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Rotation, scale and translation only: the fast form for affine matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotation and scale only, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  float determinant() const;
  // The inverse of an affine matrix (any rotation, scale and shear, plus a translation);
  // the zero matrix when the matrix is singular.
  Matrix4x4 InverseAffine() const;
};

}  // namespace Engine
