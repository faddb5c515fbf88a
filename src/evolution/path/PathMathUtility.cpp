/*
 * Stateless vector helpers for straight segments.
 */
#include "evolution/path/PathMathUtility.h"

#include "platform/math/Mathf.h"

namespace Module::Path {

using Engine::Vector3;

Vector3 PathMathUtility::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 PathMathUtility::ClosestPointOnLineSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 == 0) return a;
  // Projects p onto the line and clamps to the ends: for a = 0, b = 4 and p = 6 on one axis, 24 /
  // 16 = 1.5 becomes 1, giving b.
  return a + ab * Engine::Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

}  // namespace Module::Path
