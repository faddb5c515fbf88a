// The SDL window turns the platform's events into engine input: the mouse as the pointer with
// y from the bottom, fingers as touches in drawable pixels, mouse events SDL makes up from
// touches dropped, resizes read back, closing and Escape as a close request. SDL's offscreen
// video driver makes a real window without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/window/SdlWindow.h"
#include "support/ContextFixture.h"
#include "support/SoftwareGl.h"

using namespace Engine;

namespace {

// Opens a real SDL window for each test and feeds it hand-made events, either straight into Handle
// through Send or through SDL's queue and PollEvents. The results are read back from the static
// Input state or from the window itself. Input::BeginFrame comes before the events of a frame,
// because button edges and touch phases belong to the frame they arrive in. Positions come in as
// SDL gives them, from the top left, and are expected from the bottom left.
class SdlWindowTest : public Testing::ContextFixture {
 protected:
  void SetUp() override {
    Testing::PinSoftwareGl();
    std::string why;
    window = SdlWindow::Create({}, &why);
    // A fatal failure here makes googletest skip the test body, so the tests use the window
    // without checking it again.
    ASSERT_NE(window, nullptr) << why;
  }
  void Send(SDL_Event e) {
    window->Handle(e);
  }
  // The zeroed event leaves unset fields at 0. A which of 0 stands for a real mouse;
  // SDL_TOUCH_MOUSEID marks one that SDL made from a touch.
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, and the id
  // may be any 64-bit number.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, IsAPortraitWindowOfTheDefaultSize) {
  EXPECT_EQ(window->width(), 540);
  EXPECT_EQ(window->height(), 960);
  EXPECT_TRUE(window->visible());
  EXPECT_NE(window->nativeHandle(), nullptr);
  EXPECT_FALSE(window->closeRequested());
}

TEST_F(SdlWindowTest, TheMouseIsThePointerWithYFromTheBottom) {
  Input::BeginFrame();
  Send(Motion(100, 200));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  // 960 high minus 200 from the top gives 760 from the bottom.
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 760);
  struct Case {
    Uint8 sdlButton;
    // SDL counts left, middle, right as 1, 2, 3, while the engine has right as 1 and middle as 2,
    // so subtracting one would swap those two.
    int button;
  } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
  for (const Case& c : cases) {
    Input::BeginFrame();
    // No motion event is sent here: a button event carries its own position and must move the
    // pointer too.
    Send(Button(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << c.button;
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 960) << "the top edge";
    Input::BeginFrame();
    Send(Button(SDL_MOUSEBUTTONUP, c.sdlButton, 20, 960));
    EXPECT_TRUE(Input::GetMouseButtonUp(c.button)) << c.button;
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 0) << "the bottom edge";
  }
}

TEST_F(SdlWindowTest, FingersAreTouchesAndTheMouseEventsMadeFromThemAreDropped) {
  Input::BeginFrame();
  // On the 540 by 960 window, 0.5 across is 270 and 0.25 down is 240 from the top, or 720 from the
  // bottom.
  Send(Finger(SDL_FINGERDOWN, 0x7F001234, 0.5f, 0.25f));
  // What SDL also reports for that finger as a mouse: dropped, or the finger would count twice.
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240, SDL_TOUCH_MOUSEID));
  // If this got through, the pointer would stand at x 5 and not at the finger's 270.
  Send(Motion(5, 5, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  // The platform's large finger id is mapped to the lowest free small number, here 0.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 270);
  EXPECT_FLOAT_EQ(t.position.y, 720);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 270) << "the first finger drives the pointer";
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Input::BeginFrame();
  // The second finger lands in the bottom left corner, so its y is 0, and it takes id 1 while the
  // first is still down.
  Send(Finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f));
  Send(Finger(SDL_FINGERMOTION, 0x7F001234, 0.25f, 0.5f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 135);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 480);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 0);

  Input::BeginFrame();
  Send(Finger(SDL_FINGERUP, 0x7F001234, 0.25f, 0.5f));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch stays readable for the frame it ended in; beginning the next frame drops it
  // and frees id 0. Finger 99 still holds 1, so finger 555 gets 0 and comes first.
  Input::BeginFrame();
  Send(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "a lifted finger's id is given to the next";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(SdlWindowTest, AResizeChangesTheDrawableSize) {
  SDL_SetWindowSize(static_cast<SDL_Window*>(window->nativeHandle()), 600, 800);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle()));
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event goes through the queue so that PollEvents is tested as well as the handling.
  SDL_PushEvent(&e);
  window->PollEvents();
  EXPECT_EQ(window->width(), 600);
  EXPECT_EQ(window->height(), 800);
  Input::BeginFrame();
  Send(Motion(0, 0));
  // The flip uses the new height: the top edge is now 800, not 960.
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 800);
}

TEST_F(SdlWindowTest, ClosingOrEscapeAsksToEndTheRun) {
  const Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle()));
  auto close = [id] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
  };
  auto escape = [] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
  };
  auto quit = [] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
  };
  // Each event gets a window of its own, since a request left by one event would hide that the
  // next one did nothing.
  for (SDL_Event e : {close(), escape(), quit()}) {
    std::string why;
    auto fresh = SdlWindow::Create({}, &why);
    ASSERT_NE(fresh, nullptr) << why;
    SDL_Event other = e;
    // The close event was built with the fixture window's id, so the copy is aimed at the fresh
    // window. The key and quit events are sent without one.
    if (e.type == SDL_WINDOWEVENT) other.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(fresh->nativeHandle()));
    SDL_PushEvent(&other);
    fresh->PollEvents();
    EXPECT_TRUE(fresh->closeRequested()) << e.type;
  }
  SDL_Event space{};
  space.type = SDL_KEYDOWN;
  space.key.keysym.sym = SDLK_SPACE;
  // The fixture's window has polled nothing so far, so it still has no request and can show that
  // Space leaves it that way.
  Send(space);
  EXPECT_FALSE(window->closeRequested()) << "only Escape closes";
  Send(close());
  EXPECT_TRUE(window->closeRequested());
}

}  // namespace
