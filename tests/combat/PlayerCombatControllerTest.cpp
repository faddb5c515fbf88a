// The player's combat controller on fighters built in code (CombatFixture): casts played in
// order as combos with the combat states between them, an item without a move, the strike's
// damage, shake and killing blow, the flash and reaction when the player is hit, and the
// player's death failing the level.
#include <algorithm>

#include "support/MathExpect.h"
#include "combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using PlayerCombat = CombatFixture;

// The three clips last 0.4 + 0.3 + 0.5 = 1.2 s, which leaves about a second to spare in the 2.2 s
// stepped below.
TEST_F(PlayerCombat, ThreeQuickCastsPlayInCastOrderWithTheStatesFightingIdleThreeTimes) {
  ActionMergeItemAsset* strike = Item("Strike1", 1, 0.4f);
  ActionMergeItemAsset* kick = Item("Kick1", 1, 0.3f);
  ActionMergeItemAsset* special = Item("Special1", 1, 0.5f);
  Fighter player = MakePlayer({strike, kick, special});
  StartLevel();
  states.clear();
  std::vector<MergableItemAsset*> played;
  // Reading the current item inside the event shows that it is already set when Fighting is
  // announced, and gives the order of play apart from the order of casting.
  playerCombat->OnPlayerCombatStateChangedEvent.AddListener([&](State s) {
    if (s == State::Fighting) played.push_back(playerCombat->CurrentMergableItemAsset());
  });
  playerCombat->EnqueuAction(strike);
  // The first combo starts within the call.
  EXPECT_EQ(states, std::vector<State>{State::Fighting});
  EXPECT_EQ(Playing(player), "Strike1");
  playerCombat->EnqueuAction(kick);
  playerCombat->EnqueuAction(special);
  // The strike left the queue when it started, so only the two waiting casts are counted.
  EXPECT_EQ(playerCombat->QueueForExecutingAction().size(), 2u);
  // Halfway through the 0.4 s strike.
  Seconds(0.2f);
  EXPECT_EQ(states.size(), 1u) << "the second cast waits for the first combo's end";
  Seconds(2);
  // Each combo returns to Idle before the next starts, even with casts waiting, so three casts
  // give six changes.
  EXPECT_EQ(states, (std::vector<State>{State::Fighting, State::Idle, State::Fighting, State::Idle, State::Fighting,
                                        State::Idle}));
  EXPECT_EQ(played, (std::vector<MergableItemAsset*>{strike, kick, special}));
  EXPECT_TRUE(playerCombat->QueueForExecutingAction().empty());
  EXPECT_FALSE(playerCombat->IsActionExecutionRunning());
  EXPECT_EQ(Playing(player), "FightIdle");
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "EnqueuAction : Kick1"));
}

TEST_F(PlayerCombat, AnItemWithoutAMoveIsReportedAndItsComboEndsSoTheQueueGoesOn) {
  ActionMergeItemAsset* strike = Item("Strike1", 1, 0.3f);
  ActionMergeItemAsset* kick = Item("Kick1", 1, 0.3f);
  auto* ghost = MakeAsset<ActionMergeItemAsset>("Ghost");
  // Made without Item, so it has no clip and no fighter has a move for it. The name differs from
  // the asset's own to show which of the two the error quotes.
  ghost->_name = "Ghost Lv4";
  MakePlayer({strike, kick});
  StartLevel();
  states.clear();
  playerCombat->EnqueuAction(strike);
  playerCombat->EnqueuAction(ghost);
  playerCombat->EnqueuAction(kick);
  Seconds(1.5f);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "no move for the item 'Ghost Lv4'"));
  // The middle pair belongs to the item without a move: it enters Fighting and leaves it like the
  // others, which is what lets the kick follow.
  EXPECT_EQ(states, (std::vector<State>{State::Fighting, State::Idle, State::Fighting, State::Idle, State::Fighting,
                                        State::Idle}));
  // The last item stays current after the queue has run dry.
  EXPECT_EQ(playerCombat->CurrentMergableItemAsset(), kick);
  EXPECT_FALSE(playerCombat->IsActionExecutionRunning());
  // A later cast starts the routine again.
  playerCombat->EnqueuAction(strike);
  EXPECT_TRUE(playerCombat->IsActionExecutionRunning());
}

TEST_F(PlayerCombat, GameTimeFollowsTheMovesTimeScaleCurveAndKeepsItsLastValue) {
  ActionMergeItemAsset* special = Item("Special3", 9, 1.0f);
  Fighter player = MakePlayer({special});
  AnimationComponent* move = player.animations.at("Special3");
  move->_timeScaleMultiplier = 0.5f;
  // The curve gives 1 - 0.8v and the multiplier halves it, so the scale falls from 0.5 to 0.1; at
  // v = 0.5 it is 0.5 * 0.6 = 0.3.
  move->_timeScaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  StartLevel();
  playerCombat->EnqueuAction(special);
  // Proves that the loop compared at least one frame; otherwise a move that never advanced would
  // pass.
  bool checked = false;
  // The limit of 600 frames, 10 s, leaves room for a 1 s move in slowed time and still ends the
  // test if the combo never does.
  for (int i = 0; i < 600 && playerCombat->IsActionExecutionRunning(); ++i) {
    Step();
    // After the step that ends the combo the move's value no longer has to match the scale, so
    // that frame is not compared.
    if (!playerCombat->IsActionExecutionRunning()) break;
    const float v = move->interpolatedValue;
    if (v > 0) {
      EXPECT_NEAR(Engine::Time::timeScale(), 0.5f * (1 - 0.8f * v), 1e-4f) << v;
      checked = true;
    }
  }
  EXPECT_TRUE(checked);
  EXPECT_FALSE(playerCombat->IsActionExecutionRunning());
  EXPECT_LT(Engine::Time::timeScale(), 0.2f) << "the last value set stays";
  // A combo cut off by the player's end (the scene going) gives normal time back.
  playerCombat->EnqueuAction(special);
  Step(30);
  // Makes sure the game is slowed at this point, so the return to 1 below can only come from
  // destroying the player.
  ASSERT_LT(Engine::Time::timeScale(), 0.5f);
  Engine::GameObject::DestroyImmediate(player.root);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

// Base damage 5 times multiplier 2 takes 10: from 8 that kills, from 12 it leaves 2.
TEST_F(PlayerCombat, AStrikeTakesBaseDamageTimesTheMultiplierAndAKillingOneThrowsTheBodyAFrameLater) {
  struct Case {
    float health;
    bool dies;
  };
  for (const Case& c : {Case{8, true}, Case{12, false}}) {
    SCOPED_TRACE(c.health);
    Fighter enemy = MakeEnemy("Enemy1", 20, {});
    MakeEnemies({&enemy});
    Fighter player = MakePlayer({});
    StartLevel();
    // The enemy starts at 20 and is brought down to the case's health by adding -12 or -8; the
    // assertion below confirms it before the strike.
    enemy.health->AddStatValue(c.health - 20, 0);
    Step(2);
    ASSERT_FLOAT_EQ(enemy.health->CurrentStatValue(), c.health);
    playerCombat->_baseDamage = 5;
    AnimationComponent* reaction = enemy.animations.at("HitHead");
    playerCombat->OnHit(enemy.body->transform()->position() + Engine::Vector3{0, 0, -0.2f}, enemy.received, reaction, 2);
    EXPECT_EQ(EnemyCombat(enemy)->CurrentHitAnimation(), reaction);
    // Death is known within the call, while the health value is read only 11 frames later, past
    // the 0.1 s animation that MakeFighter sets.
    EXPECT_EQ(enemy.health->IsAlive(), !c.dies);
    EXPECT_TRUE(enemy.animator->enabled()) << "the blow comes a frame later";
    Step();
    // A disabled animator is the sign that the ragdoll has taken over.
    EXPECT_EQ(enemy.animator->enabled(), !c.dies);
    Step(10);
    // 8 - 10 would be -2, but health stops at zero.
    EXPECT_FLOAT_EQ(enemy.health->CurrentStatValue(), c.dies ? 0.0f : c.health - 10);
    // The next case builds a new set under the same names, so this one must be gone entirely, the
    // enemies' controller included.
    Engine::GameObject::DestroyImmediate(enemy.root);
    Engine::GameObject::DestroyImmediate(player.root);
    Engine::GameObject::DestroyImmediate(enemies->gameObject());
  }
}

TEST_F(PlayerCombat, TheShakeGrowsWithTheItemLevelFromHalfToFull) {
  struct Case {
    int itemLevel;
    float intensity;
    int frames;  // the shake's duration at 1/60 s
  };
  // Level 9 gives full strength for 6 frames (0.1 s), level 0 half strength for 3 frames (0.05 s).
  for (const Case& c : {Case{9, 1.0f, 6}, Case{0, 0.5f, 3}}) {
    SCOPED_TRACE(c.itemLevel);
    ActionMergeItemAsset* move = Item("Move" + std::to_string(c.itemLevel), c.itemLevel, 2.0f);
    Fighter enemy = MakeEnemy("Enemy1", 1000, {});
    MakeEnemies({&enemy});
    Fighter player = MakePlayer({move});
    StartLevel();
    // The item has to be playing when the hit lands, as the shake takes its level; the 2 s move
    // easily outlasts the shake.
    playerCombat->EnqueuAction(move);
    Step();
    playerCombat->OnHit(enemy.body->transform()->position(), enemy.received, nullptr, 1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.intensity);
    // One frame before the end the gain is still at its full value, so the shake stops at once and
    // does not fade.
    Step(c.frames - 1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.intensity);
    // Goes one frame past the nominal end, which allows for rounding in the summed frame times.
    Step(2);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f);
    Engine::GameObject::DestroyImmediate(enemy.root);
    Engine::GameObject::DestroyImmediate(player.root);
    Engine::GameObject::DestroyImmediate(enemies->gameObject());
  }
}

// The direction (0.6, 0, 0.8) has length 1 and is scaled by 100 * 5 to 300 and 400; its rise of 0
// is lifted to 0.5, giving 250. The vector is not normalised again after the lift.
TEST_F(PlayerCombat, TheKillingBlowOfAStrongestItemThrowsWithFiveTimesTheForceAndTheRiseRaisedToAHalf) {
  Engine::Testing::ExpectNear(PlayerCombatController::KillingBlowForce({0, 0, 0}, {0.6f, 0, 0.8f}, 100, 5),
                      (Engine::Vector3{300, 250, 400}), 1e-3f);
  Engine::Testing::ExpectNear(PlayerCombatController::KillingBlowForce({0, 0, 0}, {0, 3, 0}, 100, 1),
                      (Engine::Vector3{0, 100, 0}), 1e-3f);  // straight up stays at 1
  Engine::Testing::ExpectNear(PlayerCombatController::KillingBlowForce({1, 1, 1}, {1, 1, 1}, 100, 5),
                      (Engine::Vector3{0, 250, 0}), 1e-3f);  // no direction, still the rise

  ActionMergeItemAsset* special = Item("Special3", 9, 2.0f);
  Fighter enemy = MakeEnemy("Enemy1", 10, {});
  MakeEnemies({&enemy});
  MakePlayer({special});
  StartLevel();
  // VelocityChange ignores mass, so the force can be read directly as the body's velocity.
  playerCombat->_deathBlowForceMode = Engine::ForceMode::VelocityChange;
  playerCombat->EnqueuAction(special);
  Step();
  const Engine::Vector3 part = enemy.body->transform()->position();
  // The hit lies (0.6, 0, 0.8) before the body part, the same direction as in the first direct
  // call above, and multiplier 100 makes sure the enemy's 10 health is used up.
  playerCombat->OnHit(part - Engine::Vector3{0.6f, 0, 0.8f}, enemy.received, nullptr, 100);
  // The throw arrives in a later frame and gravity then changes the velocity, so the fastest of
  // six frames is taken as the blow itself.
  float fastest = 0;
  Engine::Vector3 thrown{};
  for (int i = 0; i < 6; ++i) {
    Step();
    const Engine::Vector3 v = enemy.bodyRigidbody->velocity();
    if (v.magnitude() > fastest) fastest = v.magnitude(), thrown = v;
  }
  EXPECT_NEAR(thrown.x, 300, 3);
  EXPECT_NEAR(thrown.z, 400, 4);
  EXPECT_NEAR(thrown.y, 250, 3);
}

TEST_F(PlayerCombat, AHitFlashesTheScreenByTheHealthLostAndMissing) {
  Fighter player = MakePlayer({});
  // The line from (0, 0) to (1, 1) returns its input, so the curve does not alter the numbers
  // checked below.
  playerCombat->_flashIntensityCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  StartLevel();
  player.health->AddStatValue(-20);
  ASSERT_TRUE(flash->IsFlashing());
  float brightest = 0;
  int frames = 0;
  while (flash->IsFlashing() && frames < 60) {
    Step();
    ++frames;
    brightest = std::max(brightest, flashImage->color().a);
  }
  // d = 0.2, t = 0.2: lerp(0.25, 0.1, 0.2) = 0.22 for both.
  EXPECT_NEAR(brightest, 0.22f, 0.01f);
  EXPECT_LE(brightest, 0.22f + 1e-5f);
  // 0.22 s is 13.2 frames, so with this tolerance 12 to 14 counted frames pass.
  EXPECT_NEAR(frames * kFrame, 0.22f, 1.5f * kFrame);
}

TEST_F(PlayerCombat, ANonLethalHitPlaysTheRequestedReactionOnlyWhileStandingAndNotFighting) {
  ActionMergeItemAsset* strike = Item("Strike1", 1, 0.3f);
  Fighter player = MakePlayer({strike});
  StartLevel();
  // Standing: the reaction with the requested clip plays, then the stance.
  states.clear();
  playerCombat->SetHitReactionAnimation(player.animations.at("HitBody"));
  player.health->AddStatValue(-10);
  EXPECT_EQ(states, std::vector<State>{State::TakingHit});
  EXPECT_EQ(Playing(player), "HitBody");
  Seconds(0.6f);
  EXPECT_EQ(states, (std::vector<State>{State::TakingHit, State::Idle}));
  EXPECT_EQ(Playing(player), "FightIdle");
  // Fighting: the flash only; the combo goes on.
  states.clear();
  playerCombat->EnqueuAction(strike);
  // Three frames, 0.05 s, are well inside the 0.3 s strike, so the hit lands during the combo.
  Step(3);
  player.health->AddStatValue(-10);
  EXPECT_TRUE(flash->IsFlashing());
  EXPECT_EQ(playerCombat->PlayerCombatStateReference(), State::Fighting);
  EXPECT_EQ(Playing(player), "Strike1");
  Seconds(0.5f);
  // TakingHit is absent: a hit during a combo does not change the state.
  EXPECT_EQ(states, (std::vector<State>{State::Fighting, State::Idle}));
  // Running: TakingHit without a reaction, held until a combo ends.
  playerMovement->OnPlayerMovementStateChangedEvent.Invoke(Movement::Moving);
  states.clear();
  player.health->AddStatValue(-10);
  EXPECT_EQ(playerCombat->PlayerCombatStateReference(), State::TakingHit);
  EXPECT_EQ(Playing(player), "FightIdle");
  // Much longer than the 0.4 s reaction, which shows that no timer ends this state.
  Seconds(2);
  EXPECT_EQ(playerCombat->PlayerCombatStateReference(), State::TakingHit);
  playerCombat->EnqueuAction(strike);
  Seconds(0.5f);
  EXPECT_EQ(states, (std::vector<State>{State::TakingHit, State::Fighting, State::Idle}));
}

TEST_F(PlayerCombat, TheKillingHitOnThePlayerFailsTheLevelOnceWithoutAReaction) {
  Fighter enemy = MakeEnemy("Enemy1", 100, {});
  MakeEnemies({&enemy});
  Fighter player = MakePlayer({}, 10);
  StartLevel();
  states.clear();
  AutoCombatController* enemyCombat = EnemyCombat(enemy);
  enemyCombat->_damageMultiplier = 0.5f;
  enemyCombat->OnHit(player.body->transform()->position(), player.received, player.animations.at("HitHead"), 1.5f);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Kicking Player"));
  EXPECT_FALSE(player.health->IsAlive());
  // There is no step between the hit and this check, so the failure is raised within the call.
  EXPECT_EQ(Failures(), 1u);
  EXPECT_TRUE(states.empty()) << "no reaction, no state change";
  EXPECT_NE(Playing(player), "HitHead");
  // The throw follows after twice the health's animation time (0.1 s here).
  Step(11);
  EXPECT_TRUE(player.animator->enabled());
  // Twice 0.1 s is 12 frames: after 11 the animator must still be on, and after 13 it must be off.
  Step(2);
  EXPECT_FALSE(player.animator->enabled());
  Seconds(2);
  EXPECT_EQ(Failures(), 1u);
  EXPECT_EQ(Completions(), 0u);
}

}  // namespace
