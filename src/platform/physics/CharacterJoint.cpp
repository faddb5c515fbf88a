/*
 * Enters the joint in the current physics world while enabled and takes it out when disabled,
 * doing nothing if there is no world.
 */
#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

CharacterJoint::CharacterJoint() = default;
// Defined here because destroying constraint_ needs the full Bullet type, which the header only
// declares.
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(*this);
}

}  // namespace Engine
