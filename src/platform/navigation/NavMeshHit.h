#pragma once
// The answer of a closest-point query on the navigation mesh.
#include "platform/math/Vector.h"

namespace Engine {

struct NavMeshHit {
  Vector3 position{};
  Vector3 normal{};
  float distance = 0;
  int mask = 0;      // the area bit of the polygon found
  bool hit = false;  // whether a point was found
};

}  // namespace Engine
