// The death blow: the ragdoll stops and the animator lets go at once; one physics step
// later the ragdoll turns physical and the struck bone takes the force.
#include <gtest/gtest.h>

#include "combat/hit/FighterStage.h"

using namespace Game::Scripts;
using com::brenhal::toolset::ragdoll::RagdollComponent;

namespace {

using DeathBlow = CombatTest::FighterStage;

// Runs the whole blow twice, once per force mode, on a fresh fighter each time. The checks fall at
// three moments: before the blow, right after the call with no step taken, and after one Step().
TEST_F(DeathBlow, TheAnimatorStopsAtOnceAndTheRagdollIsThrownOnePhysicsStepLater) {
  // An impulse is divided by the mass, so 30 on a mass of 5 gives 6, while a velocity change
  // ignores mass and 4 stays 4. Mixing up the modes would give 30 or 0.8.
  const struct {
    Engine::ForceMode mode;
    Engine::Vector3 force;
    float expectedSpeed;  // of the spine (mass 5) right after the blow
  } cases[] = {{Engine::ForceMode::Impulse, {0, 0, 30}, 6}, {Engine::ForceMode::VelocityChange, {0, 0, 4}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* enemy = MakeFighter("Enemy", "Enemy");
    RagdollComponent* ragdoll = MakeRagdoll(enemy, false);
    auto* animator = enemy->GetComponent<Engine::Animator>();
    // Body 1 is the struck spine and body 0 the hips; the list keeps the order in which
    // MakeRagdoll builds the bones.
    Engine::Rigidbody* spine = ragdoll->_ragdollRigidbodies[1].get();
    auto* spinePoint = spine->GetComponent<CombatHitRecievedPoint>();
    EXPECT_EQ(spinePoint->RagdollComponentReference(), ragdoll);
    EXPECT_EQ(spinePoint->HealthStatComponentReference(), enemy);
    EXPECT_EQ(spinePoint->ColliderReference(), spine->GetComponent<Engine::Collider>());
    Step(2);
    ASSERT_TRUE(spine->isKinematic());

    spinePoint->ExecuteDeathBlow(c.force, c.mode);
    EXPECT_FALSE(animator->enabled()) << "the animator lets go at once";
    for (const auto& body : ragdoll->_ragdollRigidbodies) {
      EXPECT_TRUE(body->isKinematic()) << "the ragdoll waits for the step";
      EXPECT_EQ(body->velocity().magnitude(), 0);
    }
    Step();
    for (const auto& body : ragdoll->_ragdollRigidbodies) {
      EXPECT_FALSE(body->isKinematic());
      EXPECT_TRUE(body->useGravity());
    }
    EXPECT_NEAR(spine->velocity().z, c.expectedSpeed, 0.01f) << "the force went to the struck bone";
    EXPECT_NEAR(ragdoll->_ragdollRigidbodies[0]->velocity().z, 0, 0.01f) << "and to it alone";
    const float hipsBefore = ragdoll->Hip()->position().z;
    Step(10);
    EXPECT_GT(ragdoll->Hip()->position().z, hipsBefore) << "the joints drag the body along";
    // Both cases build a fighter named Enemy in the same place, so the first must be gone before
    // the second is made.
    Engine::GameObject::DestroyImmediate(enemy->gameObject());
  }
}

// The fighter is destroyed while the delayed half of the blow is still pending. No velocity is
// checked: the test holds if three steps run through and no root named Enemy is left.
TEST_F(DeathBlow, ABodyPartDestroyedBeforeTheStepThrowsNothing) {
  auto* enemy = MakeFighter("Enemy", "Enemy");
  RagdollComponent* ragdoll = MakeRagdoll(enemy, false);
  ragdoll->_ragdollRigidbodies[2]->GetComponent<CombatHitRecievedPoint>()->ExecuteDeathBlow({0, 0, 10},
                                                                                          Engine::ForceMode::Impulse);
  Engine::GameObject::Destroy(enemy->gameObject());
  Step(3);
  EXPECT_EQ(Root("Enemy"), nullptr);
}

}  // namespace
