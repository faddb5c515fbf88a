// A label on an object lays its text out in a rect centred on it, again only after a change.
#include "platform/text/TextLabel.h"

#include "platform/object/GameObject.h"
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
