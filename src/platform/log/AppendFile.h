#pragma once
// A file of text lines that only grows, such as the log and the SDK's report file. Each
// line is written whole or not at all: a write the disk refuses is cut back off, so a later
// line is never glued onto half of an earlier one. A last line left without its newline by
// a process that died while writing it is cut off when the file is opened, before anything
// is appended. Failures are returned with their cause; the owner says them (this class
// logs nothing, so that the log itself can use it). One thread at a time.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile() { Close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  AppendFile(AppendFile&& other) noexcept { *this = std::move(other); }
  AppendFile& operator=(AppendFile&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
      path_ = std::move(other.path_);
      other.path_.clear();
    }
    return *this;
  }

  // Opens (creates) the file for appending. On success `cutBytes` is the length of a torn
  // last line that was removed (0 if none). On failure `error` says why.
  bool Open(const std::filesystem::path& path, std::size_t& cutBytes, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

  // Appends `line` and a newline. On failure the file is left as it was before the call
  // (as far as the system allows) and `error` says why.
  bool WriteLine(std::string_view line, std::string& error);

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  std::string buffer_;
};

}  // namespace Engine
