// The game as a player sees it, frame for frame: the first level run by the real renderer
// (scene and interface, offscreen at the window's 540x960 on the pinned software renderer),
// with a finger that taps and drags through the real input path. The frames are compared
// exactly with the reference PNGs under tests/golden/game/: the main menu, the board full
// with a drag in progress, a fight after a cast, and the level-complete and level-fail
// screens.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat/PlayerCombatController.h"
#include "combat/PlayerController.h"
#include "flow/GameManager.h"
#include "merge/MergeBoard.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "support/Finger.h"
#include "support/GameModules.h"
#include "support/Golden.h"
#include "support/RuntimeFixture.h"
#include "support/SoftwareGl.h"

using namespace Engine;

namespace {

using Testing::Finger;

class GameLook : public Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    Testing::PinSoftwareGl();
    Testing::RegisterGameModules();
    StartRuntime(COMBOFORGE_ASSETS_DIR, 0, std::string("Level01"));
    AppSettings settings;  // as `--scene Level01`
    settings.scene = "Level01";
    Application::SetSettings(settings);
    ASSERT_TRUE(runtime->Boot());
    // The level's stand-in that plays the menus by itself, where the level has one.
    if (GameObject* director = GameObject::Find("LevelDirector")) GameObject::DestroyImmediate(director);
    finger = GameObject::Create("Finger")->AddComponent<Finger>();
  }
  void TearDown() override {
    Input::Reset();
    RuntimeFixture::TearDown();
  }
  void Configure(RuntimeSettings& s) override {
    s.offscreenRenderer = true;
    s.seed = 7;
  }

  std::optional<Image> Shot() {
    runtime->renderer().RequestCapture();
    Step();
    return runtime->renderer().TakeCapture();
  }
  // The centre of a drawn element, in window pixels.
  static Vector2 ScreenCentre(GameObject* go) {
    auto* g = go ? go->GetComponent<UI::Graphic>() : nullptr;
    if (!g || !g->canvas()) return {-1, -1};
    return g->canvas()->CanvasToScreenPoint(g->canvasRect().center());
  }
  void Press(Vector2 at) {
    finger->next.push_back([at] {
      Input::FeedMove(at.x, at.y);
      Input::FeedButton(0, true);
    });
    Step();
  }
  void MoveTo(Vector2 at) {
    finger->next.push_back([at] { Input::FeedMove(at.x, at.y); });
    Step();
  }
  void Release() {
    finger->next.push_back([] { Input::FeedButton(0, false); });
    Step();
  }
  void Tap(Vector2 at) {
    Press(at);
    Release();
  }
  static bool BoardFull() {
    auto* board = GameFramework::Merge::MergeBoard::Instance();
    if (!board || !board->IsMergeBoardCreated() || board->ListOfMergableItemButton().empty()) return false;
    for (const auto& slot : board->ListOfMergableItemButton()) {
      auto* g = slot.get() ? slot->GetComponent<UI::Graphic>() : nullptr;
      if (!g || slot->IsEmpty() || !g->raycastTarget()) return false;
    }
    return true;
  }
  static bool EverySlotHoldsAMove() {
    auto* board = GameFramework::Merge::MergeBoard::Instance();
    if (!board || board->ListOfMergableItemButton().empty()) return false;
    for (const auto& slot : board->ListOfMergableItemButton())
      if (!slot.get() || slot->IsEmpty()) return false;
    return true;
  }
  // Taps start and runs until the board is full and its last item has settled.
  void StartAndFillTheBoard() {
    Step(70);
    Tap(ScreenCentre(GameObject::Find("UIBStart")));
    ASSERT_TRUE(Game::Scripts::GameManager::Instance->IsPlayingTheLevel()) << "the tap on start did not start the level";
    for (int i = 0; i < 3000 && !BoardFull(); ++i) Step();
    ASSERT_TRUE(BoardFull());
    Step(60);
  }

  Finger* finger = nullptr;
};

TEST_F(GameLook, TheMainMenu) {
  Step(70);  // the start button has popped in
  const auto image = Shot();
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "game/MainMenu"));
}

TEST_F(GameLook, TheBoardFullWithAMoveDraggedTowardAnother) {
  ASSERT_NO_FATAL_FAILURE(StartAndFillTheBoard());
  const auto& slots = GameFramework::Merge::MergeBoard::Instance()->ListOfMergableItemButton();
  ASSERT_GE(slots.size(), 2u);
  const Vector2 from = ScreenCentre(slots[0]->gameObject()), to = ScreenCentre(slots[1]->gameObject());
  Press(from);
  for (int i = 1; i <= 6; ++i) MoveTo(from + (to - from) * (0.1f * static_cast<float>(i)));
  const auto image = Shot();
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "game/BoardWithADrag"));
}

// The board full again while a cast move plays (the new move still popping in): cast the last
// slot's move and watch for the board refilling before the combo ends.
TEST_F(GameLook, AFightWithTheBoardFullAndACombo) {
  ASSERT_NO_FATAL_FAILURE(StartAndFillTheBoard());
  auto* player = Game::Scripts::PlayerController::Instance.get();
  ASSERT_TRUE(player && player->PlayerCombatControllerReference());
  auto fighting = [player] {
    return player->PlayerCombatControllerReference()->PlayerCombatStateReference() ==
           Game::Scripts::PlayerCombatController::PlayerCombatState::Fighting;
  };
  bool caught = false;
  for (int cast = 0; cast < 12 && !caught; ++cast) {
    for (int i = 0; i < 600 && !BoardFull(); ++i) Step();
    // The board spawns once a second, and is seen full when a spawn has popped in, just as the
    // next spawn falls due; a cast a little later has its slot refilled sooner.
    Step(36);
    const auto& slots = GameFramework::Merge::MergeBoard::Instance()->ListOfMergableItemButton();
    const Vector2 from = ScreenCentre(slots.back()->gameObject()), to = ScreenCentre(GameObject::Find("CastArea"));
    ASSERT_GT(to.y, from.y) << "the cast area is above the board";
    Press(from);
    for (int i = 1; i <= 10; ++i) MoveTo(from + (to - from) * (0.1f * static_cast<float>(i)));
    Release();
    for (int i = 0; i < 240 && fighting() && !caught; ++i) {
      Step();
      caught = fighting() && EverySlotHoldsAMove();
    }
  }
  ASSERT_TRUE(caught) << "the board never refilled during a combo";
  const auto image = Shot();
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "game/Fight"));
}

TEST_F(GameLook, TheResultScreens) {
  ASSERT_NO_FATAL_FAILURE(StartAndFillTheBoard());
  Game::Scripts::GameManager::Instance->OnLevelCompleteEvent()->Raise();
  Step(60);  // the screen and its button have appeared
  auto image = Shot();
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "game/LevelComplete"));
  // The same level's other ending, from a fresh start of it.
  Tap(ScreenCentre(GameObject::Find("UIBLevelComplete")));
  for (int i = 0; i < 120 && !Game::Scripts::GameManager::Instance->IsPlayingTheLevel(); ++i) {
    Step();
    if (GameObject* director = GameObject::Find("LevelDirector")) GameObject::DestroyImmediate(director);
  }
  ASSERT_TRUE(Game::Scripts::GameManager::Instance->IsPlayingTheLevel()) << "the next level did not start by itself";
  Step(30);
  Game::Scripts::GameManager::Instance->OnLevelFailedEvent()->Raise();
  Step(60);
  image = Shot();
  ASSERT_TRUE(image);
  EXPECT_TRUE(Testing::MatchesGolden(*image, "game/LevelFailed"));
}

}  // namespace
