/*
 * Checks values that are kept in PlayerPrefs under a key and announced to listeners when set.
 * PlayerPrefData turns a typed value into its stored form and back, while SavedData adds listeners
 * and a list of the keys used for each value type. The tests write or read PlayerPrefs directly on
 * one side and go through these classes on the other, so both the stored form and the returned
 * value are pinned. The capture log shows what happens to unreadable text and unsupported types.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "support/CoreFixture.h"
#include "core/saveddata/PlayerPrefData.h"
#include "core/saveddata/SavedData.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace com::brenhal::core;
using Engine::PlayerPrefs;

namespace {

class SavedDataTest : public CoreTest::CoreFixture {};

TEST_F(SavedDataTest, ListenerHearsTheLoadedValueBeforeTheConstructorReturns) {
  struct Case {
    bool stored;
    int expected;
  };
  for (Case c : {Case{false, 0}, Case{true, 4}}) {
    // Without this the second case would start with the key that the first case's constructor
    // wrote.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt("LEVEL_INDEX", 4);
    std::vector<int> heard;
    SavedData<int> level("LEVEL_INDEX", 0, [&](int v) { heard.push_back(v); });
    EXPECT_EQ(heard, std::vector<int>{c.expected}) << "stored " << c.stored;
    // The constructor writes the default back when nothing is stored, so the key exists in both
    // cases.
    ASSERT_TRUE(PlayerPrefs::HasKey("LEVEL_INDEX"));
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX"), c.expected);

    // Every registration raises the notification for all listeners so far.
    std::vector<int> second;
    level.RegisterOnValueChangedEvent([&](int v) { second.push_back(v); });
    EXPECT_EQ(heard, (std::vector<int>{c.expected, c.expected}));
    EXPECT_EQ(second, std::vector<int>{c.expected});
  }
}

TEST_F(SavedDataTest, SettingTheSameValueStillNotifies) {
  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  std::vector<int> heard;
  SavedData<int> level("LEVEL_INDEX", 0, [&](int v) { heard.push_back(v); });
  level.SetData(4);
  // The first 4 comes from the constructor, the second from SetData, which does not compare with
  // the stored value.
  EXPECT_EQ(heard, (std::vector<int>{4, 4}));
  EXPECT_EQ(level.GetData(), 4);
}

TEST_F(SavedDataTest, StoredFormsAndDefaults) {
  // A bool is true only for exactly 1.
  PlayerPrefs::SetInt("flag", 2);
  // The stored 2 counts as false even though the default is true: once a key exists, the default
  // plays no part.
  EXPECT_FALSE(PlayerPrefData<bool>("flag", true).GetData());
  PlayerPrefs::SetInt("flag", 1);
  EXPECT_TRUE(PlayerPrefData<bool>("flag", false).GetData());
  // Built only for its effect of storing the default. The -1 in the next line tells a missing key
  // apart from a stored false.
  PlayerPrefData<bool>("fresh-flag", true);
  EXPECT_EQ(PlayerPrefs::GetInt("fresh-flag", -1), 1);

  PlayerPrefData<std::string> name("name", "abc");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "abc");
  EXPECT_EQ(name.GetData(), "abc");

  PlayerPrefData<double> money("money", 0.0);
  money.SetData(12.5);
  EXPECT_EQ(PlayerPrefs::GetString("money"), "12.5");
  EXPECT_EQ(money.GetData(), 12.5);

  PlayerPrefData<float> ratio("ratio", 0.25f);
  EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.25f);

  PlayerPrefData<DateTime> when("when", SavedValueText::DefaultDateTime());
  EXPECT_EQ(PlayerPrefs::GetString("when"), "1/1/2020 00:00:00");
  // 2020 has 366 days, so 400 days lead to January 1, 2021 plus 34 days, which is February 4. The
  // text has the month first and no leading zeros in the date.
  const DateTime later = SavedValueText::DefaultDateTime() + std::chrono::hours{24 * 400 + 13} +
                         std::chrono::minutes{7} + std::chrono::seconds{9};
  when.SetData(later);
  EXPECT_EQ(PlayerPrefs::GetString("when"), "2/4/2021 13:07:09");
  EXPECT_EQ(when.GetData(), later);
}

// A comma-decimal numeric punctuation for the C++ global locale, available without any
// system locale installed.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(SavedDataTest, DoublesReadBackExactlyWhateverTheProcessLocale) {
  // The locale owns the facet and deletes it. A locale combined this way has no name, so it need
  // not change the C locale, which is switched separately below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  const bool commaC = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");

  const double cases[] = {12.5,
                          0.1,
                          1.0 / 3.0,
                          -0.0,
                          1e300,
                          -123456789.123456789,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity()};
  PlayerPrefData<double> value("value", 0.0);
  for (double d : cases) {
    value.SetData(d);
    // Compares bits because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.GetData()), std::bit_cast<std::uint64_t>(d))
        << PlayerPrefs::GetString("value");
  }
  value.SetData(12.5);
  EXPECT_EQ(PlayerPrefs::GetString("value"), "12.5");

  // Both locales belong to the whole process and would leak into later tests. The checks above are
  // EXPECTs, so a failure still reaches these lines.
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  RecordProperty("comma_decimal_c_locale", commaC ? "yes" : "not installed");
}

TEST_F(SavedDataTest, UnreadableStoredTextWarnsAndFallsBack) {
  PlayerPrefs::SetString("money", "12,5");
  PlayerPrefs::SetString("when", "yesterday");
  // The fallback for unreadable text is 0.0, not the default of 1.0 passed in; the date likewise
  // falls back to DefaultDateTime.
  EXPECT_EQ(PlayerPrefData<double>("money", 1.0).GetData(), 0.0);
  EXPECT_EQ(PlayerPrefData<DateTime>("when", DateTime{}).GetData(), SavedValueText::DefaultDateTime());
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Warning, "'money' holds '12,5', which is not a number"));
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Warning, "'when' holds 'yesterday', which is not a date-time"));
}

struct Unprintable {
  int cents = 0;
};

TEST_F(SavedDataTest, UnsupportedTypeLogsAndStoresNothing) {
  PlayerPrefData<long long> wide("wide", 7);
  EXPECT_TRUE(capture->Contains(Engine::LogLevel::Error, "Invalid DataType for Value : 7"));
  EXPECT_FALSE(PlayerPrefs::HasKey("wide"));
  EXPECT_EQ(wide.GetDataType(), CoreEnums::DataTypeForSavingData::UNDEFINED);

  int heard = 0;
  SavedData<Unprintable> odd("odd", Unprintable{5});
  // Added straight to the inner event; heard must stay 0 because a value that cannot be stored is
  // not announced either.
  odd.GetPlayerPrefData().OnValueChangedEvent.Add([&](Unprintable) { ++heard; });
  // Drops what construction logged, so the count of 1 belongs to SetData alone.
  capture->Clear();
  odd.SetData(Unprintable{6});
  EXPECT_EQ(capture->Count("Invalid DataType for Value : "), 1u);
  EXPECT_TRUE(capture->Contains("Unprintable"));
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
  // Neither the default 5 nor the rejected 6 comes back, but a value-initialised Unprintable.
  EXPECT_EQ(odd.GetData().cents, 0);
}

TEST_F(SavedDataTest, KeyListHoldsEachKeyOncePerTypeForTheRun) {
  SavedData<int> a("LEVEL_INDEX", 0);
  SavedData<int> b("LEVEL_INDEX", 0);
  SavedData<int> c("CURRENCY_SLOT", 0);
  SavedData<double> d("LEVEL_INDEX", 0.0);
  // The second LEVEL_INDEX adds no entry, and the order is that of first use. The double of the
  // same name goes into a list of its own.
  EXPECT_EQ(SavedData<int>::ListOfKeys(), (std::vector<std::string>{"LEVEL_INDEX", "CURRENCY_SLOT"}));
  EXPECT_EQ(SavedData<double>::ListOfKeys(), std::vector<std::string>{"LEVEL_INDEX"});

  // Same key, same entry; own listeners.
  int heardA = 0;
  a.RegisterOnValueChangedEvent([&](int) { ++heardA; });
  b.SetData(9);
  EXPECT_EQ(a.GetData(), 9);
  // The one call comes from registering; setting through b changes the shared entry but does not
  // notify the listeners of a.
  EXPECT_EQ(heardA, 1);

  runtime.reset();  // the end of the run forgets the lists
  EXPECT_TRUE(SavedData<int>::ListOfKeys().empty());
  EXPECT_TRUE(SavedData<double>::ListOfKeys().empty());
}

}  // namespace
