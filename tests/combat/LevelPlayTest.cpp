// A real level as the game loads it (assets/, Level01), started by its level director with
// nobody at the controls: the player runs to the first enemy, the fight starts, and with no
// casts the enemy's strikes end the level as failed, through the fight alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/AI.h"
#include "combat/AIController.h"
#include "combat/AutoCombatController.h"
#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "combat/PlayerMovementController.h"
#include "combat/navmesh/NavMeshMovementComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "merge/MergableItemAsset.h"
#include "platform/app/Application.h"
#include "platform/content/ContentDatabase.h"
#include "platform/object/GameObject.h"
#include "support/GameModules.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class LevelPlay : public Testing::RuntimeFixture {
 public:
  void Start(const std::string& level) {
    Testing::RegisterGameModules();
    StartRuntime(COMBOFORGE_ASSETS_DIR, 0, level);
    AppSettings settings;
    settings.scene = level;
    Application::SetSettings(settings);
    ASSERT_TRUE(runtime->Boot());
  }
  // Casts the strongest strike once a second while an enemy fights, until the level is won.
  void WinWithCasts();
  // Steps until the log has a line with `text` logged after frame `after`, at most `seconds`
  // of game time; that line's frame, or -1.
  std::int64_t RunUntil(const std::string& text, float seconds, std::int64_t after = -1,
                        const std::function<void(int)>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      if (each) each(i);
      for (auto& r : capture->Records())
        if (r.frame > after && r.text.find(text) != std::string::npos) return r.frame;
    }
    return -1;
  }
};

TEST_F(LevelPlay, WithNobodyCastingTheEnemysStrikesFailTheLevelAndTheSameLevelIsLoadedAgain) {
  Start("Level01");
  const std::int64_t failedAt = RunUntil("GameEvent : OnLevelFailed", 200);
  ASSERT_GT(failedAt, 0);
  EXPECT_GE(capture->Count("Kicking Player"), 2u);
  EXPECT_EQ(capture->Count("GameEvent : OnLevelComplete"), 0u);
  auto* player = Game::Scripts::PlayerController::Instance.get();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->PlayerHealthStatComponent()->IsAlive());
  EXPECT_EQ(player->PlayerMovementControllerReference()->PlayerMovementStatusReference(),
            Game::Scripts::PlayerMovementController::PlayerMovementStatus::Idle);
  // Nobody at the result screen: the trigger keeps the progression and loads the level anew.
  ASSERT_GT(RunUntil("Scene 'Level01' loaded", 3, failedAt), failedAt);
  EXPECT_EQ(capture->Count("GameEvent : OnLevelFailed"), 1u);
  for (const std::string& line : capture->Texts(LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(LevelPlay, CastsOfTheStrongestStrikeKillEveryEnemyInTurnAndCompleteTheLevel) {
  for (const char* level : {"Level01", "Level04"}) {
    SCOPED_TRACE(level);
    ASSERT_NO_FATAL_FAILURE(Start(level));
    ASSERT_NO_FATAL_FAILURE(WinWithCasts());
  }
}

void LevelPlay::WinWithCasts() {
  auto* item = Resources::Load<GameFramework::Merge::MergableItemAsset>("StrikeItemLv9");
  ASSERT_NE(item, nullptr);
  // A cast every second once the fight is on, as a quick player would.
  const std::int64_t completeAt = RunUntil("GameEvent : OnLevelComplete", 120, -1, [&](int frame) {
    auto* player = Game::Scripts::PlayerController::Instance.get();
    auto* enemies = player && frame % 60 == 0 ? player->AIControllerReference() : nullptr;
    bool fighting = false;
    for (auto& ai : enemies ? enemies->_listOfStickman : std::vector<Ref<Game::Scripts::AI>>{})
      if (ai && ai->AutoCombatController() && ai->AutoCombatController()->IsCombatControllerRunning()) fighting = true;
    if (fighting) player->PlayerCombatControllerReference()->EnqueuAction(item);
  });
  ASSERT_GT(completeAt, 0);
  EXPECT_EQ(capture->Count("GameEvent : OnLevelFailed"), 0u);
  auto* enemies = GameObject::Find("Enemies")->GetComponent<Game::Scripts::AIController>();
  EXPECT_EQ(enemies->NumberOfAIDied(), static_cast<int>(enemies->_listOfStickman.size()));
  EXPECT_EQ(enemies->GetActiveEnemyAI(), nullptr);
  // Nobody at the result screen: the trigger advances the saved progression and loads its level.
  ASSERT_GT(RunUntil("Loading scene 'Level0", 3, completeAt), completeAt);
  for (const std::string& line : capture->Texts(LogLevel::Error)) ADD_FAILURE() << line;
}

}  // namespace
