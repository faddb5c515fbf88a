/*
 * Releases a held body in a fixed order: detach, make dynamic, push.
 */
#include "evolution/physics/RandomPhysicsForce.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Project::Physics {

void RandomPhysicsForce::ExecuteForce() {
  // Detaching comes before the body check, so it happens even when no push follows.
  if (_makeParentNull) transform()->SetParent(nullptr, true);
  auto* body = GetComponent<Engine::Rigidbody>();
  if (!body) {
    Engine::Log::Error("RandomPhysicsForce on '" + gameObject()->name() + "' needs a rigid body; nothing is pushed");
    return;
  }
  // A kinematic body does not respond to forces, so this must precede AddForce.
  body->set_isKinematic(false);
  body->set_useGravity(true);
  body->AddForce(_forceDirection * _force, _forceMode);
}

}  // namespace Project::Physics
