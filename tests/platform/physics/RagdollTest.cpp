/*
 * Builds a jointed ragdoll from the shared bone recipe and checks that it holds together, comes to
 * rest and simulates repeatably. One test holds the bones kinematic, releases them with a push and
 * watches them settle on the ground. The other runs a whole scene twice, each time in its own
 * context, and compares the resulting poses byte for byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/RagdollRecipe.h"

namespace Engine::Testing {
namespace {

// The recipe must list a parent before its children, because parent is an index into the bones
// built so far; a negative parent marks a root. Only a root is offset by at, and the children
// follow through their local positions.
std::vector<GameObject*> BuildRagdoll(Vector3 at, bool kinematic) {
  std::vector<GameObject*> bones;
  for (const RagdollBone& b : kRagdollBones) {
    GameObject* go = GameObject::Create(b.name);
    if (b.parent >= 0) go->transform()->SetParent(bones[static_cast<std::size_t>(b.parent)]->transform(), false);
    go->transform()->set_localPosition(b.parent >= 0 ? b.local : b.local + at);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->set_radius(b.radius);
    capsule->set_height(b.height);
    capsule->set_direction(b.direction);
    capsule->set_center(b.center);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->set_mass(b.mass);
    rb->set_isKinematic(kinematic);
    rb->set_angularDrag(0.5f);
    if (b.parent >= 0) {
      auto* joint = go->AddComponent<CharacterJoint>();
      // The parent's Rigidbody exists by now, since its own pass through the loop has finished.
      joint->connectedBody = bones[static_cast<std::size_t>(b.parent)]->GetComponent<Rigidbody>();
      joint->axis = RagdollTwistAxis(b);
      joint->swingAxis = kRagdollSwingAxis;
    }
    bones.push_back(go);
  }
  return bones;
}

GameObject* Ground() {
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({40, 1, 40});
  return ground;
}

class RagdollTest : public PhysicsFixture {};

TEST_F(RagdollTest, KinematicRagdollSwitchedToDynamicFallsAndSettles) {
  Ground();
  std::vector<GameObject*> bones = BuildRagdoll({0, 0.2f, 0}, true);
  Step(20);
  for (GameObject* b : bones)
    EXPECT_TRUE(b->GetComponent<CharacterJoint>() == nullptr || b->GetComponent<CharacterJoint>()->isConnected());
  // The root was raised by 0.2 over its recipe height of 1, and 20 steps of gravity must not have
  // moved it.
  EXPECT_NEAR(bones[0]->transform()->position().y, 1.2f, 1e-5f) << "kinematic bones hold their poses";
  // A push to the side, as a death blow would give, then the ragdoll takes over.
  for (GameObject* b : bones) b->GetComponent<Rigidbody>()->set_isKinematic(false);
  // The push comes after the switch, because an impulse does not move a kinematic body.
  bones[1]->GetComponent<Rigidbody>()->AddForce({30, 0, 0}, ForceMode::Impulse);
  std::vector<Vector3> settled;
  for (int i = 0; i < 300; ++i) {
    Step();
    // Taken after step 250, so the comparison below measures the drift over the last 50 steps,
    // which is one second.
    if (i == 249)
      for (GameObject* b : bones) settled.push_back(b->transform()->position());
    for (GameObject* b : bones) {
      const Vector3 p = b->transform()->position();
      // Tested before the distance so that a NaN is reported as such and not as a bone that flew
      // off.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << b->name();
      ASSERT_LT(p.sqrMagnitude(), 100.0f) << b->name() << " flew off";
    }
  }
  EXPECT_LT(bones[0]->transform()->position().y, 0.5f) << "the pelvis fell to the ground";
  for (std::size_t i = 0; i < bones.size(); ++i) {
    GameObject* b = bones[i];
    auto* rb = b->GetComponent<Rigidbody>();
    // At rest: what is left is a slow quiver of limbs resting against their joint limits.
    EXPECT_LT(Vector3::Distance(b->transform()->position(), settled[i]), 0.02f) << b->name() << " still moves";
    EXPECT_LT(rb->velocity().magnitude(), 0.1f) << b->name();
    EXPECT_LT(rb->angularVelocity().magnitude(), 2.0f) << b->name();
    EXPECT_GT(b->transform()->position().y, -0.05f) << b->name() << " sank into the ground";
    // The joints hold: each bone stays where its parent holds it.
    if (kRagdollBones[i].parent >= 0) {
      // A bone turning about its own origin keeps its local position, so a change here means the
      // joint has stretched or slipped.
      const Vector3 d = b->transform()->localPosition() - kRagdollBones[i].local;
      EXPECT_LT(d.magnitude(), 0.05f) << b->name();
    }
  }
}

// Every pose of a ragdoll and a few balls after 200 steps, run in a fresh context.
std::vector<float> RunScene() {
  // Must be created before Ground(): objects are made without naming a world, and it is this
  // context's physics that is stepped below.
  TestContext run;
  Ground();
  std::vector<GameObject*> bodies = BuildRagdoll({0, 1, 0}, false);
  for (int i = 0; i < 5; ++i) {
    GameObject* ball = GameObject::Create("ball");
    // The balls start at heights 3 to 7 and x from -0.6 to 0.6, so they come down one after
    // another over the ragdoll and add many contacts to the comparison.
    ball->transform()->set_position({0.3f * static_cast<float>(i) - 0.6f, 3 + static_cast<float>(i), 0.1f});
    ball->AddComponent<SphereCollider>()->set_radius(0.2f);
    ball->AddComponent<Rigidbody>();
    bodies.push_back(ball);
  }
  bodies[1]->GetComponent<Rigidbody>()->AddForce({5, 0, 2}, ForceMode::VelocityChange);
  for (int i = 0; i < 200; ++i) run.context.physics->Step(kStep);
  std::vector<float> poses;
  for (GameObject* b : bodies) {
    const Vector3 p = b->transform()->position();
    const Quaternion q = b->transform()->rotation();
    // Seven floats a body, copied out because the scene's context ends with this function.
    poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return poses;
}

TEST_F(RagdollTest, TwoRunsGiveBitIdenticalPoses) {
  const std::vector<float> a = RunScene();
  const std::vector<float> b = RunScene();
  ASSERT_EQ(a.size(), b.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 would count as different. The size
  // check above keeps memcmp inside both arrays.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace Engine::Testing
