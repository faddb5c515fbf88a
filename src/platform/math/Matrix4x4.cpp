/*
 * Builds, combines, applies and inverts transforms held in a column-by-column array, with the
 * translation in elements 12 to 14. The affine functions neither read nor check the last row, so a
 * projective matrix needs MultiplyPoint, which also computes w.
 */
#include "platform/math/Matrix4x4.h"

namespace Engine {

// Expects a unit quaternion, as nothing here normalises it. Each rotation column is multiplied by
// one scale component, so scaling acts before rotation. A quarter turn about z (z = w = √½) makes
// the first column (0, s.x, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = 2 * (xy + wz) * s.x;
  r.m[2] = 2 * (xz - wy) * s.x;
  r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = 2 * (yz + wx) * s.y;
  r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * s.z;
  r.m[9] = 2 * (yz - wx) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = p.x;
  r.m[13] = p.y;
  r.m[14] = p.z;
  r.m[15] = 1;
  return r;
}

// The right-hand matrix acts first on a vector: (A * B) * v equals A * (B * v).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r = zero();
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      r.m[c * 4 + row] = m[row] * o.m[c * 4] + m[4 + row] * o.m[c * 4 + 1] + m[8 + row] * o.m[c * 4 + 2] +
                         m[12 + row] * o.m[c * 4 + 3];
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // With w at 0 the point has no finite image, so the undivided coordinates are returned.
  return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

float Matrix4x4::determinant() const {
  const Matrix4x4& a = *this;
  // Laplace expansion along the first row, with 2x2 minors of the lower rows shared.
  const float s0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  // s0 to s5 take the column pairs 01, 02, 03, 12, 13 and 23 of the last two rows. Each c below is
  // the 3x3 minor without the column of its number. For a diagonal of 2, 3, 4, 1: s5 = 4, c0 = 12
  // and the result is 24.
  const float s1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const float s2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const float s3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const float s4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const float s5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const float c0 = a(1, 1) * s5 - a(1, 2) * s4 + a(1, 3) * s3;
  const float c1 = a(1, 0) * s5 - a(1, 2) * s2 + a(1, 3) * s1;
  const float c2 = a(1, 0) * s4 - a(1, 1) * s2 + a(1, 3) * s0;
  const float c3 = a(1, 0) * s3 - a(1, 1) * s1 + a(1, 2) * s0;
  return a(0, 0) * c0 - a(0, 1) * c1 + a(0, 2) * c2 - a(0, 3) * c3;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  const Matrix4x4& a = *this;
  // The 3x3 block by its adjugate; the translation then follows as -inverse * t.
  const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  // These cofactors already carry their signs, so the determinant is a plain sum.
  const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  if (det == 0.0f) return zero();
  const float k = 1.0f / det;
  Matrix4x4 r;
  // Cofactors are stored transposed: c01, from row 0 and column 1, goes to row 1, column 0. The
  // last row keeps the identity's values from the default constructor.
  r(0, 0) = c00 * k;
  r(1, 0) = c01 * k;
  r(2, 0) = c02 * k;
  r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * k;
  r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k;
  r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * k;
  r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * k;
  r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * k;
  r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * k;
  // MultiplyVector reads only the 3x3 block, which is complete by now. A scale of 2 with
  // translation (4, 0, 0) gives 0.5 on the diagonal and a translation of (-2, 0, 0).
  const Vector3 t = r.MultiplyVector(GetPosition());
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  return r;
}

}  // namespace Engine
