// The enemies' controller (CombatFixture): the active enemy moves on only past a dead one,
// and each death fills the gameplay menu's bar by one enemy's share, the full bar completing
// the level half a second after the fill ends.
#include "combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using EnemyList = CombatFixture;

TEST_F(EnemyList, TwoEnemiesFillTheBarByHalvesAndTheLevelCompletesAfterTheSecondDeath) {
  Fighter first = MakeEnemy("Enemy1", 50, {});
  Fighter second = MakeEnemy("Enemy2", 50, {});
  MakeEnemies({&first, &second});
  MakePlayer({});
  StartLevel();
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(first));
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(first)) << "a living enemy stays active";
  first.health->AddStatValue(-50);
  EXPECT_EQ(enemies->NumberOfAIDied(), 1);
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(second));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(progress->fillAmount(), 0.5f);
  EXPECT_EQ(Completions(), 0u);
  second.health->AddStatValue(-50);
  EXPECT_EQ(enemies->GetActiveEnemyAI(), nullptr);
  Seconds(0.25f + 0.4f);  // the fill, then not yet half a second
  EXPECT_FLOAT_EQ(progress->fillAmount(), 1.0f);
  EXPECT_EQ(Completions(), 0u);
  Seconds(0.2f);
  EXPECT_EQ(Completions(), 1u);
  Seconds(2);
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(Failures(), 0u);
}

TEST_F(EnemyList, DeathsCountInAnyOrderAndTheIndexMovesByOnePerRead) {
  Fighter a = MakeEnemy("Enemy1", 10, {});
  Fighter b = MakeEnemy("Enemy2", 10, {});
  Fighter c = MakeEnemy("Enemy3", 10, {});
  MakeEnemies({&a, &b, &c});
  MakePlayer({});
  StartLevel();
  b.health->AddStatValue(-10);  // the second dies first
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(a));
  a.health->AddStatValue(-10);
  // Past the dead first enemy the next one is returned without asking whether it lives.
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(b));
  EXPECT_EQ(enemies->GetActiveEnemyAI(), EnemyAI(c));
  c.health->AddStatValue(-10);
  EXPECT_EQ(enemies->NumberOfAIDied(), 3);
  Seconds(1);
  EXPECT_FLOAT_EQ(progress->fillAmount(), 1.0f);
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(enemies->GetActiveEnemyAI(), nullptr);
  EXPECT_EQ(enemies->GetActiveEnemyAI(), nullptr);
}

TEST_F(EnemyList, ALevelStartedAgainCountsAfreshAndAfterTheLevelDeathsNoLongerCount) {
  Fighter a = MakeEnemy("Enemy1", 10, {});
  Fighter b = MakeEnemy("Enemy2", 10, {});
  MakeEnemies({&a, &b});
  MakePlayer({});
  StartLevel();
  a.health->AddStatValue(-10);
  EXPECT_EQ(enemies->NumberOfAIDied(), 1);
  failed->Raise();
  b.health->AddStatValue(-10);
  EXPECT_EQ(enemies->NumberOfAIDied(), 1);
  StartLevel();
  EXPECT_EQ(enemies->NumberOfAIDied(), 0);
  EXPECT_EQ(enemies->ActiveEnemyIndex(), 0);
}

}  // namespace
