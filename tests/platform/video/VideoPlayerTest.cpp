// The video player on the committed demo clip: its frames follow game time, its end is
// reported once, it starts over on Play; and a missing or broken clip is one error line and
// a refusal to play, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

const std::filesystem::path kDemoClip = std::filesystem::path(COMBOFORGE_ASSETS_DIR) / "video" / "DemoAd.mp4";

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the runtime on the assets folder, so that VideoClip::Named finds the demo clip by its
// file name, and moves game time on in whole frames.
class VideoPlayerTest : public Testing::RuntimeFixture {
 protected:
  void SetUp() override { StartRuntime(COMBOFORGE_ASSETS_DIR); }
  VideoPlayer* Make(VideoClip clip) {
    // The object's name appears in the message expected for a player without a clip.
    auto* player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    player->set_clip(std::move(clip));
    return player;
  }
  // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step, so 4.8 s
  // gives 288 frames even if the float product falls just below it.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(VideoDecoder, TheDemoClipIsSixSecondsOfPortraitFramesAtTwentyFourASecond) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(kDemoClip)) << decoder.error();
  EXPECT_EQ(decoder.width(), 270);
  EXPECT_EQ(decoder.height(), 480);
  EXPECT_DOUBLE_EQ(decoder.frameRate(), 24.0);
  EXPECT_NEAR(decoder.length(), 6.0, 1e-6);
  std::vector<std::uint8_t> rgba;
  // Starting below zero lets the first picture, at time 0, pass the strictly increasing check.
  double at = -1, last = -1;
  int frames = 0;
  while (decoder.NextFrame(rgba, at)) {
    EXPECT_GT(at, last);
    last = at;
    ++frames;
  }
  // NextFrame returns false at the end as well as on a failure, and the error text tells the two
  // apart.
  EXPECT_TRUE(decoder.error().empty()) << decoder.error();
  EXPECT_EQ(frames, 144);
  // Times mark where a picture begins, so the last of 6 * 24 = 144 starts one interval before the
  // end.
  EXPECT_NEAR(last, 143.0 / 24, 1e-6);
  // The buffer still holds the last picture after the call that returned false: four bytes a
  // pixel, rows without padding.
  ASSERT_EQ(rgba.size(), 270u * 480u * 4u);
  // Bottom row first: the first rows are the time bar's dark backdrop over the warm bottom
  // of the gradient, the last ones the cool top.
  const std::uint8_t* bottom = &rgba[0];
  const std::uint8_t* top = &rgba[(479u * 270u) * 4u];
  EXPECT_GT(int(bottom[0]) + bottom[1], int(top[0]) + top[1]);
  EXPECT_EQ(bottom[3], 255);

  // Rewinding has to work after the end was reached, which is what starting a clip over relies on.
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.NextFrame(rgba, at));
  EXPECT_DOUBLE_EQ(at, 0.0);
}

TEST_F(VideoPlayerTest, FramesFollowGameTimeAndTheEndIsReportedOnce) {
  VideoPlayer* player = Make(VideoClip::Named("DemoAd.mp4"));
  int ends = 0;
  player->loopPointReached.Add([&] { ++ends; });
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(player->Play());
  EXPECT_TRUE(player->isPlaying());
  // Frames count from 1, and Play puts up the first picture without waiting for a step.
  EXPECT_EQ(player->frame(), 1);
  EXPECT_EQ(player->width(), 270);
  EXPECT_NEAR(player->length(), 6.0, 1e-6);
  const std::uint64_t firstPicture = player->pictureVersion();

  Seconds(1.0f);
  EXPECT_NEAR(player->time(), 1.0, 1e-3);
  EXPECT_EQ(player->frame(), 25);  // the picture due at 1 s is the 25th
  EXPECT_GT(player->pictureVersion(), firstPicture);
  EXPECT_EQ(player->pixels().size(), 270u * 480u * 4u);
  ASSERT_NE(player->texture(), nullptr);
  EXPECT_EQ(player->texture()->width(), 270);
  EXPECT_EQ(player->texture()->height(), 480);
  // The texture holds the same bytes in the same row order as pixels().
  EXPECT_TRUE(std::equal(player->pixels().begin(), player->pixels().end(), player->texture()->raw().begin()));
  const std::uint64_t textureVersion = player->texture()->version();
  // Six steps cover 0.1 * 24 = 2.4 picture intervals, so at least one new picture must have
  // reached the texture.
  Seconds(0.1f);
  EXPECT_GT(player->texture()->version(), textureVersion);

  // Brings the total to 5.9 s, just short of the end; the next 0.2 s crosses it. The last picture
  // then stays up.
  Seconds(4.8f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(ends, 0);
  Seconds(0.2f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player->frame(), 144);
  Seconds(1.0f);
  EXPECT_EQ(ends, 1);

  // Play again starts from the first picture.
  ASSERT_TRUE(player->Play());
  EXPECT_EQ(player->frame(), 1);
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  Seconds(0.5f);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0.0);
  // Longer than the whole clip, so a player that went on after Stop would report a second end.
  Seconds(7.0f);
  EXPECT_EQ(ends, 1);  // a stopped clip never reaches its end
  EXPECT_FALSE(capture->Contains(LogLevel::Error, "VideoPlayer"));
}

TEST_F(VideoPlayerTest, ALoopingClipStartsOverAtItsEnd) {
  VideoPlayer* player = Make(VideoClip::Named("DemoAd.mp4"));
  player->set_isLooping(true);
  int ends = 0;
  player->loopPointReached.Add([&] { ++ends; });
  ASSERT_TRUE(player->Play());
  // Half a second past the end: one end is reported, and the position is back near 0.5 s, around
  // picture 13.
  Seconds(6.5f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_LT(player->time(), 1.0);
  EXPECT_LT(player->frame(), 24);
}

TEST_F(VideoPlayerTest, AMissingOrBrokenClipIsOneErrorAndNothingPlays) {
  Testing::ScratchFolder files;
  const std::string demo = Bytes(kDemoClip);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The cut and the scrambled file keep the demo's first bytes, so they fail later than the ones
  // turned down as not being a video.
  const Case cases[] = {
      {"Missing.mp4", "", "no such file"},
      {"Empty.mp4", "", "not a video file"},
      {"Noise.mp4", std::string(4096, '\x5a'), "not a video file"},
      {"Truncated.mp4", demo.substr(0, demo.size() / 2), "cannot be played"},
      {"Scrambled.mp4", demo.substr(0, 64) + std::string(demo.size() - 64, '\x11'), "cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = files / c.name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the player opens the file. Empty.mp4 is created with no content, unlike Missing.mp4, which
    // is not created.
    if (std::string(c.name) != "Missing.mp4") std::ofstream(path, std::ios::binary) << c.bytes;
    capture->Clear();
    VideoPlayer* player = Make(VideoClip(c.name, path));
    EXPECT_FALSE(player->Prepare());
    // Prepare has already failed and logged. Play and the half second of steps must refuse again
    // without adding a second line.
    EXPECT_FALSE(player->Play());
    EXPECT_FALSE(player->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(capture->Count("VideoPlayer : the clip '" + std::string(c.name) + "' cannot be played"), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, c.why));
    EXPECT_EQ(player->texture(), nullptr);
  }
  capture->Clear();
  VideoPlayer* none = Make(VideoClip());
  EXPECT_FALSE(none->Play());
  EXPECT_EQ(capture->Count("VideoPlayer : no clip to play on 'Screen'"), 1u);
}

}  // namespace
