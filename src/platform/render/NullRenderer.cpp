/*
 * Follows a frame's calls as a cycle of steps, each naming the step it expects and the one it
 * leads to; EndFrame closes the cycle and counts the frame.
 */
#include "platform/render/NullRenderer.h"

#include <string>

#include "platform/log/Log.h"

namespace Engine {

void NullRenderer::Advance(Step from, Step to, const char* call) {
  if (step_ != from && !reported_) {
    // Once per run: a loop that calls out of order does so every frame.
    reported_ = true;
    Log::Error(std::string("Renderer: ") + call +
               " called out of order (a frame is BeginFrame, DrawScenes, DrawCanvases, DrawOverlay, EndFrame)");
  }
  // Taken even after a wrong call, so the check picks up again from there: BeginFrame then
  // DrawOverlay leaves Overlay, which EndFrame accepts.
  step_ = to;
}

void NullRenderer::BeginFrame(int width, int height) {
  Advance(Step::Idle, Step::Begun, "BeginFrame");
  width_ = width;
  height_ = height;
}

void NullRenderer::DrawScenes(const World&) { Advance(Step::Begun, Step::Scenes, "DrawScenes"); }

void NullRenderer::DrawCanvases(const World&) { Advance(Step::Scenes, Step::Canvases, "DrawCanvases"); }

void NullRenderer::DrawOverlay() { Advance(Step::Canvases, Step::Overlay, "DrawOverlay"); }

void NullRenderer::EndFrame() {
  Advance(Step::Overlay, Step::Idle, "EndFrame");
  ++frames_;
}

}  // namespace Engine
