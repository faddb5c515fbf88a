// Each level scene as the game loads it: its content reads without a warning, its enemies
// stand in fighting order on the baked navigation mesh, tagged and alive with their health
// from the level, and the player's own agent can walk to each of them in turn.
#include <gtest/gtest.h>

#include <string>

#include "combat/stat/HealthStatComponent.h"
#include "platform/app/Application.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "support/GameModules.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class LevelFight : public Testing::RuntimeFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Testing::RegisterGameModules();
    level = "Level0" + std::to_string(GetParam());
    StartRuntime(COMBOFORGE_ASSETS_DIR, 0, level);
    AppSettings settings;
    settings.scene = level;
    Application::SetSettings(settings);
    ASSERT_TRUE(runtime->Boot());
    // Nobody starts the level: the player's agent is walked by the test alone.
    if (GameObject* director = GameObject::Find("LevelDirector")) director->SetActive(false);
    Step(5);
  }
  std::string level;
};

TEST_P(LevelFight, TheEnemiesStandOnTheNavMeshInOrderAndThePlayerCanReachEachOfThem) {
  ASSERT_EQ(runtime->world().activeScene()->name(), level);
  for (LogLevel l : {LogLevel::Warning, LogLevel::Error})
    for (const std::string& line : capture->Texts(l)) ADD_FAILURE() << line;
  GameObject* player = GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  auto* agent = player->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->isOnNavMesh()) << "the player starts on the mesh";
  GameObject* enemies = GameObject::Find("Enemies");
  ASSERT_NE(enemies, nullptr);
  const int count = static_cast<int>(enemies->transform()->childCount());
  ASSERT_GE(count, 1);
  ASSERT_LE(count, 4);
  for (int i = 1; i <= count; ++i) {
    SCOPED_TRACE("Enemy" + std::to_string(i));
    Transform* t = enemies->transform()->Find("Enemy" + std::to_string(i));
    ASSERT_NE(t, nullptr);
    GameObject* enemy = t->gameObject();
    EXPECT_EQ(enemy->tag(), "Enemy");
    auto* health = enemy->GetComponent<Project::Stat::HealthStatComponent>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_GT(health->CurrentStatValue(), 0.0f);
    EXPECT_FLOAT_EQ(health->CurrentStatValue(), health->CurrentMaxStatValue());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(t->position(), hit, 0.2f, NavMesh::AllAreas)) << "off the mesh";
    // Walk there on the player's own agent, as the fight will.
    ASSERT_TRUE(agent->SetDestination(t->position()));
    bool arrived = false;
    for (int frame = 0; frame < 600 && !arrived; ++frame) {
      Step();
      arrived = !agent->pathPending() && Vector3::Distance(player->transform()->position(), t->position()) < 0.8f;
    }
    EXPECT_TRUE(arrived) << "the player got no closer than "
                         << Vector3::Distance(player->transform()->position(), t->position());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFight, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

}  // namespace
