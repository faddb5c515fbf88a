/*
 * Runs interstitial and rewarded ads through one VideoPlayer and one set of screen objects. Awake
 * finds the player, and Start either prepares the demo network or schedules the network hook. A
 * Show call stores its callbacks, clears that kind's ready flag and starts DemoAdRoutine, which
 * plays the clip and ends with the close button on screen. The button handlers report skip and
 * close, and closing starts the wait that makes the kind ready again. Both kinds share the flags
 * for the current kind and for a forced stop.
 */
#include "services/ads/UniversalAdsController.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/network/NetworkReachabilityController.h"

namespace com::brenhal::gameplay::service {

using Engine::Log;

void UniversalAdsController::Awake() {
  // The claim comes first, so a rejected duplicate does not add a VideoPlayer to its object.
  if (!ClaimInstance()) return;
  Engine::VideoPlayer* player = GetComponent<Engine::VideoPlayer>();
  if (!player) player = gameObject()->AddComponent<Engine::VideoPlayer>();
  m_VideoPlayerControllerForAds = player;
}

void UniversalAdsController::Start() {
  // Awake leaves a rejected duplicate without a player; this check also keeps it from starting a
  // second network hook.
  if (Instance.get() != this) return;
  if (enableDebugAdNetwork) PrepareDemoNetwork();
  else StartRoutine(NetworkHookRoutine());
}

Engine::VideoPlayer* UniversalAdsController::videoPlayer() const { return m_VideoPlayerControllerForAds.get(); }

// The setting is tested along with the flag, so switching enableDebugAdNetwork off makes both
// kinds not ready at once, even if their flags are still set.
bool UniversalAdsController::IsInterstetialAdReady() const { return enableDebugAdNetwork && m_IsDemoVideoAdReady; }
bool UniversalAdsController::IsRewardedVideoAdReady() const { return enableDebugAdNetwork && m_IsDemoRewardedVideoAdReady; }

// Called once, from Start. A second call would add another handler to each button, and one click
// would then run the skip or close callbacks twice.
void UniversalAdsController::PrepareDemoNetwork() {
  Engine::VideoPlayer* player = m_VideoPlayerControllerForAds.get();
  if (!player) return;
  player->set_clip(videoAdClip);
  // A clip that cannot be played leaves both demo ads not ready; the player has said why.
  const bool playable = player->Prepare();
  m_IsDemoRewardedVideoAdReady = playable;
  m_IsDemoVideoAdReady = playable;
  if (Engine::GameObject* screen = videoImageReference.get())
    if (auto* picture = screen->GetComponent<Engine::UI::Image>())
      picture->material().SetTexture("_BaseMap", player->texture());
  if (Engine::GameObject* image = afterAdImageReference.get())
    if (auto* picture = image->GetComponent<Engine::UI::Image>()) picture->set_sprite(afterAdSprite);
  // The click handlers hold a Ref and test it on each click, so a button that outlives the
  // controller does not call into it.
  Engine::Ref<UniversalAdsController> self(this);
  if (Engine::GameObject* skip = skipButtonReference.get())
    if (auto* button = skip->GetComponent<Engine::UI::Button>())
      button->onClick.Add([self] {
        if (self) self->OnSkipButtonPressed();
      });
  if (Engine::GameObject* close = closeButtonReference.get())
    if (auto* button = close->GetComponent<Engine::UI::Button>())
      button->onClick.Add([self] {
        if (self) self->OnCloseButtonPressed();
      });
}

void UniversalAdsController::ShowInterstetialAd(Callback closed, Callback skipped) {
  OnInterstetialAdClosedEvent = std::move(closed);
  OnInterstetialAdSkipedEvent = std::move(skipped);
  if (!IsInterstetialAdReady()) {
    Log::Error("'InterstetialAd' not ready yet. Please use 'IsInterstetialAdReady' to ensure to show your ad");
    return;
  }
  // These flags are set before the routine starts because it reads them: the kind decides the skip
  // button and the reward, and a stop flag left over from an earlier skip would end the new ad at
  // its first check.
  m_IsAdvertisementVideoAd = true;
  m_IsAdvertisementAdStopedForecfully = false;
  // Cleared at the start of the ad, so a second Show of this kind is refused until the ad has been
  // closed and its preparing duration has passed.
  m_IsDemoVideoAdReady = false;
  StartRoutine(DemoAdRoutine());
}

// With three callbacks the order is success, skipped, closed; in the two-callback overload the
// second one is closed, not skipped.
void UniversalAdsController::ShowRewardVideoAd(Callback success, Callback skipped, Callback closed) {
  OnRewardedVideoAdSuccessfullyCompletedEvent = std::move(success);
  OnRewardedVideoAdSkipedEvent = std::move(skipped);
  OnRewardedVideoAdClosedEvent = std::move(closed);
  if (!IsRewardedVideoAdReady()) {
    Log::Error("'RewardedVideAd' not ready yet. Please use 'IsRewardedVideoAdReady' to ensure to show your ad");
    return;
  }
  m_IsAdvertisementVideoAd = false;
  m_IsAdvertisementAdStopedForecfully = false;
  m_IsDemoRewardedVideoAdReady = false;
  StartRoutine(DemoAdRoutine());
}

void UniversalAdsController::EnableBannerAd() { RegisterNetworkHook(); }

void UniversalAdsController::Run(const Callback& callback) {
  // Callbacks are optional and the short overloads pass nullptr; calling an empty std::function
  // would throw.
  if (callback) callback();
}

void UniversalAdsController::InvokeSkippedEventForInterstetialAd() { Run(OnInterstetialAdSkipedEvent); }
void UniversalAdsController::InvokeClosedEventForInterstetialAd() { Run(OnInterstetialAdClosedEvent); }
void UniversalAdsController::InvokeSuccessfulEventForRewardVideoAd() { Run(OnRewardedVideoAdSuccessfullyCompletedEvent); }
void UniversalAdsController::InvokeSkippedEventForRewardVideoAd() { Run(OnRewardedVideoAdSkipedEvent); }
void UniversalAdsController::InvokeClosedEventForRewardVideoAd() { Run(OnRewardedVideoAdClosedEvent); }

void UniversalAdsController::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  // A reference not set in content is passed over, so an ad screen may lack some of these objects.
  if (Engine::GameObject* go = object.get()) go->SetActive(shown);
}

void UniversalAdsController::RegisterNetworkHook() {
  NetworkReachabilityController* reachability = NetworkReachabilityController::Instance.get();
  // There is no retry: without the controller at this moment, this call registers nothing.
  if (!reachability) {
    Log::Warning("UniversalAdsController : no NetworkReachabilityController to register the network hook with");
    return;
  }
  // What a real network would do here is outside this build: the hook does nothing.
  reachability->AddNetworkReachableEvent(NetworkCallback([] {}), true, true);
}

// Runs only when the demo network is off. The hook is registered after about 1 s and, with
// showBannerAd set, once more after about 2 s through EnableBannerAd.
Engine::Routine UniversalAdsController::NetworkHookRoutine() {
  co_await Engine::Seconds{1.0f};
  RegisterNetworkHook();
  co_await Engine::Seconds{1.0f};
  if (showBannerAd) EnableBannerAd();
}

// Returns with the ad screen still up: IsShowingAd stays true until OnCloseButtonPressed, however
// the playback ended.
Engine::Routine UniversalAdsController::DemoAdRoutine() {
  Engine::VideoPlayer* player = m_VideoPlayerControllerForAds.get();
  m_IsShowingAd = true;
  Log::Info(std::string("UniversalAdsController : the demo ") + (m_IsAdvertisementVideoAd ? "interstitial" : "rewarded video") +
            " plays");
  SetShown(cameraReference, true);
  SetShown(afterAdImageReference, false);
  SetShown(skipButtonReference, false);
  SetShown(closeButtonReference, false);
  if (player) player->Play();
  // Gives the player time to start; otherwise the loop could read a player that is not yet playing
  // as one that has finished.
  co_await Engine::Seconds{0.5f};
  bool skipShown = false;
  // The player is looked up again on each pass, since it may have gone away during a wait.
  while (m_VideoPlayerControllerForAds && m_VideoPlayerControllerForAds->isPlaying() &&
         !m_IsAdvertisementAdStopedForecfully) {
    // Measured in playback time, not time since the call, and polled every 0.1 s, so the button
    // appears slightly after the 5 s mark. A clip of 4 s ends without offering it.
    if (m_IsAdvertisementVideoAd && !skipShown && m_VideoPlayerControllerForAds->time() >= 5.0) {
      SetShown(skipButtonReference, true);
      skipShown = true;
    }
    co_await Engine::Seconds{0.1f};
  }
  if (m_IsAdvertisementVideoAd && skipShown) SetShown(skipButtonReference, false);
  if (m_VideoPlayerControllerForAds) m_VideoPlayerControllerForAds->Stop();
  SetShown(afterAdImageReference, true);
  SetShown(closeButtonReference, true);
  Log::Info(m_IsAdvertisementAdStopedForecfully ? "UniversalAdsController : the demo ad was skipped"
                                                : "UniversalAdsController : the demo ad played to its end");
  // The reward is granted when playback ends, before the close button is pressed; the closed
  // callback comes later, from that press.
  if (!m_IsAdvertisementVideoAd) InvokeSuccessfulEventForRewardVideoAd();
}

// Only raises the stop flag; DemoAdRoutine sees it at its next check and stops the player. The
// skipped callback therefore runs while the video may still be playing, and the closed callback
// still follows when the close button is pressed.
void UniversalAdsController::OnSkipButtonPressed() {
  SetShown(skipButtonReference, false);
  SetShown(closeButtonReference, true);
  SetShown(afterAdImageReference, true);
  m_IsAdvertisementAdStopedForecfully = true;
  if (m_IsAdvertisementVideoAd) InvokeSkippedEventForInterstetialAd();
  else InvokeSkippedEventForRewardVideoAd();
}

void UniversalAdsController::OnCloseButtonPressed() {
  SetShown(cameraReference, false);
  SetShown(closeButtonReference, false);
  SetShown(afterAdImageReference, false);
  // Cleared before the callback runs, so a closed callback that asks IsShowingAd gets false.
  m_IsShowingAd = false;
  Log::Info("UniversalAdsController : the demo ad is closed");
  if (m_IsAdvertisementVideoAd) {
    // The ready flag is still false here, so a closed callback that shows the same kind again is
    // refused.
    InvokeClosedEventForInterstetialAd();
    if (enableDebugAdNetwork) StartRoutine(InterstitialPreparationRoutine());
  } else {
    InvokeClosedEventForRewardVideoAd();
    if (enableDebugAdNetwork) StartRoutine(RewardedPreparationRoutine());
  }
}

// Only the flag changes after the wait. The clip is not prepared again, as the player keeps the
// one set in PrepareDemoNetwork.
Engine::Routine UniversalAdsController::InterstitialPreparationRoutine() {
  Log::Info("DemoVideoAd - NotReady");
  co_await Engine::Seconds{durationForPrepearingVideoAd};
  m_IsDemoVideoAdReady = true;
  Log::Info("DemoVideoAd - Ready");
}

Engine::Routine UniversalAdsController::RewardedPreparationRoutine() {
  co_await Engine::Seconds{durationForPrepearingRewardVideoAd};
  m_IsDemoRewardedVideoAdReady = true;
}


}  // namespace com::brenhal::gameplay::service
