/*
 * Prepares the pad's own body and collider at creation, then filters trigger entries by layer and
 * passes each accepted one to the derived pad's force hook before notifying the entering object.
 */
#include "evolution/physics/JumpPlatformBehaviour.h"

#include "evolution/physics/IJumpForceApplied.h"
#include "evolution/physics/PhysicsLayers.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Project::Physics {

void JumpPlatformBehaviour::Awake() {
  auto* body = GetComponent<Engine::Rigidbody>();
  auto* collider = GetComponent<Engine::Collider>();
  if (!body || !collider)
    Engine::Log::Error("JumpPlatformBehaviour on '" + gameObject()->name() + "' needs a collider and a rigid body");
  // A missing component is only reported; whichever of the two exists is still configured.
  if (body) {
    body->set_isKinematic(true);
    body->set_useGravity(false);
  }
  if (collider) collider->set_isTrigger(true);
}

void JumpPlatformBehaviour::OnTriggerEnter(Engine::Collider* other) {
  // Objects outside the mask get neither the force nor the notification. A mask of 0, the default,
  // accepts nothing.
  if (!other || !PhysicsLayers::InMask(other->gameObject()->layer(), _filteredLayer)) return;
  // The hook may destroy or disable what entered: the interface is looked up afterwards.
  Engine::Ref<Engine::Collider> entered(other);
  OnApplyingJumpForce(other);
  if (!entered) return;
  if (auto* applied = PhysicsLayers::FindInterface<IJumpForceApplied>(entered->gameObject()))
    applied->OnAppliedJumpForce();
}

}  // namespace Project::Physics
