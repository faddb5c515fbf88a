/*
 * Runs one boost that is won by watching a rewarded ad. A button press shows the ad, and its
 * reward stores the duration and an active flag in PlayerPrefs. MonetizationRoutine polls that
 * flag and alternates between counting an active boost down and offering an ad when one is ready.
 * The stored values are the shared state, so a boost still stored as active is picked up again
 * when the routine starts.
 */
#include "services/monetization/UIMonetizationController.h"

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "services/ads/UniversalAdsController.h"

namespace com::brenhal::gameplay::service {

using Engine::PlayerPrefs;

namespace {
// All three conditions must hold, and a true result also means that Instance exists, which
// OnAdButtonPressed relies on when it uses it without a further test.
bool RewardedAdReady() {
  UniversalAdsController* ads = UniversalAdsController::Instance.get();
  return ads && ads->enableDebugAdNetwork && ads->IsRewardedVideoAdReady();
}
}  // namespace

// Both keys are built from trackerName, so controllers with different names keep separate boosts,
// while two with the same name would share one. Changing the name or the text makes a stored boost
// unreachable.
std::string UIMonetizationController::ActiveKey() const { return "TRACKER_FOR_ACTIVE_" + trackerName + "_MONETIZATION"; }
std::string UIMonetizationController::RemainingTimeKey() const { return "TRACKER_FOR_REMAINING_TIME_" + trackerName; }

// For 65 seconds the minutes are "01" and the rest is 5, which gives "01:05". In the one-digit
// case seconds % 10 equals the rest, because 60 is a multiple of 10.
std::string UIMonetizationController::RemainingTimeText(int seconds) {
  const std::string minutes = seconds < 60 ? "00" : "0" + std::to_string(seconds / 60);
  const int rest = seconds % 60;
  const std::string secondsPart = rest > 9 ? std::to_string(rest) : "0" + std::to_string(seconds % 10);
  return minutes + ":" + secondsPart;
}

void UIMonetizationController::Awake() {
  if (Engine::UI::Button* button = adButton.get()) {
    // The callback holds a Ref and tests it, so a press after this controller has gone does
    // nothing.
    Engine::Ref<UIMonetizationController> self(this);
    m_AdButtonToken = button->onClick.Add([self] {
      if (self) self->OnAdButtonPressed();
    });
  }
}

void UIMonetizationController::OnDestroy() {
  if (Engine::UI::Button* button = adButton.get()) button->onClick.Remove(m_AdButtonToken);
}

bool UIMonetizationController::IsMonetizationActive() const { return PlayerPrefs::GetInt(ActiveKey(), 0) == 1; }

void UIMonetizationController::OnAdButtonPressed() {
  // A press during an active boost is ignored, so a second ad cannot restart the countdown.
  if (!RewardedAdReady() || IsMonetizationActive()) return;
  Engine::Ref<UIMonetizationController> self(this);
  UniversalAdsController::Instance->ShowRewardVideoAd([self] {
    if (self) self->OnRewarded();
  });
}

// Leaves the panels alone: the routine sees the flag at its next check and switches them. It also
// announces the start again at that point, so listeners to OnMonetizationStart must accept
// repeated calls for one boost.
void UIMonetizationController::OnRewarded() {
  PlayerPrefs::SetInt(RemainingTimeKey(), durationForMonetization);
  PlayerPrefs::SetInt(ActiveKey(), 1);
  Engine::Log::Info("UIMonetizationController : the " + trackerName + " boost starts for " +
                    std::to_string(durationForMonetization) + " s");
  OnMonetizationStart.Invoke();
}

// Takes one second off. With 2 left, the first call stores 1 and the second stores 0, clears the
// active flag and announces the end. Later calls return early, so the end is announced once per
// boost.
void UIMonetizationController::DeductRemainingTime() {
  const int remaining = PlayerPrefs::GetInt(RemainingTimeKey(), 0);
  if (remaining <= 0) return;
  PlayerPrefs::SetInt(RemainingTimeKey(), remaining - 1);
  if (remaining == 1) {
    PlayerPrefs::SetInt(ActiveKey(), 0);
    Engine::Log::Info("UIMonetizationController : the " + trackerName + " boost ends");
    OnMonetizationEnd.Invoke();
  }
}

void UIMonetizationController::Trigger(const char* name) {
  Engine::Animator* animator = panelAnimatorReference.get();
  if (!animator) return;
  // A trigger stays set until a transition takes it; an APPEAR sent while the panel is
  // already up would otherwise bring it back right after the next DISAPPEAR.
  animator->ResetTrigger(std::string(name) == "APPEAR" ? "DISAPPEAR" : "APPEAR");
  animator->SetTrigger(name);
}

void UIMonetizationController::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* go = object.get()) go->SetActive(shown);
}

bool UIMonetizationController::IsShown(const Engine::Ref<Engine::GameObject>& object) {
  const Engine::GameObject* go = object.get();
  return go && go->activeSelf();
}

void UIMonetizationController::StartMonetizationController() {
  if (m_IsMonetizationControllerRunning) return;
  m_IsMonetizationControllerRunning = true;
  // A routine asked to stop but not yet at its next step sees the flag again and goes on.
  if (!m_Routine.IsRunning()) m_Routine = StartRoutine(MonetizationRoutine());
}

// Only lowers the flag; the routine ends itself when it next reaches the top of its loop. The
// panel is sent away at once, but only if one of the two is switched on.
void UIMonetizationController::StopMonetizationController() {
  m_IsMonetizationControllerRunning = false;
  if (IsShown(panelForOffer) || IsShown(panelForPurchased)) Trigger("DISAPPEAR");
}

Engine::Routine UIMonetizationController::MonetizationRoutine() {
  while (true) {
    // The one place where the stop flag is read, so a countdown or offer in progress runs to its
    // end first.
    if (!m_IsMonetizationControllerRunning) co_return;
    if (IsMonetizationActive()) {
      OnMonetizationStart.Invoke();
      SetShown(panelForOffer, false);
      SetShown(panelForPurchased, true);
      Trigger("APPEAR");
      // The number of steps is fixed here, while the text reads the stored time afresh. Starting
      // from 3, it shows 00:03, 00:02 and 00:01, each for a second, and the third deduction ends
      // the boost.
      const int steps = PlayerPrefs::GetInt(RemainingTimeKey(), 0);
      for (int i = 0; i < steps; ++i) {
        if (Engine::TextLabel* text = remainingTimeText.get())
          text->set_text(RemainingTimeText(PlayerPrefs::GetInt(RemainingTimeKey(), 0)));
        co_await Engine::Seconds{1.0f};
        DeductRemainingTime();
      }
      Trigger("DISAPPEAR");
      // The pause scales with randomDelayOnOffer: a value of 10 gives a wait between 5 and 10
      // seconds.
      co_await Engine::Seconds{Engine::Random::Range(0.5f * randomDelayOnOffer, 1.0f * randomDelayOnOffer)};
      SetShown(panelForOffer, true);
      SetShown(panelForPurchased, false);
      continue;
    }
    if (RewardedAdReady()) {
      co_await Engine::Seconds{Engine::Random::Range(0.6f * randomDelayOnOffer, 0.8f * randomDelayOnOffer)};
      SetShown(panelForOffer, true);
      SetShown(panelForPurchased, false);
      Trigger("APPEAR");
      const int offerSeconds = Engine::Random::Range(5, 10);
      // Checks for a reward each second, so a boost won during the offer cuts it short. The panel
      // then stays up, and the next pass swaps its content for the countdown.
      for (int i = 0; i < offerSeconds && !IsMonetizationActive(); ++i) co_await Engine::Seconds{1.0f};
      if (!IsMonetizationActive()) Trigger("DISAPPEAR");
      continue;
    }
    // With no boost and no ad ready, this wait hands control back before asking again; without it
    // the loop would spin without ever yielding.
    co_await Engine::Seconds{1.0f};
  }
}

}  // namespace com::brenhal::gameplay::service
