// The matrix type against the quaternion and vector operations it must agree with.
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

// Compares element by element with a tolerance, which callers widen when rounding errors of
// several products add up.
void ExpectIdentity(const Matrix4x4& m, float eps = 1e-4f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, eps) << r << "," << c;
}

struct Trs {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// Shared by both tests below. No scale has a zero component, so every matrix and every product of
// two can be inverted; a flat case added here would break the inverse checks.
const Trs kCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 7}, {30, 45, 60}, {2, 2, 2}},
    {{3, -1, 2}, {10, -70, 135}, {0.5f, 3, -2}},  // non-uniform, one axis mirrored
};

TEST(Matrix4x4, TrsActsLikeScaleThenRotateThenTranslate) {
  const Vector3 p{0.3f, -1.2f, 2.5f};
  for (const Trs& c : kCases) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
    // The scale acts along the object's own axes before the rotation, and the position is added
    // last. With non-uniform scale another order gives a different point.
    ExpectNear(m.MultiplyPoint3x4(p), c.position + q * Vector3::Scale(c.scale, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // Directions take rotation and scale but not the position.
    ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p));
    ExpectNear(m.GetPosition(), c.position);
    // Rotation and translation leave the determinant alone, so it is the product of the scales.
    // The mirrored case gives 0.5 * 3 * -2 = -3.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
  }
}

// Runs all 25 ordered pairs, including each matrix with itself.
TEST(Matrix4x4, ProductComposesAndAffineInverseUndoes) {
  const Vector3 p{1, 2, 3};
  for (const Trs& a : kCases)
    for (const Trs& b : kCases) {
      const Matrix4x4 ma = Matrix4x4::TRS(a.position, Quaternion::Euler(a.euler), a.scale);
      const Matrix4x4 mb = Matrix4x4::TRS(b.position, Quaternion::Euler(b.euler), b.scale);
      const Matrix4x4 ab = ma * mb;
      // The right-hand matrix acts first: the product must equal applying mb and then ma.
      ExpectNear(ab.MultiplyPoint3x4(p), ma.MultiplyPoint3x4(mb.MultiplyPoint3x4(p)), 1e-3f);
      // The product of a rotation and a non-uniform scale is sheared: not a TRS any more.
      ExpectIdentity(ab * ab.InverseAffine(), 1e-3f);
      ExpectIdentity(ab.InverseAffine() * ab, 1e-3f);
      // The determinants reach 64 for the scale of 2 paired with itself, so the tolerance is wider
      // than for a single matrix.
      EXPECT_NEAR(ab.determinant(), ma.determinant() * mb.determinant(), 1e-2f);
    }
}

TEST(Matrix4x4, SingularInverseIsZeroAndProjectivePointsDivideByW) {
  // A zero y scale flattens space and cannot be undone. The zero matrix is the agreed answer, so
  // callers can recognise it instead of receiving infinities.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.InverseAffine(), Matrix4x4::zero());
  // Starts from the default matrix, which has to pass x, y and z through unchanged. With w taken
  // from z, the point (2, 4, 2) has w = 2 and divides down to (1, 2, 1).
  Matrix4x4 projective;
  projective(3, 2) = 1;  // w = z
  projective(3, 3) = 0;
  ExpectNear(projective.MultiplyPoint({2, 4, 2}), {1, 2, 1});
  ExpectIdentity(Matrix4x4::identity());
}

}  // namespace
