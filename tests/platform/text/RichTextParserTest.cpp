/*
 * Feeds marked-up UTF-8 text to RichTextParser::Parse and checks the characters that come out,
 * each with its own size, colour, bold and italic. One test looks only at which characters are
 * shown, the next at how styles nest. Broken markup is never an error: it is shown as typed or
 * dropped.
 */
#include "platform/text/RichTextParser.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Keeps only the characters and leaves out their styles.
std::u32string Codes(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (const StyledChar& c : chars) s += c.code;
  return s;
}

TEST(RichTextParserTest, TagsAreRemovedOrShownAsText) {
  struct Case {
    const char* text;
    std::u32string shown;
  };
  // In "<<b>>" the first bracket opens no tag and is shown, <b> is removed, and the last bracket
  // is plain text, which leaves "<>". A stray FF and a cut-off C3 each become one replacement
  // character.
  const Case cases[] = {
      {"<b>bold</b>", U"bold"},
      {"a<i>b</i>c", U"abc"},
      {"<color=#FF0000>r</color>", U"r"},
      {"<color=#FF000080>r</color>", U"r"},
      {"<size=20>s</size>", U"s"},
      {"<u>x</u>", U"<u>x</u>"},            // unknown
      {"<color=red>x", U"<color=red>x"},    // named colours are not tags
      {"<color=#FF00>x", U"<color=#FF00>x"},  // wrong length
      {"<size=-3>x", U"<size=-3>x"},
      {"<size=abc>x", U"<size=abc>x"},
      {"a < b > c", U"a < b > c"},
      {"<b", U"<b"},
      {"<<b>>", U"<>"},
      {"</b>x</color></size></i>", U"x"},  // closing what is not open: dropped
      {"\xC3\xA9t\xE2\x82\xAC", U"\u00E9t\u20AC"},
      {"\xFFok\xC3", U"\uFFFDok\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(RichTextParser::Parse(c.text, 10, Color())), c.shown) << c.text;
}

TEST(RichTextParserTest, StylesNestAndUnwind) {
  const auto chars =
      RichTextParser::Parse("a<b>b<size=20>c<color=#00FF0080>d</color>e</size></b><i>f</i>", 10, Color(1, 1, 1));
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_FALSE(chars[0].bold);
  EXPECT_TRUE(chars[1].bold);
  EXPECT_FLOAT_EQ(chars[1].size, 10);
  EXPECT_FLOAT_EQ(chars[2].size, 20);
  EXPECT_FLOAT_EQ(chars[3].color.g, 1);
  EXPECT_FLOAT_EQ(chars[3].color.r, 0);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(chars[3].color.a, 128 / 255.0f, 1e-6);
  // Closing the colour brings back the white passed to Parse, while the size and bold opened
  // around it stay in force.
  EXPECT_FLOAT_EQ(chars[4].color.r, 1);
  EXPECT_FLOAT_EQ(chars[4].size, 20);
  EXPECT_TRUE(chars[4].bold);
  EXPECT_FALSE(chars[5].bold);
  EXPECT_TRUE(chars[5].italic);
  EXPECT_FLOAT_EQ(chars[5].size, 10);
}

TEST(RichTextParserTest, PlainModeShowsTagsAsText) {
  EXPECT_EQ(Codes(RichTextParser::Parse("<b>x</b>", 10, Color(), false)), U"<b>x</b>");
}

}  // namespace
}  // namespace Engine
