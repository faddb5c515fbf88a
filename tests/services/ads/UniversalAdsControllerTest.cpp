// The ads controller on its template and the demo clip: a rewarded video watched to the end
// grants once and is ready again after its preparing time; an interstitial offers skip after
// 5 s of playback, never on a shorter clip; without the demo network, or with a clip that
// cannot play, nothing is ready and a show only logs. The game's frames go on throughout.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "services/network/NetworkReachabilityController.h"
#include "platform/video/VideoPlayer.h"
#include "support/AdsFixture.h"

using namespace Engine;
using AdsTest::AdsFixture;
using AdsTest::UniversalAdsController;

namespace {

using UniversalAdsControllerTest = AdsFixture;

// Takes the ads controller through a show, its playback, the buttons and the closing, by stepping
// frames and pressing what is on screen. Callbacks raise counters, which tell whether each ran and
// how often, and the captured log shows refusals and readiness changes. Rewarded and interstitial
// ads have separate readiness: showing one uses it up, and preparing starts over when it is
// closed. Waits are set just under and just over a limit to pin down when a change happens.
TEST_F(UniversalAdsControllerTest, ARewardedVideoWatchedToTheEndGrantsOnceAndIsReadyAgainAfterClosing) {
  UniversalAdsController* ads = MakeAds();
  ASSERT_TRUE(ads->IsRewardedVideoAdReady());
  EXPECT_TRUE(ads->IsInterstetialAdReady());
  EXPECT_FALSE(ads->IsBannerAdReady());
  int success = 0, skipped = 0, closed = 0;
  ads->ShowRewardVideoAd([&] { ++success; }, [&] { ++skipped; }, [&] { ++closed; });
  // Only the ad being shown is used up; the interstitial keeps its own readiness though both play
  // the same clip.
  EXPECT_FALSE(ads->IsRewardedVideoAdReady());
  EXPECT_TRUE(ads->IsInterstetialAdReady());
  EXPECT_TRUE(Shown(ads->cameraReference));
  EXPECT_FALSE(Shown(ads->afterAdImageReference) || Shown(ads->skipButtonReference) || Shown(ads->closeButtonReference));
  EXPECT_TRUE(ads->videoPlayer()->isPlaying());

  // The game's frames keep running under the ad, at the game's own pace.
  const std::int64_t frameBefore = Time::frameCount();
  const float timeBefore = Time::time();
  // Seven seconds is more than the 6 s clip needs, so a video that does not end fails the checks
  // below instead of hanging the test.
  for (int i = 0; i < 7 * 60; ++i) {
    Step();
    EXPECT_FALSE(Shown(ads->skipButtonReference)) << "a rewarded video has no skip button";
    // Leaving comes before the next two checks, since the frame that ends the video may already
    // show the close button and grant the reward.
    if (!ads->videoPlayer()->isPlaying()) break;
    EXPECT_FALSE(Shown(ads->closeButtonReference));
    EXPECT_EQ(success, 0);
  }
  // A 6 s clip at 60 frames a second is 360 frames. One frame either way is allowed for where the
  // end falls.
  EXPECT_NEAR(static_cast<double>(Time::frameCount() - frameBefore), 6 * 60, 1);
  EXPECT_NEAR(Time::time() - timeBefore, 6.0f, 1.5f / 60);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The controller looks at the video at intervals of about 0.1 s, so the end may be noticed
  // slightly after playback stops.
  Seconds(0.15f);
  // The reward comes with the end of the video and not with the close button; the count is still 1
  // after closing.
  EXPECT_EQ(success, 1);
  EXPECT_FALSE(ads->videoPlayer()->isPlaying());
  EXPECT_TRUE(Shown(ads->afterAdImageReference) && Shown(ads->closeButtonReference));
  EXPECT_TRUE(Shown(ads->cameraReference));

  Press(ads->closeButtonReference);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(skipped, 0);
  EXPECT_FALSE(Shown(ads->cameraReference) || Shown(ads->closeButtonReference) || Shown(ads->afterAdImageReference));
  // The 5 s count from the closing, so the ad is not ready at 4.9 s and is at 5.1 s.
  Seconds(4.9f);  // the template prepares a rewarded ad in 5 s
  EXPECT_FALSE(ads->IsRewardedVideoAdReady());
  Seconds(0.2f);
  EXPECT_TRUE(ads->IsRewardedVideoAdReady());
  EXPECT_FALSE(capture->Contains("DemoVideoAd"));  // the interstitial's lines only
}

TEST_F(UniversalAdsControllerTest, AnInterstitialOffersSkipAfterFiveSecondsAndSkipThenCloseRunTheirCallbacks) {
  UniversalAdsController* ads = MakeAds();
  int skipped = 0, closed = 0;
  // The interstitial takes the closed callback first and then the skipped one, unlike the rewarded
  // ad, which takes success, skipped, closed.
  ads->ShowInterstetialAd([&] { ++closed; }, [&] { ++skipped; });
  EXPECT_FALSE(ads->IsInterstetialAdReady());
  // A negative value means the button has not been seen. The time is the video's own position,
  // since the limit is on playback and not on time since the request.
  double shownAt = -1;
  for (int i = 0; i < 6 * 60 && shownAt < 0; ++i) {
    Step();
    if (Shown(ads->skipButtonReference)) shownAt = ads->videoPlayer()->time();
  }
  ASSERT_GE(shownAt, 5.0);
  // One 0.1 s look plus two frames of slack puts the latest showing at about 5.13 s.
  EXPECT_LT(shownAt, 5.0 + 0.1 + 2.0 / 60);
  EXPECT_FALSE(Shown(ads->closeButtonReference));

  // Skipping runs its own callback and swaps the buttons but leaves the ad on screen; closing
  // remains a second, separate step.
  Press(ads->skipButtonReference);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(Shown(ads->skipButtonReference));
  EXPECT_TRUE(Shown(ads->closeButtonReference) && Shown(ads->afterAdImageReference));
  Seconds(0.12f);
  EXPECT_FALSE(ads->videoPlayer()->isPlaying()) << "the ad's routine ends within 0.1 s of a skip";

  Press(ads->closeButtonReference);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(skipped, 1);
  // Exactly one line shows that the ad went unready once, for this show, with no repeat from
  // skipping or closing.
  EXPECT_EQ(capture->Count("DemoVideoAd - NotReady"), 1u);
  Seconds(4.9f);
  EXPECT_FALSE(ads->IsInterstetialAdReady());
  Seconds(0.2f);
  EXPECT_TRUE(ads->IsInterstetialAdReady());
  EXPECT_EQ(capture->Count("DemoVideoAd - Ready"), 1u);
}

TEST_F(UniversalAdsControllerTest, AVideoShorterThanFiveSecondsNeverShowsTheSkipButton) {
  const VideoClip clip = ShortClip(4.5);
  // The clip is set through the configure callback, so that it is in place before the controller
  // prepares its ads.
  UniversalAdsController* ads = MakeAds([&](UniversalAdsController& a) { a.videoAdClip = clip; });
  ASSERT_TRUE(ads->IsInterstetialAdReady());
  int closed = 0;
  ads->ShowInterstetialAd([&] { ++closed; });
  // 300 frames run past the end of the 4.5 s clip, so the button is also looked for after playback
  // has stopped.
  for (int i = 0; i < 5 * 60; ++i) {
    Step();
    // The fatal form stops at the first bad frame instead of reporting the same failure for each
    // one after it.
    ASSERT_FALSE(Shown(ads->skipButtonReference)) << "at " << ads->videoPlayer()->time() << " s";
  }
  EXPECT_FALSE(ads->videoPlayer()->isPlaying());
  EXPECT_TRUE(Shown(ads->closeButtonReference));
  Press(ads->closeButtonReference);
  EXPECT_EQ(closed, 1);
}

TEST_F(UniversalAdsControllerTest, WithoutTheDemoNetworkNothingIsReadyAndAShowOnlyLogs) {
  UniversalAdsController* ads = MakeAds([](UniversalAdsController& a) { a.enableDebugAdNetwork = false; });
  EXPECT_FALSE(ads->IsRewardedVideoAdReady());
  EXPECT_FALSE(ads->IsInterstetialAdReady());
  EXPECT_FALSE(ads->IsBannerAdReady());
  // One counter is shared by the five callbacks, so a single 0 shows that none of them ran.
  int calls = 0;
  ads->ShowRewardVideoAd([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(capture->Count("'RewardedVideAd' not ready yet. Please use 'IsRewardedVideoAdReady' to ensure to show your ad"), 1u);
  ads->ShowInterstetialAd([&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(capture->Count("'InterstetialAd' not ready yet. Please use 'IsInterstetialAdReady' to ensure to show your ad"), 1u);
  EXPECT_FALSE(Shown(ads->cameraReference));
  Seconds(3.0f);  // the network hooks register and nothing else happens
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ads->videoPlayer()->isPlaying());
  EXPECT_FALSE(ads->IsRewardedVideoAdReady() || ads->IsInterstetialAdReady());
  // The stored callbacks are the last request's, and the invokers run them.
  ads->InvokeClosedEventForRewardVideoAd();
  ads->InvokeSkippedEventForInterstetialAd();
  // One closed and one skipped callback ran: a refused show still stores what it was given.
  EXPECT_EQ(calls, 2);
}

TEST_F(UniversalAdsControllerTest, AClipThatCannotPlayLeavesTheDemoAdsNotReady) {
  Testing::ScratchFolder files;
  // The file exists but holds 2048 equal bytes and no video, so it fails when opened as one; the
  // other clip has no file behind it.
  std::ofstream(files / "Broken.mp4", std::ios::binary) << std::string(2048, '\x7f');
  const VideoClip clips[] = {VideoClip::Named("Missing.mp4"), VideoClip("Broken.mp4", files / "Broken.mp4")};
  for (const VideoClip& clip : clips) {
    SCOPED_TRACE(clip.name());
    // The log is emptied for each clip, so the count of 1 below belongs to this one.
    capture->Clear();
    UniversalAdsController* ads = MakeAds([&](UniversalAdsController& a) { a.videoAdClip = clip; });
    EXPECT_EQ(capture->Count("VideoPlayer : the clip '" + clip.name() + "' cannot be played"), 1u);
    EXPECT_FALSE(ads->IsRewardedVideoAdReady());
    EXPECT_FALSE(ads->IsInterstetialAdReady());
    bool granted = false;
    // The skipped and closed callbacks may be left out.
    ads->ShowRewardVideoAd([&] { granted = true; });
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "'RewardedVideAd' not ready yet"));
    Seconds(1.0f);
    EXPECT_FALSE(granted);
    EXPECT_FALSE(Shown(ads->cameraReference));
    GameObject::Destroy(ads->gameObject());
    // The controller is gone only after this frame. Were it still there, the next clip's
    // controller would find an existing instance and destroy itself.
    Step();
  }
}

TEST_F(UniversalAdsControllerTest, TheVideoImageShowsThePlayersPicture) {
  UniversalAdsController* ads = MakeAds();
  const auto& texture = ads->videoImageReference->GetComponent<UI::Image>()->material().GetTexture("_BaseMap");
  ASSERT_NE(texture, nullptr);
  // Sharing the same texture object means new frames reach the image without being assigned again.
  EXPECT_EQ(texture, ads->videoPlayer()->texture());
  EXPECT_TRUE(capture->Texts(LogLevel::Error).empty());
}

TEST_F(UniversalAdsControllerTest, WithoutTheDemoNetworkTheHooksRegisterDoNothingCallbacksForEveryReconnection) {
  using com::brenhal::gameplay::service::NetworkReachabilityController;
  GameObject* net = GameObject::Create("NetworkReachabilityController");
  // The object sleeps until the probe's host and port are set, so it does not start with other
  // values.
  net->SetActive(false);
  auto* reachability = net->AddComponent<NetworkReachabilityController>();
  reachability->_probeHost = "127.0.0.1";
  reachability->_probePort = 9;  // nothing listens: the network reads unreachable
  net->SetActive(true);
  UniversalAdsController* ads = MakeAds([](UniversalAdsController& a) {
    a.enableDebugAdNetwork = false;
    a.showBannerAd = true;
  });
  (void)ads;
  // The hooks register one after the other, about a second apart: none at 0.9 s, one at 1.1 s and
  // two at 2.1 s.
  Seconds(0.9f);
  EXPECT_TRUE(reachability->ReachableEvents().empty());
  Seconds(0.2f);
  ASSERT_EQ(reachability->ReachableEvents().size(), 1u);
  // The flag keeps the entry in use for later reconnections, not just the first.
  EXPECT_TRUE(reachability->ReachableEvents()[0].isCalledEveryTimeOnNetworkStatusChanged);
  Seconds(1.0f);
  EXPECT_EQ(reachability->ReachableEvents().size(), 2u);  // the banner's hook
  EXPECT_FALSE(capture->Contains("already been added"));
}

TEST_F(UniversalAdsControllerTest, ASecondControllerDestroysItsOwnObject) {
  UniversalAdsController* first = MakeAds();
  // Made straight from the template, as a newly loaded level would do. The Ref turns false once
  // the object is destroyed, where a plain pointer would dangle.
  Ref<GameObject> secondObject(Instantiate(Resources::Load<Template>("UniversalAdsController")));
  ASSERT_TRUE(secondObject);
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "UniversalAdsController : an instance already exists; this one is destroyed"));
  EXPECT_EQ(UniversalAdsController::Instance.get(), first);
  EXPECT_TRUE(first->gameObject()->scene() == runtime->world().persistentScene());
}

}  // namespace
