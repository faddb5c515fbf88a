// A monetization timer against the demo ads: the offer, the boost won by a rewarded video
// watched to the end, its countdown and end, its survival across a restart (the real
// preference store), and the cases where nothing may happen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/MonetizationFixture.h"

using namespace Engine;
using AdsTest::UIMonetizationController;
using AdsTest::UniversalAdsController;

namespace {

class UIMonetizationControllerTest : public AdsTest::MonetizationFixture {
 protected:
  // Steps until the offer panel is up; false if it never comes within `seconds`.
  bool WaitForOffer(UIMonetizationController* timer, float seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (timer->panelForOffer->activeSelf()) return true;
      Step();
    }
    return false;
  }
};

TEST(UIMonetizationControllerText, RemainingTimeReadsMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},  {5, "00:05"},   {9, "00:09"},   {10, "00:10"},
                                               {59, "00:59"}, {60, "01:00"},  {61, "01:01"},  {125, "02:05"},
                                               {299, "04:59"}, {300, "05:00"}, {610, "010:10"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UIMonetizationController::RemainingTimeText(seconds), text) << seconds;
}

TEST_F(UIMonetizationControllerTest, ARewardedVideoWatchedToTheEndStartsABoostThatCountsDownAndEnds) {
  MakeAds([&](UniversalAdsController& a) { a.videoAdClip = ShortClip(1.0); });
  UIMonetizationController* timer = MakeTimer("Coin", 60);
  EXPECT_EQ(timer->ActiveKey(), "TRACKER_FOR_ACTIVE_Coin_MONETIZATION");
  EXPECT_EQ(timer->RemainingTimeKey(), "TRACKER_FOR_REMAINING_TIME_Coin");
  int starts = 0, ends = 0;
  timer->OnMonetizationStart.AddListener([&] { ++starts; });
  timer->OnMonetizationEnd.AddListener([&] { ++ends; });
  timer->StartMonetizationController();
  ASSERT_TRUE(WaitForOffer(timer));
  Step();
  EXPECT_EQ(PanelState(timer), "Shown");
  EXPECT_FALSE(timer->panelForPurchased->activeSelf());

  PressOffer(timer);
  ASSERT_TRUE(UniversalAdsController::Instance->IsShowingAd());
  Seconds(1.7f);  // the 1 s clip, then the ad's next check
  EXPECT_EQ(PlayerPrefs::GetInt("TRACKER_FOR_ACTIVE_Coin_MONETIZATION"), 1);
  EXPECT_TRUE(timer->IsMonetizationActive());
  EXPECT_GE(starts, 1);

  // The countdown, one text per second: 01:00 first, 00:01 last, ended in the 60th second.
  std::vector<std::string> shown;
  for (int i = 0; i < 62 * 60 && ends == 0; ++i) {
    const std::string& text = timer->remainingTimeText->text();
    if (timer->panelForPurchased->activeSelf() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    Step();
  }
  ASSERT_EQ(shown.size(), 60u);
  EXPECT_EQ(shown.front(), "01:00");
  EXPECT_EQ(shown[1], "00:59");
  EXPECT_EQ(shown.back(), "00:01");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(starts, 2);  // the reward handler, then the routine entering its countdown
  EXPECT_FALSE(timer->IsMonetizationActive());
  EXPECT_EQ(PlayerPrefs::GetInt("TRACKER_FOR_ACTIVE_Coin_MONETIZATION", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TRACKER_FOR_REMAINING_TIME_Coin", -1), 0);
  Step();
  EXPECT_EQ(PanelState(timer), "Hidden");
}

TEST_F(UIMonetizationControllerTest, ABoostSurvivesARestartAndResumesFromTheStoredTime) {
  MakeAds();
  UIMonetizationController* timer = MakeTimer("Water", 60);
  PlayerPrefs::SetInt(timer->ActiveKey(), 1);
  PlayerPrefs::SetInt(timer->RemainingTimeKey(), 45);
  timer->StartMonetizationController();
  Step();
  EXPECT_EQ(timer->remainingTimeText->text(), "00:45");
  Seconds(15.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(timer->RemainingTimeKey()), 30);

  StartRuntime(COMBOFORGE_ASSETS_DIR);  // the next run, on the same data folder
  ASSERT_TRUE(std::filesystem::exists(dataDir() / "prefs.sqlite"));
  MakeAds();
  timer = MakeTimer("Water", 60);
  EXPECT_TRUE(timer->IsMonetizationActive());
  Seconds(3.0f);  // time does not run down while the routine is not running
  EXPECT_EQ(PlayerPrefs::GetInt(timer->RemainingTimeKey()), 30);
  timer->StartMonetizationController();
  Step();
  EXPECT_EQ(timer->remainingTimeText->text(), "00:30");
  EXPECT_TRUE(timer->panelForPurchased->activeSelf());
  EXPECT_FALSE(timer->panelForOffer->activeSelf());
}

TEST_F(UIMonetizationControllerTest, PressingTheButtonWhileABoostIsActiveDoesNothing) {
  UniversalAdsController* ads = MakeAds();
  UIMonetizationController* timer = MakeTimer("Coin", 60);
  PlayerPrefs::SetInt(timer->ActiveKey(), 1);
  PlayerPrefs::SetInt(timer->RemainingTimeKey(), 20);
  PressOffer(timer);
  EXPECT_FALSE(ads->IsShowingAd());
  EXPECT_TRUE(ads->IsRewardedVideoAdReady());
  EXPECT_EQ(PlayerPrefs::GetInt(timer->RemainingTimeKey()), 20);
}

TEST_F(UIMonetizationControllerTest, StoppingWhileTheOfferIsUpPlaysDisappearAtOnceAndTheRoutineEnds) {
  MakeAds();
  UIMonetizationController* timer = MakeTimer("Coin", 60);
  timer->StartMonetizationController();
  ASSERT_TRUE(WaitForOffer(timer));
  Step();
  ASSERT_EQ(PanelState(timer), "Shown");
  timer->StopMonetizationController();
  EXPECT_FALSE(timer->IsMonetizationControllerRunning());
  Step();
  EXPECT_EQ(PanelState(timer), "Hidden");
  // The offer's remaining seconds pass, then the routine sees it was stopped: no new offer.
  Seconds(30.0f);
  EXPECT_EQ(PanelState(timer), "Hidden");
  timer->panelForOffer->SetActive(false);
  Seconds(10.0f);
  EXPECT_FALSE(timer->panelForOffer->activeSelf());
  // Started again, it offers again.
  timer->StartMonetizationController();
  EXPECT_TRUE(WaitForOffer(timer));
}

TEST_F(UIMonetizationControllerTest, WithoutAReadyAdNoOfferIsShownAndTheButtonDoesNothing) {
  UniversalAdsController* ads = MakeAds([](UniversalAdsController& a) { a.enableDebugAdNetwork = false; });
  UIMonetizationController* timer = MakeTimer("Coin", 60);
  timer->StartMonetizationController();
  EXPECT_FALSE(WaitForOffer(timer, 20));
  PressOffer(timer);
  EXPECT_FALSE(ads->IsShowingAd());
  EXPECT_FALSE(capture->Contains("not ready yet"));  // the timer asks before it shows
  EXPECT_FALSE(timer->IsMonetizationActive());
}

TEST_F(UIMonetizationControllerTest, AnActiveBoostWithNoTimeLeftIsNeverEndedByTheTimer) {
  MakeAds();
  UIMonetizationController* timer = MakeTimer("Coin", 60, 5);
  PlayerPrefs::SetInt(timer->ActiveKey(), 1);
  PlayerPrefs::SetInt(timer->RemainingTimeKey(), 0);
  int starts = 0, ends = 0;
  timer->OnMonetizationStart.AddListener([&] { ++starts; });
  timer->OnMonetizationEnd.AddListener([&] { ++ends; });
  timer->StartMonetizationController();
  Seconds(12.0f);  // each round waits 2.5 to 5 s
  EXPECT_GE(starts, 3);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(timer->IsMonetizationActive());
}

}  // namespace

namespace {

using UIMonetizationTemplateTest = AdsTest::MonetizationFixture;

TEST_F(UIMonetizationTemplateTest, TheCoinBoostTemplateOffersPlaysTheDemoAdAndCountsDown) {
  UniversalAdsController* ads = MakeAds();
  GameObject* go = Instantiate(Resources::Load<Template>("UIMonetizationCoinBoost"));
  ASSERT_NE(go, nullptr);
  auto* timer = go->GetComponent<UIMonetizationController>();
  ASSERT_TRUE(timer->adButton && timer->panelForOffer && timer->panelForPurchased && timer->remainingTimeText);
  timer->StartMonetizationController();
  for (int i = 0; i < 10 * 60 && !timer->panelForOffer->activeSelf(); ++i) Step();
  ASSERT_TRUE(timer->panelForOffer->activeSelf());
  Step();
  timer->adButton->onClick.Invoke();
  ASSERT_TRUE(ads->IsShowingAd());
  Seconds(6.7f);  // the demo clip to its end
  EXPECT_TRUE(timer->IsMonetizationActive());
  Press(ads->closeButtonReference);
  // The offer may have gone while the clip played; the routine then looks again each second.
  for (int i = 0; i < 70 && !timer->panelForPurchased->activeSelf(); ++i) Step();
  Step();
  EXPECT_TRUE(timer->panelForPurchased->activeSelf());
  EXPECT_EQ(timer->remainingTimeText->text(), "01:00");
  EXPECT_EQ(timer->panelAnimatorReference->GetCurrentStateName(), "Shown");
  EXPECT_TRUE(capture->Texts(LogLevel::Error).empty()) << capture->Texts(LogLevel::Error)[0];
  EXPECT_TRUE(capture->Texts(LogLevel::Warning).empty()) << capture->Texts(LogLevel::Warning)[0];
}

}  // namespace
