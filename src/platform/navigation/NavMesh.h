#pragma once
// Queries on the navigation mesh in use in the current context.
#include "platform/math/Vector.h"
#include "platform/navigation/NavMeshHit.h"

namespace Engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  // The closest point of the mesh within maxDistance of source, on the areas whose bits
  // are set in areaMask (-1: all). False, with hit.hit false, when there is none or no mesh.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace Engine
