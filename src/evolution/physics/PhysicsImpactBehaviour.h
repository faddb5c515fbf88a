#pragma once
// A body that, when a solid contact starts with an object on a layer of `_impactLayer`,
// pushes itself away from the contact point and hands the other object (its IPhysicsImpact,
// if it has one) a push away from the same point. Content puts a collider and a rigid body
// on its object.
#include "platform/object/Component.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/ForceMode.h"

namespace Project::Physics {

class PhysicsImpactBehaviour : public Engine::Behaviour, public Engine::CollisionListener {
 public:
  void OnCollisionEnter(const Engine::Collision& collision) override;

  template <class D>
  static void Describe(D& d) {
    d.Field("_selfImpactForceMode", &PhysicsImpactBehaviour::_selfImpactForceMode);
    d.Field("_selfForce", &PhysicsImpactBehaviour::_selfForce);
    d.Field("_impactLayer", &PhysicsImpactBehaviour::_impactLayer);
    d.Field("_impactForceMode", &PhysicsImpactBehaviour::_impactForceMode);
    d.Field("_force", &PhysicsImpactBehaviour::_force);
  }

  Engine::ForceMode _selfImpactForceMode = Engine::ForceMode::Force;
  float _selfForce = 0;
  int _impactLayer = 0;
  Engine::ForceMode _impactForceMode = Engine::ForceMode::Force;
  float _force = 0;
};

}  // namespace Project::Physics
