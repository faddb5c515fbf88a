#pragma once
// Segment math of the path module: unclamped interpolation and the closest point of a segment.
#include "platform/math/Vector.h"

namespace Module::Path {

class PathMathUtility {
 public:
  // a + (b - a) * t, t not clamped.
  static Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t);
  // The point of segment ab closest to p; a when the segment has no length.
  static Engine::Vector3 ClosestPointOnLineSegment(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b);
};

}  // namespace Module::Path
