#pragma once
// What the running program offers the game: a quit request and the command line it was
// started with.
#include "platform/app/CommandLine.h"

namespace Engine {

class Application {
 public:
  // The loop stops after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool IsQuitRequested() { return quitRequested_; }
  static const AppSettings& settings() { return settings_; }

  static void SetSettings(AppSettings s) { settings_ = std::move(s); }
  static void ClearQuit() { quitRequested_ = false; }

 private:
  static inline bool quitRequested_ = false;
  static inline AppSettings settings_{};
};

}  // namespace Engine
