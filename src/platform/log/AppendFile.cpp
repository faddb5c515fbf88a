#include "platform/log/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Where the last complete line ends: the file's length when it ends with a newline (or is
// empty), else the offset after the last newline. -1 when it cannot be read.
off_t EndOfLastLine(int fd, off_t size) {
  char buffer[4096];
  off_t end = size;
  while (end > 0) {
    const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
    const auto length = static_cast<std::size_t>(end - start);
    ssize_t n = ::pread(fd, buffer, length, start);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(length)) return -1;
    for (std::size_t i = length; i > 0; --i)
      if (buffer[i - 1] == '\n') return start + static_cast<off_t>(i);
    end = start;
  }
  return 0;
}

}  // namespace

bool AppendFile::Open(const std::filesystem::path& path, std::size_t& cutBytes, std::string& error) {
  Close();
  cutBytes = 0;
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  // A file that may be appended to but not read (a device such as /dev/full, or odd
  // permissions) is still written; only the torn-line repair is skipped.
  if (fd < 0 && (errno == EACCES || errno == EPERM))
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    const off_t end = EndOfLastLine(fd, info.st_size);
    if (end >= 0 && end < info.st_size) {
      if (::ftruncate(fd, end) != 0) {
        error = "its torn last line cannot be cut off: " + ErrnoText(errno);
        ::close(fd);
        return false;
      }
      cutBytes = static_cast<std::size_t>(info.st_size - end);
    }
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool AppendFile::WriteLine(std::string_view line, std::string& error) {
  if (fd_ < 0) {
    error = "the file is not open";
    return false;
  }
  // One write call for the whole line, so that concurrent appenders never interleave
  // inside a line and a refusal is all or nothing in the common case.
  buffer_.assign(line);
  buffer_ += '\n';
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int cause = n < 0 ? errno : ENOSPC;
      error = ErrnoText(cause);
      // Takes back the part that made it, so the file still ends at a whole line.
      const auto written = static_cast<off_t>(buffer_.size() - rest.size());
      struct stat info {};
      if (written > 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) &&
          ::ftruncate(fd_, info.st_size - written) != 0)
        error += "; a part of the line stays in the file";
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace Engine
