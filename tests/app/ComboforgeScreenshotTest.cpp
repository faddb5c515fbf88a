// comboforge's screenshots and its window, run the way a user runs it: headless (drawn
// offscreen), in a window (SDL's offscreen driver standing in for a display), and where
// there is no display at all.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/render/gl/PngFile.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"
#include "support/SoftwareGl.h"

namespace {

using Engine::Testing::RunProcess;

class ComboforgeScreenshot : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Testing::PinSoftwareGl(); }
  std::string Game(const std::string& args) const {
    return std::string(COMBOFORGE_EXE) + " --assets " COMBOFORGE_ASSETS_DIR " --data-dir " + (data / "data").string() +
           " " + args;
  }
  std::string Shot(const std::string& name) const { return (data / name).string(); }
  Engine::Testing::ScratchFolder data;
};

TEST_F(ComboforgeScreenshot, AHeadlessRunWritesEachAtItsFrameAndNamesThoseItCouldNotTake) {
  const auto r = RunProcess(Game("--headless --frames 12 --screenshot " + Shot("a.png") + "@3 --screenshot " +
                                 Shot("b.png") + "@12 --screenshot " + Shot("c.png") + "@12 --screenshot " +
                                 Shot("late.png") + "@40"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Contains("Screenshot of frame 3 written to " + Shot("a.png"))) << r.output;
  EXPECT_TRUE(r.Contains("Screenshot " + Shot("late.png") + "@40 was not taken: the run stopped after 12 frames"))
      << r.output;
  EXPECT_TRUE(r.Contains(", headless")) << r.output;
  auto a = Engine::Gl::PngFile::Read(Shot("a.png"));
  auto b = Engine::Gl::PngFile::Read(Shot("b.png"));
  auto c = Engine::Gl::PngFile::Read(Shot("c.png"));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->width, 540);
  EXPECT_EQ(a->height, 960);
  EXPECT_EQ(b->rgba, c->rgba) << "two files of one frame";
  EXPECT_FALSE(std::filesystem::exists(Shot("late.png")));
}

TEST_F(ComboforgeScreenshot, ABadValueIsRefusedLikeTheOtherOptions) {
  for (const char* bad : {"shot.png", "shot.png@0", "shot.png@soon"}) {
    const auto r = RunProcess(Game(std::string("--headless --frames 5 --screenshot ") + bad));
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_TRUE(r.Contains("comboforge: --screenshot must be FILE@FRAME")) << r.output;
  }
}

TEST_F(ComboforgeScreenshot, InAWindowTheFrameIsTakenFromTheWindowWithTheOverlay) {
  const auto r = RunProcess("DISPLAY=:cf-test " + Game("--frames 20 --overlay --screenshot " + Shot("w.png") + "@20"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Contains(", in a window")) << r.output;
  auto w = Engine::Gl::PngFile::Read(Shot("w.png"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->width, 540);
  EXPECT_EQ(w->height, 960);
  int green = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const std::uint8_t* p = &w->rgba[(static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 4];
      green += p[1] > 200 && p[0] < 80 && p[2] < 80;
    }
  EXPECT_GT(green, 50) << "the overlay's text, upper left";
}

// A player taps the main menu's music toggle in the window, then the running game is told to
// stop from outside (the signal Ctrl-C or the end of a desktop session sends; the window's
// close button and Escape end the run the same way, through SDL's events, in-process tests):
// it ends cleanly at once and the toggle is already on disk. The signal is sent when the run
// reports the frame after the tap, not after a wait.
TEST_F(ComboforgeScreenshot, ClosingTheWindowMidRunEndsCleanlyWithWhatThePlayerChangedSaved) {
  {
    std::ofstream timeline(Shot("tap.json"));
    timeline << R"([{"frame": 80, "action": "move", "x": 160, "y": 150},
                    {"frame": 81, "action": "down", "x": 160, "y": 150},
                    {"frame": 83, "action": "up", "x": 160, "y": 150}])";
  }
  const std::string run = "DISPLAY=:cf-test " + Game("--frames 100000 --input " + Shot("tap.json") + " --screenshot " +
                                                     Shot("after-tap.png") + "@90");
  // The game runs in the background; its lines are read as they come (the game writes whole
  // lines at once, into a pipe too), and the first line
  // saying the frame after the tap was taken closes it.
  const auto r = RunProcess("{ " + run + " & echo $! > " + Shot("pid") + "; wait; } 2>&1 | while IFS= read -r line; do " +
                            "echo \"$line\"; case \"$line\" in *'Screenshot of frame 90'*) kill -TERM $(cat " + Shot("pid") +
                            ");; esac; done");
  EXPECT_TRUE(r.Contains(", in a window")) << r.output;
  EXPECT_TRUE(r.Contains("Screenshot of frame 90 written")) << r.output;
  EXPECT_TRUE(r.Contains("Combo Forge stopping after")) << r.output;
  EXPECT_FALSE(r.Contains("stopping after 100000 frames")) << r.output;
  EXPECT_FALSE(r.Contains("ERROR")) << r.output;
  Engine::PrefsStore prefs;
  ASSERT_TRUE(prefs.Open(data / "data"));
  EXPECT_EQ(prefs.GetInt("GAME_MUSIC_CONTROLLER", 0), 1) << "the music was switched off before the close";
}

TEST_F(ComboforgeScreenshot, WithoutADisplayOneLineSaysSoAndTheRunIsHeadless) {
  const auto r = RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY " + Game("--frames 5"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = r.output.find("no display", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << r.output;
  EXPECT_TRUE(r.Contains("There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless"));
  EXPECT_TRUE(r.Contains("Combo Forge stopping after 5 frames"));
}

}  // namespace
