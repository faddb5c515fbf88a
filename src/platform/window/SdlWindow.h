#pragma once
// The window of a run with a display: an SDL video window whose drawable area is the screen,
// and its event queue turned into engine input (see Window). Made by the Runtime before the
// renderer, which creates its GL context on nativeHandle(); owns the SDL video subsystem it
// started. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Window.h"

union SDL_Event;

namespace Engine {

class SdlWindow final : public Window {
 public:
  // Null when the video system or the window cannot be made; `why` then says why (the caller
  // decides what the run does without a window, and says it in one line).
  static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string* why);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void PollEvents() override;
  bool closeRequested() const override { return closeRequested_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool visible() const override { return true; }
  void* nativeHandle() const override { return window_; }

  // One platform event, as PollEvents hands each on.
  void Handle(const SDL_Event& event);

 private:
  SdlWindow() = default;
  void ReadSize();
  // Window points to drawable pixels, y counted from the bottom.
  float PixelX(float x) const;
  float PixelY(float y) const;
  // SDL's finger ids are arbitrary 64-bit values; the game sees small ones, reused once lifted.
  int FingerIndex(std::int64_t sdlFinger, bool adding);
  void ReleaseFinger(std::int64_t sdlFinger);

  void* window_ = nullptr;
  std::uint32_t windowId_ = 0;
  bool ownsVideo_ = false;
  bool closeRequested_ = false;
  int width_ = 0;
  int height_ = 0;
  int pointsWidth_ = 0;
  int pointsHeight_ = 0;
  std::vector<std::int64_t> fingers_;  // index = the game's finger id; -1 = free
};

}  // namespace Engine
