// A label on an object lays its text out in a rect centred on it, again only after a change;
// labels authored in a scene, sized by their RectTransform.
#include "platform/text/TextLabel.h"

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

using TextLabels = EngineTest::EngineFixture;

TEST_F(TextLabels, LaysOutOnceUntilSomethingChanges) {
  TextLabel* label = GameObject::Create("Label")->AddComponent<TextLabel>();
  label->set_text("Hello <b>world</b>");
  label->set_fontSize(20);
  label->set_rectSize({400, 100});
  label->set_alignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  const TextInfo& info = label->textInfo();
  EXPECT_EQ(info.characterCount, 11);
  EXPECT_EQ(info.wordCount, 2);
  EXPECT_TRUE(info.characters[6].bold);
  EXPECT_EQ(label->font().Name(), "DejaVuSans");
  // Centred both ways on the object: the line's middle at x 0.
  const float left = info.characters[0].bottomLeft.x - label->font().Glyph(U'H', 20).x0;
  EXPECT_NEAR(left + info.lines[0].width / 2, 0, 1e-3);
  label->textInfo();
  label->set_text("Hello <b>world</b>");
  label->set_rectSize({400, 100});
  EXPECT_EQ(label->textInfo().characterCount, 11);
  EXPECT_EQ(label->layoutCount(), 1);
  label->set_text("Hi");
  EXPECT_EQ(label->textInfo().characterCount, 2);
  EXPECT_EQ(label->layoutCount(), 2);
}

TEST_F(TextLabels, AMissingFontFallsBackToTheDefault) {
  TextLabel* label = GameObject::Create("Label")->AddComponent<TextLabel>();
  label->set_font("NoSuchFont");
  label->set_text("ok");
  EXPECT_EQ(label->textInfo().characterCount, 2);
  EXPECT_EQ(label->font().Name(), "DejaVuSans");
  EXPECT_EQ(capture->Count("not found"), 1u);
}

}  // namespace

namespace {

class AuthoredLabels : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    StartRuntime(Fixtures("ui"));
    ASSERT_TRUE(runtime->Boot());
    Step();
  }
  static TextLabel* Label(const std::string& name) { return GameObject::Find(name)->GetComponent<TextLabel>(); }
};

TEST_F(AuthoredLabels, ReadTheirFieldsFromTheSceneAndFillTheirRects) {
  EXPECT_EQ(capture->Count("unknown"), 0u);
  TextLabel* level = Label("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text(), "LEVEL : 1");
  EXPECT_FLOAT_EQ(level->fontSize(), 24);
  EXPECT_EQ(level->color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(level->horizontalAlignment(), HorizontalAlignment::Center);
  EXPECT_EQ(level->verticalAlignment(), VerticalAlignment::Middle);
  EXPECT_FALSE(level->wordWrap());
  EXPECT_EQ(level->font().Name(), "DejaVuSans");
  // The row gives each of its two labels half its width less the spacing, and its height.
  EXPECT_EQ(level->layoutRect(), (Rect{-99, -25, 198, 50}));
  const TextInfo& info = level->textInfo();
  EXPECT_EQ(info.characterCount, 9);
  EXPECT_EQ(info.characters[0].color, (Color{1, 0.5f, 0, 1}));
  EXPECT_NEAR(info.characters[0].bottomLeft.x - level->font().Glyph(U'L', 24).x0 + info.lines[0].width / 2, 0, 1e-3);
  // Right-aligned: the last character ends at the rect's right edge.
  const TextInfo& coins = Label("Coins")->textInfo();
  EXPECT_NEAR(coins.characters[2].bottomLeft.x - Label("Coins")->font().Glyph(U'0', 24).x0 +
                  coins.characters[2].advance, 99, 1.0);
  // Without a RectTransform: rectSize centred on the object.
  EXPECT_EQ(Label("Loose")->layoutRect(), (Rect{-40, -20, 80, 40}));
  EXPECT_EQ(Label("Loose")->textInfo().characterCount, 2);
}

TEST_F(AuthoredLabels, LayOutAgainWhenTheirRectIsResized) {
  TextLabel* level = Label("Level");
  level->textInfo();
  level->textInfo();
  EXPECT_EQ(level->layoutCount(), 1);
  dynamic_cast<RectTransform*>(GameObject::Find("Row")->transform())->set_sizeDelta({600, 60});
  Step();
  EXPECT_EQ(level->layoutRect(), (Rect{-149, -30, 298, 60}));
  level->textInfo();
  EXPECT_EQ(level->layoutCount(), 2);
}

TEST_F(AuthoredLabels, AnAlignmentOutOfRangeIsReportedOnceAndReadAsLeft) {
  TextLabel* bad = Label("BadAlignment");
  bad->textInfo();
  bad->set_text("y");
  EXPECT_EQ(bad->textInfo().characterCount, 1);
  EXPECT_EQ(capture->Count("TextLabel on 'BadAlignment': alignment 7, 0 is out of range (0 to 2); using left and top"), 1u);
}

TEST_F(AuthoredLabels, AGridFromTheSceneArrangesItsSlots) {
  auto* slot = dynamic_cast<RectTransform*>(GameObject::Find("Slot2")->transform());
  ASSERT_NE(slot, nullptr);
  // Two fixed columns from the padded top-left corner: the third slot starts the second row.
  EXPECT_EQ(slot->sizeDelta(), (Vector2{100, 100}));
  EXPECT_NEAR(slot->position().x, 5 + 50, 1e-4f);
  EXPECT_NEAR(slot->position().y, 300 - 5 - 110 - 50, 1e-4f);
}

}  // namespace
