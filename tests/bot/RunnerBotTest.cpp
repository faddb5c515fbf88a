// The runner bot reads gate labels and the shown age as a player reads them, and played
// headless through the EvolutionRunner scene it steers into gates that raise the age; the run
// prints one line per gate and the multiplier reached.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "bot/RunnerBot.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

using Game::Bot::RunnerBot;

namespace {

// The expected values are changes in days, not new ages, under a calendar of 30-day months and
// 360-day years. Add and subtract gates give the same change at every age tried here, while
// multiply and divide gates depend on it.
TEST(RunnerBot, ReadsGateLabelsAsChangesOfTheAge) {
  struct Case {
    const char* label;
    double age;
    double days;
  };
  // Worked values: "+2 Years" is 2 * 360 = 720. "*2" at age 1080 reaches 2160, a gain of 1080;
  // "/3" at 900 leaves 300, a change of -600. "-3 Years" at age 100 still yields the full -1080,
  // so the result is not cut off at age zero.
  for (Case c : {Case{"+2\nYears", 0, 720}, Case{"+6\nMonths", 0, 180}, Case{"+12\nDays", 5, 12},
                 Case{"-3\nYears", 100, -1080}, Case{"*2\nYears", 1080, 1080}, Case{"/3\nYears", 900, -600}}) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(RunnerBot::GainInDays(c.label, c.age).has_value());
    EXPECT_DOUBLE_EQ(*RunnerBot::GainInDays(c.label, c.age), c.days);
  }
  // A label counts only with a sign, a number and a line break before the unit: "+2 Years" has a
  // space instead, and "+\nYears" lacks the number.
  for (const char* other : {"A", "x3", "+2 Years", "+\nYears", "Age 1 years 0 months 0 days"})
    EXPECT_FALSE(RunnerBot::GainInDays(other, 0).has_value()) << other;
  EXPECT_EQ(RunnerBot::AgeInDays("Age 12 years 4 months 3 days"), 12 * 360 + 4 * 30 + 3);
  EXPECT_FALSE(RunnerBot::AgeInDays("Drag to steer").has_value());
}

TEST(RunnerBot, PlaysTheEvolutionRunnerSceneHeadless) {
  Engine::Testing::ScratchFolder data;
  const auto run = Engine::Testing::RunProcess(std::string(COMBOFORGE_EXE) +
                                               " --headless --autoplay --scene EvolutionRunner --frames 1100 --seed 1"
                                               " --data-dir " + data.Path().string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The pattern must match the run's log text letter for letter, "Substract" included; a reworded
  // line would silently drop out of the count.
  const std::regex gate(R"(Runner: gate (Add|Substract|Multiply|Divide) \d+ (Days|Months|Years), age after \d+ years \d+ months \d+ days)");
  const std::regex raising(R"(Runner: gate (Add|Multiply) )");
  int gates = 0, raised = 0, results = 0;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, gate)) ++gates;
    if (std::regex_search(line, raising)) ++raised;
    if (line.find("Runner: multiplier x") != std::string::npos) ++results;
    EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_EQ(line.find("WARN"), std::string::npos) << line;
  }
  EXPECT_GE(gates, 3) << run.output;
  // Doubling avoids integer division and demands a strict majority: of 4 gates, 2 raising ones
  // fail and 3 pass.
  EXPECT_GT(raised * 2, gates) << "most gates passed raise the age\n" << run.output;
  EXPECT_EQ(results, 1) << run.output;
  EXPECT_NE(run.output.find("Runner: path Path"), std::string::npos);
  EXPECT_NE(run.output.find("RunnerBot: the run ended at x"), std::string::npos) << run.output;
}

}  // namespace
