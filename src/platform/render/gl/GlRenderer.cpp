/*
 * Drives a frame through lists of passes and gathers their cost. BeginFrame resets the counters
 * and clears the target, each draw call runs one list through Run, and EndFrame reads a wanted
 * capture, swaps and publishes the totals as those of the last frame. DrawOverlay depends on the
 * world pointer that DrawScenes or DrawCanvases left in frameWorld_, and EndFrame drops it.
 */
#include "platform/render/gl/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/context/Assert.h"

namespace Engine::Gl {

namespace {
GlPasses Started(GlPasses passes, const std::filesystem::path& assets) {
  GlPasses out;
  // A pass that cannot start has logged why; the frame goes on without it.
  for (auto& p : passes)
    if (p && p->Init(assets)) out.push_back(std::move(p));
  return out;
}
}  // namespace

GlRenderer::GlRenderer(std::unique_ptr<GlContext> context, GlPasses scenePasses, GlPasses uiPasses,
                       std::unique_ptr<GlPass> overlay, const std::filesystem::path& assets)
    : context_(std::move(context)) {
  ENGINE_ASSERT(context_ != nullptr, "a GL renderer needs a context");
  context_->MakeCurrent();
  scenePasses_ = Started(std::move(scenePasses), assets);
  uiPasses_ = Started(std::move(uiPasses), assets);
  GlPasses overlayPasses;
  // Wrapped in a list so that it goes through Started and Run like the others; a null overlay is
  // dropped there.
  overlayPasses.push_back(std::move(overlay));
  overlay_ = Started(std::move(overlayPasses), assets);
}

GlRenderer::~GlRenderer() {
  // The passes free their GL objects, which needs their context current.
  context_->MakeCurrent();
  overlay_.clear();
  uiPasses_.clear();
  scenePasses_.clear();
}

void GlRenderer::BeginFrame(int width, int height) {
  // At least one pixel each way, so a 0 by 0 window gives the passes 1 by 1 rather than a zero to
  // divide by.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  drawCalls_ = 0;
  prepareSeconds_ = 0;
  frameWorld_ = nullptr;
  Clear();
}

void GlRenderer::Clear() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor box and the colour and depth masks, so what a pass left set is
  // undone first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(kClearColour[0], kClearColour[1], kClearColour[2], kClearColour[3]);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::Run(GlPasses& passes, const World* world) {
  for (auto& p : passes) {
    // Each pass sets the state it needs; the target and its size are the frame's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    const auto start = std::chrono::steady_clock::now();
    p->Prepare(*world, width_, height_);
    prepareSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Prepare may have bound a target of its own, so the frame's is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    p->Submit(width_, height_);
    drawCalls_ += p->drawCalls();
  }
}

// The counters of the last frame are left alone, so drawCalls keeps its value.
void GlRenderer::SubmitAgain() {
  Clear();
  for (GlPasses* passes : {&scenePasses_, &uiPasses_, &overlay_})
    for (auto& p : *passes) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width_, height_);
      p->Submit(width_, height_);
    }
}

void GlRenderer::DrawScenes(const World& world) {
  frameWorld_ = &world;
  Run(scenePasses_, &world);
}

void GlRenderer::DrawCanvases(const World& world) {
  frameWorld_ = &world;
  Run(uiPasses_, &world);
}

void GlRenderer::DrawOverlay() {
  // The overlay is handed the world this frame drew (the interface gives it none of its own).
  if (frameWorld_) Run(overlay_, frameWorld_);
}

void GlRenderer::EndFrame() {
  // Read before Swap, after which the back buffer's contents are undefined.
  if (captureRequested_) {
    captureRequested_ = false;
    capture_ = ReadFrame();
  }
  context_->Swap();
  lastDrawCalls_ = drawCalls_;
  lastPrepareSeconds_ = prepareSeconds_;
  frameWorld_ = nullptr;
}

Image GlRenderer::ReadFrame() const {
  Image image;
  image.width = width_;
  image.height = height_;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomFirst(row * static_cast<std::size_t>(height_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  // GL reads from the bottom row up; an Image starts at the top.
  image.rgba.resize(bottomFirst.size());
  // With three rows, row 0 of the image comes from row 2 of GL, row 1 from 1 and row 2 from 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomFirst.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
  return image;
}

std::optional<Image> GlRenderer::TakeCapture() {
  std::optional<Image> out = std::move(capture_);
  // A moved-from optional still counts as filled, so without the reset the next call would hand
  // over a hollow image.
  capture_.reset();
  return out;
}

}  // namespace Engine::Gl
