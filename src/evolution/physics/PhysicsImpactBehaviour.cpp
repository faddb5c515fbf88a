/*
 * Answers the start of a collision with two independent pushes, one on this object's own body and
 * one offered to the object it hit.
 */
#include "evolution/physics/PhysicsImpactBehaviour.h"

#include "evolution/physics/IPhysicsImpact.h"
#include "evolution/physics/PhysicsLayers.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace Project::Physics {

void PhysicsImpactBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* other = collision.gameObject();
  if (!other || !PhysicsLayers::InMask(other->layer(), _impactLayer)) return;
  // Only the first contact point is used, however many there are. With this object at (0, 2, 0),
  // the contact at the origin and _selfForce 5, the own push is (0, 5, 0).
  const Engine::Vector3 p = collision.GetContact(0).point;
  // normalized() gives zero for a direction shorter than 1e-5: a contact at the centre pushes nothing.
  if (auto* body = GetComponent<Engine::Rigidbody>())
    body->AddForce((transform()->position() - p).normalized() * _selfForce, _selfImpactForceMode);
  if (auto* impact = PhysicsLayers::FindInterface<IPhysicsImpact>(other))
    impact->OnGotHit((other->transform()->position() - p).normalized() * _force, _impactForceMode);
}

}  // namespace Project::Physics
