#pragma once
// The screen as the game reads it: the drawable size of the current context's window, in
// pixels, as of the last poll of its events. Main thread, with a live context.
namespace Engine {

class Screen {
 public:
  // 0 when the context has no window.
  static int width();
  static int height();
};

}  // namespace Engine
