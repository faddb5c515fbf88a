/*
 * Forwards queries and settings to the physics world of the live main-thread context, so the
 * facade keeps no state of its own. Simulation looks that world up afresh on every call, which
 * lets the calls follow whichever context is current. RegisterTypes stands apart: it fills the
 * type registry and needs no world.
 */
#include "platform/physics/Physics.h"

#include "platform/content/TypeRegistry.h"
#include "platform/context/Context.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {

namespace {
// A context may be built without physics, in which case its pointer is null; the assertion stops
// that here so the forwarding methods can use the reference unchecked.
PhysicsWorld& Simulation() {
  PhysicsWorld* w = Context::Main("Physics is used with no live engine context, or off its main thread").physics;
  ENGINE_ASSERT(w != nullptr, "Physics is used in a context built without a physics world");
  return *w;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Simulation().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return Simulation().RaycastAll(ray, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Simulation().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return Simulation().GetIgnoreLayerCollision(layer1, layer2); }

Vector3 Physics::gravity() { return Simulation().gravity(); }
void Physics::set_gravity(Vector3 value) { Simulation().set_gravity(value); }
bool Physics::queriesHitTriggers() { return Simulation().queriesHitTriggers; }
// Changes the default for queries passed UseGlobal; a query that names its own rule ignores it.
void Physics::set_queriesHitTriggers(bool value) { Simulation().queriesHitTriggers = value; }

void Physics::RegisterTypes() {
  TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
  TypeRegistry::RegisterComponent<Collider>("Collider");
  TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
  TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
  TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
  TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
  TypeRegistry::RegisterComponent<CharacterJoint>("CharacterJoint");
}

}  // namespace Engine
