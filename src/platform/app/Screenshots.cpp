/*
 * Works in a pair of calls around each frame: BeforeFrame requests a capture if a request names
 * that frame, and AfterFrame, given the same number, takes the image and writes the files. done_
 * runs parallel to requests_ and marks successful writes, from which Finish forms the result.
 */
#include "platform/app/Screenshots.h"

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/PngFile.h"

namespace Engine {

bool Screenshots::Wanted(std::int64_t frame) const {
  for (const auto& r : requests_)
    if (r.frame == frame) return true;
  return false;
}

void Screenshots::BeforeFrame(Renderer& renderer, std::int64_t frame) {
  if (Wanted(frame)) renderer.RequestCapture();
}

void Screenshots::AfterFrame(Renderer& renderer, std::int64_t frame) {
  if (!Wanted(frame)) return;
  // Taken once before the loop, so several files asked for at one frame share the image.
  const std::optional<Image> image = renderer.TakeCapture();
  for (std::size_t i = 0; i < requests_.size(); ++i) {
    const ScreenshotRequest& r = requests_[i];
    if (r.frame != frame) continue;
    if (!image) {
      Log::Error("Screenshot " + r.file + "@" + std::to_string(frame) +
                 " cannot be taken: this run has no renderer that reads its pixels back");
      continue;
    }
    if (Gl::PngFile::Write(*image, r.file)) {
      done_[i] = true;
      Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + r.file);
    }
  }
}

bool Screenshots::Finish(std::int64_t framesRun) {
  bool all = true;
  for (std::size_t i = 0; i < requests_.size(); ++i) {
    if (done_[i]) continue;
    all = false;
    // A missing image was already logged in AfterFrame, so only frames beyond the run are named
    // here, such as frame 300 after 120 frames.
    if (requests_[i].frame > framesRun)
      Log::Error("Screenshot " + requests_[i].file + "@" + std::to_string(requests_[i].frame) +
                 " was not taken: the run stopped after " + std::to_string(framesRun) + " frames");
  }
  return all;
}

}  // namespace Engine
