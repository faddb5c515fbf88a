#pragma once
// The window and event source of a run: owns the on-screen (or absent) surface and turns the
// platform's events into engine input. The frame loop calls PollEvents once a frame, in the
// input phase, on the main thread. Owned by the Runtime; a headless run has a NullWindow,
// a windowed one an SDL window (whose native handle the renderer makes its context on).
namespace Engine {

struct WindowSettings {
  const char* title = "Combo Forge";
  int width = 540;  // portrait, in pixels of the drawable area
  int height = 960;
  bool resizable = true;
};

class Window {
 public:
  virtual ~Window() = default;

  // Takes every pending platform event: mouse motion and buttons go to Input::FeedMove and
  // Input::FeedButton, each finger event to Input::FeedTouch (id, phase, position), with
  // positions in pixels from the bottom-left corner (a platform counting from the top flips
  // y against height()); Input itself makes the first finger drive the primary pointer, so
  // mouse events a platform synthesises from touches are dropped here. Resizes change the
  // size below, a close sets closeRequested.
  virtual void PollEvents() = 0;
  // The user asked to end the run (the window closed, or the platform's quit event).
  virtual bool closeRequested() const = 0;
  // The drawable area in pixels, as of the last PollEvents; what the screen size reads.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // False when nothing is shown (headless): a renderer then draws offscreen, if at all.
  virtual bool visible() const = 0;
  // The platform's own window (an SDL_Window*) for the renderer to create its context on;
  // null when there is no window.
  virtual void* nativeHandle() const = 0;
};

}  // namespace Engine
