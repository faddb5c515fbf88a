// The enemy's fighting loop on fighters built in code (CombatFixture): the random interval
// before each attack, the reaction to the player's strikes, the damage of its own strikes,
// and a stop in the middle of an attack.
#include <algorithm>

#include "combat/CombatFixture.h"

namespace {

using namespace CombatTest;
class Enemies : public CombatFixture {
 protected:
  // One enemy with a jab of 0.5 s, the player facing it, the level started.
  Fighter Duel() {
    Fighter enemy = MakeEnemy("Enemy1", 100, {Item("EnemyJab", 1, 0.5f)});
    MakeEnemies({&enemy});
    MakePlayer({});
    StartLevel();
    return enemy;
  }
};

// Seconds from now to the enemy's next attack (its state turning Fighting), or -1.
float UntilAttack(CombatFixture& f, AutoCombatController* enemy, float limit) {
  for (int i = 1; i <= static_cast<int>(limit / kFrame); ++i) {
    f.Step();
    if (enemy->PlayerCombatStateReference() == EnemyState::Fighting) return static_cast<float>(i) * kFrame;
  }
  return -1;
}

TEST_F(Enemies, EachAttackComesTwoToFourSecondsAfterTheArrivalOrTheLastAttack) {
  Fighter enemy = Duel();
  AutoCombatController* combat = EnemyCombat(enemy);
  EXPECT_EQ(UntilAttack(*this, combat, 6), -1) << "passive until the player arrives";
  combat->StartCombat();
  EXPECT_TRUE(combat->IsCombatControllerRunning());
  std::vector<float> waits;
  for (int attack = 0; attack < 8; ++attack) {
    const float wait = UntilAttack(*this, combat, 6);
    ASSERT_GT(wait, 0) << "attack " << attack;
    waits.push_back(wait);
    EXPECT_EQ(Playing(enemy), "EnemyJab");
    // The combo's end rolls the next interval and shows the stance.
    for (int i = 0; i < 60 && combat->PlayerCombatStateReference() == EnemyState::Fighting; ++i) Step();
    EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::Idle);
    EXPECT_EQ(Playing(enemy), "FightIdle");
    EXPECT_GE(combat->remainingInterval, 2.0f - kFrame);
    EXPECT_LE(combat->remainingInterval, 4.0f);
  }
  for (float w : waits) {
    EXPECT_GE(w, 2.0f - kFrame);
    EXPECT_LE(w, 4.0f + 2 * kFrame);
  }
  EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()), 0.3f)
      << "the intervals are drawn anew each time";
}

TEST_F(Enemies, APlayersStrikeMakesTheEnemyReactAndItsEndRollsANewInterval) {
  Fighter enemy = Duel();
  AutoCombatController* combat = EnemyCombat(enemy);
  combat->StartCombat();
  Step();
  // Just before the timer would fire.
  while (combat->remainingInterval > 0.1f) Step();
  playerCombat->OnHit(enemy.body->transform()->position(), enemy.received, enemy.animations.at("HitBody"), 1);
  EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::TakingHit);
  EXPECT_EQ(Playing(enemy), "HitBody");
  Step(12);  // the timer runs out while reacting: rolled again, not fired
  EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::TakingHit);
  EXPECT_GT(combat->remainingInterval, 1.0f);
  for (int i = 0; i < 30 && combat->PlayerCombatStateReference() == EnemyState::TakingHit; ++i) Step();
  EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::Idle);
  EXPECT_EQ(Playing(enemy), "FightIdle");
  EXPECT_GE(combat->remainingInterval, 2.0f - kFrame);
  EXPECT_FLOAT_EQ(enemy.health->CurrentStatValue(), 95);
}

TEST_F(Enemies, AStrikeOnThePlayerDealsBasePlusWeightedMultiplierDamage) {
  struct Case {
    float baseDamage, multiplier, weight, expected;
  };
  for (const Case& c : {Case{10, 1.5f, 0.5f, 17.5f}, Case{10, 1, 1, 20}, Case{8, 2, 0, 8}}) {
    SCOPED_TRACE(c.expected);
    Fighter enemy = MakeEnemy("Enemy1", 100, {});
    MakeEnemies({&enemy});
    Fighter player = MakePlayer({});
    StartLevel();
    AutoCombatController* combat = EnemyCombat(enemy);
    combat->_baseDamage = c.baseDamage;
    combat->_damageMultiplier = c.weight;
    combat->OnHit(player.body->transform()->position(), player.received, player.animations.at("HitHead"), c.multiplier);
    EXPECT_EQ(playerCombat->CurrentHitAnimation(), player.animations.at("HitHead"));
    Step(10);
    EXPECT_FLOAT_EQ(player.health->CurrentStatValue(), 100 - c.expected);
    EXPECT_EQ(Playing(player), "HitHead");
    Engine::GameObject::DestroyImmediate(enemy.root);
    Engine::GameObject::DestroyImmediate(player.root);
    Engine::GameObject::DestroyImmediate(enemies->gameObject());
  }
  EXPECT_EQ(log->Count("Kicking Player"), 3u);
  EXPECT_EQ(Failures(), 0u);
}

TEST_F(Enemies, StopCombatDuringAnAttackEndsTheLoopAtTheNextFrameInTheStance) {
  Fighter enemy = Duel();
  AutoCombatController* combat = EnemyCombat(enemy);
  combat->StartCombat();
  ASSERT_GT(UntilAttack(*this, combat, 6), 0);
  Step(3);
  combat->StopCombat();
  EXPECT_FALSE(combat->IsCombatControllerRunning());
  Step();
  EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::Idle);
  EXPECT_EQ(Playing(enemy), "FightIdle");
  EXPECT_GE(combat->remainingInterval, 2.0f);
  EXPECT_EQ(UntilAttack(*this, combat, 10), -1) << "the loop has ended";
  // No longer listening: a strike changes its health but not its state.
  enemy.health->AddStatValue(-5);
  EXPECT_EQ(combat->PlayerCombatStateReference(), EnemyState::Idle);
}

TEST_F(Enemies, TheLevelFailingStopsEveryEnemysLoop) {
  ActionMergeItemAsset* jab = Item("EnemyJab", 1, 0.5f);
  Fighter first = MakeEnemy("Enemy1", 100, {jab});
  Fighter second = MakeEnemy("Enemy2", 100, {jab});
  MakeEnemies({&first, &second});
  MakePlayer({});
  StartLevel();
  EnemyCombat(first)->StartCombat();
  EnemyCombat(second)->StartCombat();
  failed->Raise();
  EXPECT_FALSE(EnemyCombat(first)->IsCombatControllerRunning());
  EXPECT_FALSE(EnemyCombat(second)->IsCombatControllerRunning());
  EXPECT_EQ(UntilAttack(*this, EnemyCombat(first), 6), -1);
}

}  // namespace
