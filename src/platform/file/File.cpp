/*
 * Reads, replaces and renames whole files through POSIX calls and reports the outcome in the
 * return value. A replacement runs in a fixed order: write the temporary file, sync it, close it,
 * rename it over the target, then sync the folder. A failure up to and including the rename
 * removes the temporary file and leaves the target alone. Unusable files are renamed to a numbered
 * free name instead of being deleted.
 */
#include "platform/file/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/log/Log.h"

namespace Engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

bool WriteFully(int fd, std::string_view bytes) {
  // A write may take fewer bytes than asked: if 4096 of 10000 go out, the view shrinks to the
  // remaining 5904 and the loop goes on.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not passed on: the rename has already happened, so WriteAtomic still reports
  // success.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> File::ReadAll(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    if (error != ENOENT)
      Log::Warning("Cannot open " + Quoted(path) + " for reading: " + ErrnoText(error));
    return std::nullopt;
  }
  struct stat info {};
  // A folder can be opened read-only too, hence the type check. It looks at the open descriptor,
  // not the path, so the file tested is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Log::Warning("Cannot read " + Quoted(path) + ": it is not a regular file");
    return std::nullopt;
  }
  std::string content;
  // The size is only a hint for the allocation. The loop reads to the end of the file, so one that
  // grows meanwhile, or that reports size 0 as many under /proc do, is still read whole.
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Log::Warning("Cannot read " + Quoted(path) + ": " + ErrnoText(error));
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

bool File::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  // The temporary file must live in the target's folder: rename is atomic only within
  // one file system. The pid and counter keep concurrent writers off each other's file.
  std::filesystem::path temp;
  int fd = -1;
  // O_EXCL refuses a name that exists, such as one left by a dead process with the same pid, and
  // the counter gives the next try a new name. An error other than EEXIST ends the loop at once,
  // since another name would not cure it.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Log::Warning("Cannot write " + Quoted(path) + ": cannot create a temporary file in " +
                 Quoted(folder) + ": " + ErrnoText(errno));
    return false;
  }

  const char* step = "write";
  bool ok = WriteFully(fd, bytes);
  if (ok) {
    step = "sync";
    ok = ::fsync(fd) == 0;
  }
  // Keeps the cause of a failed write or sync before close can overwrite errno. After a success
  // the value means nothing and is not used.
  int error = errno;
  // Some file systems report a delayed write error only at close, so its result counts too. An
  // earlier failure takes precedence, so the log names the first step that went wrong.
  if (::close(fd) != 0 && ok) {
    step = "close";
    error = errno;
    ok = false;
  }
  if (ok) {
    step = "rename";
    ok = ::rename(temp.c_str(), path.c_str()) == 0;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Warning("Cannot write " + Quoted(path) + " (" + step + " failed: " + ErrnoText(error) +
                 "); the file is unchanged");
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool File::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool File::CreateDirectories(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The end state decides, not ec: a folder that was there already, or that another process made
  // meanwhile, counts as success.
  if (std::filesystem::is_directory(path)) return true;
  Log::Warning("Cannot create the folder " + Quoted(path) + ": " +
               (ec ? ec.message() : std::string("a file of that name is in the way")));
  return false;
}

std::optional<std::filesystem::path> File::MoveAside(const std::filesystem::path& path,
                                                     std::string_view reason) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing and is itself
  // moved.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    Log::Warning("Cannot move " + Quoted(path) + " aside (" + std::string(reason) +
                 "): it does not exist");
    return std::nullopt;
  }
  constexpr int kMaxSuffix = 100000;
  // With ".corrupt-1" and ".corrupt-2" taken, the first two tries find their names in use and the
  // third moves the file to ".corrupt-3".
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::filesystem::path target = path;
    target += ".corrupt-" + std::to_string(n);
    // RENAME_NOREPLACE makes "take the first free name" one step, so a name that
    // appears meanwhile is never overwritten.
    int result = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // File systems without the flag: check, then rename.
      if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
      result = ::rename(path.c_str(), target.c_str());
    }
    if (result == 0) {
      Log::Warning("Moved " + Quoted(path) + " aside to " + Quoted(target) + ": " +
                   std::string(reason));
      return target;
    }
    if (errno == EEXIST) continue;
    Log::Warning("Cannot move " + Quoted(path) + " aside (" + std::string(reason) +
                 "): " + ErrnoText(errno));
    return std::nullopt;
  }
  Log::Warning("Cannot move " + Quoted(path) + " aside (" + std::string(reason) + "): " +
               std::to_string(kMaxSuffix) + " earlier copies are in the way");
  return std::nullopt;
}

}  // namespace Engine
