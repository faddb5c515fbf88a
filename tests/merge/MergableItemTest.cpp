// A slot's life: the staggered pop-in on real time, assignment, the held slot's position
// report, and Clear's callback just before the slot goes.
#include "merge/MergeFixture.h"
#include "platform/time/Time.h"

using namespace MergeTest;

namespace {

using Slots = MergeFixture;

float ScaleOf(const Merge::MergableItem* slot) { return slot->transform()->localScale().x; }

TEST_F(Slots, PopInsAreStaggeredOnRealTimeAndRunOnGameTime) {
  BuildInterface(5);
  // Half-speed game time: the stagger must not stretch, the pop-in does.
  Engine::Time::set_timeScale(0.5f);
  board->CreateMergeBoard();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ScaleOf(Slot(i)), 0.0f) << i;
  // Slot 4 starts 0.2 s of real time after creation (frame 12 at 60 frames a second).
  Step(11);
  EXPECT_EQ(ScaleOf(Slot(4)), 0.0f);
  EXPECT_GT(ScaleOf(Slot(3)), 0.0f);  // 0.15 s
  Step(3);
  EXPECT_GT(ScaleOf(Slot(4)), 0.0f);
  EXPECT_LT(ScaleOf(Slot(4)), 1.0f);
  // 0.1 s of game time at half speed: 0.2 s of real time, so still growing 0.15 s later.
  Step(8);
  EXPECT_LT(ScaleOf(Slot(4)), 1.0f);
  Step(6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ScaleOf(Slot(i)), 1.0f) << i;
  EXPECT_FLOAT_EQ(Slot(0)->DurationForAppearTween(), 0.1f);
  EXPECT_FLOAT_EQ(Slot(0)->DurationForDisappearTween(), 0.1f);
}

TEST_F(Slots, AFilledSlotRefusesAnItemAndEmptyingTellsTheHookTheLeavingItem) {
  BuildInterface(1);
  board->CreateMergeBoard();
  Merge::MergableItem* slot = Slot(0);
  EXPECT_TRUE(slot->IsEmpty());
  EXPECT_TRUE(slot->AssignMergableItemAsset(Item("Jab")));
  Journal().clear();
  EXPECT_FALSE(slot->AssignMergableItemAsset(Item("Hook")));
  EXPECT_EQ(slot->MergableItemAssetReference.get(), Item("Jab"));
  slot->ClearMergableItemAsset();
  EXPECT_TRUE(slot->IsEmpty());
  // Neither raises a board notification.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"slot0.ItemCleared(Jab)"}));
}

TEST_F(Slots, AHeldSlotReportsItsWorldPositionEveryFrame) {
  BuildInterface(2);
  CreateLaidOut();
  Engine::Vector3 reported{};
  board->OnMovingSelectedMergableItemEvent.Add([&](Engine::Vector3 p, Merge::MergableItem*) { reported = p; });
  Slot(1)->AssignMergableItemAsset(Item("Jab"));
  Slot(1)->OnSelected();
  Step(3);
  EXPECT_EQ(board->moves, 3);
  EXPECT_EQ(reported, Slot(1)->transform()->position());
  Slot(1)->OnDeslected();
  Step(3);
  EXPECT_EQ(board->moves, 3);
}

TEST_F(Slots, ClearCallsBackOnceWithTheSlotJustBeforeItIsDestroyed) {
  BuildInterface(1);
  board->CreateMergeBoard();
  Merge::MergableItem* slot = Slot(0);
  const Engine::ObjectHandle handle = slot->gameObject()->handle();
  int calls = 0;
  bool aliveInCallback = false;
  float at = -1;
  const float start = Engine::Time::time();
  slot->Clear([&](Merge::MergableItem* cleared) {
    ++calls;
    aliveInCallback = cleared == slot && Engine::Object::IsAlive(handle);
    at = Engine::Time::time() - start;
  });
  Step(5);
  EXPECT_EQ(calls, 0);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(aliveInCallback);
  EXPECT_NEAR(at, 0.1f, 1.0f / 60.0f + 1e-4f);
  EXPECT_FALSE(Engine::Object::IsAlive(handle));
  Step(10);
  EXPECT_EQ(calls, 1);
}

}  // namespace
