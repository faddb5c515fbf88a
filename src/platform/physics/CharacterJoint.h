#pragma once
// A ragdoll joint between this object's Rigidbody and connectedBody (or the world when that
// is empty), as a Bullet cone-twist constraint: the anchor (in this object's local space) is
// the pivot, `axis` the twist axis and `swingAxis` the first swing axis (both local). Limits
// are in degrees: the twist span is the larger of |lowTwistLimit| and |highTwistLimit| (Bullet
// twists symmetrically), swing1Limit about swingAxis, swing2Limit about the third axis.
// The joint connects at the next physics step (so fields set right after AddComponent
// count), with its frames taken from the poses of the two bodies then;
// joined bodies do not collide with each other.
#include <memory>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class btTypedConstraint;
class btRigidBody;

namespace Engine {

class Rigidbody;

class CharacterJoint : public Behaviour {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{};
  Vector3 axis{1, 0, 0};
  Vector3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20;
  float highTwistLimit = 70;
  float swing1Limit = 40;
  float swing2Limit = 40;

  // Whether the constraint is in the world (both bodies are).
  bool isConnected() const { return inWorld_; }

  template <class D>
  static void Describe(D& d) {
    d.Field("connectedBody", &CharacterJoint::connectedBody);
    d.Field("anchor", &CharacterJoint::anchor);
    d.Field("axis", &CharacterJoint::axis);
    d.Field("swingAxis", &CharacterJoint::swingAxis);
    d.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    d.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    d.Field("swing1Limit", &CharacterJoint::swing1Limit);
    d.Field("swing2Limit", &CharacterJoint::swing2Limit);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btTypedConstraint> constraint_;
  // The bodies the constraint was built for; a change of either rebuilds it.
  btRigidBody* builtA_ = nullptr;
  btRigidBody* builtB_ = nullptr;
  bool inWorld_ = false;
  bool listed_ = false;
};

}  // namespace Engine
