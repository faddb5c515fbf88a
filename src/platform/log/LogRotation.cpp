/*
 * Renames each run log to the next older name, from the oldest down, so that no log is overwritten
 * before it has itself been moved on, except the one being dropped.
 */
#include "platform/log/LogRotation.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/log/Log.h"

namespace Engine {

std::filesystem::path LogRotation::KeptRun(const std::filesystem::path& folder, int runsAgo) {
  return folder / ("log-" + std::to_string(runsAgo) + ".txt");
}

void LogRotation::Rotate(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path current = folder / kFileName;
  const auto size = fs::file_size(current, ec);
  // A missing log.txt sets ec, so a first run ends here too.
  if (ec || size == 0) return;
  // From the oldest down: the oldest kept log is replaced by the one after it.
  for (int n = kKeptRuns - 1; n >= 0; --n) {
    const fs::path from = n == 0 ? current : KeptRun(folder, n);
    if (n > 0 && !fs::exists(from, ec)) continue;
    const fs::path to = KeptRun(folder, n + 1);
    // POSIX rename replaces an existing target, which is how log-4.txt displaces log-5.txt.
    // Stopping at a failure keeps the next younger log from overwriting the one that could not
    // move.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      Log::Warning("Cannot keep the log " + from.string() + " as " + to.string() + " (" +
                   std::generic_category().message(errno) + "); this run's log is appended to " +
                   current.string());
      return;
    }
  }
}

}  // namespace Engine
