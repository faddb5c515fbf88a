// Hit points in the real physics world: one reported hit per arming on a persisting
// contact, only against body parts of stickmen with the filtered tag, and detection that
// follows SetDetectionStatus and the owner's death.
#include <gtest/gtest.h>

#include "combat/hit/FighterStage.h"
#include "platform/physics/BoxCollider.h"

using namespace Game::Scripts;

namespace {

using HitPoints = CombatTest::FighterStage;

// Places a hit point against colliders in a stepped physics world and counts the hits it reports.
// The tests put the fist in contact first and then change one condition at a time: the arming, the
// kind of target, the filtered tag or the detection. An arming is a count that a valid hit uses
// up, so the counter and the recorded hits are read together. Contacts persist across steps, which
// means a new arming can report without the bodies parting and touching again.
TEST_F(HitPoints, AnUnarmedPointReportsNothingAndEachArmingReportsExactlyOneHitAtTheContact) {
  auto* player = MakeFighter("Player", "Player");
  auto* enemy = MakeFighter("Enemy", "Enemy");
  CombatHitRecievedPoint* chest = MakeBodyPart(enemy, "Chest", {0, 1, 0});
  CombatHitPoint* fist = MakeHitPoint(player, "Enemy", {-0.35f, 1, 0});
  std::vector<Hit> hits;
  Record(fist, hits);

  Step(10);
  EXPECT_TRUE(hits.empty()) << "touching all along, but never armed";
  // Arms the point although the argument is false, as the counter shows. The calls with true
  // further down arm it as well.
  fist->SetActiveState(false);
  EXPECT_EQ(fist->HitCounter(), 1);
  Step();
  ASSERT_EQ(hits.size(), 1u) << "reported on the first step of the armed contact";
  EXPECT_EQ(hits[0].received, chest);
  EXPECT_NEAR(hits[0].point.y, 1, 0.05f);
  EXPECT_NEAR(hits[0].point.x, -0.3f, 0.1f) << "on the chest's surface, where the fist is";
  EXPECT_EQ(fist->HitCounter(), 0);
  Step(10);
  EXPECT_EQ(hits.size(), 1u) << "still touching: nothing more without a new arming";

  // Two calls in a row add up: the total goes from 1 to 3 hits, one for each arming, on a contact
  // that was never broken.
  fist->SetActiveState(true);
  fist->SetActiveState(true);
  Step(5);
  EXPECT_EQ(hits.size(), 3u) << "two armings, one hit each, on consecutive steps";
  fist->SetActiveState(true);
  // Withdraws the arming before a step can use it, so the count stays at 3.
  fist->ResetActiveState();
  Step(5);
  EXPECT_EQ(hits.size(), 3u);
}

TEST_F(HitPoints, ContactsThatAreNoValidOpponentNeverUseUpTheArming) {
  struct Case {
    const char* what;
    const char* targetTag;  // "" : a collider without a received point; "own": the player's own body
  };
  const Case cases[] = {{"a stickman with another tag", "Untagged"},
                        {"the point's own stickman", "own"},
                        {"a plain collider", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* player = MakeFighter("Player", "Player");
    Engine::GameObject* target = nullptr;
    // Held as a string so that == compares the text; on the plain character pointers it would
    // compare addresses.
    const std::string tag = c.targetTag;
    if (tag == "own") {
      target = MakeBodyPart(player, "OwnChest", {0, 1, 0})->gameObject();
    } else if (tag.empty()) {
      target = Engine::GameObject::Create("Wall");
      // The box has the position of the chest in the other cases, so the fist touches it in the
      // same way. What it lacks is a received point.
      target->transform()->set_position({0, 1, 0});
      target->AddComponent<Engine::BoxCollider>()->set_size({0.6f, 1, 0.6f});
    } else {
      target = MakeBodyPart(MakeFighter("Other", tag), "Chest", {0, 1, 0})->gameObject();
    }
    CombatHitPoint* fist = MakeHitPoint(player, "Enemy", {-0.35f, 1, 0});
    std::vector<Hit> hits;
    Record(fist, hits);
    fist->SetActiveState(false);
    Step(5);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(fist->HitCounter(), 1) << "the arming is kept for a real opponent";

    // The same arming then lands on the enemy once it is there.
    auto* enemy = MakeFighter("Enemy", "Enemy");
    // The enemy's chest is centred 0.3 above the fist at the same x, while the first target stays
    // where it is. The hit therefore has to be picked out among several contacts.
    CombatHitRecievedPoint* enemyChest = MakeBodyPart(enemy, "EnemyChest", {-0.35f, 1.3f, 0});
    // No new arming is made here, so a hit can come only from the one the invalid contact left
    // unused.
    Step(3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].received, enemyChest);
    EXPECT_EQ(fist->HitCounter(), 0);
    Engine::GameObject* targetRoot = target->transform()->root()->gameObject();
    // In the "own" case the target's root is the player, which is destroyed on the next line; the
    // check avoids destroying it twice. The objects go immediately so that none of them is in
    // contact during the next case.
    if (targetRoot != player->gameObject()) Engine::GameObject::DestroyImmediate(targetRoot);
    Engine::GameObject::DestroyImmediate(player->gameObject());
    Engine::GameObject::DestroyImmediate(enemy->gameObject());
  }
}

TEST_F(HitPoints, ChangingTheFilteredTagRetargetsTheArmedPoint) {
  auto* player = MakeFighter("Player", "Player");
  auto* enemy = MakeFighter("Enemy", "Enemy");
  MakeBodyPart(enemy, "Chest", {0, 1, 0});
  // The filter starts with a tag that the enemy does not carry, so the armed point first has to
  // pass over a real contact.
  CombatHitPoint* fist = MakeHitPoint(player, "Player", {-0.35f, 1, 0});
  std::vector<Hit> hits;
  Record(fist, hits);
  fist->SetActiveState(false);
  Step(3);
  EXPECT_TRUE(hits.empty());
  // Neither an arming nor a movement follows: the kept arming and the lasting contact are enough
  // for a hit in the next step.
  fist->ChangeFilteredTag(com::brenhal::core::TagReference("Enemy"));
  Step();
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(HitPoints, DetectionSwitchesTheBodyAndColliderAndTheOwnersDeathSwitchesItOff) {
  auto* player = MakeFighter("Player", "Player");
  auto* enemy = MakeFighter("Enemy", "Enemy");
  MakeBodyPart(enemy, "Chest", {0, 1, 0});
  CombatHitPoint* fist = MakeHitPoint(player, "Enemy", {-0.35f, 1, 0});
  // (A kinematic body never sleeps, so only the collider shows the switch.)
  auto* body = fist->GetComponent<Engine::Rigidbody>();
  auto* collider = fist->GetComponent<Engine::Collider>();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FALSE(collider->isTrigger());
  std::vector<Hit> hits;
  Record(fist, hits);

  fist->SetDetectionStatus(false);
  EXPECT_FALSE(collider->enabled());
  // Arms the point while its collider is off. The arming is not lost, and the first step after
  // detection returns turns it into a hit.
  fist->SetActiveState(false);
  Step(3);
  EXPECT_TRUE(hits.empty()) << "no detection, no contact";
  fist->SetDetectionStatus(true);
  EXPECT_TRUE(collider->enabled());
  Step();
  EXPECT_EQ(hits.size(), 1u) << "the arming waited for detection";

  // A loss of 1000 takes the player below living. The collider is checked without a step in
  // between, so the switch has to happen within this call.
  player->AddStatValue(-1000);
  ASSERT_FALSE(player->IsAlive());
  EXPECT_FALSE(collider->enabled()) << "the owner's death switches detection off at once";
  // Arming after the owner's death does not bring detection back, so the count stays at the one
  // earlier hit.
  fist->SetActiveState(false);
  Step(3);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(HitPoints, AHitPointCreatedWithoutDetectionStartsSwitchedOff) {
  auto* player = MakeFighter("Player", "Player");
  Engine::GameObject* go = Engine::GameObject::Create("Foot");
  go->transform()->SetParent(player->transform(), false);
  // Inactive while the collider, body and hit point are added, so the hit point finds the other
  // two in place when the object is activated.
  go->SetActive(false);
  go->AddComponent<Engine::SphereCollider>();
  go->AddComponent<Engine::Rigidbody>();
  auto* foot = go->AddComponent<CombatHitPoint>();
  go->SetActive(true);
  // Nothing here asked for detection, so activation itself has to leave the collider disabled,
  // with no arming pending.
  EXPECT_FALSE(go->GetComponent<Engine::Collider>()->enabled());
  EXPECT_EQ(foot->HitCounter(), 0);
}

}  // namespace
