// The action merge board: its auto-fill (timing, one routine at most, the level's highest
// item level), its indicator and the focus looks while a slot is held, and the cleared lines.
#include <algorithm>
#include <cmath>

#include "merge/game/MergeGameFixture.h"

namespace MergeGameTest {
namespace {

using Boards = MergeGameFixture;

// Times (seconds since the start) at which the board assigned an item, by slot index.
struct Spawns {
  std::vector<float> times;
  std::vector<int> slots;
};
Engine::EventToken Record(ActionMergeBoard* board, Spawns& spawns, float start) {
  return board->OnMergableItemAssignedEvent.Add([&spawns, start](int index, MergableItem*) {
    spawns.times.push_back(Engine::Time::time() - start);
    spawns.slots.push_back(index);
  });
}

TEST_F(Boards, AutoFillSpawnsOneSecondApartEachGreyAndNotPressableUntilItsFillInEnds) {
  BuildScene(3);
  CreateBoard();
  Spawns spawns;
  Record(board, spawns, Engine::Time::time());
  board->StartAutoFilling();
  EXPECT_TRUE(board->IsAutoFillMergeBoardRunning());
  const float start = Engine::Time::time();
  auto runTo = [&](float t) {
    while (Engine::Time::time() - start < t) Step();
  };
  for (int second = 1; second <= 3; ++second) {
    runTo(static_cast<float>(second) - 0.1f);
    ASSERT_EQ(spawns.times.size(), static_cast<std::size_t>(second - 1));
    runTo(static_cast<float>(second) + 0.1f);
    ASSERT_EQ(spawns.times.size(), static_cast<std::size_t>(second));
    EXPECT_NEAR(spawns.times.back(), static_cast<float>(second), 2 * kFrame);
    UIBActionMergableItemButton* slot = Slot(spawns.slots.back());
    EXPECT_FALSE(slot->IsInteractable());
    EXPECT_FLOAT_EQ(GrayScale(slot->_iconImage.get()), 1);
    EXPECT_FLOAT_EQ(GrayScale(slot->_backgroundImage.get()), 1);
    EXPECT_LT(slot->_iconImage->fillAmount(), 0.25f);
    EXPECT_EQ(slot->_levelText->text(), "Lv1");
    // A press on a slot still filling in goes nowhere.
    Press(SlotPixel(spawns.slots.back()));
    EXPECT_FALSE(slot->IsSelected);
    Release(SlotPixel(spawns.slots.back()));
    EXPECT_FALSE(slot->IsInteractable());
  }
  std::vector<int> order = spawns.slots;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  Seconds(1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Slot(i)->IsInteractable()) << i;
    EXPECT_FLOAT_EQ(GrayScale(Slot(i)->_iconImage.get()), 0) << i;
    EXPECT_FLOAT_EQ(Slot(i)->_iconImage->fillAmount(), 1) << i;
  }
  // A full board: nothing more is assigned.
  Seconds(2.0f);
  EXPECT_EQ(spawns.times.size(), 3u);
}

struct RestartCase {
  const char* name;
  bool stopFirst;      // stop within the start delay before the second start
  float spawnsBy;      // seconds after the first start
  std::size_t expected;
};

TEST_F(Boards, AtMostOneAutoFillRoutineRunsWhateverTheStartsAndStops) {
  const RestartCase cases[] = {
      // Two starts: the second is ignored; items at 1, 2, 3 s.
      {"start twice", false, 3.5f, 3},
      // Stop at 0.5 s, start again at once: items at 1.5, 2.5, 3.5 s, none from the old routine.
      {"stop then start within the delay", true, 3.75f, 3},
  };
  BuildScene(8);
  CreateBoard();
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 8; ++i)
      if (!Slot(i)->IsEmpty()) Slot(i)->ClearMergableItemAsset();
    Spawns spawns;
    const Engine::EventToken token = Record(board, spawns, Engine::Time::time());
    board->StartAutoFilling();
    if (c.stopFirst) {
      Seconds(0.5f);
      board->StopAutoFilling();
      EXPECT_FALSE(board->IsAutoFillMergeBoardRunning());
    }
    board->StartAutoFilling();
    Seconds(c.spawnsBy);
    EXPECT_EQ(spawns.times.size(), c.expected);
    if (c.stopFirst && !spawns.times.empty()) {
      EXPECT_NEAR(spawns.times.front(), 1.5f, 2 * kFrame);
    }
    board->StopAutoFilling();
    board->OnMergableItemAssignedEvent.Remove(token);
    Seconds(2.0f);
    EXPECT_EQ(spawns.times.size(), c.expected) << "a stopped auto-fill still spawned";
  }
}

TEST_F(Boards, TheLevelsHighestItemLevelIsNeverExceeded) {
  level->_maxItemLevel = 2;
  level->_listOfMergableItemAsset = {A1, A2, A3};
  BuildScene(9);
  CreateBoard();
  // The board draws from the level's very list.
  EXPECT_EQ(&board->ListOfMergableItemAssetAvailableOnBoard(), &level->ListOfMergableItemAsset());
  board->_intervalOnSpawningMergableAsset = 0;
  board->_delayOnAutoFillStart = 0;
  int ones = 0, twos = 0;
  board->StartAutoFilling();
  for (int round = 0; round < 10; ++round) {
    Step(12);  // at most one item a frame, even with no interval
    for (int i = 0; i < 9; ++i) {
      MergableItemAsset* item = Slot(i)->MergableItemAssetReference.get();
      ASSERT_NE(item, nullptr) << "round " << round << " slot " << i;
      EXPECT_NE(item, A3);
      ones += item == A1;
      twos += item == A2;
      Slot(i)->ClearMergableItemAsset();
    }
  }
  EXPECT_GT(ones, 0);
  EXPECT_GT(twos, 0);
}

TEST_F(Boards, HoldingAnItemFocusesItsPartnersAndGreysTheOthersAndTheReleaseResetsThem) {
  struct Case {
    const char* name;
    ActionMergeItemAsset* spawned;  // what finishes filling in while slot 0 is held
    bool pulses;
  };
  BuildScene(4);
  CreateBoard();
  for (const Case& c : {Case{"a partner fills in", A1, true}, Case{"another item fills in", B1, false}}) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i)
      if (!Slot(i)->IsEmpty()) Slot(i)->ClearMergableItemAsset();
    Ready(0, A1);
    Ready(1, A1);
    Ready(2, B1);
    Seconds(0.5f);
    level->_listOfMergableItemAsset = {c.spawned};
    board->_delayOnAutoFillStart = 0.1f;
    board->StartAutoFilling();
    Seconds(0.2f);
    UIBActionMergableItemButton* filling = Slot(3);
    ASSERT_EQ(filling->MergableItemAssetReference.get(), c.spawned);
    ASSERT_FALSE(filling->IsInteractable());

    Press(SlotPixel(0));
    ASSERT_TRUE(Slot(0)->IsSelected);
    EXPECT_TRUE(indicator->gameObject()->activeSelf());
    EXPECT_EQ(indicator->color(), A1->Colour());
    EXPECT_EQ(indicatorIcon->sprite(), A1->Icon());
    // The held slot is greyed and faded.
    EXPECT_FLOAT_EQ(GrayScale(Slot(0)->_iconImage.get()), 1);
    EXPECT_FLOAT_EQ(Slot(0)->_backgroundImage->color().a, 0.25f);
    float lowest = 10, highest = 0, beat = 0;
    for (int f = 0; f < 40; ++f) {
      Step();
      lowest = std::min(lowest, IconScale(Slot(1)));
      highest = std::max(highest, IconScale(Slot(1)));
      beat = std::max(beat, indicator->transform()->localScale().x);
    }
    EXPECT_NEAR(beat, 1.125f, 0.005f) << "the indicator beats between 1 and 1.125";
    EXPECT_GE(lowest, 1.0f - 1e-4f);
    EXPECT_NEAR(highest, 1.25f, 0.01f);
    EXPECT_FLOAT_EQ(GrayScale(Slot(1)->_iconImage.get()), 0);
    EXPECT_NEAR(IconScale(Slot(2)), 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(GrayScale(Slot(2)->_iconImage.get()), 1);
    // The slot still filling in is left alone.
    EXPECT_FLOAT_EQ(IconScale(filling), 1);
    EXPECT_FLOAT_EQ(GrayScale(filling->_iconImage.get()), 1);
    // Its fill-in (1 s) and punch (0.25 s) end; then it takes the focus look.
    Seconds(0.9f);
    EXPECT_TRUE(filling->IsInteractable());
    if (c.pulses) {
      highest = 0;
      for (int f = 0; f < 20; ++f) {
        Step();
        highest = std::max(highest, IconScale(filling));
      }
      EXPECT_GT(highest, 1.15f);
      EXPECT_FLOAT_EQ(GrayScale(filling->_iconImage.get()), 0);
    } else {
      Seconds(0.1f);
      EXPECT_NEAR(IconScale(filling), 0.75f, 1e-4f);
      EXPECT_FLOAT_EQ(GrayScale(filling->_iconImage.get()), 1);
    }
    board->StopAutoFilling();

    // Released over nothing: the indicator goes, every filled slot is back to normal.
    Release(FloorPixel() + Engine::Vector2{0, -100});
    Seconds(0.2f);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(IconScale(Slot(i)), 1, 1e-4f) << i;
      EXPECT_FLOAT_EQ(GrayScale(Slot(i)->_iconImage.get()), 0) << i;
      EXPECT_FLOAT_EQ(Slot(i)->_iconImage->color().a, 1) << i;
    }
  }
}

TEST_F(Boards, AMergeWhileNothingIsHeldLogsBothClearedSlotsAndChangesNoFocus) {
  BuildScene(3);
  CreateBoard();
  Ready(0, A1);
  Ready(1, B1);
  Ready(2, A1);
  Seconds(0.5f);
  log = std::make_unique<Engine::LogCapture>();
  EXPECT_EQ(board->TryMerge(Slot(0), Slot(2), -1), A2);
  std::vector<std::string> cleared;
  for (const auto& r : log->Records())
    if (r.text.rfind("(Cleared) mergableItemIndex = ", 0) == 0) cleared.push_back(r.text);
  EXPECT_EQ(cleared, (std::vector<std::string>{"(Cleared) mergableItemIndex = 2", "(Cleared) mergableItemIndex = 0"}));
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(IconScale(Slot(1)), 1);
  EXPECT_FLOAT_EQ(GrayScale(Slot(1)->_iconImage.get()), 0);
}

}  // namespace
}  // namespace MergeGameTest
