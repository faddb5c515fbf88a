// The executable's choice of audio device: a run with a window plays on SDL's device (here
// its dummy driver), falling back to silence with one warning where no driver starts; a
// headless run keeps the null device and never touches SDL's audio.
#include <gtest/gtest.h>

#include <string>

#include "support/Process.h"
#include "support/ScratchFolder.h"

namespace {

Engine::Testing::ProcessResult RunWithDriver(const std::string& driver, const std::string& args) {
  Engine::Testing::ScratchFolder data;
  return Engine::Testing::RunProcess("SDL_AUDIODRIVER=" + driver + " " + COMBOFORGE_EXE + " --frames 10 --assets " +
                                     COMBOFORGE_ASSETS_DIR + " --data-dir " + data.Path().string() + " " + args);
}

TEST(ComboforgeSound, AWindowedRunPlaysOnSdlsDeviceAndAHeadlessOneDoesNot) {
  const auto windowed = RunWithDriver("dummy", "");
  EXPECT_EQ(windowed.exitCode, 0) << windowed.output;
  EXPECT_TRUE(windowed.Contains("Audio on SDL's 'dummy' driver, 48000 Hz, 2 channels")) << windowed.output;

  const auto silent = RunWithDriver("no-such-driver", "");
  EXPECT_EQ(silent.exitCode, 0) << silent.output;
  EXPECT_TRUE(silent.Contains("WARN  No sound: SDL's audio cannot start")) << silent.output;

  const auto headless = RunWithDriver("dummy", "--headless");
  EXPECT_EQ(headless.exitCode, 0) << headless.output;
  EXPECT_FALSE(headless.Contains("Audio on SDL's")) << headless.output;
  EXPECT_FALSE(headless.Contains("No sound")) << headless.output;
}

}  // namespace
