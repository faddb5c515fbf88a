#pragma once
// Moves a navigation-mesh agent towards a target while reporting how close it is. The agent
// walks along its own facing, one unit ahead at a time, while this component turns it
// towards the target at the agent's angular speed, so the path curves like a runner's.
// Within twice the stopping distance it reports the approach progress (rising to 1); at
// the stopping distance (plus 0.1) it stops the agent and reports the arrival once.
#include <functional>

#include "flow/GameBehaviour.h"
#include "platform/math/Vector.h"

namespace Engine {
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Project::NavMesh {

class NavMeshMovementComponent : public Game::Scripts::GameBehaviour {
 public:
  using OnReachingToDestination = std::function<void(float)>;
  using OnReachedDestination = std::function<void()>;

  // Follows the target transform (read anew every frame) until it is reached.
  void MoveTo(Engine::Transform* target, OnReachingToDestination onReachingToDestination,
              OnReachedDestination onReachedDestination = {});
  // Heads for a fixed point; a target transform set by an earlier call still wins.
  void MoveTo(Engine::Vector3 position, OnReachingToDestination onReachingToDestination,
              OnReachedDestination onReachedDestination = {});

  Engine::NavMeshAgent* NavMeshAgentReference() const { return _navMeshAgentReference.get(); }
  bool IsMoving() const { return _isMoving; }

  // ["Configuretion"]
  Engine::Ref<Engine::NavMeshAgent> _navMeshAgentReference;
  float _stopingDistance = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_navMeshAgentReference", &NavMeshMovementComponent::_navMeshAgentReference);
    d.Field("_stopingDistance", &NavMeshMovementComponent::_stopingDistance);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _isMoving = false;
  Engine::Ref<Engine::Transform> _target;
  Engine::Vector3 _targetPosition{};
  OnReachedDestination _OnReachedDestination;
  OnReachingToDestination _OnReachingToDestination;
};

}  // namespace Project::NavMesh
