/*
 * Snaps a wanted position to the navigation mesh and sends the agent there; the transform form
 * only resolves the position and forwards to the other.
 */
#include "combat/navmesh/NavMeshAgentMethodExtension.h"

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/Transform.h"

namespace Project::NavMesh {

Engine::Vector3 NavMeshAgentMethodExtension::MoveOnValidArea(Engine::NavMeshAgent* agent,
                                                             Engine::Transform* targetTransform,
                                                             float positionTolarence, int areaMask) {
  // Without an agent there is no position to fall back on, so the result is a default vector.
  if (!agent) return {};
  if (!targetTransform) return agent->transform()->position();
  return MoveOnValidArea(agent, targetTransform->position(), positionTolarence, areaMask);
}

Engine::Vector3 NavMeshAgentMethodExtension::MoveOnValidArea(Engine::NavMeshAgent* agent, Engine::Vector3 position,
                                                             float positionTolarence, int areaMask) {
  if (!agent) return {};
  Engine::NavMeshHit hit;
  // The destination is set only after a mesh point was found; if the agent refuses it, the result
  // is also the agent's own position.
  if (Engine::NavMesh::SamplePosition(position, hit, positionTolarence, areaMask) && agent->SetDestination(hit.position))
    return hit.position;
  return agent->transform()->position();
}

}  // namespace Project::NavMesh
