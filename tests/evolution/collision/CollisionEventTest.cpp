// The listeners and their bases on real Bullet contacts: a trigger box and a solid floor, and
// bodies moved into them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evolution/EvolutionFixture.h"
#include "evolution/collision/OnCollisionEvent.h"
#include "evolution/collision/OnCollisionEventListener.h"
#include "evolution/collision/OnTriggerEvent.h"
#include "evolution/collision/OnTriggerEventListener.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Module::CollisionDetection {
namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Vector3;

// The components are created by AddComponent without arguments, so they reach the running test's
// list through this pointer. It is set only while a fixture exists, and the callbacks use it
// without a null check.
std::vector<std::string>* journal = nullptr;

// Writes each contact with its label, which tells several gates on one object apart.
class Gate : public OnTriggerEvent {
 public:
  std::string label;
  void OnTriggerEnterCallback(Collider* other) override { journal->push_back(label + " enter " + other->gameObject()->name()); }
  void OnTriggerExitCallback(Collider* other) override { journal->push_back(label + " exit " + other->gameObject()->name()); }
};

class Bumper : public OnCollisionEvent {
 public:
  void OnCollisionEnterCallback(const Engine::Collision& c) override {
    // The suffix appears only if the record carries contact points, so the expected text checks
    // the contents of the record as well as the call.
    journal->push_back("bump enter " + c.gameObject()->name() + (c.contactCount() > 0 ? " with points" : ""));
  }
  void OnCollisionExitCallback(const Engine::Collision& c) override { journal->push_back("bump exit " + c.gameObject()->name()); }
};

class CollisionEventTest : public Engine::Testing::EvolutionFixture {
 protected:
  // The members are already built when the constructor body runs, so the address is valid from
  // here until the destructor clears it.
  CollisionEventTest() { journal = &entries; }
  ~CollisionEventTest() override { journal = nullptr; }
  GameObject* TriggerZone() {
    GameObject* zone = Make("zone");
    zone->AddComponent<Engine::BoxCollider>()->set_isTrigger(true);
    return zone;
  }
  // A kinematic ball moved by its transform, from x = -3 through the zone to x = 3.
  GameObject* Runner() {
    GameObject* ball = Make("runner", {-3, 0, 0});
    ball->AddComponent<Engine::SphereCollider>()->set_radius(0.25f);
    auto* body = ball->AddComponent<Engine::Rigidbody>();
    // Kinematic, so the solver doesn't push the ball about and its position is exactly what the
    // test sets.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    return ball;
  }
  // Moves the ball 0.2 at a time, from -2.8 in the first step to 3.0 in the thirtieth. A step is
  // shorter than the ball's diameter of 0.5, so it can't jump over the zone between two physics
  // steps. Each move needs its own Frame, because contacts are found in the physics step.
  void RunThrough(GameObject* ball) {
    for (int i = 1; i <= 30; ++i) {
      ball->transform()->set_position({-3 + 0.2f * static_cast<float>(i), 0, 0});
      Frame();
    }
  }
  std::vector<std::string> entries;
};

TEST_F(CollisionEventTest, TriggerContactsReachEverySubscriberInOrder) {
  GameObject* zone = TriggerZone();
  auto* listener = zone->AddComponent<OnTriggerEventListener>();
  listener->OnTriggerEnterEvent.Add([&](Collider* c) { entries.push_back("first enter " + c->gameObject()->name()); });
  listener->OnTriggerEnterEvent.Add([&](Collider* c) { entries.push_back("second enter " + c->gameObject()->name()); });
  listener->OnTriggerExitEvent.Add([&](Collider* c) { entries.push_back("first exit " + c->gameObject()->name()); });
  RunThrough(Runner());
  // Only one exit subscriber was added, so there are three entries, and staying inside the zone
  // for several steps adds none.
  EXPECT_EQ(entries, (std::vector<std::string>{"first enter runner", "second enter runner", "first exit runner"}));
}

TEST_F(CollisionEventTest, AListenerWithoutSubscribersIgnoresContacts) {
  GameObject* zone = TriggerZone();
  zone->AddComponent<OnTriggerEventListener>();
  RunThrough(Runner());
  EXPECT_TRUE(entries.empty());
}

TEST_F(CollisionEventTest, TwoTriggerEventsOnOneObjectBothReceiveEveryContactInCreationOrder) {
  GameObject* zone = TriggerZone();
  // The listener comes first because a Gate looks for it when it is created, as the test of a gate
  // without one shows.
  auto* listener = zone->AddComponent<OnTriggerEventListener>();
  zone->AddComponent<Gate>()->label = "a";
  zone->AddComponent<Gate>()->label = "b";
  // Subscribed after the two bases were created: called after them.
  listener->OnTriggerEnterEvent.Add([&](Collider*) { entries.push_back("later"); });
  RunThrough(Runner());
  // The labels were set after creation; the callbacks read them when the contact comes.
  EXPECT_EQ(entries, (std::vector<std::string>{"a enter runner", "b enter runner", "later", "a exit runner",
                                               "b exit runner"}));
}

TEST_F(CollisionEventTest, ATriggerEventWithoutItsListenerSaysSoAndGetsNothing) {
  Engine::LogCapture log;
  GameObject* zone = TriggerZone();
  zone->AddComponent<Gate>()->label = "alone";
  // The error is expected straight after AddComponent, before any frame has run.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "needs an OnTriggerEventListener on the same object"));
  RunThrough(Runner());
  EXPECT_TRUE(entries.empty());
}

TEST_F(CollisionEventTest, ADestroyedTriggerEventIsNoLongerCalled) {
  GameObject* zone = TriggerZone();
  zone->AddComponent<OnTriggerEventListener>();
  auto* gone = zone->AddComponent<Gate>();
  gone->label = "gone";
  zone->AddComponent<Gate>()->label = "kept";
  // Removes just this component and leaves the zone and the second gate. Its subscription has to
  // go with it, or the listener would call into a destroyed object at the next contact.
  GameObject::DestroyImmediate(gone);
  RunThrough(Runner());
  EXPECT_EQ(entries, (std::vector<std::string>{"kept enter runner", "kept exit runner"}));
}

TEST_F(CollisionEventTest, SolidContactsCarryTheCollisionRecord) {
  // Centred at -0.5 with a height of 1, the floor has its top at y = 0, which is where the contact
  // point is expected.
  GameObject* floor = Make("floor", {0, -0.5f, 0});
  floor->AddComponent<Engine::BoxCollider>()->set_size({10, 1, 10});
  auto* listener = floor->AddComponent<OnCollisionEventListener>();
  floor->AddComponent<Bumper>();
  std::vector<Vector3> points;
  listener->OnCollisionEnterEvent.Add([&](const Engine::Collision& c) { points.push_back(c.GetContact(0).point); });
  // A ball dropped onto the floor, then lifted off it.
  GameObject* ball = Make("ball", {0, 1, 0});
  ball->AddComponent<Engine::SphereCollider>()->set_radius(0.25f);
  auto* body = ball->AddComponent<Engine::Rigidbody>();
  // The ball's underside has 0.75 to fall, about 0.4 s under normal gravity, and 60 frames are 1.2
  // s. It therefore rests on the floor for many steps, and the single point recorded shows that
  // enter isn't repeated while contact lasts.
  Frame(60);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].y, 0, 0.05f);
  // Without this the ball would still be driven by the simulation and fall again; now it stays at
  // the height set next, clear of the floor, and the following frames report the exit.
  body->set_isKinematic(true);
  ball->transform()->set_position({0, 3, 0});
  Frame(2);
  EXPECT_EQ(entries, (std::vector<std::string>{"bump enter ball with points", "bump exit ball"}));
}

}  // namespace
}  // namespace Module::CollisionDetection
