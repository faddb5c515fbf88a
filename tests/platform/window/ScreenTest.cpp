// The screen size comes from the context's window.
#include <gtest/gtest.h>

#include "platform/window/NullWindow.h"
#include "platform/window/Screen.h"
#include "support/ContextFixture.h"

using namespace Engine;

namespace {

// Reads the size through whichever context is current: the fixture engine's window at its default
// settings, then a bare context that gives 0 by 0 until a 1280 by 720 window is attached.
TEST(Screen, ReadsTheDrawableSizeOfTheContextsWindowAndZeroWithoutOne) {
  {
    Testing::TestContext engine;
    EXPECT_EQ(Screen::width(), WindowSettings{}.width);
    EXPECT_EQ(Screen::height(), WindowSettings{}.height);
  }
  Context bare;
  Context::Scope current(bare);
  EXPECT_EQ(Screen::width(), 0);
  EXPECT_EQ(Screen::height(), 0);
  NullWindow wide(WindowSettings{"t", 1280, 720, false});
  bare.window = &wide;
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  // The window is declared last and so destroyed first; clearing the pointer keeps the context
  // from outliving what it points to.
  bare.window = nullptr;
}

}  // namespace
