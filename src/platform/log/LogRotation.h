#pragma once
// The run logs in the data folder: this run writes log.txt; the logs of the runs before it
// are kept as log-1.txt (the last one), log-2.txt, ... up to kKeptRuns, older ones are
// dropped. Called once at start-up, before the log file is opened. Main thread.
#include <filesystem>

namespace Engine {

class LogRotation {
 public:
  static constexpr const char* kFileName = "log.txt";
  static constexpr int kKeptRuns = 5;

  // Shifts the kept logs by one and makes log.txt log-1.txt, but only when log.txt holds
  // something: a run that logged nothing (or could not) never pushes out a good log.
  // Failures are warned about and leave the files as they are.
  static void Rotate(const std::filesystem::path& folder);
  static std::filesystem::path KeptRun(const std::filesystem::path& folder, int runsAgo);
};

}  // namespace Engine
