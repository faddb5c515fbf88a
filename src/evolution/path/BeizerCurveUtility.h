#pragma once
// Bézier math of the path module, by repeated interpolation; t is not clamped except where
// a function says so.
#include "platform/math/Vector.h"

namespace Module::Path {

class BeizerCurveUtility {
 public:
  static Engine::Vector3 QuadraticCurve(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, float t);
  static Engine::Vector3 CubicCurve(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d, float t);
  // The chord plus half the control polygon: a cheap over-estimate for choosing a sampling.
  static float EstimatedCurveLength(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d);
  // The derivative of the cubic with anchors a1, a2 and handles c1, c2; t clamped to [0, 1].
  static Engine::Vector3 EvaluateCurveDerivative(Engine::Vector3 a1, Engine::Vector3 c1, Engine::Vector3 c2,
                                                 Engine::Vector3 a2, float t);
};

}  // namespace Module::Path
