// 20 ragdolls of 11 bodies falling onto a ground box, stepped through the engine's physics
// world (transforms synced in, poses written back to the bone transforms, contacts read)
// against the same bodies, shapes and joints in a btDiscreteDynamicsWorld stepped directly.
// Each run builds its world untimed, then times the same 300 steps from the same start.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/RagdollRecipe.h"

namespace {

using Engine::Testing::kRagdollBones;
using Engine::Vector3;

// Bodies stand 5 to a row, 2 apart: ragdoll 7 starts at x = 7 % 5 * 2 = 4, z = 7 / 5 * 2 = 2.
constexpr int kRagdolls = 20;
// This count is also spelled out in the "/iterations:300" names that main looks up, so the two
// must change together.
constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 50;

Vector3 RagdollOrigin(int i) { return {static_cast<float>(i % 5) * 2.0f, 0.2f, static_cast<float>(i / 5) * 2.0f}; }

void BM_EngineRagdolls(benchmark::State& state) {
  Bench::BenchContext engine;
  Engine::GameObject* ground = Engine::GameObject::Create("ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<Engine::BoxCollider>()->set_size({100, 1, 100});
  for (int r = 0; r < kRagdolls; ++r) {
    std::vector<Engine::GameObject*> bones;
    for (const auto& b : kRagdollBones) {
      Engine::GameObject* go = Engine::GameObject::Create(b.name);
      // Indexing bones by parent works only while kRagdollBones lists every parent before its
      // children; a root has a negative parent.
      if (b.parent >= 0) go->transform()->SetParent(bones[static_cast<std::size_t>(b.parent)]->transform(), false);
      // Only the root carries the ragdoll's place on the grid; the other bones follow through
      // their parents.
      go->transform()->set_localPosition(b.parent >= 0 ? b.local : b.local + RagdollOrigin(r));
      auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
      capsule->set_radius(b.radius);
      capsule->set_height(b.height);
      capsule->set_direction(b.direction);
      capsule->set_center(b.center);
      go->AddComponent<Engine::Rigidbody>()->set_mass(b.mass);
      if (b.parent >= 0) {
        auto* joint = go->AddComponent<Engine::CharacterJoint>();
        joint->connectedBody = bones[static_cast<std::size_t>(b.parent)]->GetComponent<Engine::Rigidbody>();
        joint->axis = Engine::Testing::RagdollTwistAxis(b);
        joint->swingAxis = Engine::Testing::kRagdollSwingAxis;
      }
      bones.push_back(go);
    }
  }
  Engine::PhysicsWorld& physics = *engine.context.physics;
  for (auto _ : state) physics.Step(kStep);
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}

// The same world written against Bullet alone.
struct PlainWorld {
  // Members are destroyed in reverse order: joints before the bodies they refer to, bodies before
  // their shapes, and all of these before the world, which itself points at the four objects
  // declared above it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a static body in Bullet, and its inertia stays zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    // With no motion state passed, the body takes its starting pose from here.
    info.m_startWorldTransform = pose;
    // Bullet multiplies angular velocity by (1 - damping)^dt, so this value gives exp(-0.05 * dt),
    // a decay rate of 0.05 per second: a factor of about 0.999 for a step of 0.02.
    info.m_angularDamping = 1 - std::exp(-0.05f);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    // The body holds a raw pointer to the shape; moving the unique_ptr leaves the shape's address
    // unchanged.
    shapes.push_back(std::move(shape));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  // Joints and bodies leave the world while they still exist, because the world's own destructor
  // would otherwise walk bodies already freed.
  ~PlainWorld() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

void BM_BulletRagdolls(benchmark::State& state) {
  PlainWorld w;
  w.world.setGravity(btVector3(0, -9.81f, 0));
  // btBoxShape takes half extents, so this is the same 100 x 1 x 100 ground with its top at y = 0.
  w.Add(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  for (int r = 0; r < kRagdolls; ++r) {
    std::vector<Vector3> origins;
    std::vector<btRigidBody*> made;
    for (const auto& b : kRagdollBones) {
      // No bone starts rotated, so world origins are plain sums of local offsets.
      const Vector3 origin = b.parent >= 0 ? origins[static_cast<std::size_t>(b.parent)] + b.local : b.local + RagdollOrigin(r);
      origins.push_back(origin);
      // Bullet measures a capsule between the centres of its caps: a total height of 0.5 with
      // radius 0.1 leaves 0.3. The clamp keeps a short, wide bone from going negative.
      const float cylinder = std::max(0.0f, b.height - 2 * b.radius);
      std::unique_ptr<btCollisionShape> shape;
      if (b.direction == 0) shape = std::make_unique<btCapsuleShapeX>(b.radius, cylinder);
      else shape = std::make_unique<btCapsuleShape>(b.radius, cylinder);
      // A Bullet shape is centred on its body, so the body sits at the capsule's centre and not at
      // the bone's origin.
      btRigidBody* body = w.Add(std::move(shape), b.mass, btTransform(btQuaternion::getIdentity(), Bt(origin + b.center)));
      // Added before the root is skipped below, so that indices in made match those in
      // kRagdollBones.
      made.push_back(body);
      if (b.parent < 0) continue;
      const btVector3 x = Bt(Engine::Testing::RagdollTwistAxis(b));
      const btVector3 y = Bt(Engine::Testing::kRagdollSwingAxis);
      const btVector3 z = x.cross(y);
      // btMatrix3x3 takes its values row by row, so the three axes become columns. The cone-twist
      // joint twists about the frame's x axis; x and y must be perpendicular unit vectors for this
      // to be a rotation.
      const btTransform frame(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), Bt(origin));
      btRigidBody* parent = made[static_cast<std::size_t>(b.parent)];
      // One world frame at the bone's origin is expressed in each body's own space, so both halves
      // of the joint coincide at the start and the solver has no initial error to pull in.
      auto joint = std::make_unique<btConeTwistConstraint>(*body, *parent, body->getWorldTransform().inverse() * frame,
                                                           parent->getWorldTransform().inverse() * frame);
      // The arguments are the two swing spans, then the twist span.
      joint->setLimit(40 * SIMD_RADS_PER_DEG, 40 * SIMD_RADS_PER_DEG, 70 * SIMD_RADS_PER_DEG);
      // The flag turns off collisions between the two linked bodies, whose capsules may overlap at
      // the joint.
      w.world.addConstraint(joint.get(), true);
      w.joints.push_back(std::move(joint));
    }
  }
  // With 0 as the maximum of substeps, Bullet advances exactly once by the given time, without
  // accumulating or interpolating.
  for (auto _ : state) w.world.stepSimulation(kStep, 0, kStep);
  // The ground counts too: 20 * 11 + 1 = 221.
  state.counters["bodies"] = static_cast<double>(w.bodies.size());
}

}  // namespace

int main(int argc, char** argv) {
  // A fixed iteration count keeps both sides on the same stretch of the fall, since the cost of a
  // step changes as contacts build up.
  benchmark::RegisterBenchmark("BM_EngineRagdolls", BM_EngineRagdolls)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BulletRagdolls", BM_BulletRagdolls)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    // The library appends the fixed iteration count to each benchmark's name, so the look-up needs
    // the suffix.
    r.PrintRatio("20 ragdolls of 11 bodies, one step: engine physics / Bullet alone", "BM_EngineRagdolls/iterations:300",
                 "BM_BulletRagdolls/iterations:300", 1.2);
  });
}
