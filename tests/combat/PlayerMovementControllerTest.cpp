// The player's approach loop on a real baked navigation mesh (CombatFixture plus a 20 x 20 m
// floor): it runs to each enemy in turn, wakes it on arrival with its own body and fists
// made live, and after a death waits for the player's combo to end before running on.
#include "combat/CombatFixture.h"
#include "combat/navmesh/NavMeshMovementComponent.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "support/NavigationLevel.h"

namespace {

using namespace CombatTest;

class Approach : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    NavigationTest::AddFloor();
    ASSERT_NE(NavigationTest::Bake()->navMeshData(), nullptr);
  }
  // The player with its agent and mover, facing the enemies down +z.
  Fighter MakeRunner(const std::vector<MergableItemAsset*>& moves) {
    Fighter f = MakePlayer(moves);
    agent = f.root->AddComponent<Engine::NavMeshAgent>();
    agent->set_speed(4);
    mover = f.root->AddComponent<Project::NavMesh::NavMeshMovementComponent>();
    mover->_navMeshAgentReference = agent;
    mover->_stopingDistance = 1;
    playerMovement->_navMeshMovementComponent = mover;
    playerMovement->_runningAnimation = Animation(f, "Run");
    playerMovement->_fightingIdleAnimation = f.animations.at("FightIdle");
    Step();
    return f;
  }
  // Steps until the player stands again, at most `seconds`.
  bool RunUntilStanding(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Step();
      if (playerMovement->PlayerMovementStatusReference() == Movement::Idle) return true;
    }
    return false;
  }
  Engine::NavMeshAgent* agent = nullptr;
  Project::NavMesh::NavMeshMovementComponent* mover = nullptr;
};

TEST_F(Approach, ThePlayerRunsToEachEnemyInTurnAndRunsOnOnlyWhenItsComboHasEnded) {
  ActionMergeItemAsset* special = Item("Special2", 5, 2.0f);
  Fighter first = MakeEnemy("Enemy1", 30, {Item("EnemyJab", 1, 0.5f)}, {0, 0, 4});
  Fighter second = MakeEnemy("Enemy2", 30, {Item("EnemyJab", 1, 0.5f)}, {0, 0, 8});
  MakeEnemies({&first, &second});
  Fighter player = MakeRunner({special});
  std::vector<Movement> statuses;
  playerMovement->OnPlayerMovementStateChangedEvent.AddListener([&](Movement m) { statuses.push_back(m); });
  StartLevel();
  EXPECT_EQ(statuses, std::vector<Movement>{Movement::Moving});
  EXPECT_EQ(Playing(player), "Run");
  EXPECT_TRUE(player.bodyRigidbody->isKinematic()) << "passive while running";
  EXPECT_FALSE(EnemyCombat(first)->IsCombatControllerRunning());

  ASSERT_TRUE(RunUntilStanding(5));
  const Engine::Vector3 at = player.root->transform()->position();
  EXPECT_LE(Engine::Vector3::Distance(at, first.root->transform()->position()), 1.1f + 1e-4f);
  EXPECT_EQ(Playing(player), "FightIdle") << "the stance started on the way in";
  EXPECT_EQ(Playing(first), "FightIdle");
  EXPECT_TRUE(EnemyCombat(first)->IsCombatControllerRunning());
  EXPECT_FALSE(EnemyCombat(second)->IsCombatControllerRunning());
  EXPECT_FALSE(player.bodyRigidbody->isKinematic()) << "the enemy's fists can meet the player's body";
  EXPECT_TRUE(player.fist->GetComponent<Engine::Collider>()->enabled());
  EXPECT_EQ(log->Count("no merge board reachable"), 1u);

  // The enemy dies during a long combo: the player stays until the combo's end.
  playerCombat->EnqueuAction(special);
  Step(5);
  first.health->AddStatValue(-30);
  EXPECT_FALSE(EnemyCombat(first)->IsCombatControllerRunning());
  Seconds(1);
  EXPECT_EQ(playerMovement->PlayerMovementStatusReference(), Movement::Idle);
  EXPECT_LT(Engine::Vector3::Distance(player.root->transform()->position(), at), 0.05f);
  EXPECT_TRUE(player.bodyRigidbody->isKinematic());
  EXPECT_FALSE(player.fist->GetComponent<Engine::Collider>()->enabled());
  Seconds(1.1f);
  EXPECT_EQ(playerMovement->PlayerMovementStatusReference(), Movement::Moving);

  ASSERT_TRUE(RunUntilStanding(5));
  EXPECT_LE(Engine::Vector3::Distance(player.root->transform()->position(), second.root->transform()->position()),
            1.1f + 1e-4f);
  EXPECT_TRUE(EnemyCombat(second)->IsCombatControllerRunning());
  second.health->AddStatValue(-30);
  Seconds(2);
  EXPECT_EQ(statuses, (std::vector<Movement>{Movement::Moving, Movement::Idle, Movement::Moving, Movement::Idle}));
  EXPECT_EQ(Completions(), 1u);
  EXPECT_EQ(Failures(), 0u);
}

TEST_F(Approach, ALevelWithoutEnemiesIsReportedAndThePlayerStays) {
  MakeEnemies({});
  Fighter player = MakeRunner({});
  StartLevel();
  Seconds(1);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "the level has no enemy to run to"));
  EXPECT_EQ(playerMovement->PlayerMovementStatusReference(), Movement::Idle);
  EXPECT_FALSE(mover->IsMoving());
}

}  // namespace
