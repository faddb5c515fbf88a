/*
 * Checks how a body moves and how its state and its object's transform keep in step. A dynamic
 * body is moved by the simulation and its pose written back to the transform, while a kinematic
 * one takes its pose from the transform. Most tests step the world directly; one goes through the
 * frame loop to check that it advances physics at the fixed step. The last two cover a rejected
 * capsule axis and the names by which content finds the components.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/app/FrameLoop.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "support/MathExpect.h"

namespace Engine::Testing {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityAsTheConventionSays) {
  struct Case {
    ForceMode mode;
    Vector3 atOnce;     // velocity right after AddForce
    Vector3 afterStep;  // after one step
  };
  // mass 2, force (10, 0, 0), step 0.02 s, no gravity, no drag.
  const Case cases[] = {
      {ForceMode::Force, {0, 0, 0}, {0.1f, 0, 0}},          // 10 / 2 * 0.02
      {ForceMode::Acceleration, {0, 0, 0}, {0.2f, 0, 0}},   // 10 * 0.02
      {ForceMode::Impulse, {5, 0, 0}, {5, 0, 0}},           // 10 / 2
      {ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},  // 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = Make("body", {0, 0, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->set_mass(2);
    rb->set_useGravity(false);
    rb->set_drag(0);
    // Applied once, before two steps. Force and Acceleration show only after the first step, the
    // other two at once, and the second step must add nothing, since a force is not carried over.
    rb->AddForce({10, 0, 0}, c.mode);
    ExpectNear(rb->velocity(), c.atOnce, 1e-5f);
    Step();
    ExpectNear(rb->velocity(), c.afterStep, 1e-5f);
    Step();
    {
    SCOPED_TRACE("forces last one step");
    ExpectNear(rb->velocity(), c.afterStep, 1e-5f);
  }
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(RigidbodyTest, GravityKinematicSleepAndWriteBack) {
  GameObject* go = Make("body", {0, 10, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  go->AddComponent<SphereCollider>();
  Step(50);  // one second of free fall
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  // The tolerance leaves room for stepping: moving by the already updated velocity falls 9.81 *
  // 0.02 * 0.02 * 1275 = 5.00 m, where the exact answer is 4.905.
  EXPECT_NEAR(go->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f) << "the pose is written back";

  Physics::set_gravity({0, 0, 0});
  rb->set_velocity({0, 0, 0});
  Step(10);
  ExpectNear(rb->velocity(), {0, 0, 0});
  // Gravity is back before the body is put to sleep, so staying still below is the work of sleep
  // and not of missing gravity.
  Physics::set_gravity({0, -9.81f, 0});

  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  const Vector3 before = go->transform()->position();
  Step(5);
  {
    SCOPED_TRACE("a sleeping body stays");
    ExpectNear(go->transform()->position(), before);
  }
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Step(5);
  EXPECT_LT(go->transform()->position().y, before.y);

  rb->set_isKinematic(true);
  go->transform()->set_position({3, 3, 3});
  // A large impulse, so that a kinematic body wrongly reacting to forces would plainly leave (3,
  // 3, 3).
  rb->AddForce({0, 1000, 0}, ForceMode::Impulse);
  Step(5);
  ExpectNear(go->transform()->position(), {3, 3, 3});
  {
    SCOPED_TRACE("a kinematic body follows its transform");
    ExpectNear(rb->position(), {3, 3, 3});
  }
}

TEST_F(RigidbodyTest, ChildBodiesUnderMovingParentsLandWhereTheyFall) {
  // Write-back goes parents first, so a child's world pose is not moved by its parent's.
  GameObject* parent = Make("parent", {0, 5, 0});
  parent->AddComponent<SphereCollider>();
  auto* a = parent->AddComponent<Rigidbody>();
  GameObject* child = Make("child", {3, 5, 0}, parent);
  child->AddComponent<SphereCollider>();
  auto* b = child->AddComponent<Rigidbody>();
  // Without gravity the child has no motion of its own, so a change in its world position could
  // come only from the parent.
  b->set_useGravity(false);
  Step(25);
  // 25 steps are half a second, a fall of about 1.2 m from y = 5. Written in the wrong order, the
  // child would be dragged down by as much.
  EXPECT_LT(a->position().y, 4.0f);
  ExpectNear(child->transform()->position(), {3, 5, 0}, 1e-4f);
  ExpectNear(parent->transform()->position(), a->position(), 1e-4f);
}

TEST_F(RigidbodyTest, TheFrameLoopStepsPhysicsAtTheFixedStep) {
  GameObject* go = Make("body", {0, 0, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  FrameLoop loop(world(), *engine.context.tweens);
  loop.SetBackends({engine.context.window, engine.context.renderer, engine.context.audio, engine.context.mainThread});
  const float fixed = static_cast<float>(Time::fixedDeltaTime());
  // One fixed step of frame time must run physics exactly once; a step lost or doubled would put
  // the velocity off by 9.81 * fixed, well outside the tolerance.
  for (int i = 0; i < 10; ++i) loop.Step(fixed);
  EXPECT_NEAR(rb->velocity().y, -9.81f * fixed * 10, 1e-3f);
  EXPECT_LT(go->transform()->position().y, 0.0f);
}

TEST_F(RigidbodyTest, ABadCapsuleAxisIsReportedAndRunsAlongY) {
  // The capture must exist before set_direction, which logs the warning at once.
  LogCapture log;
  GameObject* go = Make("limb", {0, 0, 0});
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->set_direction(7);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CapsuleCollider on \"limb\": direction 7 is not 0 (x), 1 (y) or 2 (z)"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
  // The default capsule is 2 high with radius 0.5, so upright its top is at y = 1; lying along x
  // or z it would be hit at 0.5.
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(RigidbodyTest, ContentPlacesPhysicsComponents) {
  // Registration has to come first, as Find knows only registered names.
  Physics::RegisterTypes();
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "CharacterJoint"})
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
  const TypeInfo* box = TypeRegistry::Find("BoxCollider");
  // Content sets fields by these exact names, so renaming one would break content that uses it.
  ASSERT_NE(box->FindField("size"), nullptr);
  ASSERT_NE(box->FindField("isTrigger"), nullptr);
  ASSERT_NE(TypeRegistry::Find("Rigidbody")->FindField("isKinematic"), nullptr);
  ASSERT_NE(TypeRegistry::Find("MeshCollider")->FindMethod("RebuildMesh"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
