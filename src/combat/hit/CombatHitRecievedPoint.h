#pragma once
// A body part of a stickman that hit points can strike: it names the stickman's health,
// ragdoll and animator, so a hit handler knows whom it hit, and throws the ragdoll when the
// hit kills. Requires a collider on its own object (a ragdoll bone's).
#include "combat/ragdoll/RagdollComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "flow/GameBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"

namespace Game::Scripts {

class CombatHitRecievedPoint : public GameBehaviour {
 public:
  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  Engine::Ref<com::brenhal::toolset::ragdoll::RagdollComponent> _ragdollComponent;
  Engine::Ref<Engine::Animator> _animatorReference;

  template <class D>
  static void Describe(D& d) {
    d.Field("_healthStatComponent", &CombatHitRecievedPoint::_healthStatComponent);
    d.Field("_ragdollComponent", &CombatHitRecievedPoint::_ragdollComponent);
    d.Field("_animatorReference", &CombatHitRecievedPoint::_animatorReference);
  }

  Project::Stat::HealthStatComponent* HealthStatComponentReference() const { return _healthStatComponent.get(); }
  com::brenhal::toolset::ragdoll::RagdollComponent* RagdollComponentReference() const {
    return _ragdollComponent.get();
  }
  Engine::Collider* ColliderReference() const;

  // Stops the ragdoll and the animator at once; one fixed physics step later makes the
  // ragdoll physical and pushes this body part's own body with `force`.
  void ExecuteDeathBlow(Engine::Vector3 force, Engine::ForceMode forceMode);
};

}  // namespace Game::Scripts
