#pragma once
// The executable's outer loop: reads the command line, sets up a Runtime, runs frames
// until a stop condition (--frames, --seconds, a quit request, SIGINT/SIGTERM) and tears
// down. Frames always advance by the fixed step (--dt); without --headless this build has
// no window yet, so the same frames are paced to real time.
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
