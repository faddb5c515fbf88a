#pragma once
// A stickman's ragdoll: the bodies and colliders on its bones, switched between passive
// (kinematic bodies, disabled trigger colliders: the animator drives the bones) and
// physical (simulated bodies with gravity, solid colliders). Lives on the stickman's root;
// the mode is whatever was last set, starting from _defaultStatOfRagdoll when created.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace com::brenhal::toolset::ragdoll {

class RagdollComponent : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> _ragdollParentBindHip;
  bool _defaultStatOfRagdoll = false;
  // The first body is the hip's.
  std::vector<Engine::Ref<Engine::Rigidbody>> _ragdollRigidbodies;
  std::vector<Engine::Ref<Engine::Collider>> _ragdollColliders;

  template <class D>
  static void Describe(D& d) {
    d.Field("_ragdollParentBindHip", &RagdollComponent::_ragdollParentBindHip);
    d.Field("_defaultStatOfRagdoll", &RagdollComponent::_defaultStatOfRagdoll);
    d.Field("_ragdollRigidbodies", &RagdollComponent::_ragdollRigidbodies);
    d.Field("_ragdollColliders", &RagdollComponent::_ragdollColliders);
    d.Method("RagdollStatus", &RagdollComponent::RagdollStatus);
    d.Method("ResetVelocity", &RagdollComponent::ResetVelocity);
  }

  // true: physical; false: passive.
  void RagdollStatus(bool value);
  // Zero linear velocity on every ragdoll body.
  void ResetVelocity();

  Engine::Transform* RagdollParentBindHip() const { return _ragdollParentBindHip.get(); }
  // The hip body's transform, or null when the ragdoll has no bodies.
  Engine::Transform* Hip() const;

 protected:
  void Awake() override;
};

}  // namespace com::brenhal::toolset::ragdoll
