#pragma once
// Points on the navigation mesh for an agent: the closest point of the mesh within a
// tolerance of a wanted position becomes the agent's destination.
#include "platform/math/Vector.h"

namespace Engine {
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Project::NavMesh {

class NavMeshAgentMethodExtension {
 public:
  // The position form with the transform's world position.
  static Engine::Vector3 MoveOnValidArea(Engine::NavMeshAgent* agent, Engine::Transform* targetTransform,
                                         float positionTolarence = 0.5f, int areaMask = -1);
  // The closest mesh point within positionTolarence of position, in the areas of areaMask
  // (-1: all), becomes the destination and is returned; with none, the destination stays
  // and the agent's own position is returned.
  static Engine::Vector3 MoveOnValidArea(Engine::NavMeshAgent* agent, Engine::Vector3 position,
                                         float positionTolarence = 0.5f, int areaMask = -1);
};

}  // namespace Project::NavMesh
