// Coins and what they buy, on the game's own content: a completed level pays its reward once
// and counts it up on the result screen; the main menu's upgrade buttons spend coins, refuse
// what the balance cannot pay, and keep their levels across runs; the bought levels raise the
// player's stat bases before the stats start.
#include <gtest/gtest.h>

#include "camera/CameraModule.h"
#include "combat/CombatModule.h"
#include "combat/PlayerCombatController.h"
#include "combat/stat/DamageStatComponent.h"
#include "combat/stat/HealthStatComponent.h"
#include "core/variables/FloatVariable.h"
#include "flow/FlowFixture.h"
#include "input/InputModule.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "ui/game/PlayerUpgradeApplier.h"
#include "ui/game/UIBUpgrade.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UICLevelCompleteMenu.h"
#include "ui/game/UIGameModule.h"
#include "ui/game/UIManager.h"
#include "ui/game/UpgradeLevels.h"

using namespace Game::Scripts;

namespace {

// Boots the game's real content and follows coins from being earned to being spent and to the
// player's stats. Shop brings the game to the main menu and buys by tapping buttons through the
// event system, reading results from the currency manager, the stored upgrade levels and the
// labels. Restart tests destroy the runtime and boot again, so what the second run shows must come
// from saved data. Applier builds a player by hand to check how stored levels raise the stat
// bases, which works only if the levels are stored before that player is activated. The price,
// strength and reward text rules are also tested without a running game.
class Shop : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Project::Input::RegisterInputModule();
    Project::Camera::RegisterModule();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterUIGameModule();
    RegisterCombatModule();
  }
  // The game up to its first level's main menu, with a player at the controls (so the level
  // waits for its start button).
  void StartAtTheMainMenu() {
    StartRuntime(COMBOFORGE_ASSETS_DIR);
    Engine::AppSettings s;
    s.autoplay = true;
    Engine::Application::SetSettings(s);
    ASSERT_TRUE(runtime->Boot());
    ASSERT_GE(RunUntil("Scene 'Level01' loaded"), 0);
    // Gives the menu a second to run before a test reads or taps it.
    Step(60);
    ASSERT_TRUE(UIManager::Instance.get());
  }
  CurrencyDataManager* currency() const { return gm()->CurrencyDataManagerReference(); }
  // Null means either that there is no such object or that it has no upgrade component.
  static UIBUpgrade* Button(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Find(name);
    return go ? go->GetComponent<UIBUpgrade>() : nullptr;
  }
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label.get() ? label->text() : "<none>"; }
  // A tap on the object's drawn centre, through the event system.
  void Tap(Engine::GameObject* go) {
    ASSERT_TRUE(go);
    auto* image = go->GetComponent<Engine::UI::Image>();
    // The tap point is worked out from the image's rectangle on its canvas, so an object without
    // an image, or with one outside a canvas, cannot be tapped this way.
    ASSERT_TRUE(image && image->canvas());
    const Engine::Rect r = image->canvasRect();
    // Converts from canvas units to window pixels, which is what the input takes.
    const Engine::Vector2 at = image->canvas()->CanvasToScreenPoint(r.center());
    Engine::Input::FeedMove(at.x, at.y);
    Engine::Input::FeedButton(0, true);
    // The press is processed before the release is fed, so the event system sees the two as
    // separate steps of one click.
    Engine::UI::EventSystem::current()->Process();
    Engine::Input::FeedButton(0, false);
    Engine::UI::EventSystem::current()->Process();
    // The next frame clears the edges, so a second tap is not read as this one again.
    Step();
  }
};

TEST_F(Shop, APurchaseSpendsThePriceSavesTheLevelAndRaisesTheNextPrice) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  UIBUpgrade* damage = Button("UIBUpgradeDamage");
  ASSERT_TRUE(damage);
  EXPECT_EQ(Text(damage->_levelLabel), "DAMAGE Lv 0");
  EXPECT_EQ(Text(damage->_costLabel), "COST 100");
  currency()->AddCurrency(250);
  Tap(damage->gameObject());
  // 250 - 100 = 150.
  EXPECT_EQ(currency()->Currency(), 150);
  EXPECT_EQ(UpgradeLevels::Level(UpgradeLevels::kDamageKey), 1);
  // The two upgrades are stored under separate keys; buying one must not move the other.
  EXPECT_EQ(UpgradeLevels::Level(UpgradeLevels::kHealthKey), 0);
  EXPECT_EQ(Text(damage->_levelLabel), "DAMAGE Lv 1");
  // The price grows by 75 a level: 100 + 1 * 75 = 175.
  EXPECT_EQ(Text(damage->_costLabel), "COST 175");
  // The lifetime total counts what was earned, not what was spent.
  EXPECT_EQ(currency()->CurrencyEarnedOverLifetime(), 250);
}

TEST_F(Shop, ARefusedPurchaseChangesNothingAndSaysSoForAMoment) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  UIBUpgrade* health = Button("UIBUpgradeHealth");
  ASSERT_TRUE(health);
  // Half a coin short of the price of 100, so a balance rounded up before the comparison would
  // wrongly buy the upgrade.
  currency()->AddCurrency(99.5);
  Tap(health->gameObject());
  EXPECT_EQ(currency()->Currency(), 99.5);
  EXPECT_EQ(UpgradeLevels::Level(UpgradeLevels::kHealthKey), 0);
  // The refusal takes the place of the price, while the level label stays as it was.
  EXPECT_EQ(Text(health->_costLabel), UIBUpgrade::kRefusedText);
  EXPECT_EQ(Text(health->_levelLabel), "HEALTH Lv 0");
  // The duration is in seconds and a second is 60 frames; the two extra frames cover the fraction
  // lost in the cast and the frame on which the text changes back.
  Step(static_cast<int>(health->_durationForRefusal * 60) + 2);
  EXPECT_EQ(Text(health->_costLabel), "COST 100");
}

TEST_F(Shop, BoughtLevelsAreStillThereAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  currency()->AddCurrency(1000);
  Tap(Button("UIBUpgradeHealth")->gameObject());
  // The second health level costs 175, the first damage level still 100.
  Tap(Button("UIBUpgradeHealth")->gameObject());
  Tap(Button("UIBUpgradeDamage")->gameObject());
  EXPECT_EQ(currency()->Currency(), 1000 - 100 - 175 - 100);
  // Ends the first run completely, so no balance or level can survive in memory.
  runtime.reset();
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  EXPECT_EQ(currency()->Currency(), 625);
  EXPECT_EQ(Text(Button("UIBUpgradeHealth")->_levelLabel), "HEALTH Lv 2");
  // Two levels bought: 100 + 2 * 75 = 250.
  EXPECT_EQ(Text(Button("UIBUpgradeHealth")->_costLabel), "COST 250");
  EXPECT_EQ(Text(Button("UIBUpgradeDamage")->_levelLabel), "DAMAGE Lv 1");
}

TEST_F(Shop, ACompletedLevelPaysItsRewardOnceAndCountsItUp) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  Tap(Engine::GameObject::Find("UIBStart"));
  ASSERT_TRUE(gm()->IsPlayingTheLevel());
  // Read from the level's own data, so the test keeps working when the reward is retuned.
  const double reward = gm()->LevelDataManagerReference()->CurrentLevelData->CompletionCoinReward();
  // With a reward of zero, paying once and paying twice would look the same.
  ASSERT_GT(reward, 0);
  gm()->OnLevelCompleteEvent()->Raise();
  // Raised again before the next start (two enemies falling in one frame): paid once.
  gm()->OnLevelCompleteEvent()->Raise();
  EXPECT_EQ(currency()->Currency(), reward);
  UICLevelCompleteMenu* complete = UIManager::Instance->UICLevelCompleteMenuReference();
  ASSERT_TRUE(complete && complete->_coinRewardText.get());
  // The count starts low and ends on the reward.
  Step(6);
  const std::string early = Text(complete->_coinRewardText);
  EXPECT_NE(early, UICLevelCompleteMenu::CoinRewardText(reward));
  Step(static_cast<int>(complete->_durationForCoinCountUp * 60) + 2);
  EXPECT_EQ(Text(complete->_coinRewardText), UICLevelCompleteMenu::CoinRewardText(reward));
  // Then the gameplay canvas shows the new balance when the next level starts.
  Tap(Engine::GameObject::Find("UIBLevelComplete"));
  ASSERT_GE(RunUntil("Scene 'Level02' loaded"), 0);
  // Half a second leaves time for the new level to start by itself after its load and for the
  // gameplay canvas to fill in its balance.
  Step(30);
  UICGameplayMenu* gameplay = UIManager::Instance->UICGameplayMenuReference();
  ASSERT_TRUE(gameplay);
  EXPECT_EQ(Text(gameplay->_gemIndicatorText), UICGameplayMenu::CurrencyText(reward));
  // Moving on to the next level must not pay the reward a second time.
  EXPECT_EQ(currency()->Currency(), reward);
}

// Part coins are cut off, not rounded: 49.9 shows as +49.
TEST(CoinRewardText, IsTheWholeCoinsWithAPlus) {
  EXPECT_EQ(UICLevelCompleteMenu::CoinRewardText(0), "+0");
  EXPECT_EQ(UICLevelCompleteMenu::CoinRewardText(120), "+120");
  EXPECT_EQ(UICLevelCompleteMenu::CoinRewardText(49.9), "+49");
}

class Applier : public Shop {
 protected:
  // A player built as the level scenes build it: the applier first, the stats below.
  Engine::GameObject* Player(float healthBase, float damageBase, com::brenhal::core::FloatVariable* sharedHealth = nullptr) {
    Engine::GameObject* player = Engine::GameObject::Create("Player");
    // Kept inactive while it is put together, so that nothing starts before the bases are set.
    // Activating it at the end starts the applier and the stats with their final inputs.
    player->SetActive(false);
    applier = player->AddComponent<PlayerUpgradeApplier>();
    Engine::GameObject* body = Engine::GameObject::Create("Stickman");
    body->transform()->SetParent(player->transform(), false);
    this->health = body->AddComponent<Project::Stat::HealthStatComponent>();
    this->health->_baseStatValue = healthBase;
    if (sharedHealth) {
      // Turning the constant off makes the base read from the variable, which other holders may
      // share.
      this->health->_baseStatValue.UseConstant = false;
      this->health->_baseStatValue.Variable = sharedHealth;
    }
    this->damage = body->AddComponent<Project::Stat::DamageStatComponent>();
    this->damage->_baseStatValue = damageBase;
    player->SetActive(true);
    return player;
  }
  // Borrowed pointers to the components of the latest player; they do not keep them alive.
  PlayerUpgradeApplier* applier = nullptr;
  Project::Stat::HealthStatComponent* health = nullptr;
  Project::Stat::DamageStatComponent* damage = nullptr;
};

TEST_F(Applier, BoughtLevelsRaiseTheBasesBeforeTheStatsStartFull) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  struct Case {
    int healthLevel, damageLevel;
    float health, damage;
  };
  // Each level adds a share of the original base, 25% for health and 30% for damage, without
  // compounding: 100 * (1 + 2 * 0.25) = 150 and 10 * (1 + 3 * 0.3) = 19. Compounded, two health
  // levels would give 156.25.
  for (const Case c : {Case{0, 0, 100, 10}, Case{2, 0, 150, 10}, Case{1, 3, 125, 19}}) {
    UpgradeLevels::SetLevel(UpgradeLevels::kHealthKey, c.healthLevel);
    UpgradeLevels::SetLevel(UpgradeLevels::kDamageKey, c.damageLevel);
    // Built after the levels are stored, and anew for each case, so every raise starts again from
    // 100 and 10.
    Player(100, 10);
    EXPECT_TRUE(applier->Applied());
    EXPECT_FLOAT_EQ(health->BaseStatValue(), c.health) << c.healthLevel;
    // The current value matches the raised base, so the player begins at full health and not at
    // the old 100.
    EXPECT_FLOAT_EQ(health->CurrentStatValue(), c.health) << c.healthLevel;
    // The raise goes into the base itself; the additional part stays free for other bonuses.
    EXPECT_EQ(health->AdditionalStatValue(), 0);
    EXPECT_FLOAT_EQ(damage->CurrentMaxStatValue(), c.damage) << c.damageLevel;
    EXPECT_EQ(damage->AdditionalStatValue(), 0);
  }
}

TEST_F(Applier, ASharedBaseIsRaisedForThePlayerOnly) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  com::brenhal::core::FloatVariable shared;
  shared.Value = 50;
  UpgradeLevels::SetLevel(UpgradeLevels::kHealthKey, 1);
  // The 0 is ignored in favour of the shared 50, and one level makes it 50 * 1.25 = 62.5.
  Player(0, 10, &shared);
  EXPECT_FLOAT_EQ(health->BaseStatValue(), 62.5f);
  // Writing the raise into the variable would hand it to everything else that reads it, and would
  // raise it again for the next player.
  EXPECT_FLOAT_EQ(shared.Value, 50);
}

TEST_F(Applier, TheLevelsPlayerStartsWithTheRaisedStatsAndFightsWithTheRaisedDamage) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  Engine::GameObject* player = Engine::GameObject::Find("Player");
  ASSERT_TRUE(player);
  // No level has been bought in this first run, so these are the plain bases the second run is
  // measured against.
  const float baseHealth = player->GetComponent<Project::Stat::HealthStatComponent>()->BaseStatValue();
  const float baseDamage = player->GetComponent<Project::Stat::DamageStatComponent>()->BaseStatValue();
  // Looks the enemy up on each call, because the restart replaces the objects. A missing enemy
  // gives -1, which the check on enemyBefore rules out for the first run.
  auto enemyHealth = [] {
    Engine::GameObject* enemy = Engine::GameObject::Find("Enemy1");
    auto* stat = enemy ? enemy->GetComponentInChildren<Project::Stat::HealthStatComponent>(true) : nullptr;
    return stat ? stat->CurrentMaxStatValue() : -1.0f;
  };
  const float enemyBefore = enemyHealth();
  ASSERT_GT(enemyBefore, 0);
  // This run's player has already started, so the new levels show only in the one built after the
  // restart.
  UpgradeLevels::SetLevel(UpgradeLevels::kHealthKey, 2);
  UpgradeLevels::SetLevel(UpgradeLevels::kDamageKey, 1);
  runtime.reset();
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu());
  // The old pointer died with the first runtime.
  player = Engine::GameObject::Find("Player");
  ASSERT_TRUE(player);
  auto* raisedHealth = player->GetComponent<Project::Stat::HealthStatComponent>();
  auto* raisedDamage = player->GetComponent<Project::Stat::DamageStatComponent>();
  auto* combat = player->GetComponent<PlayerCombatController>();
  ASSERT_TRUE(raisedHealth && raisedDamage && combat);
  EXPECT_FLOAT_EQ(raisedHealth->CurrentMaxStatValue(), baseHealth * 1.5f);
  EXPECT_FLOAT_EQ(raisedHealth->CurrentStatValue(), baseHealth * 1.5f);
  EXPECT_FLOAT_EQ(raisedDamage->CurrentMaxStatValue(), baseDamage * 1.3f);
  // The combat controller holds its own damage figure, which is right only if it was taken after
  // the base was raised.
  EXPECT_FLOAT_EQ(combat->_baseDamage, baseDamage * 1.3f);
  // No upgrade reaches the enemies.
  EXPECT_EQ(enemyHealth(), enemyBefore);
}

// The price is linear, 100 + 3 * 100 = 400, and a negative level counts as 0. Strength follows
// base * (1 + share * level), so 100 at 0.2 and level 5 gives 200. A negative share or level
// leaves the base alone; without that rule, -1.0 at level 5 would give -400.
TEST(UpgradeMath, PricesRiseByAStepAndStrengthsNeverFall) {
  EXPECT_EQ(UpgradeLevels::Cost(0, 100, 100), 100);
  EXPECT_EQ(UpgradeLevels::Cost(3, 100, 100), 400);
  EXPECT_EQ(UpgradeLevels::Cost(-2, 100, 100), 100);
  EXPECT_FLOAT_EQ(PlayerUpgradeApplier::RaisedBase(100, 0.2f, 0), 100);
  EXPECT_FLOAT_EQ(PlayerUpgradeApplier::RaisedBase(100, 0.2f, 5), 200);
  EXPECT_FLOAT_EQ(PlayerUpgradeApplier::RaisedBase(100, -1.0f, 5), 100);
  EXPECT_FLOAT_EQ(PlayerUpgradeApplier::RaisedBase(100, 0.2f, -3), 100);
}

}  // namespace
