#pragma once
// A fist or foot of a stickman that can land a hit: a kinematic body whose solid collider,
// while detection is on, touches the opponent's body parts. Each arming (SetActiveState,
// bound to the timed events of move animations) lets it report one hit: the first physics
// step in which it stays in contact with a received point of a stickman carrying the
// filtered tag raises OnHit with the contact point and uses the arming up. Contacts with its
// own body or with untagged objects use nothing. The owner's death switches detection off.
// Requires a Rigidbody and a Collider on its own object.
#include "combat/stat/HealthStatComponent.h"
#include "core/variables/TagReference.h"
#include "flow/GameBehaviour.h"
#include "platform/content/CallList.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Scripts {

class CombatHitRecievedPoint;

class CombatHitPoint : public GameBehaviour, public Engine::CollisionListener {
 public:
  bool _defaultDetactionStatus = false;
  Engine::Ref<Project::Stat::HealthStatComponent> _healthStateComponent;
  com::brenhal::core::TagReference _filteredTag;
  Engine::Ref<Engine::Rigidbody> _rigidbody;
  Engine::Ref<Engine::Collider> _collider;
  Engine::CallList<Engine::Vector3, CombatHitRecievedPoint*> OnHit;
  // Hits this point may still report.
  int _hitCounter = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_defaultDetactionStatus", &CombatHitPoint::_defaultDetactionStatus);
    d.Field("_healthStateComponent", &CombatHitPoint::_healthStateComponent);
    d.Field("_filteredTag", &CombatHitPoint::_filteredTag);
    d.Field("OnHit", &CombatHitPoint::OnHit);
    d.Field("_hitCounter", &CombatHitPoint::_hitCounter);
    d.Method("SetDetectionStatus", &CombatHitPoint::SetDetectionStatus);
    d.Method("SetActiveState", &CombatHitPoint::SetActiveState);
    d.Method("ResetActiveState", &CombatHitPoint::ResetActiveState);
    d.Method("ChangeFilteredTag", &CombatHitPoint::ChangeFilteredTag);
  }

  // true wakes the body and enables the collider; false puts the body to sleep and
  // disables the collider.
  void SetDetectionStatus(bool value);
  // Arms one more hit, whatever the value (content binds it with the argument it has).
  void SetActiveState(bool value);
  void ResetActiveState();
  void ChangeFilteredTag(com::brenhal::core::TagReference value);

  int HitCounter() const { return _hitCounter; }
  const com::brenhal::core::TagReference& FilteredTag() const { return _filteredTag; }

  void OnCollisionStay(const Engine::Collision& collision) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnOwnerDied();
  Engine::Ref<Project::Stat::HealthStatComponent> listenedHealth_;
  Engine::EventToken diedToken_{};
};

}  // namespace Game::Scripts
