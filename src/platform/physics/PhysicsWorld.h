#pragma once
// The physics world of one engine run (a member of the Engine::Context), over a Bullet
// btDiscreteDynamicsWorld. Colliders, rigid bodies and joints enter and leave it from their
// enable and disable steps; the frame loop calls Step once per fixed step, after the
// FixedUpdate hooks. One step, in this order:
//   0. joints added or left unconnected since the last step connect (their bodies permitting);
//   1. kinematic bodies, and static colliders whose transforms moved, take their poses from
//      their transforms (the cached world placement);
//      the contact points of pairs without a dynamic body are dropped, to be found afresh;
//   2. Bullet steps by exactly the fixed time (no sub-steps, no interpolation), so the same
//      scene and input give bit-identical poses;
//   3. dynamic bodies that are awake write their poses to their transforms, parents first;
//   4. contacts are read from Bullet's contact manifolds, compared with the last step's, and
//      the reports queued; then they are delivered (CollisionListener.h says to whom and in
//      which order). What the listeners change takes effect at once, and is seen by the next
//      step; the queue holds handles, so a collider destroyed by an earlier report is skipped.
//
// Contact-pair policy: every pair of colliders whose layers the collision matrix lets touch
// is tested, whatever their bodies are (dynamic, kinematic, or static), except two static
// colliders that never moved. Bullet on its own skips kinematic-kinematic and kinematic-
// static pairs; here they are tested and reported (without any push, as neither can move),
// so an animation-driven kinematic hit point registers against an opponent's body parts
// whether these are kinematic ragdoll bodies or dynamic ones. Two colliders touch while a
// contact point of theirs is within kContactOffset, or the step's solver pushed on one (a
// body arriving fast touches on the step it is stopped, with its velocity from before).
//
// Queries (Raycast) see the last step's poses of dynamic bodies and the current transforms
// of kinematic and static ones. Main thread only.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/object/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btCollisionObject;
class btVector3;

namespace Engine {

class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld {
 public:
  static constexpr float kContactOffset = 0.01f;
  // Rays without a limit stop this far from their origin (Bullet needs an end point).
  static constexpr float kRayLimit = 100000.0f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current context's physics world, or null.
  static PhysicsWorld* Current();

  Vector3 gravity() const { return gravity_; }
  void set_gravity(Vector3 value);

  void Step(float fixedDeltaTime);

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);

  // The collision matrix over the engine's 32 layers; every pair collides at first.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool LayersCollide(int layer1, int layer2) const;
  bool queriesHitTriggers = true;

  // Enter and leave: the components call these from their enable and disable steps, and
  // after a change that needs the object's bodies rebuilt.
  void Refresh(GameObject& object);
  // A collider's or rigidbody's enable and disable step: `inPhysics` is its own flag, which
  // Refresh reads to tell which of the object's components take part.
  static void Enter(GameObject& object, bool& inPhysics);
  static void Leave(GameObject& object, bool& inPhysics);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);
  // A rigidbody switched between kinematic and dynamic (keeps its joints and contacts).
  void BodyTypeChanged(Rigidbody& body);

  // For tests and benchmarks.
  std::size_t bodyCount() const { return proxies_.size(); }
  std::size_t touchingPairCount() const;
  btDiscreteDynamicsWorld& bullet() { return *world_; }

 private:
  struct Proxy;
  struct Touch;
  struct Pair;
  struct Report;
  class Filter;

  void RemoveProxiesOf(GameObject& object);
  void ReconcileJoints();
  void SyncFromTransforms();
  // Pairs with no dynamic body are never solved, so their contact cache only keeps stale
  // points (a deep pass-through leaves one on the far side): they are found afresh each step.
  void ForgetUnsolvedContacts();
  void WriteBack();
  void FindContacts();
  void Deliver();
  void AddToWorld(Proxy& proxy);
  void SortWriteOrder();
  static Proxy* ProxyOf(const void* collisionObject);
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  static RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                            float distance, int triangle);

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  Vector3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> ignore_{};

  std::vector<std::unique_ptr<Proxy>> proxies_;
  std::vector<Proxy*> writeOrder_;  // rigid bodies, parents before children
  bool writeOrderStale_ = false;
  bool jointsPending_ = false;  // joints to connect before the next step
  std::vector<Ref<CharacterJoint>> joints_;
  std::vector<Pair> pairs_;    // touching after the last step, by key
  std::vector<Pair> nextPairs_;
  std::vector<std::size_t> stays_;
  std::vector<Touch> touches_;  // this step's, reused
  std::vector<Report> reports_;
  bool delivering_ = false;
};

}  // namespace Engine
