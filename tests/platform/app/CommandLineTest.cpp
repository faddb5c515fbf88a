// The command line.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace Engine;

namespace {

TEST(CommandLineTest, ParsesTheOptionsAndRejectsBadOnes) {
  AppSettings s = CommandLine::Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed", "7",
                                      "--dt", "0.02", "--scene", "Boot", "--levels", "3", "--sdk-delay", "1.5"});
  EXPECT_TRUE(s.error.empty()) << s.error;
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(*s.frames, 600);
  EXPECT_EQ(*s.dataDir, "/tmp/x");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  EXPECT_EQ(*s.levels, 3);
  EXPECT_FLOAT_EQ(s.sdkReadyDelay, 1.5f);
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  } bad[] = {
      {{"--frames"}, "--frames needs"},          {{"--frames", "-1"}, "--frames must be"},
      {{"--dt", "0"}, "--dt must be"},           {{"--dt", "abc"}, "--dt must be"},
      {{"--bogus"}, "unknown option '--bogus'"}, {{"--levels", "0"}, "--levels must be"},
  };
  for (auto& b : bad) {
    AppSettings r = CommandLine::Parse(b.args);
    EXPECT_NE(r.error.find(b.fragment), std::string::npos) << r.error;
  }
  EXPECT_NE(CommandLine::Usage().find("--data-dir"), std::string::npos);
}

}  // namespace
