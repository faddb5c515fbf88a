#pragma once
// The screenshots a run was asked for (--screenshot FILE@FRAME): asks the renderer to keep
// each wanted frame and writes it as a PNG once drawn; at the end, names any that could not
// be taken. Owned by the app's loop, main thread.
#include <cstdint>
#include <vector>

#include "platform/app/CommandLine.h"

namespace Engine {

class Renderer;

class Screenshots {
 public:
  explicit Screenshots(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {}

  // Before the frame numbered `frame` runs.
  void BeforeFrame(Renderer& renderer, std::int64_t frame);
  // After it ran: writes every file asked for at that frame.
  void AfterFrame(Renderer& renderer, std::int64_t frame);
  // After the last frame: logs each screenshot that was not written. True when all were.
  bool Finish(std::int64_t framesRun);

 private:
  bool Wanted(std::int64_t frame) const;
  std::vector<ScreenshotRequest> requests_;
  std::vector<bool> done_ = std::vector<bool>(requests_.size(), false);
};

}  // namespace Engine
