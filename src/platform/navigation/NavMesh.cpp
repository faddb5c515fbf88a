/*
 * Passes the query to the mesh of the current context's navigation system. The hit is reset first,
 * so the early exit leaves it at its defaults, after a warning if only the mesh is missing.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/context/Context.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"

namespace Engine {

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavigationSystem* system = Context::Main("NavMesh is used with no live engine context, or off its main thread").navigation;
  if (!system || !system->mesh()) {
    if (system) system->WarnNoMesh();
    return false;
  }
  return system->mesh()->SamplePosition(source, hit, maxDistance, areaMask);
}

}  // namespace Engine
