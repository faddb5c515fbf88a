#pragma once
// An OpenGL 3.3 core context made through SDL: on a window the run already has (an
// SDL_Window*), or offscreen on a hidden surface of its own (SDL's offscreen video driver
// when there is no display, a real GL context through EGL). GL calls are made directly
// (Mesa's libGL exports the 3.3 entry points). One per renderer, current on the main thread.
#include <memory>
#include <string>

namespace Engine::Gl {

class GlContext {
 public:
  // On an existing SDL window; null when the context cannot be made (the reason is logged).
  static std::unique_ptr<GlContext> OnWindow(void* sdlWindow);
  // Offscreen, with a hidden surface of this size; null when no GL context can be made.
  static std::unique_ptr<GlContext> Offscreen(int width, int height);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  void MakeCurrent();
  // Shows the back buffer on a window; nothing offscreen.
  void Swap();
  bool offscreen() const { return ownsWindow_; }
  // "renderer / version" as the driver names them, for the log.
  const std::string& description() const { return description_; }

 private:
  GlContext() = default;
  static std::unique_ptr<GlContext> Make(void* window, bool ownsWindow);
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsWindow_ = false;
  bool ownsVideo_ = false;
  std::string description_;
};

}  // namespace Engine::Gl
