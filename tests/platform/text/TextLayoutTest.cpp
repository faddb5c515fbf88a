/*
 * Lays short strings out in a rect and compares the resulting characters, words and lines with
 * what the font's own metrics predict. The fixture holds the two faces and builds settings from
 * them; a test passes these with a text and a rect to the layout and reads the returned info.
 * Lines and words refer to characters by index, so the index rules checked first carry the
 * position tests after them. The y axis points up, with rect.y as the bottom edge.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/text/Font.h"

namespace Engine {
namespace {

// Base size of the untagged text. The tag test relies on it: a size of 40 over this 20 gives the
// scale of 2 expected there.
constexpr float kSize = 20;

class TextLayoutTest : public ::testing::Test {
 protected:
  // The settings take raw pointers to these fonts, so the fixture holds the owning references for
  // as long as a test lays text out.
  std::shared_ptr<Font> font = Font::Load("DejaVuSans");
  std::shared_ptr<Font> bold = Font::Load("DejaVuSans-Bold");

  // Sets no italic face and leaves wordWrap at its default. The slant test depends on the first,
  // and the wrapping test on the default being on.
  TextSettings Settings(HorizontalAlignment h = HorizontalAlignment::Left,
                        VerticalAlignment v = VerticalAlignment::Top) const {
    TextSettings s;
    s.font = font.get();
    s.boldFont = bold.get();
    s.fontSize = kSize;
    s.horizontal = h;
    s.vertical = v;
    return s;
  }
  // The pen width of a run of plain ASCII, by the font's own metrics.
  float Width(const std::string& s) const {
    // Kerning belongs to a pair, so it is added before each glyph but the first: "one" is o +
    // kern(o,n) + n + kern(n,e) + e. Leaving it out would shift the expected centred and
    // right-aligned positions for pairs that kern.
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (i > 0) w += font->Kerning(static_cast<char32_t>(s[i - 1]), static_cast<char32_t>(s[i]), kSize);
      w += font->Glyph(static_cast<char32_t>(s[i]), kSize).advance;
    }
    return w;
  }
};

// Spaces, tabs and line breaks take a character index, while the tags that are understood take
// none. Both ends of a word span are inclusive.
TEST_F(TextLayoutTest, CountsWordsAndLineBreaks) {
  struct Case {
    std::string text;
    int characters, words;
    std::vector<std::pair<int, int>> wordSpans;
    std::vector<int> lineStarts;
  };
  // In "a\nbc\n\nd" the breaks sit at 1, 4 and 5, so lines start at 0, 2, 5 and 6, and the third
  // line holds nothing but its own break. "end\n" opens a last line at 4, which equals the
  // character count, so that line start is no valid character index. An empty text has no line at
  // all.
  const std::vector<Case> cases = {
      {"", 0, 0, {}, {}},
      {"Hello", 5, 1, {{0, 4}}, {0}},
      {"Hello world", 11, 2, {{0, 4}, {6, 10}}, {0}},
      {"  two  spaces ", 14, 2, {{2, 4}, {7, 12}}, {0}},
      {"a\nbc\n\nd", 7, 3, {{0, 0}, {2, 3}, {6, 6}}, {0, 2, 5, 6}},
      {"end\n", 4, 1, {{0, 2}}, {0, 4}},
      {"<b>Bold</b> <color=#123456>c</color>", 6, 2, {{0, 3}, {5, 5}}, {0}},
      {"tab\there", 8, 2, {{0, 2}, {4, 7}}, {0}},
  };
  for (const Case& c : cases) {
    const TextInfo info = TextLayout::Layout(c.text, {0, 0, 1000, 500}, Settings());
    EXPECT_EQ(info.characterCount, c.characters) << c.text;
    EXPECT_EQ(static_cast<int>(info.characters.size()), c.characters) << c.text;
    EXPECT_EQ(info.wordCount, c.words) << c.text;
    // Sizes are asserted before the loops, since a plain expectation would carry on and index past
    // the end of a shorter list.
    ASSERT_EQ(info.words.size(), c.wordSpans.size()) << c.text;
    for (std::size_t w = 0; w < c.wordSpans.size(); ++w) {
      EXPECT_EQ(info.words[w].firstCharacterIndex, c.wordSpans[w].first) << c.text << " word " << w;
      EXPECT_EQ(info.words[w].lastCharacterIndex, c.wordSpans[w].second) << c.text << " word " << w;
    }
    ASSERT_EQ(info.lines.size(), c.lineStarts.size()) << c.text;
    for (std::size_t l = 0; l < c.lineStarts.size(); ++l)
      EXPECT_EQ(info.lines[l].firstCharacterIndex, c.lineStarts[l]) << c.text << " line " << l;
  }
}

TEST_F(TextLayoutTest, KindsAndCodes) {
  // The last two bytes are the UTF-8 form of one code point, so six bytes give five characters.
  const TextInfo info = TextLayout::Layout("a b\n\xC3\xA9", {0, 0, 500, 100}, Settings());
  ASSERT_EQ(info.characterCount, 5);
  const CharacterKind kinds[] = {CharacterKind::Visible, CharacterKind::Space, CharacterKind::Visible,
                                 CharacterKind::LineBreak, CharacterKind::Visible};
  const char32_t codes[] = {U'a', U' ', U'b', U'\n', U'\u00E9'};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(info.characters[i].kind, kinds[i]) << i;
    EXPECT_EQ(info.characters[i].code, codes[i]) << i;
  }
  EXPECT_EQ(info.characters[4].lineIndex, 1);
}

// A line start is the index of its first character. Trailing spaces stay on the line they end, so
// a wrapped line begins with a visible character.
TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFitsAndInsideWordsTooLongForALine) {
  struct Case {
    std::string text;
    float width;
    std::vector<int> lineStarts;
  };
  // Widths are measured from the font and then moved by a little, so a case sits just above or
  // just below the point where a word still fits, whatever the glyph sizes are.
  const float one = Width("one"), oneTwo = Width("one two");
  const std::vector<Case> cases = {
      {"one two three", oneTwo + 1, {0, 8}},         // "one two " | "three"
      {"one two three", oneTwo - 1, {0, 4, 8}},      // each word alone
      {"one two three", 10000, {0}},                 // no wrap needed
      {"one two", one + 0.5f, {0, 4}},               // the space stays on the first line
      {"abcdefgh", Width("abcd") + 0.1f, {0, 4}},    // a word wider than the rect breaks inside
      {"x abcdefgh", Width("abcd") + 0.1f, {0, 2, 6}},
  };
  for (const Case& c : cases) {
    const TextInfo info = TextLayout::Layout(c.text, {0, 0, c.width, 1000}, Settings());
    ASSERT_EQ(info.lines.size(), c.lineStarts.size()) << c.text << " in " << c.width;
    for (std::size_t l = 0; l < c.lineStarts.size(); ++l) {
      EXPECT_EQ(info.lines[l].firstCharacterIndex, c.lineStarts[l]) << c.text << " line " << l;
      // The glyph's box starts x0 away from the pen, so x0 is taken off to get back to the pen
      // position, which is what lines up with the rect's edge.
      const CharacterInfo& first = info.characters[static_cast<std::size_t>(c.lineStarts[l])];
      // Every line starts at the rect's left edge.
      EXPECT_NEAR(first.bottomLeft.x - font->Glyph(first.code, kSize).x0, 0, 1e-3) << c.text << " line " << l;
      // This holds for "one two" in a rect half a unit wider than "one" because the space left at
      // the end of the first line is not counted in its width.
      EXPECT_LE(info.lines[l].width, c.width + 1e-3) << c.text << " line " << l;
    }
  }
  // Without wrapping the text keeps to one line even in a rect just wide enough for its first
  // word, and runs past the edge.
  TextSettings noWrap = Settings();
  noWrap.wordWrap = false;
  EXPECT_EQ(TextLayout::Layout("one two three", {0, 0, one, 100}, noWrap).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentOffsetsFollowTheLineWidthAndTextHeight) {
  const Rect rect{10, 20, 300, 200};
  const std::string text = "Hello";
  const float w = Width(text);
  const float ascent = font->Ascent(kSize), descent = font->Descent(kSize);
  // Descent is negative below the baseline, so subtracting it adds its depth. With an ascent of 18
  // and a descent of -5, say, the height is 23, the middle baseline is 220 - (200 - 23) / 2 - 18 =
  // 113.5 and the bottom one is 20 + 5 = 25.
  const float height = ascent - descent;
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
    float left, baseline;
  };
  const float top = rect.y + rect.height;
  const Case cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, rect.x, top - ascent},
      {HorizontalAlignment::Center, VerticalAlignment::Top, rect.x + (rect.width - w) / 2, top - ascent},
      {HorizontalAlignment::Right, VerticalAlignment::Top, rect.x + rect.width - w, top - ascent},
      {HorizontalAlignment::Left, VerticalAlignment::Middle, rect.x, top - (rect.height - height) / 2 - ascent},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, rect.x + rect.width - w, rect.y - descent},
  };
  for (const Case& c : cases) {
    const TextInfo info = TextLayout::Layout(text, rect, Settings(c.h, c.v));
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_NEAR(info.lines[0].width, w, 1e-3);
    EXPECT_NEAR(info.lines[0].baseline, c.baseline, 1e-3);
    // The box of the first letter is given relative to the pen and baseline, so adding those two
    // gives the corners expected for each alignment.
    const GlyphMetrics h = font->Glyph(U'H', kSize);
    const CharacterInfo& first = info.characters[0];
    EXPECT_NEAR(first.bottomLeft.x, c.left + h.x0, 1e-3);
    EXPECT_NEAR(first.bottomLeft.y, c.baseline + h.y0, 1e-3);
    EXPECT_NEAR(first.topLeft.y, c.baseline + h.y1, 1e-3);
    EXPECT_NEAR(first.topRight.x, c.left + h.x1, 1e-3);
    EXPECT_NEAR(first.bottomRight.x, c.left + h.x1, 1e-3);
    EXPECT_NEAR(first.bottomRight.y, first.bottomLeft.y, 1e-6);
  }
  // Lines stack one line height apart; centring is per line.
  const TextInfo two = TextLayout::Layout("Hello\nHi", rect, Settings(HorizontalAlignment::Center));
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, font->LineHeight(kSize), 1e-3);
  // Character 6 is the H of "Hi": "Hello" takes 0 to 4 and the line break takes 5.
  EXPECT_NEAR(two.characters[6].bottomLeft.x, rect.x + (rect.width - Width("Hi")) / 2 + font->Glyph(U'H', kSize).x0,
              1e-3);
}

TEST_F(TextLayoutTest, TagsChangeFaceSizeColourAndSlant) {
  // One letter under five different styles, so a difference in advance comes from the tag alone.
  // Each closing tag must restore the plain style, or it would leak into the next letter.
  const TextInfo info =
      TextLayout::Layout("m<b>m</b><size=40>m</size><color=#FF000080>m</color><i>m</i>", {0, 0, 1000, 200}, Settings());
  ASSERT_EQ(info.characterCount, 5);
  const float regular = font->Glyph(U'm', kSize).advance;
  EXPECT_NEAR(info.characters[0].advance, regular, 1e-4);
  EXPECT_NEAR(info.characters[1].advance, bold->Glyph(U'm', kSize).advance, 1e-4);
  EXPECT_TRUE(info.characters[1].bold);
  EXPECT_FLOAT_EQ(info.characters[2].scale, 2);
  // The advance grows with the scale, since the glyph is the same one at twice the base size.
  EXPECT_NEAR(info.characters[2].advance, 2 * regular, 1e-3);
  EXPECT_FLOAT_EQ(info.characters[0].scale, 1);
  EXPECT_FLOAT_EQ(info.characters[3].color.r, 1);
  // The fourth pair of hex digits is alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(info.characters[3].color.a, 128 / 255.0f, 1e-6);
  // With no italic face the upright one is slanted: top corners right of the bottom ones.
  const CharacterInfo& it = info.characters[4];
  EXPECT_TRUE(it.italic);
  // The slant is a sideways shift per unit of height, so the top edge moves by the box height
  // times the factor.
  EXPECT_NEAR(it.topLeft.x - it.bottomLeft.x, (it.topLeft.y - it.bottomLeft.y) * TextLayout::kSlant, 1e-3);
  // A bigger character makes its line taller.
  EXPECT_NEAR(info.lines[0].ascent, font->Ascent(40), 1e-3);
}

// A tag that can't be read costs nothing but its effect: all 13 characters stay, and the one space
// splits them into the words "<b" and "<size=x>ok".
TEST_F(TextLayoutTest, BrokenTagsAreLaidOutAsText) {
  const TextInfo info = TextLayout::Layout("<b <size=x>ok", {0, 0, 1000, 100}, Settings());
  EXPECT_EQ(info.characterCount, 13);
  EXPECT_EQ(info.characters[0].code, U'<');
  EXPECT_EQ(info.wordCount, 2);
}

TEST_F(TextLayoutTest, NearestCharacterAndWord) {
  const Rect rect{0, 0, 1000, 100};
  const TextInfo info = TextLayout::Layout("ab cd\nef", rect, Settings());
  // The middle of a character's box, from two opposite corners. It is the point where that
  // character should win over its neighbours.
  const auto centre = [&](int i) {
    const CharacterInfo& c = info.characters[static_cast<std::size_t>(i)];
    return Vector2{(c.bottomLeft.x + c.topRight.x) / 2, (c.bottomLeft.y + c.topRight.y) / 2};
  };
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_EQ(info.NearestCharacter(centre(i)), i);
  // Spaces and line breaks are never the answer; far points find the closest visible one.
  EXPECT_NE(info.NearestCharacter(centre(2)), 2);
  // The next three points lie far outside the text, level with the first line on either side or
  // straight below the e, so the closest character is clear.
  EXPECT_EQ(info.NearestCharacter({-500, centre(0).y}), 0);
  EXPECT_EQ(info.NearestCharacter({5000, centre(4).y}), 4);
  EXPECT_EQ(info.NearestCharacter({centre(6).x, -500}), 6);
  // Word number for each character index, with -1 in the slots of the space at 2 and the break at
  // 5 to keep the list aligned; the loop skips those two.
  const int words[] = {0, 0, -1, 1, 1, -1, 2, 2};
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_EQ(info.NearestWord(centre(i)), words[i]) << i;
  // Down and to the left, "ef" on the second line is closest; up and to the right it is "cd" at
  // the end of the first.
  EXPECT_EQ(info.NearestWord({-5000, -500}), 2);
  EXPECT_EQ(info.NearestWord({5000, 500}), 1);
  // Text with no visible character has nothing to be near, so both lookups answer -1, which
  // callers must check before using it as an index.
  const TextInfo empty = TextLayout::Layout("   ", rect, Settings());
  EXPECT_EQ(empty.NearestCharacter({0, 0}), -1);
  EXPECT_EQ(empty.NearestWord({0, 0}), -1);
}

// Settings without a font give an empty result and a single error record, not a crash.
TEST_F(TextLayoutTest, NoFontLogsAndLaysOutNothing) {
  LogCapture capture;
  TextSettings s;
  const TextInfo info = TextLayout::Layout("text", {0, 0, 100, 100}, s);
  EXPECT_EQ(info.characterCount, 0);
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(TextLayoutTest, ALayoutUsedAgainGivesWhatAFreshOneGives) {
  TextLayout layout;
  TextInfo info;
  // The first text wraps, has a bold word and more lines than the second, so lines, words or
  // styles left over in the reused objects would show up in the comparison.
  layout.Layout("a long <b>first</b> text\nwith lines", {0, 0, 60, 300}, Settings(), info);
  layout.Layout("ab cd", {0, 0, 500, 100}, Settings(HorizontalAlignment::Right), info);
  const TextInfo fresh = TextLayout::Layout("ab cd", {0, 0, 500, 100}, Settings(HorizontalAlignment::Right));
  ASSERT_EQ(info.characterCount, fresh.characterCount);
  EXPECT_EQ(info.wordCount, fresh.wordCount);
  EXPECT_EQ(info.lines.size(), fresh.lines.size());
  for (int i = 0; i < fresh.characterCount; ++i) {
    // Exact equality is meant: the same input goes through the same arithmetic, so even a rounding
    // difference would point to state carried over.
    EXPECT_EQ(info.characters[i].bottomLeft.x, fresh.characters[i].bottomLeft.x) << i;
    EXPECT_EQ(info.characters[i].topRight.y, fresh.characters[i].topRight.y) << i;
    EXPECT_EQ(info.characters[i].bold, fresh.characters[i].bold) << i;
  }
}

}  // namespace
}  // namespace Engine
