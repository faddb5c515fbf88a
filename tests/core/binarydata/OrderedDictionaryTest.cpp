/*
 * Checks that keys map to their insertion positions, with and without reserved space, through 3000
 * entries, and that a copy is independent of its source.
 */
#include "core/binarydata/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace com::brenhal::core {
namespace {

TEST(OrderedDictionaryTest, KeysAreFoundAtTheirPositionsAsTheTableGrows) {
  for (bool reserved : {false, true}) {
    OrderedDictionary d;
    if (reserved) d.Reserve(3000);
    EXPECT_EQ(d.IndexOf("missing"), -1);
    // The empty string is an ordinary key. Taking position 0, it makes "key.i" land at position i,
    // which the loop below relies on.
    ASSERT_TRUE(d.Add("", 0));
    for (int i = 1; i < 3000; ++i) ASSERT_TRUE(d.Add("key." + std::to_string(i), i)) << i;
    EXPECT_FALSE(d.Add("key.17", 5));  // a key is kept once, with its first value
    EXPECT_FALSE(d.Add("", 5));
    ASSERT_EQ(d.Count(), 3000);
    EXPECT_EQ(d.IndexOf(""), 0);
    for (int i = 1; i < 3000; ++i) {
      ASSERT_EQ(d.IndexOf("key." + std::to_string(i)), i) << reserved;
      ASSERT_EQ(std::get<int>(d.At(i)._value), i);
    }
    EXPECT_EQ(d.IndexOf("key.3000"), -1);
    // A mere prefix of stored keys must not match.
    EXPECT_EQ(d.IndexOf("key"), -1);

    OrderedDictionary copy = d;  // a copy finds its keys on its own
    d.Set(5, std::string("changed"));
    EXPECT_EQ(copy.IndexOf("key.2999"), 2999);
    EXPECT_EQ(std::get<int>(copy.At(5)._value), 5);
    EXPECT_FALSE(copy == d);
  }
}

}  // namespace
}  // namespace com::brenhal::core
