// A frame of the UI pass (building the vertices, streaming them, drawing, waiting for the GL
// to finish) with 1,000 small images against one with 100, on an offscreen 540 x 960 context
// with the software renderer pinned. Images alternate two sprites of one atlas and three grey
// levels, so either frame is one draw call (reported as a counter). Prints the ratio
// 1,000 / 100 (goal: at most 12, i.e. linear with some slack).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/SoftwareGl.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void BM_UiFrame(benchmark::State& state) {
  Engine::LogCapture quiet;
  Bench::BenchContext bench;
  static std::unique_ptr<Engine::Gl::GlContext> gl = [] {
    Engine::Testing::PinSoftwareGl();
    return Engine::Gl::GlContext::Offscreen(kWidth, kHeight);
  }();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  auto pass = Engine::Gl::MakeUiPass();
  if (!pass->Init(COMBOFORGE_ASSETS_DIR)) {
    state.SkipWithError("the UI pass cannot draw");
    return;
  }
  Engine::GameObject* root = Engine::GameObject::Create("BenchCanvas");
  root->AddComponent<Engine::Canvas>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("BenchImage");
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetParent(root->transform(), false);
    rt->set_sizeDelta({24, 24});
    rt->set_anchoredPosition({static_cast<float>((i * 37) % 500), static_cast<float>((i * 53) % 900)});
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->set_sprite(i % 2 ? "Coin" : "WhiteSquare");
    image->material().SetFloat(Engine::Material::kGrayScale, static_cast<float>(i % 3) * 0.5f);
  }
  glViewport(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass->Draw(bench.world(), kWidth, kHeight);
    glFinish();
  }
  state.counters["drawCalls"] = pass->drawCalls();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UiFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    r.PrintRatio("UI frame 1000 / 100 images", "BM_UiFrame/1000", "BM_UiFrame/100", 12.0);
  });
}
