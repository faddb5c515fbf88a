/*
 * Both accessors resolve the collider reference on each call and yield null once that collider is
 * gone.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace Engine {

GameObject* Collision::gameObject() const {
  Collider* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

}  // namespace Engine
