/*
 * Runs a small stage machine over the drawn screen. Feed advances the clock and the pointer, while
 * Observe takes one snapshot, records the balances and the boost, moves the stage on from what is
 * visible and then makes at most one tap. Taps finish later, through a callback that sets the next
 * stage, so stage_ and nextActionAt_ are shared between Observe and the pointer. Time is measured
 * on clock_ alone.
 */
#include "bot/ToolkitDemoBot.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Game::Bot {

namespace {
constexpr const char* kCash = "CASH ";
constexpr const char* kGems = "GEMS ";
// The boost panel's label; the offer's own label only contains it.
constexpr const char* kBoostText = "2X COINS";
constexpr const char* kOfferText = "WATCH AD";
// The demo ad's full-screen backdrop: while it takes the pointer, an ad is on screen.
constexpr const char* kAdBackdrop = "Backdrop";
}  // namespace

// pointer_ is constructed from random_, so random_ must stay declared before it in the class.
ToolkitDemoBot::ToolkitDemoBot(std::uint64_t seed) : random_(seed), pointer_(random_) {}

void ToolkitDemoBot::Say(const std::string& line) { Engine::Log::Info(std::string(kPrefix) + line); }

// The result points into the given Screen and is good only as long as that snapshot lives.
const ScreenElement* ToolkitDemoBot::Named(const Screen& screen, const std::string& name) {
  for (const ScreenElement& e : screen.elements) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::string ToolkitDemoBot::TextStartingWith(const Screen& screen, const std::string& prefix) {
  for (const std::string& text : screen.texts) {
    if (text.rfind(prefix, 0) == 0) return text;
  }
  return "";
}

void ToolkitDemoBot::Feed(std::int64_t) {
  const float dt = Engine::Time::unscaledDeltaTime();
  clock_ += dt;
  // The clock moves first, so a tap callback fired from inside this call reads the time of the
  // current frame.
  pointer_.Feed(dt);
}

void ToolkitDemoBot::TrackBalances(const Screen& screen) {
  const std::string cash = TextStartingWith(screen, kCash);
  const std::string gems = TextStartingWith(screen, kGems);
  if (!cash.empty() && firstCash_.empty()) firstCash_ = cash;
  // Compared as text with the first cash label seen. The flag latches, so the line is logged once
  // per run, however often the cash changes.
  if (!balancesMoved_ && !cash.empty() && cash != firstCash_) {
    balancesMoved_ = true;
    Say("balances moved (" + firstCash_ + " -> " + cash + ")");
  }
  if (!cash.empty()) lastCash_ = cash;
  if (!gems.empty()) lastGems_ = gems;
}

bool ToolkitDemoBot::Tap(const ScreenElement& element, Stage next) {
  // A refused tap returns false before any state changes, so the caller may simply try again.
  if (element.screenRect.width < 8 || element.screenRect.height < 8) return false;
  // Somewhere near the middle, as a thumb lands.
  const Engine::Vector2 at{element.Centre().x + random_.Range(-0.15f, 0.15f) * element.screenRect.width,
                           element.Centre().y + random_.Range(-0.15f, 0.15f) * element.screenRect.height};
  if (!ScreenReader::IsFrontMostAt(element, at)) return false;
  // Infinity holds back further taps until the callback sets a real time. If the callback runs at
  // clock 10.0 and draws 0.5, the next action is due at 10.5.
  nextActionAt_ = std::numeric_limits<double>::infinity();
  pointer_.Tap(at, [this, next] {
    stage_ = next;
    nextActionAt_ = clock_ + random_.Range(0.3f, 0.7f);
  });
  return true;
}

void ToolkitDemoBot::Observe(std::int64_t) {
  const Screen screen = ScreenReader::Read();
  TrackBalances(screen);
  const bool adOnScreen = Named(screen, kAdBackdrop) != nullptr;
  const ScreenElement* close = Named(screen, "UIBClose");

  if (!boostSeen_ && std::find(screen.texts.begin(), screen.texts.end(), kBoostText) != screen.texts.end()) {
    boostSeen_ = true;
    const std::string left = TextStartingWith(screen, "00:");
    Say(std::string("boost active") + (left.empty() ? "" : " (" + left + " left)"));
  }
  switch (stage_) {
    case Stage::WaitingForAd:
    case Stage::WaitingForOffer:
      if (adOnScreen) {
        stage_ = Stage::WatchingAd;
        adStartedAt_ = clock_;
        Say("ad started");
      }
      break;
    case Stage::WatchingAd:
      // The close button showing is what counts as the end of the ad; the pause drawn below delays
      // only the press.
      if (close) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", clock_ - adStartedAt_);
        Say(std::string("ad finished after ") + seconds + " s, closing it");
        ++adsWatched_;
        stage_ = Stage::Closing;
        nextActionAt_ = clock_ + random_.Range(0.4f, 0.9f);
      }
      break;
    case Stage::Closing:
      if (!adOnScreen && !close) {
        stage_ = Stage::AfterAd;
        Say("ad closed");
      }
      break;
    case Stage::AfterAd: break;
  }
  // Only the taps wait here; the stage tracking above runs on every call.
  if (pointer_.Busy() || clock_ < nextActionAt_) return;

  if (stage_ == Stage::WaitingForOffer) {
    if (const ScreenElement* offer = screen.FindButton("", kOfferText); offer && Tap(*offer, Stage::WaitingForAd)) {
      // Counted when the pointer accepts the tap, before the callback moves the stage.
      ++offersPressed_;
      Say("offer pressed (" + TextStartingWith(screen, kOfferText) + ")");
    } else {
      // No offer, or one that is too small or covered: look again 0.2 s later.
      nextActionAt_ = clock_ + 0.2;
    }
  } else if (stage_ == Stage::Closing && close) {
    // The next stage is Closing again, as only the disappearance of the backdrop and the button
    // ends it. A button still there after the pause is pressed once more.
    Tap(*close, Stage::Closing);
  }
}

void ToolkitDemoBot::Finish() {
  Say("run ended: " + (lastCash_.empty() ? std::string("no cash shown") : lastCash_) + ", " +
      (lastGems_.empty() ? std::string("no gems shown") : lastGems_) + ", " + std::to_string(offersPressed_) +
      " offer(s) pressed, " + std::to_string(adsWatched_) + " ad(s) watched, boost " +
      (boostSeen_ ? "seen" : "not seen"));
}

}  // namespace Game::Bot
