// The command line.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace Engine;

namespace {

// Feeds argument lists to CommandLine::Parse and inspects the AppSettings it returns. A refused
// command line comes back as text in the error field, so an accepted one is recognised by an empty
// error. The tests share no state, since each call to Parse starts from its own list. They cover
// values and defaults, options that depend on or exclude one another, numeric limits, and the
// usage text, which has to mention the options checked there.
TEST(CommandLineTest, ParsesTheOptionsAndRejectsBadOnes) {
  AppSettings s = CommandLine::Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed", "7",
                                      "--dt", "0.02", "--scene", "Boot", "--levels", "3", "--sdk-delay", "1.5",
                                      "--input", "in.json", "--record", "out.json"});
  EXPECT_TRUE(s.error.empty()) << s.error;
  EXPECT_TRUE(s.headless);
  // Settings read through * may be absent when their option is not given; seed, dt and
  // sdkReadyDelay are plain fields that hold a value either way.
  EXPECT_EQ(*s.frames, 600);
  EXPECT_EQ(*s.dataDir, "/tmp/x");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  EXPECT_EQ(*s.levels, 3);
  EXPECT_FLOAT_EQ(s.sdkReadyDelay, 1.5f);
  EXPECT_EQ(*s.inputFile, "in.json");
  EXPECT_EQ(*s.recordFile, "out.json");
  // The rows cover a missing value, a value out of bounds, an unknown option, and options that are
  // fine alone but not in that combination.
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  } bad[] = {
      {{"--frames"}, "--frames needs"},          {{"--frames", "-1"}, "--frames must be"},
      {{"--dt", "0"}, "--dt must be"},           {{"--dt", "abc"}, "--dt must be"},
      {{"--bogus"}, "unknown option '--bogus'"}, {{"--levels", "0"}, "--levels must be"},
      {{"--balance", "0"}, "--balance must be"}, {{"--balance"}, "--balance needs"},
      {{"--record"}, "--record needs"},
      {{"--buy-upgrades"}, "--buy-upgrades needs --autoplay"},
      {{"--autoplay", "--input", "t.json"}, "--autoplay and --input cannot be used together"},
  };
  for (auto& b : bad) {
    AppSettings r = CommandLine::Parse(b.args);
    // An empty error contains no fragment, so a bad command line that is accepted fails here too.
    EXPECT_NE(r.error.find(b.fragment), std::string::npos) << r.error;
  }
  EXPECT_NE(CommandLine::Usage().find("--data-dir"), std::string::npos);
}

TEST(CommandLineTest, AutoplayUpgradesAndBalanceAreRead) {
  AppSettings s = CommandLine::Parse({"--autoplay", "--buy-upgrades", "--seed", "3"});
  EXPECT_EQ(s.error, "");
  EXPECT_TRUE(s.autoplay);
  EXPECT_TRUE(s.buyUpgrades);
  EXPECT_FALSE(s.balance);
  AppSettings b = CommandLine::Parse({"--balance", "20", "--levels", "12"});
  EXPECT_EQ(b.error, "");
  // Comparing with 20 also proves the value is present. Asking for balance does not switch
  // autoplay on, as the next check shows.
  EXPECT_EQ(b.balance, 20);
  EXPECT_FALSE(b.autoplay);
  for (const char* option : {"--autoplay", "--buy-upgrades", "--balance"})
    EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
}

TEST(CommandLineTest, ProfileIsAFlagOffByDefault) {
  const AppSettings s = CommandLine::Parse({"--headless", "--autoplay", "--levels", "12", "--seed", "7", "--profile"});
  EXPECT_EQ(s.error, "");
  EXPECT_TRUE(s.profile);
  EXPECT_EQ(s.levels, 12);
  EXPECT_FALSE(CommandLine::Parse({"--headless"}).profile);
  // The flag takes no value, so the 3 is read as an option of its own and refused.
  EXPECT_EQ(CommandLine::Parse({"--profile", "3"}).error, "unknown option '3'");
  EXPECT_NE(CommandLine::Usage().find("--profile"), std::string::npos);
}

// The integers are 2^31, 2^63 and 2^64, each one past the largest value of its type. For a float,
// 1e39 is above the maximum of about 3.4e38 and 1e-300 would round to 0, so it is refused by range
// and not as a zero step. A double ends near 1.8e308, below 1e400.
TEST(CommandLineTest, ValuesOutsideTheirTypesRangeAreRefusedAsOutOfRange) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--dt", "1e-300"}, "--dt 1e-300 is outside the range of a float"},
      {{"--dt", "1e300"}, "--dt 1e300 is outside the range of a float"},
      {{"--sdk-delay", "1e39"}, "--sdk-delay 1e39 is outside the range of a float"},
      {{"--seconds", "1e400"}, "--seconds 1e400 is outside the range of a double"},
      {{"--levels", "2147483648"}, "--levels 2147483648 is outside the range of a 32-bit integer"},
      {{"--frames", "9223372036854775808"}, "--frames 9223372036854775808 is outside the range of a 64-bit integer"},
      {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616 is outside the range of an unsigned 64-bit integer"},
  };
  for (auto& c : cases) EXPECT_EQ(CommandLine::Parse(c.args).error, c.error);
  // A tiny value a float still holds is a valid step.
  EXPECT_EQ(CommandLine::Parse({"--dt", "1e-30"}).error, "");
}

TEST(CommandLineTest, ScreenshotsAreFileAtFrameAndMayRepeat) {
  AppSettings s = CommandLine::Parse({"--screenshot", "/tmp/a.png@1", "--overlay", "--screenshot", "shots/b@c.png@600"});
  EXPECT_EQ(s.error, "");
  EXPECT_TRUE(s.overlay);
  EXPECT_FALSE(s.headless) << "screenshots are taken in a window as well";
  EXPECT_EQ(s.screenshots, (std::vector<ScreenshotRequest>{{"/tmp/a.png", 1}, {"shots/b@c.png", 600}}));
  EXPECT_FALSE(CommandLine::Parse({}).overlay);
  // Both halves are required and the frame must be a number to its last character: 5x is refused,
  // not read as 5, and frames count from 1, so 0 is refused as well.
  for (const char* bad : {"shot.png", "@5", "a.png@0", "a.png@-3", "a.png@x", "a.png@", "a.png@5x"}) {
    AppSettings r = CommandLine::Parse({"--screenshot", bad});
    EXPECT_EQ(r.error, std::string("--screenshot must be FILE@FRAME with a file name and a frame number >= 1, got '") +
                           bad + "'");
    // A refused request must not be stored, so the list stays empty next to the error.
    EXPECT_TRUE(r.screenshots.empty()) << bad;
  }
  EXPECT_EQ(CommandLine::Parse({"--screenshot"}).error, "--screenshot needs FILE@FRAME");
  EXPECT_NE(CommandLine::Usage().find("--screenshot FILE@FRAME"), std::string::npos);
}

}  // namespace
