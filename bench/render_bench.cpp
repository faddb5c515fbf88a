// A frame of the GL renderer, headless on the offscreen context (the software renderer here),
// at 540x960 over the first level with its board filled, with the passes the renderer is
// built with; against the bare GL loop under it: the same draws of the same triangles with the
// same shaders and state, from the buffers the renderer's last frame uploaded (SubmitAgain:
// nothing read from the world, nothing rebuilt). Each side ends with glFinish, so the frame's
// rasterisation is inside its time. Prints the median frame in ms, the draw calls and
// triangles per frame, the ratio (target <= 1.5), and the share of the frame the renderer's
// own CPU work takes (the passes' Prepare: culling, batching, UI geometry, uploads; target
// <= 0.25). Run it on all cores and with `taskset -c 0,1`.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "LevelRun.h"
#include "RatioReporter.h"
#include "platform/render/gl/GlRenderer.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct FrameCounts {
  int drawCalls = 0;
  GLuint triangles = 0;
  GLuint samples = 0;
};

Engine::RuntimeSettings Offscreen() {
  Engine::RuntimeSettings s;
  s.offscreenRenderer = true;
  return s;
}

struct LevelOffscreen {
  LevelOffscreen() : run("cf-bench-render-", Offscreen()) {
    renderer = dynamic_cast<Engine::Gl::GlRenderer*>(&run.runtime->renderer());
    ready = renderer && run.full;
  }
  // One frame as the frame loop draws it; returns the seconds its passes spent preparing.
  double Frame() {
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScenes(run.runtime->world());
    renderer->DrawCanvases(run.runtime->world());
    renderer->DrawOverlay();
    renderer->EndFrame();
    glFinish();
    return renderer->prepareSeconds();
  }
  FrameCounts Count() {
    GLuint queries[2];
    glGenQueries(2, queries);
    glBeginQuery(GL_PRIMITIVES_GENERATED, queries[0]);
    glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
    Frame();
    glEndQuery(GL_SAMPLES_PASSED);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    FrameCounts c;
    glGetQueryObjectuiv(queries[0], GL_QUERY_RESULT, &c.triangles);
    glGetQueryObjectuiv(queries[1], GL_QUERY_RESULT, &c.samples);
    glDeleteQueries(2, queries);
    c.drawCalls = renderer->drawCalls();
    return c;
  }

  Bench::LevelRun run;
  Engine::Gl::GlRenderer* renderer = nullptr;
  bool ready = false;
};

LevelOffscreen& Level() {
  static LevelOffscreen level;
  return level;
}

FrameCounts g_counts;
std::vector<double> g_prepareShare;

void BM_RendererFrame(benchmark::State& state) {
  LevelOffscreen& level = Level();
  if (!level.ready) {
    state.SkipWithError("no offscreen GL renderer, or the level's board did not fill");
    return;
  }
  static const FrameCounts counts = (g_counts = level.Count());
  double prepare = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) prepare += level.Frame();
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (total > 0) g_prepareShare.push_back(prepare / total);
  state.counters["draw_calls"] = counts.drawCalls;
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

void BM_BareGlFrame(benchmark::State& state) {
  LevelOffscreen& level = Level();
  if (!level.ready) {
    state.SkipWithError("no offscreen GL renderer, or the level's board did not fill");
    return;
  }
  level.Frame();  // the buffers the bare loop draws from
  for (auto _ : state) {
    level.renderer->SubmitAgain();
    glFinish();
  }
}
BENCHMARK(BM_BareGlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    cpu_set_t set;
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    auto frame = r.times.find("BM_RendererFrame");
    if (frame != r.times.end())
      std::printf("renderer frame at %dx%d = %.3f ms on %d core(s) (target < 16.7 on 2), %d draw calls, %u triangles, %.2f screens of samples\n",
                  kWidth, kHeight, frame->second, cores, g_counts.drawCalls, g_counts.triangles,
                  static_cast<double>(g_counts.samples) / (kWidth * kHeight));
    r.PrintRatio("renderer frame / bare GL frame", "BM_RendererFrame", "BM_BareGlFrame", 1.5);
    if (!g_prepareShare.empty()) {
      std::sort(g_prepareShare.begin(), g_prepareShare.end());
      std::printf("ratio renderer CPU work (the passes' Prepare) / renderer frame = %.2f (target <= 0.25)\n",
                  g_prepareShare[g_prepareShare.size() / 2]);
    }
  });
}
