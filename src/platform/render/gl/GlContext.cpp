/*
 * Makes an OpenGL context through SDL and undoes just what it set up itself. OnWindow borrows the
 * caller's window, while Offscreen starts the video system if needed and creates a hidden window;
 * both end in Make, which creates the context and wraps it. Two ownership flags then tell the
 * destructor whether the window and the video system are its to close.
 */
#include "platform/render/gl/GlContext.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace Engine::Gl {

namespace {

bool InitVideo(bool wantDisplay) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without a display, SDL's offscreen driver still gives a real GL context (through EGL).
  if (!wantDisplay && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("GL : the video system cannot start: ") + SDL_GetError());
    return false;
  }
  return true;
}

void AskForCore33() {
  // Mesa offers a newer version when asked for 3.3; the core profile of 3.3 is what we use.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

// Takes over the window when ownsWindow is set, also on failure: it is then destroyed here, so the
// caller must not touch it again.
std::unique_ptr<GlContext> GlContext::Make(void* window, bool ownsWindow) {
  auto* w = static_cast<SDL_Window*>(window);
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) {
    Log::Error(std::string("GL : no OpenGL 3.3 core context: ") + SDL_GetError());
    if (ownsWindow) SDL_DestroyWindow(w);
    return nullptr;
  }
  std::unique_ptr<GlContext> c(new GlContext());
  c->window_ = w;
  c->context_ = gl;
  c->ownsWindow_ = ownsWindow;
  SDL_GL_MakeCurrent(w, gl);
  // glGetString needs a current context and may give null, from which a std::string must not be
  // built.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  c->description_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  return c;
}

std::unique_ptr<GlContext> GlContext::OnWindow(void* sdlWindow) {
  if (!sdlWindow) return nullptr;
  AskForCore33();
  return Make(sdlWindow, false);
}

std::unique_ptr<GlContext> GlContext::Offscreen(int width, int height) {
  // Read before InitVideo, since SDL_WasInit answers yes afterwards and the video system started
  // here would never be shut down.
  const bool startedVideo = !SDL_WasInit(SDL_INIT_VIDEO);
  if (!InitVideo(false)) return nullptr;
  // SDL picks the window's pixel format from these attributes, so they are set before the window
  // is created.
  AskForCore33();
  SDL_Window* w = SDL_CreateWindow("Combo Forge (offscreen)", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    Log::Error(std::string("GL : no offscreen surface: ") + SDL_GetError());
    if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto c = Make(w, true);
  if (c) c->ownsVideo_ = startedVideo;
  else if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return c;
}

GlContext::~GlContext() {
  // Context first, then its window, then the video system both depend on.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (ownsWindow_ && window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_)); }

void GlContext::Swap() {
  if (!ownsWindow_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace Engine::Gl
