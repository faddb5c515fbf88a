// Pointer routing through the real event system: press one slot, release over another, the
// release reaching the pressed slot which asks MergeBoard::Instance() to merge; overlapping
// slots; the drag preview under the finger at every window size; and the preview's
// overlapping grow and shrink.
#include "merge/MergeFixture.h"
#include "platform/context/Context.h"
#include "platform/window/NullWindow.h"

using namespace MergeTest;

namespace {

using Routing = MergeFixture;
using Lines = std::vector<std::string>;

TEST_F(Routing, PressAndReleaseOnTheSameSlotRefusesTheMergeAfterTheBoardsRelease) {
  BuildInterface(3);
  CreateLaidOut();
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  Journal().clear();
  Press(SlotCentre(0));
  EXPECT_TRUE(Slot(0)->IsSelected);
  Release(SlotCentre(0));
  EXPECT_FALSE(Slot(0)->IsSelected);
  EXPECT_EQ(Journal(), (Lines{"slot0.Selected", "preview.Assigned(Jab)", "board.ItemSelected(0)",
                              "preview.Cleared(Jab)", "board.ItemDeselected(0)", "slot0.Deselected",
                              "board.Failed(0,0)", "slot0.Released(none,Jab)"}));
  EXPECT_EQ(Slot(0)->releasedHits, 1u);  // the slot itself; the preview takes no hits
  EXPECT_EQ(LogCount("mergableItemButtonIndex (Selected) = 0"), 1);
  EXPECT_EQ(LogCount("mergableItemButtonIndex (Deselected) = 0"), 1);
}

TEST_F(Routing, AReleaseOverAnotherSlotReachesThePressedSlotWhichMerges) {
  BuildInterface(3);
  CreateLaidOut();
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  Slot(2)->AssignMergableItemAsset(Item("Jab"));
  Press(SlotCentre(0));
  Move(SlotCentre(1));
  Move(SlotCentre(2));
  Journal().clear();
  Release(SlotCentre(2));
  EXPECT_EQ(JournalWith("board.Succeed"), (Lines{"board.Succeed(0,2,Hook)"}));
  EXPECT_EQ(JournalWith("slot0.Released"), (Lines{"slot0.Released(2,Hook)"}));
  EXPECT_EQ(Slot(0)->releases, 1);
  EXPECT_EQ(Slot(2)->releases, 0);
  EXPECT_TRUE(Slot(0)->IsEmpty());
  EXPECT_EQ(Slot(2)->MergableItemAssetReference.get(), Item("Hook"));
  // Over an empty slot nothing merges: no partner and the released item.
  Press(SlotCentre(2));
  Release(SlotCentre(1));
  EXPECT_EQ(Slot(2)->releasedWith, nullptr);
  EXPECT_EQ(Slot(2)->releasedAsset, Item("Hook"));
}

TEST_F(Routing, OverlappingSlotsAreTriedFrontMostFirst) {
  BuildInterface(3);
  CreateLaidOut();
  // Slot 2 drawn over slot 1 (a later sibling is in front): unequal in front, equal behind.
  auto* front = dynamic_cast<Engine::RectTransform*>(Slot(2)->transform());
  front->set_anchoredPosition(SlotCentre(1));
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  Slot(1)->AssignMergableItemAsset(Item("Jab"));
  Slot(2)->AssignMergableItemAsset(Item("LowKick"));
  Press(SlotCentre(0));
  Journal().clear();
  Release(SlotCentre(1));
  EXPECT_EQ(JournalWith("board.Failed"), (Lines{"board.Failed(0,2)"}));
  EXPECT_EQ(JournalWith("board.Succeed"), (Lines{"board.Succeed(0,1,Hook)"}));
  EXPECT_EQ(Slot(0)->releasedWith, Slot(1));
  EXPECT_EQ(Slot(0)->releasedHits, 2u);
  EXPECT_EQ(Slot(2)->MergableItemAssetReference.get(), Item("LowKick"));
}

TEST_F(Routing, ThePreviewStaysUnderTheFingerInCanvasUnitsAfterAResize) {
  BuildInterface(2);
  CreateLaidOut();
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  auto* previewRect = preview->RectTransformReference();
  ASSERT_NE(previewRect, nullptr);
  EXPECT_EQ(previewRect->pivot(), (Engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(preview->_previewImage->raycastTarget(), false);

  Press(SlotCentre(0));
  EXPECT_EQ(preview->_previewImage->sprite(), "jab");
  struct Case {
    int width, height;        // window pixels
    Engine::Vector2 pointer;  // window pixels
  };
  const Case cases[] = {{540, 960, {100, 700}}, {1080, 1080, {900, 270}}, {720, 1600, {10, 1590}}};
  Engine::Context& context = runtime->context();
  Engine::Window* original = context.window;
  for (const Case& c : cases) {
    Engine::WindowSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    Engine::NullWindow resized(settings);
    context.window = &resized;
    const Engine::Vector2 p = c.pointer;
    finger->next.push_back([p] { Engine::Input::FeedMove(p.x, p.y); });
    Step();
    const Engine::Vector2 units = canvas->ScreenToCanvasPoint(p);
    const Engine::Vector2 screen = canvas->ScreenToCanvasPoint({float(c.width), float(c.height)});
    EXPECT_NEAR(board->ScreenSize().x, screen.x, 1e-3f) << c.width;
    EXPECT_NEAR(board->ScreenSize().y, screen.y, 1e-3f) << c.width;
    // The anchored position is the pointer measured from the centre of the screen...
    EXPECT_NEAR(previewRect->anchoredPosition().x, units.x - screen.x / 2, 1e-2f) << c.width;
    EXPECT_NEAR(previewRect->anchoredPosition().y, units.y - screen.y / 2, 1e-2f) << c.width;
    // ... so in the canvas the preview sits on the pointer.
    EXPECT_NEAR(previewRect->localPosition().x, units.x, 1e-2f) << c.width;
    EXPECT_NEAR(previewRect->localPosition().y, units.y, 1e-2f) << c.width;
    context.window = original;
  }
  // Off the screen, the preview is held at its edge.
  Move(Engine::Vector2{-500, 5000});
  EXPECT_NEAR(previewRect->localPosition().x, 0.0f, 1e-2f);
  EXPECT_NEAR(previewRect->localPosition().y, canvas->rectTransform()->rect().height, 1e-2f);
}

TEST_F(Routing, APressSoonAfterAReleaseGrowsThePreviewFromZeroToOne) {
  BuildInterface(2);
  CreateLaidOut();
  Slot(0)->AssignMergableItemAsset(Item("Jab"));
  Slot(1)->AssignMergableItemAsset(Item("LowKick"));
  Press(SlotCentre(0));
  const float firstGrowStep = preview->transform()->localScale().x;  // from 0, one frame in
  EXPECT_GT(firstGrowStep, 0.0f);
  EXPECT_LT(firstGrowStep, 1.0f);
  Step(10);
  EXPECT_EQ(preview->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
  Release(SlotCentre(0));
  Step(1);  // the shrink is still running
  const float shrinking = preview->transform()->localScale().x;
  EXPECT_GT(shrinking, 0.0f);
  EXPECT_LT(shrinking, 1.0f);
  Journal().clear();
  Press(SlotCentre(1));
  EXPECT_EQ(JournalWith("preview."), (Lines{"preview.Assigned(B)"}));
  // Both run this frame; the grow, started from 0 rather than from the shrinking scale,
  // is the one that shows and, ending last, leaves the preview whole.
  EXPECT_FLOAT_EQ(preview->transform()->localScale().x, firstGrowStep);
  Step(10);
  EXPECT_EQ(preview->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
  EXPECT_EQ(preview->_previewImage->sprite(), "kick");
}

}  // namespace
