#pragma once
// --balance N: plays every level with N seeds, once as a player who never buys upgrades and
// once as one who buys an upgrade whenever the coins allow, and prints a table per level (win
// rate, median time, casts, merges, highest item level). Each seed of each side is a player
// with a fresh data folder of its own, so the players share nothing and play side by side;
// a player's every level attempt is one child process of this same program (--headless
// --autoplay --levels 1), which starts on the main menu (where the upgrades are bought),
// plays one level to its result, saves it and ends; the next child goes on from there. A
// failed level is retried, as a player would; a player stops at the table's last level won
// or after three attempts per level of the table. A child's summary line is its report.
#include <cstdint>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "platform/app/CommandLine.h"

namespace Game::Bot {

struct LevelRow {
  int level = 0;
  int attempts = 0;
  int wins = 0;
  double medianSeconds = 0;
  double casts = 0;   // per attempt, on average
  double merges = 0;  // per attempt, on average
  int highestItemLevel = 0;
  double WinRate() const { return attempts ? static_cast<double>(wins) / attempts : 0.0; }
};

class BalanceRun {
 public:
  // Levels shown in the table when --levels does not say.
  static constexpr int kDefaultLevels = 12;

  // Runs the whole comparison and prints it; returns the process exit status.
  static int Run(const Engine::AppSettings& settings);
  // One table's rows from the results of every seed, levels 1 to levels.
  static std::vector<LevelRow> Tabulate(const std::vector<std::vector<LevelResult>>& runs, int levels);
  static std::string FormatTable(const std::string& title, const std::vector<LevelRow>& rows);
  // The command line of one child: the executable, then its arguments.
  static std::vector<std::string> ChildArguments(const Engine::AppSettings& settings, const std::string& dataDir,
                                                 std::uint64_t seed, bool buyUpgrades);
};

}  // namespace Game::Bot
