#pragma once
// The executable's outer loop: reads the command line, sets up a Runtime, runs frames
// until a stop condition (--frames, --seconds, a quit request, SIGINT/SIGTERM) and tears
// down. Without --headless the game opens a window (headless, saying so in one line, where
// there is no display); a window's frames are paced to the step and advance by the real time
// they took, a headless run's by the fixed step (--dt). Closing the window, or Escape, ends
// the run like a quit. --screenshot frames are saved as they are drawn.
#include <string>
#include <vector>

namespace Engine {

class App {
 public:
  // Returns the process exit status, one of Application's EXIT_* constants.
  static int Run(int argc, char** argv);
  static int Run(const std::vector<std::string>& args);
};

}  // namespace Engine
