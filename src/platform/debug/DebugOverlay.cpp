/*
 * Draws a frame-time panel and the frame's text labels through a private ImGui context. Prepare
 * builds the ImGui frame and Submit later sends it to OpenGL, with prepared_ telling Submit
 * whether there is anything to draw. ImGui starts on first need, and a failed start turns the
 * overlay off for good.
 */
#include "platform/debug/DebugOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cstdio>

#include "platform/debug/OverlayLabels.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Engine::Debug {

namespace {
// ImGui keeps one current context per process; ours is made current around each use.
class Current {
 public:
  // Restoring the previous context on exit leaves other ImGui users in the process undisturbed.
  explicit Current(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
  ~Current() { ImGui::SetCurrentContext(previous_); }
  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 private:
  ImGuiContext* previous_;
};
}  // namespace

DebugOverlay::~DebugOverlay() {
  if (!imgui_) return;
  {
    // The backend keeps its data in the current context, so it shuts down with ours current and
    // before that context is destroyed.
    Current use(imgui_);
    if (backendStarted_) ImGui_ImplOpenGL3_Shutdown();
  }
  ImGui::DestroyContext(imgui_);
}

// With the frame time off this succeeds without touching ImGui; Prepare starts it once a label
// appears.
bool DebugOverlay::Init(const std::filesystem::path&) { return !showFrameTime_ || StartImGui(); }

bool DebugOverlay::StartImGui() {
  // A repeated call returns the first attempt's outcome and does not retry.
  if (imgui_) return backendStarted_;
  imgui_ = ImGui::CreateContext();
  Current use(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the overlay is kept between runs: no layout file, no log file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("Overlay : the ImGui OpenGL 3 backend cannot start; the overlay is off");
    failed_ = true;
    return false;
  }
  backendStarted_ = true;
  return true;
}

void DebugOverlay::Sample(float seconds) {
  // As the device-info overlay smooths it: a tenth of the way to each new frame time.
  if (!sampled_) {
    // The first sample seeds the average and fills the graph, so neither climbs from zero. Later
    // ones blend: 0.020 s followed by 0.030 s gives 0.021 s.
    smoothed_ = seconds;
    history_.fill(seconds * 1000.0f);
  } else {
    smoothed_ += (seconds - smoothed_) * 0.1f;
  }
  sampled_ = true;
  // Drops the oldest entry and appends the newest, in milliseconds, while smoothed_ stays in
  // seconds.
  std::rotate(history_.begin(), history_.begin() + 1, history_.end());
  history_.back() = seconds * 1000.0f;
}

// Runs before ImGui::NewFrame, because the font atlas is locked during a frame. The texture is
// rebuilt since the GPU copy still holds the old glyphs.
void DebugOverlay::FitFont(int lineHeight) {
  if (lineHeight == fontSize_) return;
  fontSize_ = lineHeight;
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontConfig config;
  config.SizePixels = static_cast<float>(lineHeight);
  io.Fonts->AddFontDefault(&config);
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

void DebugOverlay::DrawLabels() {
  const OverlayLabels* labels = OverlayLabels::Current();
  if (!labels) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  for (const OverlayLabel& l : labels->ThisFrame()) {
    const ImVec2 from(l.rect.x, l.rect.y);
    const ImVec2 to(l.rect.x + l.rect.width, l.rect.y + l.rect.height);
    const ImVec4 clip(from.x, from.y, to.x, to.y);
    // The clip rectangle cuts off text that overruns the label; a wrap width of 0 means long lines
    // are not wrapped.
    draw->AddText(ImGui::GetFont(), static_cast<float>(std::max(1, l.fontSize)), from,
                  ImGui::ColorConvertFloat4ToU32(ImVec4(l.colour.r, l.colour.g, l.colour.b, l.colour.a)),
                  l.text.c_str(), nullptr, 0.0f, &clip);
  }
}

void DebugOverlay::Prepare(const World&, int width, int height) {
  // Cleared first, so that each early return below leaves Submit with nothing to draw.
  prepared_ = false;
  const OverlayLabels* labels = OverlayLabels::Current();
  const bool anyLabel = labels && !labels->ThisFrame().empty();
  if (failed_ || (!showFrameTime_ && !anyLabel)) return;
  if (!StartImGui()) return;
  Current use(imgui_);
  const float dt = Time::unscaledDeltaTime();
  Sample(dt);
  // Two percent of the height in whole pixels: 1080 gives 21, and heights under 50 are raised to
  // 1.
  const int line = std::max(1, height * 2 / 100);
  ImGui_ImplOpenGL3_NewFrame();
  // When just labels are shown, the atlas is built at the first label's size and other sizes are
  // scaled from it.
  FitFont(showFrameTime_ || !anyLabel ? line : std::max(1, labels->ThisFrame().front().fontSize));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui requires a positive time step, so a zero delta is replaced.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();

  DrawLabels();
  if (!showFrameTime_) {
    // The frame must be closed here too, or there would be no draw data for Submit.
    ImGui::Render();
    prepared_ = true;
    return;
  }

  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", smoothed_ * 1000.0f, smoothed_ > 0 ? 1.0f / smoothed_ : 0.0f);
  text_ = buf;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowBgAlpha(0.35f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::Begin("Frame time", nullptr, flags);
  ImGui::TextColored(ImVec4(0, 1, 0, 1), "%s", text_.c_str());
  // The graph's ceiling never drops below 33.4 ms but grows with the slowest frame kept: a 50 ms
  // peak sets it to 50.
  const float top = std::max(33.4f, *std::max_element(history_.begin(), history_.end()));
  ImGui::PushStyleColor(ImGuiCol_PlotLines, ImVec4(0, 1, 0, 1));
  ImGui::PlotLines("##frames", history_.data(), kHistory, 0, nullptr, 0.0f, top,
                   ImVec2(static_cast<float>(width) * 0.4f, static_cast<float>(line) * 3.0f));
  ImGui::PopStyleColor();
  ImGui::End();

  ImGui::Render();
  prepared_ = true;
}

void DebugOverlay::Submit(int, int) {
  drawCalls_ = 0;
  if (!prepared_) return;
  Current use(imgui_);
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || !data->Valid) return;
  ImGui_ImplOpenGL3_RenderDrawData(data);
  // Counts the draw commands across the lists; the total stays 0 when nothing was submitted.
  for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
}

}  // namespace Engine::Debug
