#pragma once
// The renderer of a headless run: draws nothing and keeps no pixels (a capture needs a real
// renderer), but checks that a frame's calls come in their documented order and counts the
// frames, so the frame loop is held to the same contract as with a real backend.
#include <cstdint>

#include "platform/render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
 public:
  void BeginFrame(int width, int height) override;
  void DrawScenes(const World& world) override;
  void DrawCanvases(const World& world) override;
  void DrawOverlay() override;
  void EndFrame() override;
  void RequestCapture() override {}
  std::optional<Image> TakeCapture() override { return std::nullopt; }

  std::int64_t frames() const { return frames_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  enum class Step { Idle, Begun, Scenes, Canvases, Overlay };
  void Advance(Step from, Step to, const char* call);

  Step step_ = Step::Idle;
  std::int64_t frames_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool reported_ = false;
};

}  // namespace Engine
