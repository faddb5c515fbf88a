#pragma once
// The --autoplay player. Each frame it looks at what was drawn (ScreenReader) and, with a
// person's pace (a reaction pause before each move, now and then a longer hesitation) and
// its own seeded choices, answers through the pointer (HumanPointer): presses start, next
// level and retry; drags equal items onto each other to merge them and items onto the cast
// area above the board to cast them, preferring high levels, and casting a weak one only
// when the board is full or no partner has come for a while; with buyUpgrades it first buys the cheaper upgrade on the main menu for as long as
// the game accepts. It never calls the game: what it counts (casts, merges, the highest item
// level, the damage dealt and taken, each level's result and time) it reads back from the
// screen. One summary line per
// level result, and one for the run when it ends. Owned by the Runtime; main thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/BotRandom.h"
#include "bot/HumanPointer.h"
#include "bot/ScreenReader.h"
#include "platform/app/InputDriver.h"

namespace Game::Bot {

struct AutoplayOptions {
  bool buyUpgrades = false;
};

struct LevelResult {
  int level = 0;
  bool won = false;
  double seconds = 0;  // game time from the level's start to its result
  int casts = 0;
  int merges = 0;
  int highestItemLevel = 0;
  // Read from the numbers rising over the fighters: over an enemy's (red) bar dealt, over
  // the player's (green) bar taken.
  int damageDealt = 0;
  int damageTaken = 0;
  bool operator==(const LevelResult&) const = default;
};

class AutoplayBot : public Engine::InputDriver {
 public:
  static constexpr const char* kSummaryPrefix = "Autoplay: level ";

  AutoplayBot(std::uint64_t seed, AutoplayOptions options);

  void Feed(std::int64_t frame) override;
  void Observe(std::int64_t frame) override;
  void Finish() override;

  int casts() const { return casts_; }
  int merges() const { return merges_; }
  int highestItemLevel() const { return highestItemLevel_; }
  int upgradesBought() const { return upgradesBought_; }
  const std::vector<LevelResult>& results() const { return results_; }

  // "Autoplay: level 3 won in 41.20 s, 12 casts, 4 merges, highest item level 3, damage
  // dealt 310, taken 45"
  static std::string SummaryLine(const LevelResult& result);
  // Reads a summary line back (anywhere in a log line); none when the line is not one.
  static std::optional<LevelResult> ParseSummaryLine(const std::string& line);

 private:
  struct Attempt {
    bool active = false;
    LevelResult tally;
    double startedAt = 0;
  };
  // What the last gesture meant to do, checked against the next screen.
  struct Pending {
    enum Kind { None, Merge, Cast, Upgrade } kind = None;
    std::string picture;
    std::size_t countBefore = 0;
    Engine::Ref<Engine::GameObject> button;
  };

  void Track(const Screen& screen);
  void CheckPending(const Screen& screen);
  void ReadDamage(const Screen& screen);
  bool Decide(const Screen& screen);
  bool TapButton(const ScreenElement* button);
  bool TapButton(const ScreenElement* button, Pending pending);
  bool PlayBoard(const Screen& screen);
  bool IsSteady(const ScreenElement& element) const;
  float ReactionPause();

  AutoplayOptions options_;
  BotRandom random_;
  HumanPointer pointer_{random_};
  double clock_ = 0;  // real seconds the bot has been at the controls
  double nextActionAt_ = 0;
  double lastActionAt_ = 0;  // the last move on the board
  float patience_ = 2.5f;    // how long a weak move is held back waiting for a partner
  bool releasedThisFrame_ = false;
  Pending pending_;
  Attempt attempt_;
  std::set<std::string> unmergeable_;  // pictures a merge was tried on and refused, this level
  bool upgradesRefused_ = false;       // on this visit of the main menu
  std::vector<std::pair<const Engine::GameObject*, Engine::Rect>> lastRects_;
  // The numbers already counted, with the text each showed.
  std::vector<std::pair<Engine::Ref<Engine::GameObject>, std::string>> numbersSeen_;
  std::vector<std::pair<const Engine::GameObject*, Engine::Rect>> rects_;
  int casts_ = 0;
  int merges_ = 0;
  int highestItemLevel_ = 0;
  int upgradesBought_ = 0;
  std::vector<LevelResult> results_;
};

}  // namespace Game::Bot
