#pragma once
// The --autoplay player of the toolkit demo scene. It reads only what is drawn
// (ScreenReader) and answers through the pointer (HumanPointer), with a person's reaction
// pause: it waits for the cash offer, presses WATCH AD, watches the rewarded video to its end
// (it never presses skip), closes the ad with its close button and then watches the boost
// count down. One line per event it sees: the balances moving, the offer pressed, the ad
// started and finished, the boost active; and a summary when the run ends. Owned by the
// Runtime; main thread only.
#include <cstdint>
#include <string>

#include "bot/BotRandom.h"
#include "bot/HumanPointer.h"
#include "bot/ScreenReader.h"
#include "platform/app/InputDriver.h"

namespace Game::Bot {

class ToolkitDemoBot : public Engine::InputDriver {
 public:
  static constexpr const char* kPrefix = "ToolkitDemoBot: ";

  explicit ToolkitDemoBot(std::uint64_t seed);

  void Feed(std::int64_t frame) override;
  void Observe(std::int64_t frame) override;
  void Finish() override;

  int offersPressed() const { return offersPressed_; }
  int adsWatched() const { return adsWatched_; }
  bool boostSeen() const { return boostSeen_; }

 private:
  enum class Stage { WaitingForOffer, WaitingForAd, WatchingAd, Closing, AfterAd };

  // The first visible text starting with the prefix, or "".
  static std::string TextStartingWith(const Screen& screen, const std::string& prefix);
  // The element of the object with this name, or null.
  static const ScreenElement* Named(const Screen& screen, const std::string& name);
  void TrackBalances(const Screen& screen);
  bool Tap(const ScreenElement& element, Stage next);
  static void Say(const std::string& line);

  BotRandom random_;
  HumanPointer pointer_;
  double clock_ = 0;
  double nextActionAt_ = 0;
  Stage stage_ = Stage::WaitingForOffer;
  std::string firstCash_, lastCash_, lastGems_;
  bool balancesMoved_ = false;
  bool boostSeen_ = false;
  int offersPressed_ = 0;
  int adsWatched_ = 0;
  double adStartedAt_ = 0;
};

}  // namespace Game::Bot
