/*
 * Opens an SDL window and, at each poll, drains SDL's queue through Handle, which turns mouse and
 * finger events into Input calls and close requests into a flag. Mouse positions come in window
 * points and finger positions as fractions, both counted from the top, while Input is fed pixels
 * counted from the bottom. ReadSize therefore keeps the size in points and in pixels, and the
 * conversions use both. fingers_ ties each SDL finger to a small index from its press until its
 * lift.
 */
#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "platform/input/Input.h"

namespace Engine {

namespace {
constexpr std::int64_t kFreeFinger = -1;

int EngineButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings, std::string* why) {
  // Remembers whether this call starts the video subsystem, so that only such a start is undone,
  // below on failure or in the destructor. One that was already running stays up.
  const bool startedVideo = !SDL_WasInit(SDL_INIT_VIDEO);
  if (startedVideo && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("the video system cannot start: ") + SDL_GetError();
    return nullptr;
  }
  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* w = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                   settings.height, flags);
  if (!w) {
    if (why)
      *why = "no window of " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + ": " +
             SDL_GetError();
    if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->window_ = w;
  window->windowId_ = SDL_GetWindowID(w);
  window->ownsVideo_ = startedVideo;
  window->ReadSize();
  return window;
}

SdlWindow::~SdlWindow() {
  // The window has to go before the subsystem it belongs to.
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::ReadSize() {
  auto* w = static_cast<SDL_Window*>(window_);
  // On a high-density display the two sizes differ, for example 540x960 points over 1080x1920
  // pixels.
  SDL_GetWindowSize(w, &pointsWidth_, &pointsHeight_);
  SDL_GL_GetDrawableSize(w, &width_, &height_);
  // Drivers without a GL surface yet report no drawable; the window's size is then the one.
  if (width_ <= 0 || height_ <= 0) {
    width_ = pointsWidth_;
    height_ = pointsHeight_;
  }
}

float SdlWindow::PixelX(float x) const { return pointsWidth_ > 0 ? x * static_cast<float>(width_) / static_cast<float>(pointsWidth_) : x; }

// With 960 points over 1920 pixels, y = 100 from the top becomes 1920 - 200 = 1720 from the
// bottom. A height of zero points falls back to a scale of 1.
float SdlWindow::PixelY(float y) const {
  const float scale = pointsHeight_ > 0 ? static_cast<float>(height_) / static_cast<float>(pointsHeight_) : 1.0f;
  return static_cast<float>(height_) - y * scale;
}

// The whole list is searched for the finger first, so one already known never gets a second slot.
// A new finger takes the lowest free slot, and the list grows only when there is none: with 0 and
// 1 down and 0 lifted, the next finger becomes 0.
int SdlWindow::FingerIndex(std::int64_t sdlFinger, bool adding) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  if (!adding) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == kFreeFinger) {
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlWindow::ReleaseFinger(std::int64_t sdlFinger) {
  // The slot is marked free rather than erased, because erasing would shift the indices of fingers
  // still down.
  for (auto& f : fingers_)
    if (f == sdlFinger) f = kFreeFinger;
}

void SdlWindow::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId_) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) ReadSize();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) closeRequested_ = true;
      break;
    case SDL_MOUSEMOTION:
      // Touches arrive as finger events too; Input makes the first finger the pointer.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::FeedMove(PixelX(static_cast<float>(e.motion.x)), PixelY(static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = EngineButton(e.button.button);
      if (button < 0) break;
      // The position goes in before the button, so the press or release counts at its own place
      // even if no motion event came first.
      Input::FeedMove(PixelX(static_cast<float>(e.button.x)), PixelY(static_cast<float>(e.button.y)));
      Input::FeedButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = e.type == SDL_FINGERDOWN;
      const int id = FingerIndex(static_cast<std::int64_t>(e.tfinger.fingerId), down);
      // A finger that went down before this window saw it has no place to go on from.
      if (id < 0) break;
      // Finger positions run from 0 to 1 across the window, so the drawable size alone scales
      // them: y = 0.25 at a height of 1920 gives 1440 from the bottom.
      const Vector2 at{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      if (e.type == SDL_FINGERUP) {
        // The index was taken above, so the slot can be freed before the last event is fed.
        ReleaseFinger(static_cast<std::int64_t>(e.tfinger.fingerId));
        Input::FeedTouch(id, TouchPhase::Ended, at);
      } else {
        Input::FeedTouch(id, down ? TouchPhase::Began : TouchPhase::Moved, at);
      }
      break;
    }
    default: break;
  }
}

}  // namespace Engine
