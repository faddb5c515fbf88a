#pragma once
// Keeps a data folder to one process: an advisory lock (flock) on the folder itself, taken
// through a read-only descriptor of the folder, so a read-only folder is locked too and no
// file is made for it. The lock lasts as long as this object (or the process: the system
// drops it when the process dies, however it dies). Main thread; take it before anything
// in the folder is opened.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace Engine {

class DataFolderLock {
 public:
  enum class Result {
    Locked,   // this process holds the folder
    InUse,    // another process holds it; HolderPid() says which, when it can be found
    Failed,   // the folder cannot be opened or locked; Reason() says why
  };

  DataFolderLock() = default;
  ~DataFolderLock() { Release(); }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Never waits: a folder held elsewhere is reported at once.
  Result Acquire(const std::filesystem::path& folder);
  void Release();

  // The holder's process id, read from the system's lock table (/proc/locks); 0 when it
  // is not known (no /proc, or the holder is outside this process's view).
  pid_t HolderPid() const { return holder_; }
  const std::string& Reason() const { return reason_; }
  // The one line a second copy prints: the folder is in use and by which process.
  std::string InUseMessage(const std::filesystem::path& folder) const;

 private:
  int fd_ = -1;
  pid_t holder_ = 0;
  std::string reason_;
};

}  // namespace Engine
