/*
 * Drives all listed bodies and colliders from one flag, skipping null entries; Awake uses the same
 * switch, so the starting mode is set up exactly like a later change.
 */
#include "combat/ragdoll/RagdollComponent.h"

namespace com::brenhal::toolset::ragdoll {

void RagdollComponent::Awake() { RagdollStatus(_defaultStatOfRagdoll); }

void RagdollComponent::RagdollStatus(bool value) {
  for (const auto& body : _ragdollRigidbodies) {
    if (!body) continue;
    body->set_isKinematic(!value);
    body->set_useGravity(value);
  }
  for (const auto& collider : _ragdollColliders) {
    if (!collider) continue;
    collider->set_enabled(value);
    collider->set_isTrigger(!value);
  }
}

void RagdollComponent::ResetVelocity() {
  for (const auto& body : _ragdollRigidbodies)
    if (body) body->set_velocity({0, 0, 0});
}

Engine::Transform* RagdollComponent::Hip() const {
  // Only the first entry is considered: if it is null, the result is null even when later bodies
  // exist.
  if (_ragdollRigidbodies.empty() || !_ragdollRigidbodies.front()) return nullptr;
  return _ragdollRigidbodies.front()->transform();
}

}  // namespace com::brenhal::toolset::ragdoll
