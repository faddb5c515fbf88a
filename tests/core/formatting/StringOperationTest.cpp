/*
 * Checks the text helpers with tables of inputs and exact outputs: comparison with optional
 * removal of spaces, hexadecimal and colour text, SHA-256 digests, and links in stack traces. Many
 * rows pin down what must stay unchanged or come back empty, so a change in a helper's edge cases
 * shows up here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "core/formatting/StringOperation.h"

using com::brenhal::core::StringOperation;

namespace {

// Shared by the two comparison tests. truncate drops the spaces from both strings before they are
// compared.
struct ComparisonCase {
  const char* a;
  const char* b;
  bool truncate;
  bool same;
};

// Just the space character is dropped: "a\tb" still differs from "ab", while a string of spaces
// equals the empty one.
TEST(StringOperationTest, SameStringIsOrdinalWithAnOptionToDropSpaces) {
  const ComparisonCase cases[] = {
      {"a b", "ab", false, false}, {"a b", "ab", true, true},     {"ab", "ab", false, true},
      {"AB", "ab", false, false},  {"a\tb", "ab", true, false},   {"", "", false, true},
      {"  ", "", true, true},      {"caf\xC3\xA9", "caf\xC3\xA9", false, true},
      {"key", "key ", false, false}, {" k e y ", "key", true, true},
  };
  for (const ComparisonCase& c : cases) {
    EXPECT_EQ(StringOperation::IsSameString(c.a, c.b, c.truncate), c.same) << c.a << " | " << c.b;
  }
}

// Folding reaches beyond ASCII but keeps accents, so é differs from e. Malformed bytes are not
// merged into one replacement character, which is why \xFF and \xFE stay different.
TEST(StringOperationTest, CaseInsensitiveFoldsLettersOnly) {
  const ComparisonCase cases[] = {
      {"AB", "ab", false, true},
      {"A B", "ab", false, false},
      {"A B", "ab", true, true},
      {"a1_", "A1_", false, true},
      {"ab", "abc", false, false},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", false, true},  // Été / éTÉ
      {"\xCE\xA3", "\xCF\x83", false, true},                      // Greek sigma
      {"\xC3\xA9", "e", false, false},
      {"\xFF", "\xFF", false, true},  // malformed bytes compare as themselves
      {"\xFF", "\xFE", false, false},
  };
  for (const ComparisonCase& c : cases) {
    EXPECT_EQ(StringOperation::IsSameStringCaseInsensitive(c.a, c.b, c.truncate), c.same) << c.a << " | " << c.b;
  }
}

TEST(StringOperationTest, TruncateRemovesOnlySpaces) {
  EXPECT_EQ(StringOperation::TruncateAllWhiteSpace(" a b\tc\nd "), "ab\tc\nd");
  EXPECT_EQ(StringOperation::TruncateAllWhiteSpace(""), "");
}

}  // namespace

namespace {

TEST(StringOperationTest, HexDigitsAndValues) {
  // 0 to 15 give one hex digit and -1 gives the point. Other values come back as decimal text, so
  // 16 is "16" and not "10".
  const std::pair<int, const char*> digits[] = {{0, "0"}, {9, "9"}, {10, "A"}, {15, "F"}, {-1, "."}, {16, "16"}, {-2, "-2"}};
  for (auto [value, text] : digits) EXPECT_EQ(StringOperation::DecimalToHexNumeric(value), text) << value;

  struct Case {
    float value;
    bool point;
    const char* text;
  } cases[] = {
      {0, false, "0"},       {0, true, "0"},          {-1, false, ""},          {-0.5f, true, ""},
      {255, false, "FF"},    {300, false, "12C"},     {127.5f, false, "7F"},    {0.7f, false, "0"},
      {16, false, "10"},     {4096, false, "1000"},   {10.5f, true, "A.8"},     {10, true, "A."},
      {15.9375f, true, "F.F"}, {0.7f, true, "0.B"},   {1.0f, false, "1"},
      {std::numeric_limits<float>::quiet_NaN(), false, ""}, {std::numeric_limits<float>::infinity(), false, ""},
  };
  // The whole part is cut, not rounded: 127.5 gives "7F", and 300 = 1 * 256 + 2 * 16 + 12 gives
  // "12C". With point set, one fraction digit follows, also cut: 0.7 * 16 = 11.2 gives "0.B". A
  // whole number keeps a bare point ("A."), except zero, which is "0". Negative values, NaN and
  // infinity give an empty string.
  for (const Case& c : cases) EXPECT_EQ(StringOperation::GetHexValue(c.value, c.point), c.text) << c.value << " " << c.point;
}

TEST(StringOperationTest, ColourCodesIgnoreAlpha) {
  struct Case {
    Engine::Color color;
    const char* text;
  } cases[] = {
      {{1, 0.5f, 0, 0.3f}, "#FF7F00"}, {{0, 0, 0, 1}, "#000000"}, {{1, 1, 1, 0}, "#FFFFFF"},
      {{0.2f, 0.4f, 0.6f, 1}, "#336699"}, {{0.999f, 0.004f, 0.0039f, 1}, "#FE0100"},
  };
  // Channels are scaled by 255 and cut: 0.5 gives 127.5 and so 7F, 0.999 gives 254.7 and so FE,
  // and 0.0039 stays just below 1 and gives 00.
  for (const Case& c : cases) EXPECT_EQ(StringOperation::GetHexColorFromRGBColor(c.color), c.text);
}

TEST(StringOperationTest, Sha256OfTheUtf8BytesInLowerCaseHex) {
  // SHA-256 works on blocks of 64 bytes and adds at least 9 bytes of padding. So 55 bytes is the
  // longest text that fits one block, 56 needs a second, and 119 = 64 + 55 just fits two.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Lengths around the block and padding boundaries.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {"h\xC3\xA9llo w\xC3\xB6rld", "a1003f7d04a4115711d0b48a2eaf1359ce565d2d2a6fd65098dfcffadeeef59f"},
  };
  // A failure names the length, since printing the text itself could mean a million characters.
  for (const auto& [text, digest] : cases) EXPECT_EQ(StringOperation::GetSha256HashedKey(text), digest) << text.size();
}

TEST(StringOperationTest, StackTraceSourceReferencesBecomeLinks) {
  // A line is rewritten when ") (at " follows some other text and a path, a colon and a line
  // number stand before the last ")". Otherwise it stays whole, as with an empty path, a path
  // starting with "<", no colon, or a colon behind the ")". A tail is thus dropped from linked
  // lines and kept in "a) b:c". Line breaks come through as they are, and none is added at the
  // end.
  const std::pair<const char*, const char*> cases[] = {
      {"Foo.Bar () (at Assets/Foo.cs:42)",
       "Foo.Bar () (at <a href=\"Assets/Foo.cs\" line=\"42\">Assets/Foo.cs:42</a>)"},
      {"Log ()\nFoo.Bar () (at Assets/Foo.cs:42)\n",
       "Log ()\nFoo.Bar () (at <a href=\"Assets/Foo.cs\" line=\"42\">Assets/Foo.cs:42</a>)\n"},
      // The last ":" splits path and line; what follows the last ")" is dropped.
      {"A.B (int x) (at C:/src/Foo.cs:7) tail", "A.B (int x) (at <a href=\"C:/src/Foo.cs\" line=\"7\">C:/src/Foo.cs:7</a>)"},
      {"Foo () (at <0123abcd>:0)", "Foo () (at <0123abcd>:0)"},
      {") (at Assets/Foo.cs:1)", ") (at Assets/Foo.cs:1)"},
      {"Foo () (at ", "Foo () (at "},
      {"Foo () (at Assets/Foo.cs)", "Foo () (at Assets/Foo.cs)"},
      {"Foo () (at :12)", "Foo () (at :12)"},
      {"Foo () (at a) b:c", "Foo () (at a) b:c"},
      {"plain line", "plain line"},
      {"", ""},
      {"\n\n", "\n\n"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(StringOperation::StacktraceWithHyperlinks(in), out) << in;
}

}  // namespace
