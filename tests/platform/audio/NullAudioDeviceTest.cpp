// The null audio device mixes exactly the sample frames that real time covers, carrying
// fractions from frame to frame, and advances with or without a mix.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/audio/NullAudioDevice.h"

using namespace Engine;

namespace {

// Feeds a device hand-made time steps and compares the frames it reports with those a recording
// mix received. Tick turns seconds into whole frames and passes a buffer for them to CountingMix,
// which checks that it arrives zeroed, adds to its totals and fills it with sound. The
// parameterized cases expect both totals to agree, while the last test takes the mix away and
// expects the device alone to go on counting.
struct CountingMix : AudioMix {
  std::uint64_t frames = 0;
  int calls = 0;
  bool silentInput = true;
  void Mix(float* out, std::size_t n, const AudioFormat& format) override {
    for (std::size_t i = 0; i < n * static_cast<std::size_t>(format.channels); ++i)
      silentInput = silentInput && out[i] == 0.0f;
    // A non-zero buffer is left behind on purpose: if the device reused it uncleared, the next
    // call would read 0.5 and silentInput would stay false.
    for (std::size_t i = 0; i < n * static_cast<std::size_t>(format.channels); ++i) out[i] = 0.5f;
    frames += n;
    ++calls;
  }
};

struct Case {
  int sampleRate;
  int channels;
  float dt;
  int ticks;
  std::uint64_t expected;
};

class NullAudioDeviceTiming : public ::testing::TestWithParam<Case> {};

TEST_P(NullAudioDeviceTiming, PlaysTheFramesThatRealTimeCovers) {
  const Case& c = GetParam();
  NullAudioDevice device({c.sampleRate, c.channels});
  CountingMix mix;
  device.SetMix(&mix);
  for (int i = 0; i < c.ticks; ++i) device.Tick(c.dt);
  EXPECT_EQ(device.framesPlayed(), c.expected);
  EXPECT_EQ(mix.frames, c.expected);
  EXPECT_TRUE(mix.silentInput) << "each mix starts from silence";
}

// At 48000 Hz a tick of 1/144 s covers 333.33 frames, so dropping the fraction each time would
// give 47952 after 144 ticks instead of 48000. A zero or negative step plays nothing.
INSTANTIATE_TEST_SUITE_P(Cases, NullAudioDeviceTiming,
                         ::testing::Values(Case{48000, 2, 1.0f / 60, 60, 48000},
                                           Case{44100, 2, 1.0f / 60, 600, 441000},
                                           Case{48000, 1, 1.0f / 144, 144, 48000},
                                           Case{22050, 2, 1.0f / 7, 7, 22050},
                                           Case{48000, 2, 0.0f, 10, 0},
                                           Case{48000, 2, -1.0f, 10, 0}));

TEST(NullAudioDevice, KeepsTimeWithoutAMixAndStopsCallingAnUnsetOne) {
  NullAudioDevice device;
  EXPECT_EQ(device.format().sampleRate, 48000);
  EXPECT_EQ(device.format().channels, 2);
  device.Tick(0.5f);
  EXPECT_EQ(device.framesPlayed(), 24000u);
  CountingMix mix;
  device.SetMix(&mix);
  device.Tick(0.25f);
  device.SetMix(nullptr);
  device.Tick(0.25f);
  EXPECT_EQ(mix.calls, 1);
  EXPECT_EQ(mix.frames, 12000u);
  // 24000 + 12000 + 12000: all three ticks count, though only the middle one reached the mix.
  EXPECT_EQ(device.framesPlayed(), 48000u);
}

}  // namespace
