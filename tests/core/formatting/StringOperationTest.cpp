#include <gtest/gtest.h>

#include <string>

#include "core/formatting/StringOperation.h"

using com::brenhal::core::StringOperation;

namespace {

TEST(StringOperationTest, SameStringIsOrdinalWithAnOptionToDropSpaces) {
  struct Case {
    const char* a;
    const char* b;
    bool truncate;
    bool same;
  } cases[] = {
      {"a b", "ab", false, false}, {"a b", "ab", true, true},     {"ab", "ab", false, true},
      {"AB", "ab", false, false},  {"a\tb", "ab", true, false},   {"", "", false, true},
      {"  ", "", true, true},      {"caf\xC3\xA9", "caf\xC3\xA9", false, true},
      {"key", "key ", false, false}, {" k e y ", "key", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringOperation::IsSameString(c.a, c.b, c.truncate), c.same) << c.a << " | " << c.b;
  }
}

TEST(StringOperationTest, CaseInsensitiveFoldsLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool truncate;
    bool same;
  } cases[] = {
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
  for (const Case& c : cases) {
    EXPECT_EQ(StringOperation::IsSameStringCaseInsensitive(c.a, c.b, c.truncate), c.same) << c.a << " | " << c.b;
  }
}

TEST(StringOperationTest, TruncateRemovesOnlySpaces) {
  EXPECT_EQ(StringOperation::TruncateAllWhiteSpace(" a b\tc\nd "), "ab\tc\nd");
  EXPECT_EQ(StringOperation::TruncateAllWhiteSpace(""), "");
}

}  // namespace
