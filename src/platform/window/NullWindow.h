#pragma once
// The window of a headless run: no surface and no events of its own, a fixed drawable size
// (the settings' size, so screen-size reads and offscreen captures match a windowed run).
// Input comes from scripted timelines instead. A test may ask it to close.
#include <cstdint>

#include "platform/window/Window.h"

namespace Engine {

class NullWindow final : public Window {
 public:
  explicit NullWindow(const WindowSettings& settings = {});

  void PollEvents() override;
  bool closeRequested() const override { return closeRequested_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool visible() const override { return false; }
  void* nativeHandle() const override { return nullptr; }

  // Stands for the platform's quit event.
  void RequestClose() { closeRequested_ = true; }
  std::int64_t polls() const { return polls_; }

 private:
  int width_;
  int height_;
  bool closeRequested_ = false;
  std::int64_t polls_ = 0;
};

}  // namespace Engine
