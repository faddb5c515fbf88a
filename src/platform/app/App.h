#pragma once
// The executable's outer loop: reads the command line, sets up a Runtime, runs frames
// until a stop condition (--frames, --seconds, a quit request, SIGINT/SIGTERM) and tears
// down. Without --headless the game opens a window (headless, saying so in one line, where
// there is no display); a window's frames are paced to the step and advance by the real time
// they took, a headless run's by the fixed step (--dt). Closing the window, or Escape, ends
// the run like a quit. --screenshot frames are saved as they are drawn.
#include <functional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/InputDriver.h"

namespace Engine {

// What the program adds to the engine's loop: the player of --autoplay and the runner of
// --balance (which returns the exit status). A run asking for one that is missing says so.
struct AppHooks {
  std::function<std::unique_ptr<InputDriver>(const AppSettings&)> autoplay;
  std::function<int(const AppSettings&)> balance;
};

class App {
 public:
  // Returns the process exit status, one of Application's EXIT_* constants.
  static int Run(int argc, char** argv, const AppHooks& hooks = {});
  static int Run(const std::vector<std::string>& args, const AppHooks& hooks = {});
};

}  // namespace Engine
