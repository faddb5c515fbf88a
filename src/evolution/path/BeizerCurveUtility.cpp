/*
 * Evaluates Bézier curves by nesting interpolations: a cubic blends two quadratics, and each
 * quadratic blends two lines.
 */
#include "evolution/path/BeizerCurveUtility.h"

#include "evolution/path/PathMathUtility.h"
#include "platform/math/Mathf.h"

namespace Module::Path {

using Engine::Vector3;

Vector3 BeizerCurveUtility::QuadraticCurve(Vector3 a, Vector3 b, Vector3 c, float t) {
  return PathMathUtility::Lerp(PathMathUtility::Lerp(a, b, t), PathMathUtility::Lerp(b, c, t), t);
}

Vector3 BeizerCurveUtility::CubicCurve(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  return PathMathUtility::Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t);
}

float BeizerCurveUtility::EstimatedCurveLength(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  const float polygon = (a - b).magnitude() + (b - c).magnitude() + (c - d).magnitude();
  // For points at 0, 1, 2 and 3 on a line this gives 3 + 3 / 2 = 4.5, against a true length of 3.
  return (a - d).magnitude() + polygon / 2;
}

Vector3 BeizerCurveUtility::EvaluateCurveDerivative(Vector3 a1, Vector3 c1, Vector3 c2, Vector3 a2, float t) {
  t = Engine::Mathf::Clamp01(t);
  const float u = 1 - t;
  // At t = 0 only 3 * (c1 - a1) remains, so a handle lying on its anchor gives a zero vector
  // there.
  return (c1 - a1) * (3 * u * u) + (c2 - c1) * (6 * u * t) + (a2 - c2) * (3 * t * t);
}

}  // namespace Module::Path
