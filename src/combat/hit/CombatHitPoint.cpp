/*
 * Turns physics contacts into hit reports through two independent gates: detection, which switches
 * the body and the collider, and a counter of armed hits. Awake has to look up both components
 * before it applies the default detection state, because that step works on the stored references.
 * While enabled, the component also follows one health component, whose death event closes the
 * detection gate and leaves the counter as it was. OnCollisionStay checks the counter, the struck
 * part and its owner's tag, in that order, before it reports.
 */
#include "combat/hit/CombatHitPoint.h"

#include "combat/hit/CombatHitRecievedPoint.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collision.h"

namespace Game::Scripts {

void CombatHitPoint::Awake() {
  _rigidbody = GetComponent<Engine::Rigidbody>();
  _collider = GetComponent<Engine::Collider>();
  if (Engine::Rigidbody* body = _rigidbody.get()) {
    body->set_isKinematic(true);
    body->set_useGravity(false);
  } else {
    Engine::Log::Error(gameObject()->name() + " : CombatHitPoint needs a Rigidbody on its object");
  }
  if (Engine::Collider* collider = _collider.get())
    collider->set_isTrigger(false);
  else
    Engine::Log::Error(gameObject()->name() + " : CombatHitPoint needs a Collider on its object; it hits nothing");
  SetDetectionStatus(_defaultDetactionStatus);
}

void CombatHitPoint::OnEnable() {
  GameBehaviour::OnEnable();
  Project::Stat::HealthStatComponent* health = _healthStateComponent.get();
  if (!health) return;
  // The health subscribed to is kept apart from the content field, so OnDisable hands the token
  // back to the component that issued it even if _healthStateComponent has changed since.
  listenedHealth_ = health;
  diedToken_ = health->OnDied.Add([this] { OnOwnerDied(); });
}

void CombatHitPoint::OnDisable() {
  GameBehaviour::OnDisable();
  if (Project::Stat::HealthStatComponent* health = listenedHealth_.get()) health->OnDied.Remove(diedToken_);
  listenedHealth_.reset();
}

void CombatHitPoint::SetDetectionStatus(bool value) {
  if (Engine::Rigidbody* body = _rigidbody.get()) {
    if (value)
      body->WakeUp();
    else
      body->Sleep();
  }
  if (Engine::Collider* collider = _collider.get()) collider->set_enabled(value);
}

void CombatHitPoint::SetActiveState(bool) { ++_hitCounter; }

void CombatHitPoint::ResetActiveState() { _hitCounter = 0; }

void CombatHitPoint::ChangeFilteredTag(com::brenhal::core::TagReference value) { _filteredTag = std::move(value); }

void CombatHitPoint::OnCollisionStay(const Engine::Collision& collision) {
  if (_hitCounter <= 0) return;
  Engine::Collider* other = collision.collider.get();
  if (!other) return;
  CombatHitRecievedPoint* received = other->GetComponent<CombatHitRecievedPoint>();
  if (!received) return;
  // A body part whose stickman has no health carries no tag to match.
  Project::Stat::HealthStatComponent* health = received->HealthStatComponentReference();
  if (!health || !health->gameObject()->CompareTag(_filteredTag.Value())) return;
  // Only a contact that passes the checks above costs an arming: armed twice, the counter runs 2,
  // 1, 0, and the next contact returns at the first check.
  OnHit.Invoke(collision.GetContact(0).point, received);
  --_hitCounter;
}

void CombatHitPoint::OnOwnerDied() { SetDetectionStatus(false); }

}  // namespace Game::Scripts
