// The backends a run is given: an SDL window with a GL renderer on it, a GL renderer offscreen
// for a headless run that takes screenshots, and the headless pair when the window cannot
// open. Closing the window asks the run to end, and what the game saved stays saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/debug/DebugOverlay.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/NullWindow.h"
#include "platform/window/SdlWindow.h"
#include "support/RuntimeFixture.h"
#include "support/SoftwareGl.h"

using namespace Engine;

namespace {

// Starts the runtime with different requests for window and renderer, and finds out by
// dynamic_cast which backends it was really given. Start() stores the request in a field and
// StartRuntime() picks it up through Configure(), so the field has to be filled first. SetUp()
// starts no runtime, which leaves each test free to choose its combination, or to run two in a
// row.
class WindowedRuntime : public Testing::RuntimeFixture {
 protected:
  void SetUp() override { Testing::PinSoftwareGl(); }
  void Start(bool window, bool offscreen, bool overlay = false) {
    backends = {window, offscreen, overlay};
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
  void Configure(RuntimeSettings& s) override {
    s.window = backends.window;
    s.offscreenRenderer = backends.offscreen;
    s.overlay = backends.overlay;
  }
  struct {
    bool window, offscreen, overlay;
  } backends{};
};

TEST_F(WindowedRuntime, DrawsOnItsWindowAndAClosedWindowLosesNothingSaved) {
  Start(true, false, true);
  ASSERT_NE(dynamic_cast<SdlWindow*>(&runtime->window()), nullptr);
  auto* gl = dynamic_cast<Gl::GlRenderer*>(&runtime->renderer());
  ASSERT_NE(gl, nullptr);
  EXPECT_FALSE(gl->context().offscreen());
  Step(2);
  // A capture is asked for, drawn by the next frame and then taken, so the Step() between the two
  // calls is needed.
  runtime->renderer().RequestCapture();
  Step();
  auto image = runtime->renderer().TakeCapture();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 540);
  EXPECT_EQ(image->height, 960);
  EXPECT_GT(gl->drawCalls(), 0) << "the overlay was asked for";

  PlayerPrefs::SetInt("LEVEL_INDEX", 4);
  // Closes the window as a user would: the event waits in SDL's queue until a frame reads it,
  // hence the Step() before the check.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Step();
  EXPECT_TRUE(runtime->window().closeRequested());
  // Ends the first run completely, so the 4 read below must come from what was saved; the default
  // there is 0, so a lost value would show.
  runtime.reset();

  Start(false, false);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_INDEX", 0), 4);
  EXPECT_NE(dynamic_cast<NullWindow*>(&runtime->window()), nullptr);
  EXPECT_NE(dynamic_cast<NullRenderer*>(&runtime->renderer()), nullptr);
}

TEST_F(WindowedRuntime, AHeadlessRunThatTakesScreenshotsDrawsOffscreenAtTheWindowSize) {
  Start(false, true);
  ASSERT_NE(dynamic_cast<NullWindow*>(&runtime->window()), nullptr);
  auto* gl = dynamic_cast<Gl::GlRenderer*>(&runtime->renderer());
  ASSERT_NE(gl, nullptr);
  EXPECT_TRUE(gl->context().offscreen());
  runtime->renderer().RequestCapture();
  Step();
  auto image = runtime->renderer().TakeCapture();
  ASSERT_TRUE(image);
  // Measured against the window object, since a headless run has no real window to take a size
  // from.
  EXPECT_EQ(image->width, runtime->window().width());
  EXPECT_EQ(image->height, runtime->window().height());
  EXPECT_EQ(gl->drawCalls(), 0) << "no overlay, and no scene or UI pass yet";
}

TEST_F(WindowedRuntime, AWindowThatCannotOpenSaysSoInOneLineAndTheRunIsHeadless) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  // SDL reads the driver's name from the environment when video starts, so a name that no driver
  // has makes the window fail. The line after this one names a real driver again for later tests.
  Start(true, false);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_NE(dynamic_cast<NullWindow*>(&runtime->window()), nullptr);
  EXPECT_NE(dynamic_cast<NullRenderer*>(&runtime->renderer()), nullptr);
  EXPECT_EQ(capture->Count("The window cannot open"), 1u);
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "running headless"));
  // Falling back is told as information and not as an error.
  EXPECT_TRUE(capture->Texts(LogLevel::Error).empty());
  // The replacements must also carry frames, not just be created.
  Step(3);
}

}  // namespace
