#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

class ContactTest : public PhysicsFixture {};

// A kinematic sphere (a hit point) driven by its transform into a capsule (a body part).
TEST_F(ContactTest, KinematicSphereIntoCapsuleReportsStayEveryStepWithFirstPoint) {
  enum class Part { KinematicBody, DynamicBodyWithoutGravity, Static };
  for (Part part : {Part::KinematicBody, Part::DynamicBodyWithoutGravity, Part::Static}) {
    SCOPED_TRACE(static_cast<int>(part));
    GameObject* capsule = Make("capsule", {0, 0, 0});
    capsule->AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    if (part != Part::Static) {
      auto* rb = capsule->AddComponent<Rigidbody>();
      rb->set_isKinematic(part == Part::KinematicBody);
      rb->set_useGravity(false);
      rb->set_mass(1000);
    }
    auto* capsuleProbe = capsule->AddComponent<ContactProbe>();
    GameObject* fist = Make("fist", {-2, 0, 0});
    fist->AddComponent<SphereCollider>()->set_radius(0.25f);
    auto* body = fist->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    body->set_useGravity(false);
    auto* probe = fist->AddComponent<ContactProbe>();

    // 0.05 per step: surfaces meet at x = -0.75, reached on step 25; in until step 40, out again from step 55.
    std::vector<int> touching;
    for (int step = 1; step <= 70; ++step) {
      probe->step = capsuleProbe->step = step;
      const float x = step <= 40 ? -2 + 0.05f * static_cast<float>(step) : -2 + 0.05f * static_cast<float>(80 - step);
      fist->transform()->set_position({x, 0, 0});
      Step();
      if (x >= -0.75f - PhysicsWorld::kContactOffset) touching.push_back(step);
    }
    ASSERT_FALSE(touching.empty());
    ASSERT_EQ(probe->Count("enter"), 1);
    ASSERT_EQ(probe->Count("exit"), 1);
    const int first = touching.front();
    std::vector<int> stays;
    for (auto& e : probe->entries) {
      if (e.what == "enter") {
        EXPECT_EQ(e.step, first);
      }
      if (e.what != "stay") continue;
      stays.push_back(e.step);
      EXPECT_EQ(e.other, "capsule");
      // The first point lies on the capsule's surface, facing the fist (a dynamic capsule is
      // pushed away, so only the first steps are checked).
      if (e.step < first + (part == Part::DynamicBodyWithoutGravity ? 1 : 3)) {
        EXPECT_NEAR(e.firstPoint.x, -0.5f, 0.06f) << e.step;
        EXPECT_NEAR(e.firstPoint.y, 0, 0.01f);
      }
    }
    // A stay on every touching step, the first one included, and on no other.
    for (std::size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], first + static_cast<int>(i));
    if (part != Part::DynamicBodyWithoutGravity) {
      EXPECT_EQ(stays, touching);
    }
    EXPECT_EQ(capsuleProbe->Count("stay"), static_cast<int>(stays.size()));
    EXPECT_EQ(probe->entries.front().what, "enter") << "the enter comes before that step's stay";
    GameObject::DestroyImmediate(capsule);
    GameObject::DestroyImmediate(fist);
  }
}

TEST_F(ContactTest, TriggerFiresForAnObjectMovedByItsTransform) {
  GameObject* zone = Make("zone", {0, 0, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_size({2, 2, 2});
  box->set_isTrigger(true);
  auto* zoneProbe = zone->AddComponent<ContactProbe>();
  GameObject* runner = Make("runner", {-5, 0, 0});
  runner->AddComponent<SphereCollider>()->set_radius(0.5f);  // no rigidbody at all
  auto* probe = runner->AddComponent<ContactProbe>();
  for (int step = 0; step < 100; ++step) {
    probe->step = zoneProbe->step = step;
    runner->transform()->set_position({-5 + 0.1f * static_cast<float>(step), 0, 0});
    Step();
  }
  ASSERT_EQ(probe->entries.size(), 2u);
  EXPECT_EQ(probe->entries[0].what, "trigger enter");
  EXPECT_EQ(probe->entries[0].other, "zone");
  EXPECT_EQ(probe->entries[1].what, "trigger exit");
  EXPECT_NEAR(probe->entries[0].step, 35, 1);  // x = -1.5: surfaces meet
  EXPECT_NEAR(probe->entries[1].step, 66, 1);  // x = 1.5, give or take the contact cache
  ASSERT_EQ(zoneProbe->entries.size(), 2u);
  EXPECT_EQ(zoneProbe->entries[0].other, "runner");
  EXPECT_EQ(zoneProbe->Count("stay"), 0) << "triggers report enter and exit only";
}

// What a falling ball's enter carries, seen from both sides.
struct Recorder : Behaviour, CollisionListener {
  void OnCollisionEnter(const Collision& c) override {
    if (!seen) first = c;
    seen = true;
  }
  Collision first;
  bool seen = false;
};

TEST_F(ContactTest, TheEnterCarriesNormalRelativeVelocityAndImpulse) {
  GameObject* ground = Make("ground", {0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
  auto* groundSide = ground->AddComponent<Recorder>();
  GameObject* ball = Make("ball", {0, 2, 0});
  ball->AddComponent<SphereCollider>()->set_radius(0.5f);
  auto* body = ball->AddComponent<Rigidbody>();
  auto* ballSide = ball->AddComponent<Recorder>();
  Step(60);
  ASSERT_TRUE(ballSide->seen && groundSide->seen);
  const Collision& b = ballSide->first;
  EXPECT_EQ(b.gameObject(), ground);
  EXPECT_EQ(b.rigidbody, nullptr);
  ASSERT_GE(b.contactCount(), 1);
  EXPECT_NEAR(b.GetContact(0).normal.y, 1, 1e-3f) << "from the ground towards the ball";
  EXPECT_NEAR(b.GetContact(0).point.y, 0, 0.02f);
  // Falling 1.5 m: about 5.4 m/s, the ground's velocity relative to the ball points up.
  EXPECT_NEAR(b.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.3f);
  EXPECT_GT(b.impulse.y, 0.0f);
  const Collision& g = groundSide->first;
  EXPECT_EQ(g.gameObject(), ball);
  EXPECT_EQ(g.rigidbody, body);
  EXPECT_NEAR(g.GetContact(0).normal.y, -1, 1e-3f);
  EXPECT_NEAR(g.relativeVelocity.y, -b.relativeVelocity.y, 1e-5f);
  EXPECT_NEAR(g.impulse.y, -b.impulse.y, 1e-5f);
}

// Two resting boxes, and what happens to their pair when one side goes away.
class ContactEndTest : public ContactTest {
 protected:
  void SetUp() override {
    ground = Make("ground", {0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
    groundProbe = ground->AddComponent<ContactProbe>();
    crate = Make("crate", {0, 0.5f, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    crateProbe = crate->AddComponent<ContactProbe>();
    Step(10);
    ASSERT_EQ(crateProbe->Count("enter"), 1);
    ASSERT_EQ(crateProbe->Count("stay"), 10);
  }
  GameObject* ground = nullptr;
  GameObject* crate = nullptr;
  ContactProbe* groundProbe = nullptr;
  ContactProbe* crateProbe = nullptr;
};

TEST_F(ContactEndTest, DisabledColliderReportsExitThenNothing) {
  crate->GetComponent<BoxCollider>()->set_enabled(false);
  Step(5);
  EXPECT_EQ(crateProbe->Count("exit"), 1);
  EXPECT_EQ(groundProbe->Count("exit"), 1);
  EXPECT_EQ(crateProbe->Count("stay"), 10);
  EXPECT_EQ(physics().touchingPairCount(), 0u);
}

// A listener that destroys the object it touches from inside its report.
struct Crusher : Behaviour, CollisionListener {
  void OnCollisionStay(const Collision& c) override {
    ++stays;
    if (GameObject* other = c.gameObject()) GameObject::DestroyImmediate(other);
  }
  int stays = 0;
};

TEST_F(ContactEndTest, ColliderDestroyedDuringContactGetsNothingMore) {
  auto* crusher = ground->AddComponent<Crusher>();
  Step();  // the ground's stay destroys the crate; the crate's own stay is then skipped
  EXPECT_EQ(crusher->stays, 1);
  EXPECT_EQ(GameObject::Find("crate"), nullptr);
  Step(5);
  EXPECT_EQ(crusher->stays, 1);
  EXPECT_EQ(groundProbe->Count("exit"), 0) << "no exit for a destroyed collider";
  EXPECT_EQ(physics().bodyCount(), 1u);
}

}  // namespace
}  // namespace Engine::Testing
