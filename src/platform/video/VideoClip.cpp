/*
 * Turns a file name, from code or from content, into a clip handle without touching the disk.
 */
#include "platform/video/VideoClip.h"

#include "platform/content/ContentDatabase.h"
#include "platform/context/Context.h"

namespace Engine {

VideoClip VideoClip::Named(const std::string& name) {
  const Context* context = Context::Current();
  std::filesystem::path folder = context && context->content ? context->content->root() / "video" : std::filesystem::path("video");
  return VideoClip(name, folder / name);
}

bool VideoClip::ReadJson(const Json& j, VideoClip& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = VideoClip();
    return true;
  }
  if (!j.is_string() || j.get<std::string>().empty()) {
    ctx.Error("expected the file name of a video clip, got " + JsonKind(j));
    return false;
  }
  const std::string name = j.get<std::string>();
  // Two dots in a row are refused anywhere in the name, so "a..b.mp4" fails like "../a.mp4". An
  // absolute name must go too, because `folder / name` would drop the folder.
  if (name.find("..") != std::string::npos || std::filesystem::path(name).is_absolute()) {
    ctx.Error("a video clip is named by its file under the video folder, not '" + name + "'");
    return false;
  }
  out = Named(name);
  return true;
}

}  // namespace Engine
