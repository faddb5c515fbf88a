// The video player controller plays its object's video from the first frame and runs
// OnVideoEnd once, when the video no longer plays; it does not look before 2.5 s.
#include <gtest/gtest.h>

#include "platform/video/VideoPlayer.h"
#include "support/AdsFixture.h"
#include "services/ads/VideoPlayerController.h"

using namespace Engine;
using com::brenhal::gameplay::service::VideoPlayerController;

namespace {

// Puts a player and its controller on one object and counts how often the end is reported as
// frames go by. Waits stop just before and just after the expected moment.
class VideoPlayerControllerTest : public AdsTest::AdsFixture {
 protected:
  VideoPlayerController* Make(VideoClip clip, int& ends) {
    GameObject* go = GameObject::Create("Screen");
    go->AddComponent<VideoPlayer>()->set_clip(std::move(clip));
    auto* controller = go->AddComponent<VideoPlayerController>();
    // The counter is held by reference, so it must live as long as the controller does. The
    // listener is added before the first step starts the video.
    controller->OnVideoEnd.AddListener([&ends] { ++ends; });
    return controller;
  }
};

TEST_F(VideoPlayerControllerTest, TheEndOfTheVideoIsReportedOnce) {
  int ends = 0;
  VideoPlayerController* controller = Make(VideoClip::Named("DemoAd.mp4"), ends);
  Step();
  EXPECT_TRUE(controller->GetComponent<VideoPlayer>()->isPlaying());
  Seconds(5.9f);
  EXPECT_EQ(ends, 0);
  // The clip lasts 6 s, so the end falls between these two waits.
  Seconds(0.2f);
  EXPECT_EQ(ends, 1);
  Seconds(1.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerControllerTest, AClipEndingEarlyIsReportedAtTwoAndAHalfSeconds) {
  int ends = 0;
  Make(ShortClip(1.0), ends);
  // The 1 s clip ended long before this, yet nothing is reported until the first look at 2.5 s.
  Seconds(2.4f);
  EXPECT_EQ(ends, 0);
  Seconds(0.2f);
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerControllerTest, WithoutAPlayerItSaysSo) {
  // The error names the object, so content missing its player can be found from the log.
  GameObject::Create("Bare")->AddComponent<VideoPlayerController>();
  Step();
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "VideoPlayerController : no VideoPlayer on 'Bare'"));
}

}  // namespace
