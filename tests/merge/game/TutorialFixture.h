#pragma once
// A headless run over tests/fixtures/tutorial: the game manager (levels 1 to 3, tutorial on,
// limit 3) and the scene "Tutorial" with a board of three slots built from small test
// subclasses of the abstract board and slot, a cast area and the tutorial canvas with its
// hidden root and hand, an event system, and the pointer canvas with the input tracker.
// Fixed step of 1/60 s; presses and releases go through the event system. Record() samples
// the hand once per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreModule.h"
#include "flow/FlowModule.h"
#include "flow/GameManager.h"
#include "merge/MergableItem.h"
#include "merge/MergableItemAsset.h"
#include "merge/MergableItemCategoryAsset.h"
#include "merge/MergeBoard.h"
#include "merge/MergeFixture.h"
#include "merge/UIBMergableItem.h"
#include "merge/game/TutorialModule.h"
#include "merge/game/UICTutorialCanvas.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "support/RuntimeFixture.h"

namespace TutorialTest {

using GameFramework::Merge::MergableItem;
using GameFramework::Merge::MergableItemAsset;

class TutorialTestCategory : public GameFramework::Merge::MergableItemCategoryAsset {};
class TutorialTestItem : public GameFramework::Merge::MergableItemAsset {};

class TutorialTestSlot : public GameFramework::Merge::UIBMergableItem {
 protected:
  int GetMaxLevelForMerge() override { return -1; }
  void OnPointerReleased(MergableItem*, MergableItemAsset*, const std::vector<Engine::UI::RaycastResult>&) override {}
  void OnMergableItemAssetAssignedCallback(MergableItemAsset*) override {}
  void OnMergableItemAssetClearedCallback(MergableItemAsset*) override {}
  void OnSelectedCallback() override {}
  void OnDeselectedCallback() override {}
};

class TutorialTestBoard : public GameFramework::Merge::MergeBoard {
 protected:
  void OnMergeBoardCreated(int) override {}
  void OnMergeBoardCleared() override {}
  void OnMergableItemCreatedCallback(int, MergableItem*) override {}
  void OnMergableItemAssignedCallback(int, MergableItem*) override {}
  void OnMergableItemClearedCallback(int, MergableItem*) override {}
  void OnMergableItemSelectedCallback(int, MergableItem*) override {}
  void OnMovingSelectedMergableItemCallback(Engine::Vector3, MergableItem*) override {}
  void OnMergableItemDeselectedCallback(int, MergableItem*) override {}
  void OnMergeSucceedCallback(MergableItem*, MergableItem*, MergableItemAsset*) override {}
  void OnMergeFailedCallback(MergableItem*, MergableItem*) override {}
};

// The hand as one frame left it.
struct Sample {
  double time;
  Engine::Vector3 position;
  float scale;
};

class TutorialFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::core::RegisterModule();
    Game::Scripts::RegisterFlowModule();
    Game::Scripts::RegisterTutorialModule();
    Engine::TypeRegistry::RegisterAsset<TutorialTestCategory>("TutorialTestCategory");
    Engine::TypeRegistry::RegisterAsset<TutorialTestItem>("TutorialTestItem");
    Engine::TypeRegistry::RegisterComponent<TutorialTestSlot>("TutorialTestSlot");
    Engine::TypeRegistry::RegisterComponent<TutorialTestBoard>("TutorialTestBoard");
  }

 public:
  // Boots into the scene as the given (1-based) level, advanced through the progression
  // from where the data folder left it.
  void StartLevel(int levelNumber) {
    StartRuntime(Fixtures("tutorial"));
    ASSERT_TRUE(runtime->Boot());
    Step();
    while (Levels()->GetIncrementalSceneIndex() < levelNumber) Levels()->UpdateLevelProgressionDataOnLevelComplete();
    ASSERT_EQ(Levels()->GetIncrementalSceneIndex(), levelNumber);
    ASSERT_NE(Board(), nullptr);
    ASSERT_NE(Canvas(), nullptr);
    finger = Engine::GameObject::Create("Finger")->AddComponent<MergeTest::Finger>();
  }
  void TearDown() override {
    Engine::Input::Reset();
    RuntimeFixture::TearDown();
  }

  // Creates the slots (as the board's first show does), spreads them out in a row, 300
  // units apart, so each has its own position, and steps on until their pop-ins have ended.
  // Returns the time of the creation.
  double CreateBoard() {
    const double created = Engine::Time::timeAsDouble();
    Board()->CreateMergeBoard();
    for (int i = 0; i < static_cast<int>(Board()->ListOfMergableItemButton().size()); ++i)
      static_cast<Engine::RectTransform*>(Slot(i)->transform())->set_anchoredPosition({-300.0f + 300.0f * i, 0});
    Step(30);
    return created;
  }
  // Fills slot i with one of the items "A", "B", "C" (emptying it first).
  void Put(int i, const std::string& item) {
    MergableItem* slot = Slot(i);
    if (!slot->IsEmpty()) slot->ClearMergableItemAsset();
    ASSERT_TRUE(slot->AssignMergableItemAsset(Item(item)));
  }
  void Put(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) Put(static_cast<int>(i), items[i]);
  }
  // One frame in which the primary pointer goes down (or up) on slot i, through the window's
  // input and the event system.
  void Press(int i) { PointerFrame(i, true); }
  void Release(int i) { PointerFrame(i, false); }
  void PointerFrame(int i, bool down) {
    auto* board = Find("UICGameplay")->GetComponent<Engine::Canvas>();
    const Engine::Rect r = Slot(i)->GetComponent<Engine::UI::Image>()->canvasRect();
    const Engine::Vector2 p = board->CanvasToScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
    finger->next.push_back([p, down] {
      Engine::Input::FeedMove(p.x, p.y);
      Engine::Input::FeedButton(0, down);
    });
    Step();
  }

  // Steps for this many seconds of game time, sampling the hand after every frame.
  void Record(double seconds) {
    const double end = Engine::Time::timeAsDouble() + seconds - 1e-6;
    while (Engine::Time::timeAsDouble() < end) {
      Step();
      samples.push_back({Engine::Time::timeAsDouble(), Hand()->position(), Hand()->localScale().x});
    }
  }
  // Steps until pred holds for the hand (sampling as Record does); false after maxSeconds.
  bool RecordUntil(const std::function<bool(const Sample&)>& pred, double maxSeconds = 5) {
    const double end = Engine::Time::timeAsDouble() + maxSeconds;
    while (Engine::Time::timeAsDouble() < end) {
      Step();
      samples.push_back({Engine::Time::timeAsDouble(), Hand()->position(), Hand()->localScale().x});
      if (pred(samples.back())) return true;
    }
    return false;
  }

  static Game::Scripts::LevelDataManager* Levels() {
    return Game::Scripts::GameManager::Instance->LevelDataManagerReference();
  }
  static Engine::GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Engine::GameObject* go : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
      if (go->name() != rootName) continue;
      if (slash == std::string::npos) return go;
      Engine::Transform* t = go->transform()->Find(path.substr(slash + 1));
      return t ? t->gameObject() : nullptr;
    }
    return nullptr;
  }
  static TutorialTestBoard* Board() {
    Engine::GameObject* go = Find("UICGameplay/Board");
    return go ? go->GetComponent<TutorialTestBoard>() : nullptr;
  }
  static Game::Scripts::UICTutorialCanvas* Canvas() {
    Engine::GameObject* go = Find("UICTutorial");
    return go ? go->GetComponent<Game::Scripts::UICTutorialCanvas>() : nullptr;
  }
  static Engine::Transform* Hand() { return Find("UICTutorial/Root/Hand")->transform(); }
  static Engine::GameObject* CanvasRoot() { return Find("UICTutorial/Root"); }
  static Engine::Vector3 CastArea() { return Find("UICGameplay/CastArea")->transform()->position(); }
  static MergableItem* Slot(int i) { return Board()->ListOfMergableItemButton()[static_cast<std::size_t>(i)].get(); }
  static Engine::Vector3 SlotPosition(int i) { return Slot(i)->transform()->position(); }
  static MergableItemAsset* Item(const std::string& name) {
    return Engine::Resources::Load<TutorialTestItem>("Item" + name);
  }

  std::vector<Sample> samples;
  MergeTest::Finger* finger = nullptr;
};

}  // namespace TutorialTest
