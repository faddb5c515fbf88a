#pragma once
// The OpenGL 3.3 renderer: owns its context (on the window, or offscreen) and the passes that
// draw into it: the scene passes, then the UI passes, then the overlay, each over what the one
// before drew. A pass that cannot start is left out. EndFrame reads a requested capture from
// the finished frame before showing it. Made and used on the main thread.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlPass.h"

namespace Engine::Gl {

using GlPasses = std::vector<std::unique_ptr<GlPass>>;

class GlRenderer final : public Renderer {
 public:
  // The frame's background where no pass draws.
  static constexpr float kClearColour[4] = {0.10f, 0.11f, 0.14f, 1.0f};

  // `context` is current on the calling thread and must not be null; the passes start here.
  GlRenderer(std::unique_ptr<GlContext> context, GlPasses scenePasses, GlPasses uiPasses,
             std::unique_ptr<GlPass> overlay, const std::filesystem::path& assets);
  ~GlRenderer() override;

  void BeginFrame(int width, int height) override;
  void DrawScenes(const World& world) override;
  void DrawCanvases(const World& world) override;
  void DrawOverlay() override;
  void EndFrame() override;
  void RequestCapture() override { captureRequested_ = true; }
  std::optional<Image> TakeCapture() override;

  // Draw calls of the last finished frame, all passes together.
  int drawCalls() const { return lastDrawCalls_; }
  // Seconds the passes spent in Prepare in the last finished frame: the renderer's own CPU
  // work (reading the world, culling, batching, building and uploading geometry).
  double prepareSeconds() const { return lastPrepareSeconds_; }
  // Draws the last frame again into a cleared target, from the passes' buffers as they are:
  // no world read, nothing rebuilt (the floor a frame costs; call between frames).
  void SubmitAgain();
  GlContext& context() { return *context_; }

 private:
  void Run(GlPasses& passes, const World* world);
  void Clear();
  Image ReadFrame() const;

  std::unique_ptr<GlContext> context_;
  GlPasses scenePasses_;
  GlPasses uiPasses_;
  GlPasses overlay_;
  const World* frameWorld_ = nullptr;  // between BeginFrame and EndFrame
  int width_ = 0;
  int height_ = 0;
  int drawCalls_ = 0;
  int lastDrawCalls_ = 0;
  double prepareSeconds_ = 0;
  double lastPrepareSeconds_ = 0;
  bool captureRequested_ = false;
  std::optional<Image> capture_;
};

}  // namespace Engine::Gl
