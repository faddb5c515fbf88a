// SDL's audio device, on real drivers without a sound card: the dummy driver pulls the mix on
// SDL's thread, and the disk driver writes what it played to a file, which must hold the clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/log/Log.h"
#include "support/ScratchFolder.h"
#include "support/WavFile.h"

using namespace Engine;

namespace {

// The audio thread runs on its own: wait for it to get past a play position (bounded, so a
// stuck driver fails the test instead of hanging it).
bool WaitForFrames(const AudioDevice& device, std::uint64_t frames) {
  // The steady clock keeps a change of the system time from cutting the wait short or stretching
  // it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (device.framesPlayed() < frames) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

std::vector<std::int16_t> Chirp(std::size_t frames) {
  std::vector<std::int16_t> s(frames);
  // The phase grows with the square of i, so the pitch keeps rising and the clip has no steady
  // period that could match at a shifted position. The added 1 makes sample 0 equal 1 instead of
  // 0, which marks the start against silence; the peak of 12001 fits 16 bits.
  for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<std::int16_t>(12000 * std::sin(0.05 * i * (1 + i / 400.0)) + 1);
  return s;
}

TEST(SdlAudioDeviceTest, TheDiskDriverWritesTheClipThatWasPlayed) {
  Engine::Testing::ScratchFolder folder;
  // SDL takes its driver and the disk driver's file name from the environment, so both variables
  // have to be set before Open.
  const auto output = folder.Path() / "played.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
  const auto chirp = Chirp(2000);
  Engine::Testing::WriteWav(folder.Path() / "chirp.wav", chirp, 1, 48000);
  LogCapture capture;
  // Declared outside the device's scope, so the system outlives the device that pulls from it.
  AudioSystem system(folder.Path());
  const AudioClip clip = system.Clip("chirp");
  ASSERT_FALSE(clip.empty());
  {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr) << "SDL's disk driver is not available";
    EXPECT_TRUE(capture.Contains("Audio on SDL's 'disk' driver"));
    device->SetMix(&system);
    // Lets some silence go out first, so the file also shows what is played before the clip
    // starts.
    ASSERT_TRUE(WaitForFrames(*device, 1024));
    system.Start(clip, 1.0f, false);
    const std::uint64_t from = device->framesPlayed();
    // Waits for the clip's 2000 frames plus 4096 more, which leaves room for the clip to begin
    // late and for silence to follow it.
    ASSERT_TRUE(WaitForFrames(*device, from + clip.frames() + 4096));
    EXPECT_EQ(system.PlayingCount(), 0u);
    device->SetMix(nullptr);
  }
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_AUDIODRIVER");

  std::ifstream in(output, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops a trailing partial float, and the copy avoids reading floats straight out
  // of a char buffer.
  std::vector<float> played(bytes.size() / sizeof(float));
  std::memcpy(played.data(), bytes.data(), played.size() * sizeof(float));
  std::vector<float> expected;
  // Each mono sample is expected twice, once per stereo channel, scaled so that 16384 would become
  // 0.5.
  for (std::int16_t s : chirp) expected.insert(expected.end(), 2, s / 32768.0f);
  // The match is exact, which works because the clip already has the device's 48000 Hz rate and
  // plays at volume 1; any resampling or scaling would break it.
  const auto at = std::search(played.begin(), played.end(), expected.begin(), expected.end());
  ASSERT_NE(at, played.end()) << "the " << played.size() / 2 << " frames written do not hold the clip";
  EXPECT_TRUE(std::all_of(played.begin(), at, [](float v) { return v == 0.0f; })) << "sound before the clip";
  EXPECT_TRUE(std::all_of(at + static_cast<std::ptrdiff_t>(expected.size()), played.end(), [](float v) { return v == 0.0f; }))
      << "sound after the clip";
}

TEST(SdlAudioDeviceTest, TheDummyDriverPullsTheMixOnItsOwnThread) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture capture;
  AudioSystem system({});
  auto device = SdlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->format().sampleRate, 48000);
  EXPECT_EQ(device->format().channels, 2);
  device->SetMix(&system);
  EXPECT_TRUE(WaitForFrames(*device, 4096));
  // The mix is still set here, so the device has to shut down while its thread may be pulling;
  // system is destroyed only later.
  device.reset();
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDeviceTest, ADriverThatCannotStartLeavesOneLineAndNoDevice) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture capture;
  EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
  // One failed Open must log once, not once per attempted step.
  EXPECT_EQ(capture.Count("No sound:"), 1u);
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
