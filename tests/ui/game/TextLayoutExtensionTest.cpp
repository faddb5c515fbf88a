// The text helpers over a real laid-out label (DejaVu): index rules, character and word
// access, the touch look-ups and the typewriter's timing.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"
#include "ui/game/TextLayoutExtension.h"

using Game::Scripts::TextLayoutExtension;

namespace {

// Checks the text helpers against the layout the label itself produces, so expected indices and
// corners come from textInfo and not from font measurements written into the tests. MakeLabel
// places each label away from the origin, which makes a mix-up between label space and screen
// space visible. The look-up tests turn a character's corners into a touch and expect the same
// character back. The typewriter tests start the helper as a routine on the label, then step
// frames and record each change of text.
class TextLayout : public EngineTest::EngineFixture {
 protected:
  Engine::TextLabel* MakeLabel(const std::string& text) {
    Engine::GameObject* go = Engine::GameObject::Create("Text");
    go->transform()->set_position({100, 200, 0});
    auto* label = go->AddComponent<Engine::TextLabel>();
    label->set_rectSize({800, 100});
    label->set_text(text);
    return label;
  }
};

TEST_F(TextLayout, IndicesOutsideTheLayoutAreInvalidAndFallBack) {
  Engine::TextLabel* label = MakeLabel("Hello brave world");
  const int count = label->textInfo().characterCount;
  ASSERT_GT(count, 0);
  // The nearest index on each side of the valid range, -1 and the count itself; the last valid one
  // is count - 1.
  for (int bad : {-1, count}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TextLayoutExtension::IsValidCharacterIndex(*label, bad));
    EXPECT_FALSE(TextLayoutExtension::GetCharacter(*label, bad).has_value());
    const Engine::Vector3 p = TextLayoutExtension::FindCharacterPositionOnScreen(*label, bad);
    // The fallback is the origin, which could also be a real position, so a caller that must tell
    // them apart has to check the index first.
    EXPECT_EQ((std::vector<float>{p.x, p.y, p.z}), (std::vector<float>{0, 0, 0}));
    // Character is an ordinary answer as well, so it does not signal a bad index either.
    EXPECT_EQ(TextLayoutExtension::GetCharacterElementType(*label, bad),
              TextLayoutExtension::TextElementType::Character);
  }
  const int words = label->textInfo().wordCount;
  EXPECT_EQ(words, 3);
  for (int bad : {-1, words}) {
    EXPECT_FALSE(TextLayoutExtension::IsValidWordIndex(*label, bad));
    EXPECT_TRUE(TextLayoutExtension::GetCharacterIndeciesOfWord(*label, bad).empty());
    EXPECT_EQ(TextLayoutExtension::GetWord(*label, bad), "");
  }
  EXPECT_TRUE(TextLayoutExtension::IsValidCharacterIndex(*label, 0));
  EXPECT_TRUE(TextLayoutExtension::IsValidCharacterIndex(*label, count - 1));
}

TEST_F(TextLayout, WordsAndCharactersComeFromTheLayout) {
  Engine::TextLabel* label = MakeLabel("The brave dog");
  // Spaces count as characters: "brave" is characters 4 to 8.
  const auto& w = label->textInfo().words[1];
  ASSERT_EQ(w.firstCharacterIndex, 4);
  ASSERT_EQ(w.lastCharacterIndex, 8);
  // The last index is part of the word: 4 to 8 gives five characters.
  EXPECT_EQ(TextLayoutExtension::GetCharacterIndeciesOfWord(*label, 1), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(TextLayoutExtension::GetWord(*label, 1), "brave");
  EXPECT_EQ(TextLayoutExtension::GetCharacter(*label, 4), std::optional<std::string>("b"));
  // Corners are in the label's space; the position on screen adds the label's own.
  const Engine::Vector2 corner = label->textInfo().characters[4].bottomLeft;
  // The position reported is the character's bottom-left corner, not its centre.
  const Engine::Vector3 p = TextLayoutExtension::FindCharacterPositionOnScreen(*label, 4);
  EXPECT_FLOAT_EQ(p.x, corner.x + 100);
  EXPECT_FLOAT_EQ(p.y, corner.y + 200);
}

TEST_F(TextLayout, ATouchFindsTheCharacterAndTheWordUnderIt) {
  Engine::TextLabel* label = MakeLabel("The brave dog");
  const auto& c = label->textInfo().characters[6];  // the 'a' of brave
  // The middle of the character's box keeps the touch clear of its neighbours.
  const Engine::Vector2 centre = (c.bottomLeft + c.topRight) * 0.5f;
  // Adds the label's position, (100, 200), to go from label space to the touch's space. With no
  // camera passed, the two are compared without any projection.
  const Engine::Vector3 touch{centre.x + 100, centre.y + 200, 0};
  EXPECT_EQ(TextLayoutExtension::FindCharacterIndex(*label, touch, nullptr), 6);
  EXPECT_EQ(TextLayoutExtension::FindWordIndex(*label, touch, nullptr), 1);
}

TEST_F(TextLayout, ThroughACameraATouchIsReadWhereItsRayMeetsTheTextsPlane) {
  Engine::TextLabel* label = MakeLabel("The brave dog");
  Engine::GameObject* eye = Engine::GameObject::Create("Eye");
  // In line with the label's origin and 900 units in front of its plane at z = 0.
  eye->transform()->set_position({100, 200, -900});
  auto* camera = eye->AddComponent<Engine::Camera>();
  const auto& c = label->textInfo().characters[6];
  const Engine::Vector2 centre = (c.bottomLeft + c.topRight) * 0.5f;
  // Projects the character's centre with the same camera the look-up is given, so the look-up has
  // to undo this projection to find index 6 again.
  Engine::Vector3 touch = camera->WorldToScreenPoint({centre.x + 100, centre.y + 200, 0});
  touch.z = 12345;  // replaced by the main camera's z, and a ray ignores it anyway
  EXPECT_EQ(TextLayoutExtension::FindCharacterIndex(*label, touch, camera), 6);
  EXPECT_EQ(TextLayoutExtension::FindWordIndex(*label, touch, camera), 1);
}

TEST_F(TextLayout, TheTypewriterRevealsOneCharacterPerIntervalAndTheRestWithTheLast) {
  Engine::TextLabel* label = MakeLabel("");
  int completed = 0;
  // The end index is revealed too, so characters 0 to 4 take five steps. The interval is the
  // duration over end - start, 1.0 / 4 = 0.25 s, and the last step falls at 1.25 s, after the
  // nominal duration.
  label->StartRoutine(
      TextLayoutExtension::FillTextAnimation(*label, 0, 4, "Hello!", 1.0f, nullptr, [&] { ++completed; }));
  EXPECT_EQ(label->text(), "");
  // H e l l o at 0.25, 0.5, 0.75, 1 and 1.25 s (frames 15, 30, 45, 60 and 75 at 60 a
  // second), the ! with the o.
  const std::vector<std::string> shown = {"H", "He", "Hel", "Hell", "Hello!"};
  std::vector<std::string> seen;
  std::vector<float> at;
  // 90 frames are 1.5 s, enough to pass the last reveal and to catch any change or second
  // completion after it.
  for (int frame = 1; frame <= 90; ++frame) {
    Step();
    if (seen.empty() || seen.back() != label->text()) {
      seen.push_back(label->text());
      at.push_back(Engine::Time::time());
    }
  }
  seen.erase(seen.begin());  // the empty start
  // Removed together with its text so that the two lists keep matching entry for entry.
  at.erase(at.begin());
  EXPECT_EQ(seen, shown);
  // Must stop the test on a mismatch, since the loop below indexes five entries.
  ASSERT_EQ(at.size(), 5u);
  // Allows one and a half frames, 0.025 s, because a reveal can only land on a frame.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(at[static_cast<std::size_t>(i)], 0.25f * (i + 1), 1.5f / 60) << i;
  EXPECT_EQ(completed, 1);
}

TEST_F(TextLayout, TheTypewriterHoldsTheEndToTheStringAndShowsAnEmptySpanAtOnce) {
  struct Case {
    int start, end;
    const char* s;
    std::vector<std::string> shown;
  };
  // Each list begins with what the label shows before any frame has run. For start 1 that is "H",
  // the part before the start index; a reversed span such as 3 to 1 is treated like an empty one.
  const Case cases[] = {
      {1, 9, "Hey", {"H", "He", "Hey"}},  // end beyond the string: nothing appended after
      {2, 2, "Hey", {"Hey"}},             // nothing to reveal in turn
      {3, 1, "Hey", {"Hey"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    // The old text "x" is in none of the expected lists, so it would show if the routine had not
    // replaced it at once.
    Engine::TextLabel* label = MakeLabel("x");
    int completed = 0;
    label->StartRoutine(TextLayoutExtension::FillTextAnimation(*label, c.start, c.end, c.s, 0.5f, nullptr,
                                                               [&] { ++completed; }));
    // Read straight after StartRoutine, without a step: the routine runs up to its first wait
    // inside that call.
    std::vector<std::string> seen = {label->text()};
    // Runs well past the 0.5 s duration, so the routine has finished with the completed counter it
    // holds by reference before that goes out of scope.
    for (int frame = 0; frame < 90; ++frame) {
      Step();
      if (seen.back() != label->text()) seen.push_back(label->text());
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(completed, 1);
  }
}

}  // namespace
