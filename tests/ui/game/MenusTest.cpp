// The level's menus on a small two-level game (tests/fixtures/menus): taps through the real
// event system drive level started, the bar completes the level, and the result screens'
// buttons load the right scene and start it by themselves.
#include <cmath>

#include "flow/FlowFixture.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/camera/Camera.h"
#include "merge/MergeModule.h"
#include "merge/game/MergeGameModule.h"
#include "merge/game/UICMergeBoardMenu.h"
#include "ui/game/ImageFlash.h"
#include "ui/game/UICGameplayMenu.h"
#include "ui/game/UICLevelCompleteMenu.h"
#include "ui/game/UICLevelFailMenu.h"
#include "ui/game/UICMainMenu.h"
#include "ui/game/UIGameModule.h"
#include "ui/game/UIManager.h"

using namespace Game::Scripts;

namespace {

class Menus : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    GameFramework::Merge::RegisterModule();
    RegisterMergeGameModule();
    RegisterUIGameModule();
    Engine::TypeRegistry::RegisterComponent<Engine::TextLabel>("TextLabel");
  }
  // Boots the fixture game and runs until its first level scene is in.
  void StartAtTheFirstLevel() {
    StartRuntime(Fixtures("menus"));
    ASSERT_TRUE(runtime->Boot());
    // Start-up raises scene loaded once; the boot loader's load of the level, the second.
    ASSERT_TRUE(RunUntilCount("GameEvent : OnSceneLoaded", 2, 30));
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
    ASSERT_TRUE(ui());
  }
  UIManager* ui() const { return UIManager::Instance.get(); }
  UICGameplayMenu* gameplay() const { return ui()->UICGameplayMenuReference(); }
  static bool Shown(Project::UI::UIElement* canvas) { return canvas->RootObject()->activeInHierarchy(); }
  // A tap (press and release) at a point in window pixels, through the event system.
  static void Tap(Engine::Vector2 at) {
    auto* events = Engine::UI::EventSystem::current();
    ASSERT_TRUE(events);
    Engine::Input::FeedMove(at.x, at.y);
    Engine::Input::FeedButton(0, true);
    events->Process();
    Engine::Input::FeedButton(0, false);
    events->Process();
  }
  // The centre of the window, where the fixture's buttons sit.
  Engine::Vector2 Centre() { return {runtime->window().width() * 0.5f, runtime->window().height() * 0.5f}; }
  std::string Label(Engine::Ref<Engine::TextLabel>& label) { return label.get() ? label->text() : "<none>"; }
  std::vector<std::int64_t> Frames(const std::string& text) const {
    std::vector<std::int64_t> out;
    for (auto& r : capture->Records())
      if (r.text == text) out.push_back(r.frame);
    return out;
  }
  // Runs until the log has had `count` lines equal to text; false if it does not come.
  bool RunUntilCount(const std::string& text, std::size_t count, int maxFrames) {
    for (int i = 0; i < maxFrames && Frames(text).size() < count; ++i) Step();
    return Frames(text).size() >= count;
  }
  // Starts the first level with a tap, wins or fails it, taps the result screen's button in
  // a slowed game and checks the new scene started by itself a tenth of a real second after
  // its load, with its main menu hidden.
  void PlayAndPressTheResultButton(bool win) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
    Tap(Centre());
    if (win) {
      gameplay()->FillProgression(1.0f);
      ASSERT_TRUE(RunUntilCount("GameEvent : OnLevelComplete", 1, 60));
    } else {
      gm()->OnLevelFailedEvent()->Raise();
    }
    Engine::Time::set_timeScale(0.25f);
    Step(10);
    Tap(Centre());
    ASSERT_EQ(Frames("GameEvent : OnSceneLoadBegin").size(), 2u);  // the boot loader's and this one
    ASSERT_TRUE(RunUntilCount("GameEvent : OnLevelStarted", 2, 60));
    const auto loaded = Frames("GameEvent : OnSceneLoaded");
    const auto started = Frames("GameEvent : OnLevelStarted");
    ASSERT_EQ(loaded.size(), 3u);  // start-up, the boot loader's load, this one
    // 0.1 s of real time at 60 frames a second, though the game runs at a quarter speed.
    EXPECT_GE(started[1] - loaded[2], 5);
    EXPECT_LE(started[1] - loaded[2], 7);
    EXPECT_FALSE(Shown(ui()->UICMainMenuReference()));
    EXPECT_TRUE(Shown(gameplay()));
    EXPECT_TRUE(gm()->IsPlayingTheLevel());
  }
};

TEST_F(Menus, TheManagerDrawsTheScreenCanvasThroughTheMainCameraAndGivesTheCanvases) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  Engine::Canvas* screen = ui()->_screenSpaceCanvas.get();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->planeDistance(), 0.5f);
  EXPECT_EQ(screen->worldCamera(), Engine::Camera::main());
  EXPECT_NE(screen->worldCamera(), nullptr);
  EXPECT_TRUE(ui()->UICMainMenuReference());
  EXPECT_TRUE(ui()->UICLevelCompleteMenuReference());
  EXPECT_TRUE(ui()->UICLevelFailMenuReference());
  ASSERT_TRUE(ui()->ImageFlashReference());
  for (auto level : {Engine::LogLevel::Error, Engine::LogLevel::Warning})
    EXPECT_EQ(capture->Texts(level), std::vector<std::string>{});
}

TEST_F(Menus, ATapOnTheStartButtonStartsTheLevelAndSwapsTheMainMenuForTheGameplayCanvas) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  EXPECT_TRUE(Shown(ui()->UICMainMenuReference()));
  EXPECT_FALSE(Shown(gameplay()));
  // The start button pops in from its scene scale 0.75 s + 0.25 s after it is enabled.
  Engine::Transform* start = ui()->UICMainMenuReference()->RootObject()->transform()->GetChild(0);
  EXPECT_FLOAT_EQ(start->localScale().x, 0.5f);
  Step(62);
  EXPECT_FLOAT_EQ(start->localScale().x, 1.0f);

  Tap(Centre());
  EXPECT_EQ(capture->Count("GameEvent : OnLevelStarted"), 1u);
  EXPECT_TRUE(gm()->IsPlayingTheLevel());
  EXPECT_FALSE(Shown(ui()->UICMainMenuReference()));
  EXPECT_TRUE(Shown(gameplay()));
  EXPECT_EQ(Label(gameplay()->_levelIndicatorText), "LEVEL : 01");
  EXPECT_EQ(Label(gameplay()->_gemIndicatorText), "0");
  // The nested board canvas is shown with it, its board sized from the level (4 slots).
  UICMergeBoardMenu* board = gameplay()->MergeBoardMenu();
  ASSERT_TRUE(board);
  EXPECT_TRUE(Shown(board));
  EXPECT_EQ(board->ActionMergeBoardReference()->SizeOfMergeBoard(), 4);
  // The balance follows the currency manager while the canvas is shown.
  gm()->CurrencyDataManagerReference()->AddCurrency(12.9);
  EXPECT_EQ(Label(gameplay()->_gemIndicatorText), "12");
}

TEST_F(Menus, TheLevelLabelHasTwoDigits) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  LevelDataManager* data = gm()->LevelDataManagerReference();
  // The 7th level of the run (6 completed before it), then the 12th.
  for (int i = 0; i < 6; ++i) data->UpdateLevelProgressionDataOnLevelComplete();
  gm()->OnLevelStartedEvent()->Raise();
  EXPECT_EQ(Label(gameplay()->_levelIndicatorText), "LEVEL : 07");
  gm()->OnLevelFailedEvent()->Raise();
  for (int i = 0; i < 5; ++i) data->UpdateLevelProgressionDataOnLevelComplete();
  gm()->OnLevelStartedEvent()->Raise();
  EXPECT_EQ(Label(gameplay()->_levelIndicatorText), "LEVEL : 12");
}

TEST_F(Menus, CurrencyIsShownTruncatedTowardZero) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{12.9, "12"}, Case{0, "0"}, Case{-3.7, "-3"}, Case{2147483647.9, "2147483647"},
                 Case{1e300, "2147483647"}, Case{-1e300, "-2147483648"}, Case{std::nan(""), "0"}})
    EXPECT_EQ(UICGameplayMenu::CurrencyText(c.value), c.text) << c.value;
}

TEST_F(Menus, FourEnemiesFillTheBarAndTheLevelCompletesOnceHalfASecondAfterItIsFull) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  gm()->OnLevelStartedEvent()->Raise();
  Engine::UI::Image* bar = gameplay()->_levelProgression.get();
  ASSERT_TRUE(bar);
  std::int64_t fullAt = -1;
  for (int dead = 1; dead <= 4; ++dead) {
    gameplay()->FillProgression(dead / 4.0f);
    for (int i = 0; i < 20 && fullAt < 0; ++i) {
      Step();
      if (bar->fillAmount() == 1.0f) fullAt = Engine::Time::frameCount();
    }
    EXPECT_FLOAT_EQ(bar->fillAmount(), dead / 4.0f);
    EXPECT_EQ(capture->Count("GameEvent : OnLevelComplete"), 0u);
  }
  ASSERT_GT(fullAt, 0);
  Step(40);
  const auto complete = Frames("GameEvent : OnLevelComplete");
  ASSERT_EQ(complete.size(), 1u);
  // 0.5 s at 60 frames a second.
  EXPECT_GE(complete[0] - fullAt, 29);
  EXPECT_LE(complete[0] - fullAt, 31);
  // The result screen replaces the gameplay canvas, and its button pops in.
  EXPECT_FALSE(Shown(gameplay()));
  auto* result = ui()->UICLevelCompleteMenuReference();
  EXPECT_TRUE(Shown(result));
  ASSERT_TRUE(result->_nextLevelButton.get());
  Step(30);
  EXPECT_FLOAT_EQ(result->_nextLevelButton->localScale().x, 1.0f);
}

TEST_F(Menus, ASecondFillMidwayStartsFromWhereTheFirstStopped) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  gm()->OnLevelStartedEvent()->Raise();
  Engine::UI::Image* bar = gameplay()->_levelProgression.get();
  gameplay()->FillProgression(0.5f);
  Step(7);
  const float stoppedAt = bar->fillAmount();
  ASSERT_GT(stoppedAt, 0.0f);
  ASSERT_LT(stoppedAt, 0.5f);
  // Going down from there: the first fill, were it still running, would push the bar up.
  gameplay()->FillProgression(0.1f);
  float previous = stoppedAt;
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_LE(bar->fillAmount(), previous);
    previous = bar->fillAmount();
  }
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
  EXPECT_EQ(capture->Count("GameEvent : OnLevelComplete"), 0u);
}

TEST_F(Menus, LevelFailedThroughTheGameManagerShowsTheFailScreen) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  Tap(Centre());
  ASSERT_TRUE(Shown(gameplay()));
  gm()->OnLevelFailedEvent()->Raise();
  EXPECT_FALSE(gm()->IsPlayingTheLevel());
  EXPECT_FALSE(Shown(gameplay()));
  EXPECT_FALSE(Shown(gameplay()->MergeBoardMenu()));
  EXPECT_TRUE(Shown(ui()->UICLevelFailMenuReference()));
  EXPECT_FALSE(Shown(ui()->UICLevelCompleteMenuReference()));
}

TEST_F(Menus, RetryReloadsTheSameLevelAndStartsItAfterATenthOfARealSecond) {
  ASSERT_NO_FATAL_FAILURE(PlayAndPressTheResultButton(/*win=*/false));
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level01");
  EXPECT_EQ(gm()->LevelDataManagerReference()->GetSceneIndex()->GetData(), 0);
  EXPECT_EQ(Label(gameplay()->_levelIndicatorText), "LEVEL : 01");
}

TEST_F(Menus, NextLevelAdvancesTheProgressionAndStartsTheNextSceneAfterATenthOfARealSecond) {
  ASSERT_NO_FATAL_FAILURE(PlayAndPressTheResultButton(/*win=*/true));
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Level02");
  EXPECT_EQ(gm()->LevelDataManagerReference()->GetSceneIndex()->GetData(), 1);
  EXPECT_EQ(Label(gameplay()->_levelIndicatorText), "LEVEL : 02");
}

TEST_F(Menus, AGameplayCanvasThatGoesWithItsSceneWhileShownNoLongerHearsTheCurrency) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  Tap(Centre());
  ASSERT_TRUE(Shown(gameplay()));
  CurrencyDataManager* currency = gm()->CurrencyDataManagerReference();
  const std::size_t listeners = currency->OnCurrencyChangedEvent.Count();
  // Skipping the level replaces the scene with the canvas still shown.
  gm()->SkipLevel(true);
  ASSERT_TRUE(RunUntilCount("GameEvent : OnSceneLoaded", 3, 30));
  Step(2);
  EXPECT_EQ(currency->OnCurrencyChangedEvent.Count(), listeners - 1);
  currency->AddCurrency(3);
  EXPECT_EQ(currency->Currency(), 3.0);
}

TEST_F(Menus, TheFlashTintsTheImageWithTheFlashColourAndFadesOut) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheFirstLevel());
  ImageFlash* flash = ui()->ImageFlashReference();
  Engine::UI::Image* image = flash->_imageFlashReference.get();
  flash->Flash(nullptr, 0.8f, 0.5f);
  Step();
  EXPECT_TRUE(flash->IsFlashing());
  EXPECT_EQ(image->color().r, 1.0f);
  EXPECT_EQ(image->color().g, 0.0f);
  EXPECT_GT(image->color().a, 0.5f);
  Step(40);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_NEAR(image->color().a, 0.0f, 1e-5f);
}

}  // namespace
