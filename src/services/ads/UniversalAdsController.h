#pragma once
// The one entry point for interstitial, rewarded-video and banner ads. Real ad networks are
// not part of this build: their hooks register do-nothing callbacks with the network
// reachability controller, and without the demo network no ad is ever ready. The demo
// network plays videoAdClip full-screen on the controller's VideoPlayer (added when the
// object has none) while the game's frame keeps running under it: an interstitial offers its
// skip button after 5 s of playback, a rewarded video has none and grants at its end; the
// close button ends either and the kind is ready again after its preparing duration. A clip
// that cannot be played leaves the demo ads not ready (logged by the player). The first
// controller becomes Instance and survives scene loads; a later one destroys its object.
// Main thread only; the Show calls return at once.
#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/routine/Routine.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace com::brenhal::gameplay::service {

class UniversalAdsController : public Engine::SingletonBehaviour<UniversalAdsController> {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kSingletonName = "UniversalAdsController";

  bool showBannerAd = false;
  bool enableDebugAdNetwork = false;
  float durationForPrepearingRewardVideoAd = 0;  // 0 to 60 s
  float durationForPrepearingVideoAd = 0;        // 0 to 45 s
  std::string afterAdSprite;
  Engine::VideoClip videoAdClip;
  Engine::Ref<Engine::GameObject> cameraReference;
  Engine::Ref<Engine::GameObject> afterAdImageReference;
  Engine::Ref<Engine::GameObject> skipButtonReference;
  Engine::Ref<Engine::GameObject> closeButtonReference;
  // The full-screen image the demo video's frames are drawn into (under cameraReference):
  // its material's "_BaseMap" is the player's texture.
  Engine::Ref<Engine::GameObject> videoImageReference;

  bool IsInterstetialAdReady() const;
  void ShowInterstetialAd() { ShowInterstetialAd(nullptr, nullptr); }
  void ShowInterstetialAd(Callback closed) { ShowInterstetialAd(std::move(closed), nullptr); }
  void ShowInterstetialAd(Callback closed, Callback skipped);

  bool IsRewardedVideoAdReady() const;
  void ShowRewardVideoAd() { ShowRewardVideoAd(nullptr, nullptr, nullptr); }
  void ShowRewardVideoAd(Callback success) { ShowRewardVideoAd(std::move(success), nullptr, nullptr); }
  void ShowRewardVideoAd(Callback success, Callback closed) { ShowRewardVideoAd(std::move(success), nullptr, std::move(closed)); }
  void ShowRewardVideoAd(Callback success, Callback skipped, Callback closed);

  bool IsBannerAdReady() const { return false; }
  void EnableBannerAd();

  void InvokeSkippedEventForInterstetialAd();
  void InvokeClosedEventForInterstetialAd();
  void InvokeSuccessfulEventForRewardVideoAd();
  void InvokeSkippedEventForRewardVideoAd();
  void InvokeClosedEventForRewardVideoAd();

  // The demo ad's buttons (bound to their clicks when the demo network is prepared).
  void OnSkipButtonPressed();
  void OnCloseButtonPressed();

  // What is on screen, for callers that wait on it and for tests.
  bool IsShowingAd() const { return m_IsShowingAd; }
  bool IsAdvertisementVideoAd() const { return m_IsAdvertisementVideoAd; }
  Engine::VideoPlayer* videoPlayer() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("showBannerAd", &UniversalAdsController::showBannerAd);
    d.Field("enableDebugAdNetwork", &UniversalAdsController::enableDebugAdNetwork);
    d.Field("durationForPrepearingRewardVideoAd", &UniversalAdsController::durationForPrepearingRewardVideoAd);
    d.Field("durationForPrepearingVideoAd", &UniversalAdsController::durationForPrepearingVideoAd);
    d.Field("afterAdSprite", &UniversalAdsController::afterAdSprite);
    d.Field("videoAdClip", &UniversalAdsController::videoAdClip);
    d.Field("cameraReference", &UniversalAdsController::cameraReference);
    d.Field("afterAdImageReference", &UniversalAdsController::afterAdImageReference);
    d.Field("skipButtonReference", &UniversalAdsController::skipButtonReference);
    d.Field("closeButtonReference", &UniversalAdsController::closeButtonReference);
    d.Field("videoImageReference", &UniversalAdsController::videoImageReference);
    d.Method("ShowInterstetialAd", static_cast<void (UniversalAdsController::*)()>(&UniversalAdsController::ShowInterstetialAd));
    d.Method("ShowRewardVideoAd", static_cast<void (UniversalAdsController::*)()>(&UniversalAdsController::ShowRewardVideoAd));
    d.Method("EnableBannerAd", &UniversalAdsController::EnableBannerAd);
    d.Method("OnSkipButtonPressed", &UniversalAdsController::OnSkipButtonPressed);
    d.Method("OnCloseButtonPressed", &UniversalAdsController::OnCloseButtonPressed);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PrepareDemoNetwork();
  Engine::Routine NetworkHookRoutine();
  Engine::Routine DemoAdRoutine();
  Engine::Routine InterstitialPreparationRoutine();
  Engine::Routine RewardedPreparationRoutine();
  // Registers a callback that does nothing with the reachability controller, to run at once
  // when the network is reachable and each time it becomes so.
  static void RegisterNetworkHook();
  static void Run(const Callback& callback);
  static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

  Engine::Ref<Engine::VideoPlayer> m_VideoPlayerControllerForAds;
  bool m_IsAdvertisementVideoAd = false;
  bool m_IsAdvertisementAdStopedForecfully = false;
  bool m_IsDemoRewardedVideoAdReady = false;
  bool m_IsDemoVideoAdReady = false;
  bool m_IsShowingAd = false;
  Callback OnInterstetialAdSkipedEvent;
  Callback OnInterstetialAdClosedEvent;
  Callback OnRewardedVideoAdSuccessfullyCompletedEvent;
  Callback OnRewardedVideoAdSkipedEvent;
  Callback OnRewardedVideoAdClosedEvent;
};

}  // namespace com::brenhal::gameplay::service
