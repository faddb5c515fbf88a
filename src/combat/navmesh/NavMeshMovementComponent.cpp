/*
 * Steers an agent frame by frame instead of giving it the final target as its destination. MoveTo
 * only records the goal and the callbacks and releases the agent; Update then turns it, renews a
 * destination just ahead of it and measures the remaining distance, until arrival clears
 * _isMoving.
 */
#include "combat/navmesh/NavMeshMovementComponent.h"

#include "combat/navmesh/NavMeshAgentMethodExtension.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace Project::NavMesh {

void NavMeshMovementComponent::Start() {
  // Update writes the rotation itself, so the agent's own turning is switched off to keep the two
  // from competing.
  if (Engine::NavMeshAgent* agent = _navMeshAgentReference.get()) agent->set_updateRotation(false);
}

void NavMeshMovementComponent::MoveTo(Engine::Transform* target, OnReachingToDestination onReachingToDestination,
                                      OnReachedDestination onReachedDestination) {
  _target = target;
  // A null target clears the followed transform and reuses the last recorded position as a fixed
  // goal.
  MoveTo(target ? target->position() : _targetPosition, std::move(onReachingToDestination),
         std::move(onReachedDestination));
}

void NavMeshMovementComponent::MoveTo(Engine::Vector3 position, OnReachingToDestination onReachingToDestination,
                                      OnReachedDestination onReachedDestination) {
  _targetPosition = position;
  _OnReachingToDestination = std::move(onReachingToDestination);
  _OnReachedDestination = std::move(onReachedDestination);
  _isMoving = true;
  if (Engine::NavMeshAgent* agent = _navMeshAgentReference.get()) agent->set_isStopped(false);
}

void NavMeshMovementComponent::Update() {
  if (!_isMoving) return;
  Engine::NavMeshAgent* agent = _navMeshAgentReference.get();
  if (!agent) return;
  Engine::Transform* self = agent->transform();
  const Engine::Vector3 target = _target ? _target->position() : _targetPosition;
  const Engine::Vector3 toTarget = target - self->position();
  // At zero distance there is no direction to look along, so the current facing is kept.
  if (toTarget.sqrMagnitude() > 0.0f) {
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation(toTarget.normalized());
    self->set_rotation(Engine::Quaternion::RotateTowards(self->rotation(), facing,
                                                         agent->angularSpeed() * Engine::Time::deltaTime()));
  }
  NavMeshAgentMethodExtension::MoveOnValidArea(agent, self->position() + self->forward(), 0.5f, -1);

  const float h = Engine::Vector3::Distance(self->position(), target);
  const float l = _stopingDistance + 0.1f;
  // With a stopping distance of 1, l is 1.1: progress is about 0.18 at distance 2.0 and 1 at 1.1.
  // A frame that lands below 1.1 skips this report and goes straight to the arrival.
  if (l <= h && h <= 2.0f * _stopingDistance && _OnReachingToDestination) _OnReachingToDestination(1.0f - (h - l) / l);
  if (h <= l) {
    agent->set_isStopped(true);
    agent->set_velocity({});
    _isMoving = false;
    // The callback may start the next move: it runs last, on a copy.
    if (OnReachedDestination reached = _OnReachedDestination) reached();
  }
}

}  // namespace Project::NavMesh
