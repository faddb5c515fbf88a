#pragma once
// The debug layer's frame-time overlay, drawn with Dear ImGui over the finished frame: the
// frame time smoothed over the last frames ("16.7 ms (60 fps)", green, upper left, in a line
// of 2 % of the screen height) and a graph of the recent frame times under it. A pass of the
// GL renderer, which makes it when the command line asks for the overlay; it reads the
// frame's real time (the fixed step in a headless run, so its picture is reproducible).
// Over it go the labels code posted this frame (OverlayLabels). Made without the frame-time
// readout, it draws the labels only, and starts Dear ImGui only once there is a label.
#include <array>
#include <filesystem>
#include <string>

#include "platform/render/gl/GlPass.h"

struct ImGuiContext;

namespace Engine::Debug {

class DebugOverlay final : public Gl::GlPass {
 public:
  static constexpr int kHistory = 120;  // frames shown by the graph

  explicit DebugOverlay(bool showFrameTime = true) : showFrameTime_(showFrameTime) {}
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  bool Init(const std::filesystem::path& assets) override;
  void Prepare(const World& world, int width, int height) override;
  void Submit(int width, int height) override;
  int drawCalls() const override { return drawCalls_; }

  // The text of the last Draw, e.g. "16.7 ms (60 fps)".
  const std::string& text() const { return text_; }

 private:
  bool StartImGui();
  void DrawLabels();
  void Sample(float seconds);
  void FitFont(int lineHeight);

  bool showFrameTime_;
  bool failed_ = false;    // ImGui could not start: the overlay stays off
  bool prepared_ = false;  // the last Prepare built a frame to submit
  ImGuiContext* imgui_ = nullptr;
  bool backendStarted_ = false;
  float smoothed_ = 0;  // seconds
  bool sampled_ = false;
  std::array<float, kHistory> history_{};  // milliseconds, oldest first
  int fontSize_ = 0;
  int drawCalls_ = 0;
  std::string text_;
};

}  // namespace Engine::Debug
