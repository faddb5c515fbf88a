/*
 * Takes an exclusive flock on a folder's descriptor and keeps that descriptor open for as long as
 * the lock is wanted; Release gives the folder up by closing it. When the folder is held
 * elsewhere, its device and inode are looked up in the system's lock table, and InUseMessage puts
 * the process found there into its text.
 */
#include "platform/file/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// Finds the process that holds a flock on the file with this device and inode. A line of
// /proc/locks reads "1: FLOCK  ADVISORY  WRITE 1234 08:01:56789 0 EOF"; lines of waiters
// carry "->" and are skipped.
pid_t FlockHolder(dev_t device, ino_t inode) {
  std::ifstream locks("/proc/locks");
  char wanted[64];
  // Built to match the table's own format: device 8:1 with inode 42 is sought as "08:01:42".
  std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(device), minor(device),
                static_cast<unsigned long long>(inode));
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos) continue;
    std::istringstream fields(line);
    std::string number, type, mode, access, where;
    long long pid = 0;
    if (!(fields >> number >> type >> mode >> access >> pid >> where)) continue;
    if (type == "FLOCK" && where == wanted && pid > 0) return static_cast<pid_t>(pid);
  }
  return 0;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
  // An earlier lock goes first, so after InUse or Failed this object holds nothing, whatever it
  // held before.
  Release();
  holder_ = 0;
  reason_.clear();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason_ = std::generic_category().message(errno);
    return Result::Failed;
  }
  // LOCK_NB makes a held folder fail at once with EWOULDBLOCK; only a call interrupted by a signal
  // is tried again.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    if (error == EWOULDBLOCK) {
      struct stat info {};
      if (::fstat(fd, &info) == 0) holder_ = FlockHolder(info.st_dev, info.st_ino);
      ::close(fd);
      return Result::InUse;
    }
    reason_ = std::generic_category().message(error);
    ::close(fd);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Locked;
}

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  // With -1 stored, a second Release, such as the destructor's, cannot close a descriptor number
  // that has since been given to another file.
  fd_ = -1;
}

std::string DataFolderLock::InUseMessage(const std::filesystem::path& folder) const {
  return "The data folder " + folder.string() + " is in use by another copy of the game (" +
         (holder_ > 0 ? "process " + std::to_string(holder_) : std::string("process id unknown")) +
         "); stopping without touching it";
}

}  // namespace Engine
