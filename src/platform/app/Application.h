#pragma once
// What the running program offers the game: a quit request and the command line it was
// started with. Both belong to the current context, so a run starts with no quit pending.
#include "platform/app/CommandLine.h"
#include "platform/context/Context.h"

namespace Engine {

struct ApplicationState {
  bool quitRequested = false;
  AppSettings settings{};
};

class Application {
 public:
  // The loop stops after the current frame.
  static void Quit() { S().quitRequested = true; }
  static bool IsQuitRequested() { return S().quitRequested; }
  static const AppSettings& settings() { return S().settings; }

  static void SetSettings(AppSettings s) { S().settings = std::move(s); }
  static void ClearQuit() { S().quitRequested = false; }

 private:
  static ApplicationState& S() {
    return *Context::Live("Application is used with no live engine context").application;
  }
};

}  // namespace Engine
