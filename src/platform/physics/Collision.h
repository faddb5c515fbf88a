#pragma once
// The record of a collision handed to OnCollisionEnter/Stay/Exit: the other collider, its
// rigidbody (empty for a static collider) and object, the touching points (the deepest the
// contact cache holds first, as the solver keeps them), the velocity of the other body
// relative to this one before the step, and the impulse the step applied (zero for pairs the
// solver does not push apart: triggers, kinematic against kinematic or static). An exit
// carries no points. Valid for the duration of the call only.
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Object.h"
#include "platform/physics/ContactPoint.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;
  Vector3 impulse;

  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The point at index, or a default point when there is none (an exit).
  ContactPoint GetContact(int index) const {
    return index >= 0 && index < contactCount() ? contacts[static_cast<std::size_t>(index)] : ContactPoint{};
  }
};

}  // namespace Engine
