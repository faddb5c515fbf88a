// The program played by the bot, as a user runs it: a level played to its result and saved,
// the next run going on from there, the same seed giving the same game, and --balance.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "bot/BalanceRun.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;
using Game::Bot::AutoplayBot;

ProcessResult Comboforge(const std::string& args) {
  return RunProcess(std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR " " + args);
}

std::vector<Game::Bot::LevelResult> Summaries(const ProcessResult& r) {
  std::vector<Game::Bot::LevelResult> out;
  std::stringstream s(r.output);
  for (std::string line; std::getline(s, line);)
    if (auto result = AutoplayBot::ParseSummaryLine(line)) out.push_back(*result);
  return out;
}

// The lines that tell what was played, without the ones naming the data folder.
std::vector<std::string> Moves(const ProcessResult& r) {
  std::vector<std::string> out;
  std::stringstream s(r.output);
  for (std::string line; std::getline(s, line);)
    if (line.find("EnqueuAction") != std::string::npos || line.find("Autoplay") != std::string::npos ||
        line.find("mergableItemButtonIndex") != std::string::npos)
      out.push_back(line);
  return out;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AutoplayRun, ALevelPlayedByTheBotEndsWithAResultAndTheNextRunGoesOn) {
  Engine::Testing::ScratchFolder data;
  const std::string args = "--headless --autoplay --levels 1 --seed 3 --data-dir " + data.Path().string();
  const ProcessResult first = Comboforge(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto one = Summaries(first);
  ASSERT_EQ(one.size(), 1u) << first.output;
  EXPECT_EQ(one[0].level, 1);
  EXPECT_TRUE(first.Contains("Played 1 level(s); stopping as --levels asked")) << first.output;
  EXPECT_TRUE(first.Contains("Autoplay: 1 results")) << first.output;
  const std::string events = ReadFile(data / "sdk-events.jsonl");
  EXPECT_NE(events.find("LevelStarted"), std::string::npos) << events;
  EXPECT_TRUE(events.find("LevelCompleted") != std::string::npos || events.find("LevelFailed") != std::string::npos)
      << events;

  const ProcessResult second = Comboforge(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const auto two = Summaries(second);
  ASSERT_EQ(two.size(), 1u) << second.output;
  // A won level is behind the player; a lost one is played again.
  EXPECT_EQ(two[0].level, one[0].won ? 2 : 1);
}

TEST(AutoplayRun, TheSameSeedPlaysTheSameGame) {
  Engine::Testing::ScratchFolder a, b, c;
  const std::string args = "--headless --autoplay --levels 2 --seed 21 --data-dir ";
  const ProcessResult first = Comboforge(args + a.Path().string());
  const ProcessResult second = Comboforge(args + b.Path().string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(second.exitCode, 0) << second.output;
  ASSERT_EQ(Summaries(first).size(), 2u) << first.output;
  EXPECT_EQ(Moves(first), Moves(second));
  // Another seed moves the hand otherwise.
  const ProcessResult other = Comboforge("--headless --autoplay --levels 2 --seed 22 --data-dir " + c.Path().string());
  EXPECT_NE(Moves(first), Moves(other));
}

TEST(AutoplayRun, AutoplayAndAScriptedTimelineCannotShareThePointer) {
  const ProcessResult r = Comboforge("--headless --autoplay --input /dev/null");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.Contains("--autoplay and --input cannot be used together")) << r.output;
}

TEST(AutoplayRun, BalanceOnOneSeedPrintsBothTablesWithEveryLevel) {
  // Twelve levels by default: the list and its loop.
  const ProcessResult r = Comboforge("--balance 1 --seed 5");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* title : {"Without upgrades", "Buying upgrades"}) {
    const auto at = r.output.find(title);
    ASSERT_NE(at, std::string::npos) << r.output;
    std::stringstream s(r.output.substr(at));
    std::string line;
    std::getline(s, line);
    std::getline(s, line);
    EXPECT_NE(line.find("win rate"), std::string::npos) << line;
    for (int level = 1; level <= Game::Bot::BalanceRun::kDefaultLevels; ++level) {
      ASSERT_TRUE(std::getline(s, line)) << r.output;
      int shown = 0, attempts = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &shown, &attempts), 2) << line;
      EXPECT_EQ(shown, level);
      // A player stopped by a hard level leaves the later rows empty, never missing.
      EXPECT_GE(attempts, level == 1 ? 1 : 0) << line;
    }
  }
}

}  // namespace
