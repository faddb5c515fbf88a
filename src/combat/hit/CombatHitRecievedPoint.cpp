#include "combat/hit/CombatHitRecievedPoint.h"

#include "combat/ragdoll/RagdollComponent.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

Engine::Collider* CombatHitRecievedPoint::ColliderReference() const { return GetComponent<Engine::Collider>(); }

void CombatHitRecievedPoint::ExecuteDeathBlow(Engine::Vector3 force, Engine::ForceMode forceMode) {
  if (auto* ragdoll = _ragdollComponent.get()) ragdoll->ResetVelocity();
  if (auto* animator = _animatorReference.get()) animator->set_enabled(false);
  // The ragdoll takes over only after the physics has run a step with the animator off, so
  // the bones start from the pose the animator left them in.
  Engine::Ref<CombatHitRecievedPoint> self(this);
  Engine::Tweens::DelayedCall(Engine::Time::fixedDeltaTime(), [self, force, forceMode] {
    CombatHitRecievedPoint* point = self.get();
    if (!point) return;
    if (auto* ragdoll = point->_ragdollComponent.get()) ragdoll->RagdollStatus(true);
    if (auto* body = point->GetComponent<Engine::Rigidbody>()) body->AddForce(force, forceMode);
  }).SetTarget(this);
}

}  // namespace Game::Scripts
