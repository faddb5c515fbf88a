// The committed demo clip is the clip maker's output: the encoder runs on one thread with
// bit-exact flags, so making it again gives the same file byte for byte. A clip of another
// length has that many frames.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/VideoDecoder.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

const std::filesystem::path kCommitted = std::filesystem::path(COMBOFORGE_ASSETS_DIR) / "video" / "DemoAd.mp4";

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VideoGen, RemakesTheCommittedClipByteForByte) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(VIDEOGEN_EXE) + " " + (out / "DemoAd.mp4").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string made = Bytes(out / "DemoAd.mp4");
  EXPECT_LT(made.size(), 1024u * 1024u);
  EXPECT_TRUE(made == Bytes(kCommitted)) << "the clip differs from the maker's output; run videogen assets/video/DemoAd.mp4";
}

TEST(VideoGen, AShorterClipHasItsFramesAndLength) {
  Engine::Testing::ScratchFolder out;
  const auto run = Engine::Testing::RunProcess(std::string(VIDEOGEN_EXE) + " " + (out / "Short.mp4").string() + " 1.5");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Engine::VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(out / "Short.mp4")) << decoder.error();
  EXPECT_NEAR(decoder.length(), 1.5, 1e-6);
  std::vector<std::uint8_t> rgba;
  double at = 0;
  int frames = 0;
  while (decoder.NextFrame(rgba, at)) ++frames;
  EXPECT_EQ(frames, 36);
}

TEST(VideoGen, WithoutAnOutputFileOrWithABadLengthItSaysHowToCallIt) {
  auto run = Engine::Testing::RunProcess(VIDEOGEN_EXE);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Contains("usage: videogen OUTFILE [SECONDS]"));
  run = Engine::Testing::RunProcess(std::string(VIDEOGEN_EXE) + " /tmp/never.mp4 -3");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.Contains("SECONDS must be"));
}

}  // namespace
