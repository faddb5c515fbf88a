/*
 * Each read goes through the live context to its window and keeps no copy, so a replaced or
 * resized window shows up at the next call.
 */
#include "platform/window/Screen.h"

#include "platform/context/Context.h"
#include "platform/window/Window.h"

namespace Engine {

static const Window* CurrentWindow() { return Context::Live("Screen is read with no live engine context").window; }

int Screen::width() {
  const Window* w = CurrentWindow();
  return w ? w->width() : 0;
}

int Screen::height() {
  const Window* w = CurrentWindow();
  return w ? w->height() : 0;
}

}  // namespace Engine
