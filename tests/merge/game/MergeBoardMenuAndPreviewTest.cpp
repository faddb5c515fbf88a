// The merge-board canvas hiding the board at the end of a level, and the preview's look.
#include <algorithm>

#include "merge/game/MergeGameFixture.h"

namespace MergeGameTest {
namespace {

using MenuAndPreview = MergeGameFixture;

TEST_F(MenuAndPreview, TheLevelsEndHidesTheBoardAndKeepsItsItems) {
  struct Case {
    const char* name;
    bool complete;
  };
  BuildScene(3);
  for (const Case& c : {Case{"level complete", true}, Case{"level failed", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(menu->ActionMergeBoardReference(), board);
    board->ShowMergeBoard();
    Seconds(0.6f);
    ASSERT_TRUE(board->IsMergeBoardCreated());
    if (Slot(0)->IsEmpty()) Ready(0, A1);
    ASSERT_NEAR(board->transform()->localScale().x, 1, 1e-4f);
    (c.complete ? levelComplete : levelFailed)->Raise();
    EXPECT_FALSE(board->IsMergeBoardVisible());
    Seconds(0.4f);
    EXPECT_NEAR(board->transform()->localScale().x, 0, 1e-4f);
    EXPECT_TRUE(board->IsMergeBoardCreated());
    EXPECT_EQ(Slot(0)->MergableItemAssetReference.get(), A1);
  }
}

TEST_F(MenuAndPreview, ThePreviewTakesTheItemsColourAndItsOutlineBreathesWhileShown) {
  BuildScene(3);
  Engine::UI::RoundedShape* background = preview->_previewImageBackground.get();
  preview->AssignPreviewImage(B1);
  EXPECT_EQ(background->color(), B1->Colour());
  // Sampled every frame for 2 s: half-periods of 0.5 s between 0.5 and 1.
  std::vector<float> widths;
  for (int f = 0; f < 120; ++f) {
    Step();
    widths.push_back(background->outlineWidth());
  }
  EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 0.5f - 1e-4f);
  EXPECT_LE(*std::max_element(widths.begin(), widths.end()), 1.0f + 1e-4f);
  // At 0.5 s and 1.5 s the outline is widest, at 1 s and 2 s narrowest.
  EXPECT_NEAR(widths[29], 1.0f, 0.02f);
  EXPECT_NEAR(widths[59], 0.5f, 0.02f);
  EXPECT_NEAR(widths[89], 1.0f, 0.02f);
  EXPECT_NEAR(widths[119], 0.5f, 0.02f);
  EXPECT_TRUE(preview->IsOutlineBreathing());
  preview->ClearPreviewImage(B1);
  EXPECT_FALSE(preview->IsOutlineBreathing());
  const float stopped = background->outlineWidth();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(background->outlineWidth(), stopped);
}

}  // namespace
}  // namespace MergeGameTest
