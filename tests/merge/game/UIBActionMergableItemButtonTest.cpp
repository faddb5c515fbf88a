// The action slot: its fill-in and punch, the merge partner made ready at once, the cast
// onto the tagged area, and the focus looks it takes from the board.
#include <algorithm>

#include "merge/game/MergeGameFixture.h"

namespace MergeGameTest {
namespace {

using Slots = MergeGameFixture;

TEST_F(Slots, ANewItemFillsInGreyThenTurnsToColourBecomesPressablePunchesAndThenCallsBack) {
  BuildScene(3);
  CreateBoard();
  UIBActionMergableItemButton* slot = Slot(1);
  ASSERT_TRUE(slot->AssignMergableItemAsset(A3));
  int completions = 0;
  // No frame runs between this call and the checks up to the next Seconds, so the starting look
  // has to be set at once and not by a later tween update.
  slot->TweenToAppear(1.0f, [&completions] { ++completions; });
  EXPECT_EQ(slot->_levelText->text(), "Lv3");
  EXPECT_TRUE(slot->_levelText->gameObject()->activeSelf());
  EXPECT_EQ(slot->_backgroundImage->color(), A3->Colour());
  EXPECT_EQ(slot->_iconImage->sprite(), A3->Icon());
  EXPECT_FLOAT_EQ(slot->_iconImage->fillAmount(), 0);
  EXPECT_FLOAT_EQ(GrayScale(slot->_backgroundImage.get()), 1);
  EXPECT_FALSE(slot->IsInteractable());
  Seconds(0.5f);
  // Midway (on the tween library's default ease), the fill has risen but not finished.
  EXPECT_GT(slot->_backgroundImage->fillAmount(), 0.3f);
  EXPECT_LT(slot->_backgroundImage->fillAmount(), 1.0f);
  EXPECT_FALSE(slot->IsInteractable());
  EXPECT_FLOAT_EQ(GrayScale(slot->_iconImage.get()), 1);
  // Brings the total to 60 frames, the full second of the fill.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(slot->_iconImage->fillAmount(), 1);
  EXPECT_FLOAT_EQ(GrayScale(slot->_iconImage.get()), 0);
  EXPECT_TRUE(slot->IsInteractable());
  // The punch follows the curve (up to 1.3 and back) for 0.25 s, then the callback runs once.
  float highest = 0;
  // Twelve frames are 0.2 s, which takes in the peak at 0.125 s but ends before the punch does at
  // 0.25 s, so the callback must still be waiting afterwards.
  for (int f = 0; f < 12 && completions == 0; ++f) {
    Step();
    highest = std::max(highest, IconScale(slot));
  }
  // Frames 7 and 8 fall at about 0.117 and 0.133 s, either side of the peak, so the highest sample
  // may stay a little under 1.3.
  EXPECT_GT(highest, 1.25f);
  EXPECT_EQ(completions, 0);
  // Six more frames make 0.3 s, past the end of the punch.
  Seconds(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(IconScale(slot), 1, 1e-4f);
  // Waits on to show that the callback does not run a second time.
  Seconds(0.5f);
  EXPECT_EQ(completions, 1);
  // Each slot greys its own copies of the preset material only.
  EXPECT_FLOAT_EQ(GrayScale(Slot(0)->_iconImage.get()), 0);
  Slot(0)->FocusStatus(FocusState::Unfocused);
  EXPECT_FLOAT_EQ(GrayScale(Slot(0)->_iconImage.get()), 1);
  EXPECT_FLOAT_EQ(GrayScale(slot->_iconImage.get()), 0);
}

TEST_F(Slots, DraggingOntoAnEqualItemMergesIntoItReadyAtOnceAndEmptiesTheSource) {
  BuildScene(3);
  CreateBoard();
  Ready(0, A1);
  Ready(2, A1);
  // Lets the punches of both starting items end, so the peak measured further down belongs to the
  // merged item.
  Seconds(0.5f);
  Drag(SlotPixel(0), SlotPixel(2));
  // Checked without another frame after the drag: the target must already hold A2, in colour,
  // filled and pressable.
  EXPECT_EQ(Slot(2)->MergableItemAssetReference.get(), A2);
  EXPECT_EQ(Slot(2)->_levelText->text(), "Lv2");
  EXPECT_TRUE(Slot(2)->IsInteractable());
  EXPECT_FLOAT_EQ(GrayScale(Slot(2)->_iconImage.get()), 0);
  EXPECT_FLOAT_EQ(Slot(2)->_iconImage->fillAmount(), 1);
  float highest = 0;
  // Fifteen frames are 0.25 s, the length of one punch.
  for (int f = 0; f < 15; ++f) {
    Step();
    highest = std::max(highest, IconScale(Slot(2)));
  }
  EXPECT_GT(highest, 1.2f) << "the merged item punches";
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_FALSE(Slot(0)->IsInteractable());
  EXPECT_FALSE(Slot(0)->_iconImage->gameObject()->activeSelf());
  EXPECT_EQ(combat->CurrentMergableItemAsset(), nullptr) << "a merge casts nothing";
}

TEST_F(Slots, AMergeAboveTheLevelsHighestItemLevelIsRefusedAndBothKeepTheirItems) {
  // The cap is compared with the level of the items being merged, not of the result. Two A2 are
  // refused because 2 is above 1, while two A1 below still merge into an A2 of level 2.
  level->_maxItemLevel = 1;
  BuildScene(3);
  CreateBoard();
  EXPECT_EQ(Slot(0)->GetMaxLevelForMerge(), 1);
  Ready(0, A2);
  Ready(1, A2);
  Ready(2, A1);
  Seconds(0.4f);
  Drag(SlotPixel(0), SlotPixel(1));
  EXPECT_EQ(Slot(0)->MergableItemAssetReference.get(), A2);
  EXPECT_EQ(Slot(1)->MergableItemAssetReference.get(), A2);
  // Two items of level 1 still merge.
  Slot(1)->ClearMergableItemAsset();
  Ready(1, A1);
  Seconds(0.4f);
  Drag(SlotPixel(1), SlotPixel(2));
  EXPECT_TRUE(Slot(1)->IsEmpty());
  EXPECT_EQ(Slot(2)->MergableItemAssetReference.get(), A2);
}

TEST_F(Slots, ReleasingOverTheTaggedAreaCastsTheItemAndOverAnyOtherKeepsIt) {
  struct Case {
    const char* name;
    bool overCastArea;
  };
  BuildScene(3);
  CreateBoard();
  // A cast reaches the combat controller through this instance, so the link is checked before any
  // drag relies on it.
  ASSERT_EQ(PlayerController::Instance.get()->PlayerCombatControllerReference(), combat);
  // The untagged case comes first: it leaves B1 in the slot, and the second case then casts that
  // same item.
  for (const Case& c : {Case{"untagged area", false}, Case{"cast area", true}}) {
    SCOPED_TRACE(c.name);
    if (Slot(1)->IsEmpty()) Ready(1, B1);
    Seconds(0.4f);
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    log = std::make_unique<Engine::LogCapture>();
    Drag(SlotPixel(1), c.overCastArea ? CastPixel() : FloorPixel());
    EXPECT_EQ(Slot(1)->IsEmpty(), c.overCastArea);
    EXPECT_EQ(Slot(1)->IsInteractable(), !c.overCastArea);
    // The spelling follows the logged text and has to match it exactly.
    EXPECT_EQ(log->Contains(Engine::LogLevel::Info, "EnqueuAction : Kick Lv1"), c.overCastArea);
    EXPECT_EQ(combat->CurrentMergableItemAsset(), c.overCastArea ? B1 : nullptr);
  }
}

TEST_F(Slots, ACastWithNoPlayerKeepsTheItemAndSaysWhy) {
  BuildScene(3);
  CreateBoard();
  Engine::GameObject::Destroy(combat->gameObject());
  // The destroyed player is gone, and Instance null, only after a frame has run.
  Step();
  ASSERT_EQ(PlayerController::Instance.get(), nullptr);
  Ready(0, A1);
  Seconds(0.4f);
  Drag(SlotPixel(0), CastPixel());
  // The item has to survive a cast that nobody can carry out, so the player loses nothing.
  EXPECT_EQ(Slot(0)->MergableItemAssetReference.get(), A1);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "there is no PlayerController"));
}

TEST_F(Slots, FocusLooksAndAValueOutsideTheEnumerationOnlyStopsTheRunningOne) {
  BuildScene(3);
  CreateBoard();
  Ready(0, A1);
  Seconds(0.4f);
  UIBActionMergableItemButton* slot = Slot(0);
  slot->FocusStatus(FocusState::Focus);
  Seconds(0.1f);
  // Taken while the pulse is running, as the value the scale must freeze at.
  const float midPulse = IconScale(slot);
  EXPECT_GT(midPulse, 1.01f);
  // Stops the pulse and starts nothing in its place: the scale stays at midPulse and the colour is
  // untouched, without a return to 1.
  slot->FocusStatus(static_cast<FocusState>(7));
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(IconScale(slot), midPulse);
  EXPECT_FLOAT_EQ(GrayScale(slot->_iconImage.get()), 0);
  // Starts from the frozen scale and must reach 0.75 within 0.1 s, with the slot grey.
  slot->FocusStatus(FocusState::Unfocused);
  Seconds(0.1f);
  EXPECT_NEAR(IconScale(slot), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(GrayScale(slot->_backgroundImage.get()), 1);
  // Undoes both parts of the unfocused look, the smaller scale and the grey.
  slot->FocusStatus(FocusState::Reset);
  Seconds(0.1f);
  EXPECT_NEAR(IconScale(slot), 1, 1e-4f);
  EXPECT_FLOAT_EQ(GrayScale(slot->_backgroundImage.get()), 0);
}

}  // namespace
}  // namespace MergeGameTest
