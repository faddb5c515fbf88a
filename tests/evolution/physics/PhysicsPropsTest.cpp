// The physics props on real Bullet bodies and triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evolution/EvolutionFixture.h"
#include "evolution/physics/IJumpForceApplied.h"
#include "evolution/physics/IPhysicsImpact.h"
#include "evolution/physics/JumpPlatformBehaviour.h"
#include "evolution/physics/PhysicsImpactBehaviour.h"
#include "evolution/physics/RandomPhysicsForce.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/MathExpect.h"

namespace Project::Physics {
namespace {

using Engine::Collider;
using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Engine::Testing::ExpectNear;

// Lets the components below report into the running test's entries, which they have no other way
// to reach. It is set only while a fixture exists.
std::vector<std::string>* journal = nullptr;

// A pad that launches whatever entered straight up.
class LaunchPad : public JumpPlatformBehaviour {
 protected:
  // The name goes in before the push, so the order of the entries shows the launch coming ahead of
  // the notice to the ball.
  void OnApplyingJumpForce(Collider* other) override {
    journal->push_back("pad launches " + other->gameObject()->name());
    if (Rigidbody* body = other->attachedRigidbody()) {
      // The falling speed is cleared first. Otherwise it would eat into the launch, and a jump
      // force of 6 would leave the ball rising at less than 6.
      body->set_velocity({0, 0, 0});
      body->AddForce(Vector3{0, 1, 0} * _jumpForce, _jumpForceMode);
    }
  }
};

class Jumper : public Engine::Behaviour, public IJumpForceApplied {
 public:
  void OnAppliedJumpForce() override { journal->push_back(gameObject()->name() + " told"); }
};

// Records what it is told without applying it, so the tests see the force as it was sent. Both
// lists grow together: modes[i] belongs to hits[i].
class Target : public Engine::Behaviour, public IPhysicsImpact {
 public:
  void OnGotHit(Vector3 force, ForceMode mode) override {
    hits.push_back(force);
    modes.push_back(mode);
  }
  std::vector<Vector3> hits;
  std::vector<ForceMode> modes;
};

class PhysicsPropsTest : public Engine::Testing::EvolutionFixture {
 protected:
  // Layers are bit positions in the filter masks, hence the shifts: layer 8 is selected by 1 << 8
  // = 256.
  static constexpr int kPlayerLayer = 8, kOtherLayer = 9;
  PhysicsPropsTest() { journal = &entries; }
  // Cleared before entries is destroyed, so the pointer does not outlive the list.
  ~PhysicsPropsTest() override { journal = nullptr; }
  // Adds no Rigidbody; a test that wants the ball to fall adds one itself. Each ball gets a Jumper
  // whatever its layer, so a missing notice can only come from the filter.
  GameObject* Ball(const std::string& name, Vector3 position, int layer) {
    GameObject* ball = Make(name, position);
    ball->set_layer(layer);
    ball->AddComponent<Engine::SphereCollider>()->set_radius(0.25f);
    ball->AddComponent<Jumper>();
    return ball;
  }
  std::vector<std::string> entries;
};

TEST_F(PhysicsPropsTest, AJumpPadLaunchesAllowedLayersAndTellsThemAfterwards) {
  GameObject* pad = Make("pad");
  pad->AddComponent<Engine::BoxCollider>()->set_size({2, 0.2f, 2});
  auto* padBody = pad->AddComponent<Rigidbody>();
  // Added after the collider and the body because it changes both as it is created.
  auto* launcher = pad->AddComponent<LaunchPad>();
  launcher->_filteredLayer = 1 << kPlayerLayer;
  launcher->_jumpForce = 6;
  launcher->_jumpForceMode = ForceMode::VelocityChange;
  // Made a kinematic trigger without gravity when created.
  EXPECT_TRUE(padBody->isKinematic());
  EXPECT_FALSE(padBody->useGravity());
  EXPECT_TRUE(pad->GetComponent<Engine::BoxCollider>()->isTrigger());

  // Two balls fall onto the pad: one on the player's layer, one on another.
  GameObject* player = Ball("player", {-0.5f, 1, 0}, kPlayerLayer);
  // At half a unit either side of the centre both balls are over the pad, and with a radius of
  // 0.25 they do not touch each other.
  GameObject* stranger = Ball("stranger", {0.5f, 1, 0}, kOtherLayer);
  auto* playerBody = player->AddComponent<Rigidbody>();
  stranger->AddComponent<Rigidbody>();
  float highestAfterLaunch = -10;
  bool launched = false;
  for (int i = 0; i < 40; ++i) {  // up and not yet back on the pad
    Frame();
    launched = launched || !entries.empty();
    // Heights count only from the launch on, which keeps the drop from 1 out of the maximum.
    if (launched) highestAfterLaunch = std::fmax(highestAfterLaunch, player->transform()->position().y);
  }
  // Comparing the whole list also proves that there was one launch only and that the stranger
  // caused no entry.
  EXPECT_EQ(entries, (std::vector<std::string>{"pad launches player", "player told"}));
  EXPECT_GT(highestAfterLaunch, 1.0f) << "launched up past where it fell from";
  EXPECT_LT(stranger->transform()->position().y, 0) << "the other layer fell through the trigger";
  (void)playerBody;
}

TEST_F(PhysicsPropsTest, AnImpactPushesItselfAndTheOtherApartFromTheContact) {
  // Without gravity the bumper waits at the origin, and any speed it has later comes from the
  // impact.
  engine.context.physics->set_gravity({0, 0, 0});
  GameObject* bumper = Make("bumper", {0, 0, 0});
  bumper->AddComponent<Engine::SphereCollider>()->set_radius(0.5f);
  auto* bumperBody = bumper->AddComponent<Rigidbody>();
  auto* impact = bumper->AddComponent<PhysicsImpactBehaviour>();
  impact->_impactLayer = 1 << kPlayerLayer;
  // The self force goes to the bumper's own body, while the other force is handed to the object it
  // touched through OnGotHit.
  impact->_selfForce = 3;
  impact->_selfImpactForceMode = ForceMode::VelocityChange;
  impact->_force = 7;
  impact->_impactForceMode = ForceMode::Impulse;

  // A heavy kinematic block slides in from +x along the bumper's centre line.
  GameObject* block = Make("block", {3, 0, 0});
  block->set_layer(kPlayerLayer);
  block->AddComponent<Engine::BoxCollider>();
  auto* blockBody = block->AddComponent<Rigidbody>();
  // A kinematic body is not moved by the collision, so the block keeps to the positions set in the
  // loop.
  blockBody->set_isKinematic(true);
  auto* target = block->AddComponent<Target>();
  // Moves in by 0.1 a frame and stops at the first hit, so the block does not push on through the
  // bumper.
  for (int i = 1; i <= 20 && target->hits.empty(); ++i) {
    block->transform()->set_position({3 - 0.1f * static_cast<float>(i), 0, 0});
    Frame();
  }
  ASSERT_EQ(target->hits.size(), 1u);
  // From the contact (on the bumper's +x side) the block lies further along +x.
  ExpectNear(target->hits[0], {7, 0, 0}, 0.05f);
  EXPECT_EQ(target->modes[0], ForceMode::Impulse);
  // The bumper was pushed back along -x by about 3 (the contact solver adds a little).
  EXPECT_LT(bumperBody->velocity().x, -2.5f);
  EXPECT_NEAR(bumperBody->velocity().y, 0, 1e-3f);
}

// The self push runs from the contact to the bumper's own centre. Here the two coincide, so there
// is no direction to scale and even a force of 50 must leave the body at rest.
TEST_F(PhysicsPropsTest, AContactAtItsOwnCentrePushesItselfWithNoForceAndOtherLayersAreIgnored) {
  engine.context.physics->set_gravity({0, 0, 0});
  GameObject* bumper = Make("bumper", {1, 2, 3});
  bumper->AddComponent<Engine::SphereCollider>();
  auto* body = bumper->AddComponent<Rigidbody>();
  auto* impact = bumper->AddComponent<PhysicsImpactBehaviour>();
  impact->_impactLayer = 1 << kPlayerLayer;
  impact->_selfForce = 50;
  impact->_selfImpactForceMode = ForceMode::VelocityChange;
  impact->_force = 4;
  GameObject* other = Make("other", {1, 2, 5});
  other->set_layer(kPlayerLayer);
  auto* otherCollider = other->AddComponent<Engine::BoxCollider>();
  auto* target = other->AddComponent<Target>();

  // The collision is built by hand and passed straight to the handler, since a simulated contact
  // would not lie at the sphere's centre.
  Engine::Collision atCentre;
  atCentre.collider = otherCollider;
  Engine::ContactPoint point;
  point.point = {1, 2, 3};
  atCentre.contacts.push_back(point);
  impact->OnCollisionEnter(atCentre);
  ExpectNear(body->velocity(), {0, 0, 0});
  ASSERT_EQ(target->hits.size(), 1u);
  // From the contact {1, 2, 3} to the other object at {1, 2, 5} is {0, 0, 2}. Normalised and
  // multiplied by 4 it becomes {0, 0, 4}.
  ExpectNear(target->hits[0], {0, 0, 4});

  other->set_layer(kOtherLayer);
  // The same collision again with only the layer changed, so an unchanged count is down to the
  // mask.
  impact->OnCollisionEnter(atCentre);
  EXPECT_EQ(target->hits.size(), 1u);
}

TEST_F(PhysicsPropsTest, ARandomForceReleasesTheBodyAndPushesItAlongItsDirection) {
  GameObject* holder = Make("holder", {0, 5, 0});
  // With the holder turned and raised, the crate's local and world positions differ, which makes
  // the position check after detaching meaningful.
  holder->transform()->set_rotation(Engine::Quaternion::Euler(0, 90, 0));
  GameObject* crate = Make("crate", {}, holder);
  crate->transform()->set_localPosition({1, 0, 0});
  crate->AddComponent<Engine::BoxCollider>();
  auto* body = crate->AddComponent<Rigidbody>();
  // Starts the crate held still, so that both flags have to be switched by the release. A body
  // left kinematic would not respond to the force.
  body->set_isKinematic(true);
  body->set_useGravity(false);
  auto* release = crate->AddComponent<RandomPhysicsForce>();
  EXPECT_EQ(release->_force, 100);
  EXPECT_EQ(release->_forceDirection, (Vector3{0, 1, 0}));
  release->_makeParentNull = true;
  release->_force = 4;
  release->_forceDirection = {1, 1, 0};  // exactly this, not normalised
  release->_forceMode = ForceMode::VelocityChange;
  const Vector3 before = crate->transform()->position();
  release->ExecuteForce();
  EXPECT_EQ(crate->transform()->parent(), nullptr);
  ExpectNear(crate->transform()->position(), before);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  // Each axis is 1 * 4, a speed of about 5.66 where a normalised direction would give 4. The push
  // follows the world axes: turned with the holder, it would have lost its x part.
  ExpectNear(body->velocity(), {4, 4, 0});
  Frame(10);
  EXPECT_LT(body->velocity().y, 4);  // gravity acts on it now
}

}  // namespace
}  // namespace Project::Physics
