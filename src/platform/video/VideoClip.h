#pragma once
// A video clip: a named handle on a file under the content's video folder
// (assets/video/<name>, the name with its extension). Reading it from content only names the
// file; a VideoPlayer opens it when it prepares, so a missing or broken file is reported
// there, once, and the player refuses to play.
#include <filesystem>
#include <string>

#include "platform/content/ReadContext.h"

namespace Engine {

class VideoClip {
 public:
  VideoClip() = default;
  VideoClip(std::string name, std::filesystem::path path) : name_(std::move(name)), path_(std::move(path)) {}

  // A clip of the current run's content folder by file name.
  static VideoClip Named(const std::string& name);

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  bool empty() const { return path_.empty(); }

  friend bool operator==(const VideoClip& a, const VideoClip& b) { return a.path_ == b.path_; }

  // Content: the clip's file name under the video folder; null for none.
  static bool ReadJson(const Json& j, VideoClip& out, ReadContext& ctx);

 private:
  std::string name_;
  std::filesystem::path path_;
};

}  // namespace Engine
