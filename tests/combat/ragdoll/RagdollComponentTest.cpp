// The ragdoll's two modes on the recipe's ragdoll in the real physics world.
#include <gtest/gtest.h>

#include "combat/hit/FighterStage.h"

using com::brenhal::toolset::ragdoll::RagdollComponent;

namespace {

using Ragdolls = CombatTest::FighterStage;

// Each mode fixes four settings: physical means non-kinematic bodies with gravity and enabled
// colliders that are not triggers, passive the opposite of all four. The object's name in the
// message tells which bone failed.
void ExpectMode(const RagdollComponent& ragdoll, bool physical) {
  for (const auto& body : ragdoll._ragdollRigidbodies) {
    EXPECT_EQ(body->isKinematic(), !physical) << body->gameObject()->name();
    EXPECT_EQ(body->useGravity(), physical) << body->gameObject()->name();
  }
  for (const auto& collider : ragdoll._ragdollColliders) {
    EXPECT_EQ(collider->enabled(), physical) << collider->gameObject()->name();
    EXPECT_EQ(collider->isTrigger(), !physical) << collider->gameObject()->name();
  }
}

TEST_F(Ragdolls, EachModeIsAppliedWhenCreatedAndPhysicalThenPassiveLeavesItPassive) {
  for (bool physical : {false, true}) {
    SCOPED_TRACE(physical);
    auto* fighter = MakeFighter("Fighter", "Enemy");
    RagdollComponent* ragdoll = MakeRagdoll(fighter, physical);
    ExpectMode(*ragdoll, physical);
    // MakeRagdoll puts the first bone at the head of the body list and also assigns it as the bind
    // hip, so both getters must return the same transform.
    EXPECT_EQ(ragdoll->Hip(), ragdoll->_ragdollRigidbodies[0]->transform());
    EXPECT_EQ(ragdoll->RagdollParentBindHip(), ragdoll->Hip());
    // For the fighter created physical this call repeats the mode it is already in, which must
    // change nothing.
    ragdoll->RagdollStatus(true);
    ExpectMode(*ragdoll, true);
    ragdoll->RagdollStatus(false);
    ExpectMode(*ragdoll, false);
    Engine::GameObject::DestroyImmediate(fighter->gameObject());
  }
}

TEST_F(Ragdolls, APhysicalRagdollFallsAPassiveOneHoldsItsPoseAndResetVelocityStopsIt) {
  auto* fighter = MakeFighter("Fighter", "Enemy");
  RagdollComponent* ragdoll = MakeRagdoll(fighter, false);
  const float start = ragdoll->Hip()->position().y;
  Step(20);
  EXPECT_FLOAT_EQ(ragdoll->Hip()->position().y, start) << "passive: the bones stay where they are put";
  ragdoll->RagdollStatus(true);
  Step(20);
  EXPECT_LT(ragdoll->Hip()->position().y, start - 0.1f) << "physical: gravity takes it";
  EXPECT_LT(ragdoll->_ragdollRigidbodies[0]->velocity().y, -1);
  ragdoll->ResetVelocity();
  // Checked with no step in between, since gravity would give the still physical bodies speed
  // again.
  for (const auto& body : ragdoll->_ragdollRigidbodies) EXPECT_EQ(body->velocity().magnitude(), 0);
}

TEST_F(Ragdolls, EmptyOrBrokenListsAreSkipped) {
  Engine::GameObject* go = Engine::GameObject::Create("Bare");
  auto* ragdoll = go->AddComponent<RagdollComponent>();
  EXPECT_EQ(ragdoll->Hip(), nullptr);
  // From here each list holds one null entry instead of being empty. Both calls have to pass over
  // it, and Hip() must still give null.
  ragdoll->_ragdollRigidbodies = {nullptr};
  ragdoll->_ragdollColliders = {nullptr};
  ragdoll->RagdollStatus(true);
  ragdoll->ResetVelocity();
  EXPECT_EQ(ragdoll->Hip(), nullptr);
}

}  // namespace
