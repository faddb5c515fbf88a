#pragma once
// Swaps the context's window for a headless one of a given size while it lives, the way a
// resize changes what the screen reads. Lives inside the context's lifetime.
#include "platform/context/Context.h"
#include "platform/window/NullWindow.h"

namespace Engine::Testing {

class WindowOfSize {
 public:
  WindowOfSize(Context& context, int width, int height)
      : context_(context), previous_(context.window), window_(Settings(width, height)) {
    context_.window = &window_;
  }
  ~WindowOfSize() { context_.window = previous_; }
  WindowOfSize(const WindowOfSize&) = delete;
  WindowOfSize& operator=(const WindowOfSize&) = delete;

 private:
  static WindowSettings Settings(int width, int height) {
    WindowSettings s;
    s.width = width;
    s.height = height;
    return s;
  }
  Context& context_;
  Window* previous_;
  NullWindow window_;
};

}  // namespace Engine::Testing
