// Audio sources mixed by the run's AudioSystem through the null device: sums clamped to
// [-1, 1], volumes, loops that wrap, clips that end, one-shots over a source, and clips
// read from WAV files (mono, stereo, another rate, broken files logged and silent).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "support/ContextFixture.h"
#include "support/ScratchFolder.h"
#include "support/WavFile.h"

using namespace Engine;
using Engine::Testing::ContextFixture;

namespace {

// Builds clips with known samples and pulls the mix by hand, so each output value can be worked
// out beforehand. Pull() asks the run's audio system for the next frames and thereby moves the
// playing sources on, so the size and order of the pulls matter within a test; the device's Tick()
// moves them by seconds instead. Clips made here have the 48000 Hz that Pull() asks for, so no
// rate conversion blurs the numbers. Conversion is checked with WAV files at the end.
AudioClip Constant(const char* name, float value, std::size_t frames, int channels = 1) {
  auto s = std::make_shared<AudioClip::Samples>();
  s->sampleRate = 48000;
  s->channels = channels;
  // One value per channel in each frame: 100 stereo frames take 200 values.
  s->data.assign(frames * static_cast<std::size_t>(channels), value);
  return AudioClip(name, std::move(s));
}

class AudioMixTest : public ContextFixture {
 protected:
  // Makes a new object for each source and does not start it; the test calls Play().
  AudioSource* Source(const AudioClip& clip, float volume, bool loop) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->set_clip(clip);
    s->set_volume(volume);
    s->set_loop(loop);
    return s;
  }
  // What the next `frames` sample frames of the device carry (stereo, interleaved).
  std::vector<float> Pull(std::size_t frames) {
    // Two values per frame, left then right, so 10 frames come back as 20 floats.
    std::vector<float> out(frames * 2, 0.0f);
    engine.context.sounds->Mix(out.data(), frames, {48000, 2});
    return out;
  }
};

TEST_F(AudioMixTest, SourcesSumTimesTheirVolumesAndClampToOne) {
  struct Case {
    float a, volumeA, b, volumeB, expected;
  };
  const Case cases[] = {
      {0.25f, 1.0f, 0.5f, 1.0f, 0.75f},   // summed
      {0.5f, 0.5f, 0.5f, 0.25f, 0.375f},  // each times its volume
      {0.75f, 1.0f, 0.5f, 1.0f, 1.0f},    // clamped above
      {-0.75f, 1.0f, -0.5f, 1.0f, -1.0f}, // and below
  };
  for (const Case& c : cases) {
    AudioSource* a = Source(Constant("a", c.a, 100), c.volumeA, false);
    // This clip is stereo and the other mono, so each case also mixes the two layouts; the mono
    // one must sound in both channels.
    AudioSource* b = Source(Constant("b", c.b, 100, 2), c.volumeB, false);
    a->Play();
    b->Play();
    // In the third case 0.75 + 0.5 makes 1.25, which must come out as 1 in all 20 values.
    const auto out = Pull(10);
    for (float v : out) ASSERT_FLOAT_EQ(v, c.expected) << c.a << " + " << c.b;
    // 90 of the 100 frames are still unplayed, and would sound into the next case.
    a->Stop();
    b->Stop();
    EXPECT_EQ(Pull(1), std::vector<float>(2, 0.0f));
  }
}

TEST_F(AudioMixTest, AClipEndsWhereItEndsAndALoopWrapsToItsStart) {
  auto s = std::make_shared<AudioClip::Samples>();
  s->sampleRate = 48000;
  s->channels = 1;
  s->data = {0.1f, 0.2f, 0.3f};
  const AudioClip ramp("ramp", s);

  AudioSource* once = Source(ramp, 1, false);
  once->Play();
  // Five frames from a clip of three: each sample appears twice, once per channel, and the last
  // two frames are silent.
  const auto a = Pull(5);
  EXPECT_EQ(a, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0, 0, 0}));
  EXPECT_FALSE(once->isPlaying());

  AudioSource* looped = Source(ramp, 1, true);
  looped->Play();
  const auto b = Pull(7);
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
  // Index 2 * f is the left channel of frame f.
  for (int f = 0; f < 7; ++f) EXPECT_FLOAT_EQ(b[2 * f], expected[f]) << f;
  EXPECT_TRUE(looped->isPlaying());
  // Seven frames are two full rounds of three and one more, so the next frame to play is number 1.
  EXPECT_EQ(looped->timeSamples(), 1u);
  looped->set_loop(false);
  // From position 1 two frames remain, so this pull uses the clip up exactly, and the source must
  // stop at once without waiting for another mix.
  Pull(2);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(AudioMixTest, SourcesAdvanceWithTheDeviceOnWallTimeAndOneShotsSoundOverThem) {
  AudioSource* s = Source(Constant("tone", 0.25f, 4800), 1, false);  // 0.1 s
  s->Play();
  // 0.05 s at 48000 Hz is 2400 frames, half of the clip, consumed without a call to Pull().
  engine.context.audio->Tick(0.05f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->timeSamples(), 2400u);
  s->PlayOneShot(Constant("blip", 0.5f, 100), 0.5f);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.5f);  // 0.25 + 0.5 × 0.5
  s->Stop();
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);  // the one-shot goes on
  // The one-shot has 98 frames left after the two pulls, far fewer than the 2400 that pass here.
  engine.context.audio->Tick(0.05f);
  EXPECT_EQ(engine.context.sounds->PlayingCount(), 0u);
  // The mix that follows must no longer touch the destroyed source.
  GameObject::DestroyImmediate(s->gameObject());
  EXPECT_EQ(Pull(1), std::vector<float>(2, 0.0f));
}

TEST(AudioClipTest, ClipsLoadFromWavFilesOnceAndBrokenOnesAreSilentWithOneLine) {
  Engine::Testing::ScratchFolder folder;
  using Engine::Testing::WriteWav;
  // Samples are 16-bit, and a full scale of 32768 turns 16384 into 0.5.
  WriteWav(folder.Path() / "mono.wav", {16384, -16384, 0}, 1, 48000);
  WriteWav(folder.Path() / "stereo.wav", {16384, -8192, 8192, 0}, 2, 48000);
  WriteWav(folder.Path() / "slow.wav", {0, 16384, 0}, 1, 24000);
  { std::ofstream(folder.Path() / "broken.wav") << "RIFF....WAVEnot really"; }
  LogCapture capture;
  AudioSystem system(folder.Path());

  const AudioClip mono = system.Clip("mono");
  EXPECT_EQ(mono.name(), "mono");
  EXPECT_EQ(mono.channels(), 1);
  EXPECT_EQ(mono.samples()->data, (std::vector<float>{0.5f, -0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(mono.length(), 3.0f / 48000);
  EXPECT_TRUE(mono.LoadAudioData());
  // The same pointer, not just equal data: the second request must reuse the samples already read.
  EXPECT_EQ(system.Clip("mono").samples(), mono.samples());

  const AudioClip stereo = system.Clip("stereo");
  EXPECT_EQ(stereo.channels(), 2);
  // Four values over two channels make two frames.
  EXPECT_EQ(stereo.frames(), 2u);
  EXPECT_EQ(stereo.samples()->data, (std::vector<float>{0.5f, -0.25f, 0.25f, 0.0f}));

  const AudioClip slow = system.Clip("slow");  // 24 kHz, doubled to the system's 48 kHz
  // Each new sample is the midpoint of its neighbours, as 0.25 between 0 and 0.5. Three samples
  // become five and not six, since nothing follows the last one.
  EXPECT_EQ(slow.samples()->data, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.25f, 0.0f}));

  for (const char* name : {"broken", "absent"}) {
    EXPECT_TRUE(system.Clip(name).empty()) << name;
    // Asked twice on purpose: the failure must be remembered, so that a missing clip used often
    // logs one line.
    EXPECT_TRUE(system.Clip(name).empty()) << name;
    EXPECT_EQ(capture.Count(std::string("Audio clip '") + name + "'"), 1u) << name;
  }
}

}  // namespace
