/*
 * Enabling, disabling or reshaping a collider makes the current physics world rebuild what it
 * holds for the collider's object.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* r = GetComponent<Rigidbody>();
  // A disabled body counts as absent, so callers see null just as for a static collider.
  return r && r->isActiveAndEnabled() ? r : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Enter(*gameObject(), inPhysics_); }

void Collider::OnDisable() { PhysicsWorld::Leave(*gameObject(), inPhysics_); }

void Collider::ShapeChanged() {
  if (!inPhysics_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Refresh(*gameObject());
}

}  // namespace Engine
