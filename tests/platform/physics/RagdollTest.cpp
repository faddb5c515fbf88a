#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// A stickman's ragdoll: 11 bones in a tree, each a capsule on a body joined to its parent.
struct Bone {
  const char* name;
  int parent;
  Vector3 local;  // position in the parent bone
  float radius, height;
  int direction;
  Vector3 center;
  float mass;
};
const Bone kBones[] = {
    {"pelvis", -1, {0, 1, 0}, 0.15f, 0.4f, 0, {0, 0, 0}, 5},
    {"spine", 0, {0, 0.15f, 0}, 0.15f, 0.5f, 1, {0, 0.25f, 0}, 5},
    {"head", 1, {0, 0.55f, 0}, 0.12f, 0.3f, 1, {0, 0.15f, 0}, 2},
    {"upperArmL", 1, {-0.2f, 0.45f, 0}, 0.06f, 0.35f, 0, {-0.175f, 0, 0}, 1.5f},
    {"lowerArmL", 3, {-0.35f, 0, 0}, 0.05f, 0.3f, 0, {-0.15f, 0, 0}, 1},
    {"upperArmR", 1, {0.2f, 0.45f, 0}, 0.06f, 0.35f, 0, {0.175f, 0, 0}, 1.5f},
    {"lowerArmR", 5, {0.35f, 0, 0}, 0.05f, 0.3f, 0, {0.15f, 0, 0}, 1},
    {"upperLegL", 0, {-0.1f, -0.05f, 0}, 0.07f, 0.45f, 1, {0, -0.225f, 0}, 3},
    {"lowerLegL", 7, {0, -0.45f, 0}, 0.06f, 0.45f, 1, {0, -0.225f, 0}, 2},
    {"upperLegR", 0, {0.1f, -0.05f, 0}, 0.07f, 0.45f, 1, {0, -0.225f, 0}, 3},
    {"lowerLegR", 9, {0, -0.45f, 0}, 0.06f, 0.45f, 1, {0, -0.225f, 0}, 2},
};

std::vector<GameObject*> BuildRagdoll(Vector3 at, bool kinematic) {
  std::vector<GameObject*> bones;
  for (const Bone& b : kBones) {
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
      joint->connectedBody = bones[static_cast<std::size_t>(b.parent)]->GetComponent<Rigidbody>();
      joint->axis = b.direction == 0 ? Vector3{1, 0, 0} : Vector3{0, -1, 0};
      joint->swingAxis = {0, 0, 1};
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
  EXPECT_NEAR(bones[0]->transform()->position().y, 1.2f, 1e-5f) << "kinematic bones hold their poses";
  // A push to the side, as a death blow would give, then the ragdoll takes over.
  for (GameObject* b : bones) b->GetComponent<Rigidbody>()->set_isKinematic(false);
  bones[1]->GetComponent<Rigidbody>()->AddForce({30, 0, 0}, ForceMode::Impulse);
  float lowest = 10;
  for (int i = 0; i < 300; ++i) {
    Step();
    for (GameObject* b : bones) {
      const Vector3 p = b->transform()->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << b->name();
      ASSERT_LT(p.sqrMagnitude(), 100.0f) << b->name() << " flew off";
    }
    lowest = std::min(lowest, bones[0]->transform()->position().y);
  }
  EXPECT_LT(bones[0]->transform()->position().y, 0.5f) << "the pelvis fell to the ground";
  for (std::size_t i = 0; i < bones.size(); ++i) {
    GameObject* b = bones[i];
    auto* rb = b->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->IsSleeping() || rb->velocity().magnitude() < 0.15f)
        << b->name() << " still moves at " << rb->velocity().magnitude() << " " << rb->angularVelocity().magnitude();
    EXPECT_GT(b->transform()->position().y, -0.05f) << b->name() << " sank into the ground";
    // The joints hold: each bone stays where its parent holds it.
    if (kBones[i].parent >= 0) {
      const Vector3 d = b->transform()->localPosition() - kBones[i].local;
      EXPECT_LT(d.magnitude(), 0.05f) << b->name();
    }
  }
}

// Every pose of a ragdoll and a few balls after 200 steps, run in a fresh context.
std::vector<float> RunScene() {
  TestContext run;
  Ground();
  std::vector<GameObject*> bodies = BuildRagdoll({0, 1, 0}, false);
  for (int i = 0; i < 5; ++i) {
    GameObject* ball = GameObject::Create("ball");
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
    poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return poses;
}

TEST_F(RagdollTest, TwoRunsGiveBitIdenticalPoses) {
  const std::vector<float> a = RunScene();
  const std::vector<float> b = RunScene();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace Engine::Testing
