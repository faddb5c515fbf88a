/*
 * Runs the Bullet simulation for one context and keeps it in step with the scene. Enter, Leave and
 * shape changes lead to Refresh, which drops and rebuilds an object's proxies, the link between
 * Bullet's objects and the components. Step connects waiting joints, copies transforms in,
 * simulates, writes dynamic poses back, then compares this step's touching pairs with the last
 * step's and delivers the reports. Queries share the proxies and the same transform sync. Joints
 * refer to bodies, so they leave the world before the bodies and return at a later step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/LayerTable.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

using detail::FromBt;
using detail::PoseToBt;
using detail::ToBt;

// What the world holds for one collider (or one collider-less rigid body).
struct PhysicsWorld::Proxy {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  GameObject* gameObject = nullptr;  // alive while the proxy is: components remove it first
  Transform* transform = nullptr;
  std::int64_t key = 0;  // the collider's instance id: pairs are ordered by it
  // Points at owned for a static collider, or at the Rigidbody's Bullet body, which the proxy does
  // not own.
  btCollisionObject* object = nullptr;
  std::unique_ptr<btCollisionObject> owned;  // the static object of a collider without a body
  std::unique_ptr<PhysicsShape> shape;
  btTransform offsetInverse = btTransform::getIdentity();
  Vector3 lastPosition;
  Quaternion lastRotation;
  // Linear velocity sampled before the step, because the solver has changed it by the time
  // contacts are reported.
  btVector3 velocityBefore{0, 0, 0};
  int depth = 0;
  bool moved = false;  // a static collider that its transform moved: swept from then on

  bool IsDynamic() const { return rigidbody && !rigidbody->isKinematic(); }
  bool Moves() const { return rigidbody || moved; }
};

struct PhysicsWorld::Touch {
  std::int64_t keyA, keyB;
  Proxy* a;
  Proxy* b;
  // The manifold and both proxies are borrowed and may go when the world changes, so reports carry
  // Refs instead.
  const btPersistentManifold* manifold;
  bool heard;
};

struct PhysicsWorld::Pair {
  std::int64_t keyA, keyB;
  Ref<Collider> a, b;
  bool trigger;
};

struct PhysicsWorld::Report {
  enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit } kind;
  Ref<Collider> self, other;
  Collision collision;
};

namespace {

// Bullet's dispatcher, with the collision matrix applied to every pair on every step (so a
// change of the matrix or of an object's layer counts from the next step).
class LayerDispatcher final : public btCollisionDispatcher {
 public:
  LayerDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
      : btCollisionDispatcher(configuration), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  const PhysicsWorld& world_;
};

// The object's layer, copied from its scene object before every step.
int LayerOf(const btCollisionObject* object) { return object->getUserIndex(); }

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!world_.LayersCollide(LayerOf(a), LayerOf(b))) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace

// Broadphase pairs: everything but two colliders that stay put (see the header's policy).
class PhysicsWorld::Filter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Proxy* a = ProxyOf(p0->m_clientObject);
    const Proxy* b = ProxyOf(p1->m_clientObject);
    // An object without a proxy takes part in no pair, which is why AddToWorld sets the user
    // pointer before adding it.
    if (!a || !b) return false;
    return a->Moves() || b->Moves();
  }
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<LayerDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>()) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Constraints refer to the bodies, so they come out first; clearing inWorld_ tells the joint
  // there is nothing left to remove. Each pass of the loop below removes at least the last proxy,
  // so it ends.
  for (auto& j : joints_)
    if (CharacterJoint* joint = j.get(); joint && joint->inWorld_) {
      world_->removeConstraint(joint->constraint_.get());
      joint->inWorld_ = false;
    }
  while (!proxies_.empty()) RemoveProxiesOf(*proxies_.back()->gameObject);
}

void PhysicsWorld::Enter(GameObject& object, bool& inPhysics) {
  PhysicsWorld* world = Current();
  if (!world) return;
  // The flag goes up before Refresh, which takes in just the components that have it set. Without
  // a world it stays down, so a later Leave does nothing.
  inPhysics = true;
  world->Refresh(object);
}

void PhysicsWorld::Leave(GameObject& object, bool& inPhysics) {
  if (!inPhysics) return;
  inPhysics = false;
  if (PhysicsWorld* world = Current()) world->Refresh(object);
}

std::size_t PhysicsWorld::touchingPairCount() const { return pairs_.size(); }

PhysicsWorld* PhysicsWorld::Current() {
  const Context* c = Context::Current();
  return c ? c->physics : nullptr;
}

PhysicsWorld::Proxy* PhysicsWorld::ProxyOf(const void* collisionObject) {
  return static_cast<Proxy*>(static_cast<const btCollisionObject*>(collisionObject)->getUserPointer());
}

void PhysicsWorld::set_gravity(Vector3 value) {
  gravity_ = value;
  world_->setGravity(ToBt(value));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= LayerTable::kCount || layer2 < 0 || layer2 >= LayerTable::kCount) {
    Log::Error("Physics.IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
               " must lie in 0..31; the collision matrix is unchanged");
    return;
  }
  const auto a = static_cast<unsigned>(layer1), b = static_cast<unsigned>(layer2);
  if (ignore) {
    // The matrix is kept symmetric, so either order of the layers gives one answer: ignoring 3 and
    // 8 sets bit 8 in row 3 and bit 3 in row 8.
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return !LayersCollide(layer1, layer2); }

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 >= LayerTable::kCount || layer2 < 0 || layer2 >= LayerTable::kCount) return true;
  return (ignore_[static_cast<unsigned>(layer1)] & (1u << static_cast<unsigned>(layer2))) == 0;
}

// --- entering and leaving ---------------------------------------------------------------

void PhysicsWorld::RemoveProxiesOf(GameObject& object) {
  // Walks backwards so that an erase shifts only entries already visited.
  for (std::size_t i = proxies_.size(); i-- > 0;) {
    Proxy& p = *proxies_[i];
    if (p.gameObject != &object) continue;
    if (p.owned) {
      world_->removeCollisionObject(p.object);
    } else {
      auto* body = static_cast<btRigidBody*>(p.object);
      world_->removeRigidBody(body);
      // The body belongs to the Rigidbody and lives on, while the shape goes with the proxy, so
      // the body must let go of both. A null user pointer is also how BodyInWorld and
      // BodyTypeChanged tell that a body is out of the world.
      body->setCollisionShape(nullptr);
      body->setUserPointer(nullptr);
    }
    proxies_.erase(proxies_.begin() + static_cast<std::ptrdiff_t>(i));
    writeOrderStale_ = true;
  }
}

void PhysicsWorld::AddToWorld(Proxy& p) {
  p.object->setUserPointer(&p);
  p.object->setUserIndex(p.gameObject->layer());
  p.object->setUserIndex2(p.collider ? 1 : 0);  // queries hit colliders only
  // A Rigidbody's flags survive a rebuild, so the trigger flag is cleared before it is set again;
  // otherwise a collider that stopped being a trigger would still push nothing.
  int flags = p.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p.collider && p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object->setCollisionFlags(flags);
  if (p.owned) {
    if (p.moved) {
      p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet skips a pair when both objects are inactive; this keeps a moved collider active
      // however long it rests.
      p.object->setActivationState(DISABLE_DEACTIVATION);
    }
    world_->addCollisionObject(p.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world_->addRigidBody(static_cast<btRigidBody*>(p.object), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
  }
}

// Rebuilds what the world holds for one object from the components whose inPhysics_ flag is set,
// so entering, leaving and reshaping take the same path. A body yields one proxy, shaped by the
// first collider or by none; without a body there is one static proxy per collider that has a
// shape. Two colliders thus make one proxy beside a body and two without. An object with neither
// ends up with no proxies. Proxy pointers to this object held from before are invalid afterwards.
void PhysicsWorld::Refresh(GameObject& object) {
  // Joints hold on to the bodies: out of the world before the bodies are rebuilt.
  for (auto& j : joints_) {
    CharacterJoint* joint = j.get();
    if (!joint || !joint->inWorld_) continue;
    auto& c = *joint->constraint_;
    // A joint tied to the world has Bullet's shared fixed body as its second one, whose user
    // pointer is null, hence the null checks.
    const auto* a = static_cast<const Proxy*>(c.getRigidBodyA().getUserPointer());
    const auto* b = static_cast<const Proxy*>(c.getRigidBodyB().getUserPointer());
    if ((a && a->gameObject == &object) || (b && b->gameObject == &object) || joint->gameObject() == &object) {
      world_->removeConstraint(&c);
      joint->inWorld_ = false;
    }
  }
  RemoveProxiesOf(object);

  Rigidbody* body = nullptr;
  for (Rigidbody* r : object.GetComponents<Rigidbody>())
    if (r->inPhysics_) {
      body = r;
      break;
    }
  std::vector<Collider*> colliders;
  for (Collider* c : object.GetComponents<Collider>())
    if (c->inPhysics_) colliders.push_back(c);

  Transform* t = object.transform();
  const Vector3 position = t->position();
  const Quaternion rotation = t->rotation();
  auto make = [&](Collider* collider) {
    auto p = std::make_unique<Proxy>();
    p->collider = collider;
    p->rigidbody = body;
    p->gameObject = &object;
    p->transform = t;
    p->key = collider ? collider->GetInstanceID() : 0;
    p->lastPosition = position;
    p->lastRotation = rotation;
    for (Transform* up = t->parent(); up; up = up->parent()) ++p->depth;
    if (collider) p->shape = collider->BuildShape(t->lossyScale());
    if (p->shape) p->offsetInverse = p->shape->offset.inverse();
    return p;
  };

  if (body) {
    if (colliders.size() > 1)
      Log::Warning("Physics: \"" + object.name() + "\" has " + std::to_string(colliders.size()) +
                   " colliders and a Rigidbody; only the first one is its shape");
    auto p = make(colliders.empty() ? nullptr : colliders.front());
    btRigidBody* rb = body->body();
    static btEmptyShape emptyShape;
    // Bullet bodies need a shape, so a body without a collider, or with one that has no geometry,
    // gets a shared empty one.
    rb->setCollisionShape(p->shape ? p->shape->shape.get() : &emptyShape);
    const btTransform offset = p->shape ? p->shape->offset : btTransform::getIdentity();
    // The body sits at the shape's frame: an unrotated object at (5, 0, 0) with an offset of (0,
    // 1, 0) puts it at (5, 1, 0), and WriteBack undoes this with offsetInverse.
    const btTransform pose = PoseToBt(position, rotation) * offset;
    rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this and the world
    // transform, so setting both keeps the placement from counting as motion.
    rb->setInterpolationWorldTransform(pose);
    body->ApplySettings();
    p->object = rb;
    AddToWorld(*p);
    proxies_.push_back(std::move(p));
  } else {
    for (Collider* c : colliders) {
      auto p = make(c);
      if (!p->shape) continue;
      p->owned = std::make_unique<btCollisionObject>();
      p->owned->setCollisionShape(p->shape->shape.get());
      p->owned->setWorldTransform(PoseToBt(position, rotation) * p->shape->offset);
      p->object = p->owned.get();
      AddToWorld(*p);
      proxies_.push_back(std::move(p));
    }
  }
  writeOrderStale_ = true;
  // Joints taken out above, or waiting for one of these bodies, are tried again at the next step.
  jointsPending_ = true;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& body) {
  btRigidBody* rb = body.body();
  auto* p = static_cast<Proxy*>(rb->getUserPointer());
  if (!p) {
    body.ApplySettings();
    return;
  }
  // Bullet sorts bodies into static, kinematic and dynamic lists when they are added.
  world_->removeRigidBody(rb);
  body.ApplySettings();
  AddToWorld(*p);
  p->lastPosition = p->transform->position();
  p->lastRotation = p->transform->rotation();
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (!joint.listed_) {
    joint.listed_ = true;
    joints_.emplace_back(&joint);
  }
  // Connected at the next step: code that adds a joint sets its fields after AddComponent.
  jointsPending_ = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  if (joint.inWorld_) {
    world_->removeConstraint(joint.constraint_.get());
    joint.inWorld_ = false;
  }
  joint.listed_ = false;
  std::erase_if(joints_, [&](const Ref<CharacterJoint>& j) { return j.get() == &joint || !j; });
}

namespace {
// AddToWorld sets the user pointer and RemoveProxiesOf clears it, so it doubles as the in-world
// test.
btRigidBody* BodyInWorld(Rigidbody* r) {
  return r && r->body() && r->body()->getUserPointer() ? r->body() : nullptr;
}

// The joint's frame (x: twist axis, y: first swing axis) in world space.
btTransform JointFrame(const CharacterJoint& joint) {
  const Transform& t = *joint.gameObject()->transform();
  btVector3 x = ToBt(t.TransformDirection(joint.axis)).normalized();
  btVector3 y = ToBt(t.TransformDirection(joint.swingAxis));
  // Removes the part of y that lies along x: for x (1, 0, 0) and a swing axis of (1, 1, 0) the dot
  // product is 1, leaving (0, 1, 0), and z becomes (0, 0, 1).
  y = (y - x * x.dot(y));
  // With the swing axis parallel to the twist axis nothing is left to normalize, so a
  // perpendicular is made from a world axis that is not close to x. For x (1, 0, 0) that is (0, 1,
  // 0) cross x, giving (0, 0, -1).
  if (y.length2() < 1e-8f) y = std::abs(x.x()) < 0.9f ? btVector3(1, 0, 0).cross(x) : btVector3(0, 1, 0).cross(x);
  y.normalize();
  const btVector3 z = x.cross(y);
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(t.TransformPoint(joint.anchor)));
}
}  // namespace

void PhysicsWorld::ReconcileJoints() {
  jointsPending_ = false;
  for (auto& j : joints_) {
    CharacterJoint* joint = j.get();
    if (!joint || joint->inWorld_) continue;
    btRigidBody* a = BodyInWorld(joint->GetComponent<Rigidbody>());
    Rigidbody* connected = joint->connectedBody.get();
    btRigidBody* b = BodyInWorld(connected);
    // Waits while either body is out of the world. A connected body whose handle is set but no
    // longer resolves also holds the joint back, so losing that body does not tie the joint to the
    // world instead.
    if (!a || (connected && !b) || (!connected && joint->connectedBody.handle().slot != 0)) continue;
    // A constraint is kept while it joins the same two bodies, so a joint that left for a rebuild
    // returns with the frames it was built with; axes, anchor and limits are read here only when a
    // new one is made.
    if (!joint->constraint_ || joint->builtA_ != a || joint->builtB_ != b) {
      const btTransform world = JointFrame(*joint);
      // The shared frame as seen from each body: with the anchor at (0, 2, 0) and unrotated bodies
      // at (0, 1, 0) and (0, 3, 0), its origin is (0, 1, 0) in A and (0, -1, 0) in B.
      const btTransform inA = a->getWorldTransform().inverse() * world;
      std::unique_ptr<btConeTwistConstraint> c;
      if (b) {
        const btTransform inB = b->getWorldTransform().inverse() * world;
        c = std::make_unique<btConeTwistConstraint>(*a, *b, inA, inB);
      } else {
        c = std::make_unique<btConeTwistConstraint>(*a, inA);
      }
      const float deg = SIMD_RADS_PER_DEG;
      // The cone-twist constraint takes one twist span for both directions, so the wider limit
      // wins: -20 and 70 give 70 both ways.
      const float twist = std::max(std::abs(joint->lowTwistLimit), std::abs(joint->highTwistLimit));
      c->setLimit(joint->swing1Limit * deg, joint->swing2Limit * deg, twist * deg);
      joint->constraint_ = std::move(c);
      joint->builtA_ = a;
      joint->builtB_ = b;
    }
    // The second argument turns off collisions between the two joined bodies.
    world_->addConstraint(joint->constraint_.get(), true);
    joint->inWorld_ = true;
  }
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::SyncFromTransforms() {
  // Brings layers and poses from the scene into Bullet and samples velocities for the reports;
  // both Step and the ray queries run it. The pose last seen is kept per proxy, so an object that
  // did not move is left where it is.
  for (auto& owned : proxies_) {
    Proxy& p = *owned;
    p.object->setUserIndex(p.gameObject->layer());
    if (p.IsDynamic()) {
      p.velocityBefore = static_cast<btRigidBody*>(p.object)->getLinearVelocity();
      continue;
    }
    const Vector3 position = p.transform->position();
    const Quaternion rotation = p.transform->rotation();
    if (position == p.lastPosition && rotation == p.lastRotation) {
      p.velocityBefore.setZero();
      if (p.rigidbody) p.velocityBefore = static_cast<btRigidBody*>(p.object)->getLinearVelocity();
      continue;
    }
    p.lastPosition = position;
    p.lastRotation = rotation;
    const btTransform pose = PoseToBt(position, rotation) * (p.shape ? p.shape->offset : btTransform::getIdentity());
    if (p.rigidbody) {
      p.velocityBefore = static_cast<btRigidBody*>(p.object)->getLinearVelocity();
      p.object->setWorldTransform(pose);
    } else {
      if (!p.moved) {
        // From now on it is swept like a kinematic object; Bullet sorts objects when added.
        p.moved = true;
        // The flag is up before the object is added back, since both AddToWorld and Filter read
        // it.
        world_->removeCollisionObject(p.object);
        AddToWorld(p);
      }
      p.object->setWorldTransform(pose);
      p.velocityBefore.setZero();
    }
  }
}

// Clears the points of pairs without a dynamic body, so whether they touch rests on what the
// coming step finds. Running it after the simulation would wipe the very contacts FindContacts
// reads.
void PhysicsWorld::ForgetUnsolvedContacts() {
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (!m->getNumContacts()) continue;
    const Proxy* a = ProxyOf(m->getBody0());
    const Proxy* b = ProxyOf(m->getBody1());
    if ((a && a->IsDynamic()) || (b && b->IsDynamic())) continue;
    m->clearManifold();
  }
}

// Parents are written before children, because setting a parent's pose carries its children along.
// If a child body were written to x 5 and then its unrotated parent moved from 0 to 2, the child
// would end at 7. Proxies of equal depth keep their order in proxies_.
void PhysicsWorld::SortWriteOrder() {
  writeOrder_.clear();
  for (auto& p : proxies_)
    if (p->rigidbody) writeOrder_.push_back(p.get());
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(), [](const Proxy* a, const Proxy* b) { return a->depth < b->depth; });
  writeOrderStale_ = false;
}

void PhysicsWorld::WriteBack() {
  if (writeOrderStale_) SortWriteOrder();
  for (Proxy* p : writeOrder_) {
    // The body type is checked here and not when sorting, as BodyTypeChanged does not mark the
    // order stale. A sleeping body has not been moved by the step and is skipped.
    if (!p->IsDynamic() || !p->object->isActive()) continue;
    const btTransform pose = p->object->getWorldTransform() * p->offsetInverse;
    const Vector3 position = FromBt(pose.getOrigin());
    const Quaternion rotation = FromBt(pose.getRotation());
    p->transform->set_position(position);
    p->transform->set_rotation(rotation);
    p->lastPosition = position;
    p->lastRotation = rotation;
  }
}

// Runs one fixed step, and the order matters. Joints are connected first so that the solver sees
// them, the sync comes before the simulation so that kinematic bodies are at their new poses, and
// poses are written back before the reports so that listeners see where bodies ended up. Delivery
// is last because a listener may change the world, which would invalidate the proxies and
// manifolds FindContacts reads.
void PhysicsWorld::Step(float fixedDeltaTime) {
  ENGINE_ASSERT(!delivering_, "the physics world is stepped from one of its own contact reports");
  if (jointsPending_) ReconcileJoints();
  SyncFromTransforms();
  ForgetUnsolvedContacts();
  // With zero substeps Bullet advances by exactly the time given, in one step, without its own
  // accumulator or interpolation.
  world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  WriteBack();
  FindContacts();
  Deliver();
}

// --- contacts ------------------------------------------------------------------------------

namespace {
// Whether anything on the object listens to contact reports: pairs nobody hears build none.
bool Heard(const GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<const CollisionListener*>(c.get())) return true;
  return false;
}

// A point touches when it lies within the contact offset, or when the solver pushed on it this
// step: Bullet solves points found just short of touching (the body would reach them within
// the step), and that step is the one of the impact.
bool Touches(const btManifoldPoint& p) {
  return p.getDistance() <= PhysicsWorld::kContactOffset || p.getAppliedImpulse() > 0;
}

bool Touching(const btPersistentManifold& m) {
  for (int i = 0; i < m.getNumContacts(); ++i)
    if (Touches(m.getContactPoint(i))) return true;
  return false;
}
}  // namespace

// Turns Bullet's manifolds into this step's sorted list of touching pairs, then compares it with
// pairs_, sorted the same way, to queue exits, enters and stays. For old solid pairs (1, 2) and
// (1, 5) and touches (1, 5) and (3, 4), the pair (1, 2) exits, (3, 4) enters, and both touches get
// a stay. Each event queues two reports, one for either side.
void PhysicsWorld::FindContacts() {
  touches_.clear();
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (!Touching(*m)) continue;
    Proxy* a = ProxyOf(m->getBody0());
    Proxy* b = ProxyOf(m->getBody1());
    if (!a || !b || !a->collider || !b->collider) continue;
    if (!LayersCollide(a->gameObject->layer(), b->gameObject->layer())) continue;
    // Puts the smaller key first, so a pair has one identity whichever body Bullet lists first.
    if (a->key > b->key) std::swap(a, b);
    touches_.push_back({a->key, b->key, a, b, m, false});
  }
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
  });
  // One pair may hold more than one manifold (compound shapes): the first one speaks for it.
  touches_.erase(std::unique(touches_.begin(), touches_.end(),
                             [](const Touch& x, const Touch& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
                 touches_.end());

  auto less = [](std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
  };
  auto collision = [&](const Touch& t, bool selfIsA) {
    Collision c;
    const Proxy& self = selfIsA ? *t.a : *t.b;
    const Proxy& other = selfIsA ? *t.b : *t.a;
    c.collider = other.collider;
    c.rigidbody = other.rigidbody;
    // Motion of the other as seen from self: falling at (0, -3, 0) onto something at rest gives
    // (0, 3, 0).
    c.relativeVelocity = FromBt(other.velocityBefore - self.velocityBefore);
    const bool selfIsBody0 = t.manifold->getBody0() == self.object;
    btVector3 impulse(0, 0, 0);
    for (int i = 0; i < t.manifold->getNumContacts(); ++i) {
      const btManifoldPoint& mp = t.manifold->getContactPoint(i);
      if (!Touches(mp)) continue;
      // Bullet's normal points from body 1 to body 0.
      const btVector3 normal = selfIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB;
      // Bullet's A is body 0 and its B is body 1; the point reported is the one on the other
      // collider's surface.
      const btVector3 onOther = selfIsBody0 ? mp.getPositionWorldOnB() : mp.getPositionWorldOnA();
      c.contacts.push_back({FromBt(onOther), FromBt(normal), mp.getDistance(), self.collider, other.collider});
      impulse += normal * mp.getAppliedImpulse();
    }
    c.impulse = FromBt(impulse);
    return c;
  };

  reports_.clear();
  using Kind = Report::Kind;
  // Exits first: pairs of the last step that no longer touch.
  std::size_t j = 0;
  std::vector<Pair>& next = nextPairs_;
  next.clear();
  for (const Pair& old : pairs_) {
    while (j < touches_.size() && less(touches_[j].keyA, touches_[j].keyB, old.keyA, old.keyB)) ++j;
    // A pair that turned from or into a trigger counts as ended, so it exits under its old kind
    // and, if it still touches, enters under the new one below.
    const bool still = j < touches_.size() && touches_[j].keyA == old.keyA && touches_[j].keyB == old.keyB &&
                       (touches_[j].a->collider->isTrigger() || touches_[j].b->collider->isTrigger()) == old.trigger;
    // A destroyed collider leaves an empty Ref, and its pair ends without a report.
    if (still || !old.a || !old.b || (!Heard(*old.a->gameObject()) && !Heard(*old.b->gameObject()))) continue;
    const Kind kind = old.trigger ? Kind::TriggerExit : Kind::CollisionExit;
    Collision ca, cb;
    ca.collider = old.b;
    ca.rigidbody = old.b->attachedRigidbody();
    cb.collider = old.a;
    cb.rigidbody = old.a->attachedRigidbody();
    reports_.push_back({kind, old.a, old.b, std::move(ca)});
    reports_.push_back({kind, old.b, old.a, std::move(cb)});
  }
  // Then enters, then stays.
  std::size_t k = 0;
  std::vector<std::size_t>& stays = stays_;
  stays.clear();
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    const bool trigger = t.a->collider->isTrigger() || t.b->collider->isTrigger();
    t.heard = Heard(*t.a->gameObject) || Heard(*t.b->gameObject);
    while (k < pairs_.size() && less(pairs_[k].keyA, pairs_[k].keyB, t.keyA, t.keyB)) ++k;
    const bool known = k < pairs_.size() && pairs_[k].keyA == t.keyA && pairs_[k].keyB == t.keyB &&
                       pairs_[k].trigger == trigger;
    // Recorded even when nobody listens, so a listener added to a solid pair that already touches
    // gets stays but no late enter.
    next.push_back({t.keyA, t.keyB, t.a->collider, t.b->collider, trigger});
    if (!t.heard) continue;
    // Comes before the test for known pairs, so the step of the enter queues a stay too.
    if (!trigger) stays.push_back(i);
    if (known) continue;
    const Kind kind = trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    reports_.push_back({kind, t.a->collider, t.b->collider, trigger ? Collision{} : collision(t, true)});
    reports_.push_back({kind, t.b->collider, t.a->collider, trigger ? Collision{} : collision(t, false)});
  }
  for (std::size_t i : stays) {
    const Touch& t = touches_[i];
    reports_.push_back({Kind::CollisionStay, t.a->collider, t.b->collider, collision(t, true)});
    reports_.push_back({Kind::CollisionStay, t.b->collider, t.a->collider, collision(t, false)});
  }
  std::swap(pairs_, nextPairs_);
}

void PhysicsWorld::Deliver() {
  if (reports_.empty()) return;
  delivering_ = true;
  // The queue is this step's: reports made while delivering (none are) could not join it.
  std::vector<Report> reports = std::move(reports_);
  reports_.clear();
  std::vector<Ref<Behaviour>> listeners;
  using Kind = Report::Kind;
  for (const Report& r : reports) {
    Collider* self = r.self.get();
    Collider* other = r.other.get();
    if (!self || !other) continue;
    listeners.clear();
    // Listeners are collected before the first call, as a callback may add or remove components
    // and disturb this loop.
    for (const auto& c : self->gameObject()->components())
      if (dynamic_cast<CollisionListener*>(c.get()))
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) listeners.emplace_back(b);
    for (const Ref<Behaviour>& ref : listeners) {
      Behaviour* b = ref.get();
      // An earlier listener may have destroyed or disabled this one, or destroyed the other
      // collider, so all of this is checked before each call.
      if (!b || !b->isActiveAndEnabled() || !r.other) continue;
      auto* l = dynamic_cast<CollisionListener*>(b);
      switch (r.kind) {
        case Kind::CollisionEnter: l->OnCollisionEnter(r.collision); break;
        case Kind::CollisionStay: l->OnCollisionStay(r.collision); break;
        case Kind::CollisionExit: l->OnCollisionExit(r.collision); break;
        case Kind::TriggerEnter: l->OnTriggerEnter(r.other.get()); break;
        case Kind::TriggerExit: l->OnTriggerExit(r.other.get()); break;
      }
    }
  }
  delivering_ = false;
}

// --- queries ----------------------------------------------------------------------------------

namespace {

bool Accepts(const btCollisionObject* object, int layerMask, bool hitTriggers) {
  if (!object->getUserPointer() || !object->getUserIndex2()) return false;
  const int layer = object->getUserIndex();
  // A mask of -1 casts to all 32 bits set, so it leaves no layer out.
  if (!(LayerTable::MaskOf(layer) & static_cast<std::uint32_t>(layerMask))) return false;
  if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
  return true;
}

// A ray callback of Bullet's that skips what the mask or the trigger rule leaves out, and
// keeps the triangle index of each hit it takes.
template <typename Base>
struct FilteredRay : Base {
  FilteredRay(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : Base(from, to), layerMask(mask), hitTriggers(triggers) {
    this->m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Taken(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    return Base::addSingleResult(r, normalInWorldSpace);
  }
  virtual void Taken(int triangle) = 0;
  int layerMask;
  bool hitTriggers;
};

// Bullet only reports hits nearer than the nearest so far: the last one taken is the nearest.
struct ClosestHit final : FilteredRay<btCollisionWorld::ClosestRayResultCallback> {
  using FilteredRay::FilteredRay;
  void Taken(int t) override { triangle = t; }
  int triangle = -1;
};

struct AllHits final : FilteredRay<btCollisionWorld::AllHitsRayResultCallback> {
  using FilteredRay::FilteredRay;
  // The base class appends to its arrays once per hit as well, so index i here belongs to hit i
  // there.
  void Taken(int t) override { triangles.push_back(t); }
  std::vector<int> triangles;
};

}  // namespace

namespace {
struct RayEnds {
  btVector3 from, to;
  float length;
};
bool RayEndsOf(const Ray& ray, float maxDistance, RayEnds& out) {
  // Written as a negated test so that a NaN distance is refused along with zero and negative ones.
  if (ray.direction.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  // The default distance is infinite, and Bullet needs a finite end point. The clipped length is
  // kept, as hit fractions are turned into distances with it: 0.2 of 50 is 10.
  out.length = std::min(maxDistance, PhysicsWorld::kRayLimit);
  out.from = ToBt(ray.origin);
  out.to = ToBt(ray.origin + ray.direction * out.length);
  return true;
}
}  // namespace

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : triggers == QueryTriggerInteraction::Collide;
}

RaycastHit PhysicsWorld::MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                                 float distance, int triangle) {
  const Proxy* p = ProxyOf(object);
  RaycastHit hit;
  hit.collider = p->collider.get();
  hit.rigidbody = p->rigidbody.get();
  hit.transform = p->transform;
  hit.point = FromBt(point);
  hit.normal = FromBt(normal.normalized());
  hit.distance = distance;
  hit.triangleIndex = triangle;
  // Only mesh hits with texture coordinates go on; other hits return with the default coordinate.
  if (triangle < 0 || !p->shape || p->shape->uv.empty()) return hit;
  const PhysicsShape& s = *p->shape;
  const btTransform& pose = object->getWorldTransform();
  btVector3 v[3];
  Vector2 uv[3];
  for (int i = 0; i < 3; ++i) {
    // Three indices per triangle: triangle 2 uses entries 6 to 8. Vertices are scaled already, so
    // the pose alone takes them to world space.
    const auto index = static_cast<std::size_t>(s.indices[static_cast<std::size_t>(triangle * 3 + i)]);
    v[i] = pose * btVector3(s.vertices[index * 3], s.vertices[index * 3 + 1], s.vertices[index * 3 + 2]);
    uv[i] = s.uv[index];
  }
  // The hit point's barycentric weights in its triangle.
  const btVector3 e1 = v[1] - v[0], e2 = v[2] - v[0], d = point - v[0];
  const btScalar d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), d1 = d.dot(e1), d2 = d.dot(e2);
  const btScalar den = d11 * d22 - d12 * d12;
  if (den == 0) return hit;
  // With e1 (2, 0, 0), e2 (0, 2, 0) and d (1, 0.5, 0) the denominator is 16, w1 is 0.5, w2 is 0.25
  // and w0 is 0.25; texture corners (0, 0), (1, 0) and (0, 1) then give (0.5, 0.25).
  const float w1 = (d22 * d1 - d12 * d2) / den;
  const float w2 = (d11 * d2 - d12 * d1) / den;
  const float w0 = 1 - w1 - w2;
  hit.textureCoord = {uv[0].x * w0 + uv[1].x * w1 + uv[2].x * w2, uv[0].y * w0 + uv[1].y * w1 + uv[2].y * w2};
  return hit;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  RayEnds ends;
  if (!RayEndsOf(ray, maxDistance, ends)) return false;
  SyncFromTransforms();
  ClosestHit cb(ends.from, ends.to, layerMask, HitsTriggers(triggers));
  world_->rayTest(ends.from, ends.to, cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * ends.length,
                cb.triangle);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  RayEnds ends;
  if (!RayEndsOf(ray, maxDistance, ends)) return out;
  SyncFromTransforms();
  AllHits cb(ends.from, ends.to, layerMask, HitsTriggers(triggers));
  world_->rayTest(ends.from, ends.to, cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
    out.push_back(MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
                          cb.m_hitFractions[i] * ends.length, cb.triangles[static_cast<std::size_t>(i)]));
  // Bullet does not promise hits in order of distance, so they are sorted nearest first; one mesh
  // may appear several times, once for each front face crossed.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace Engine
