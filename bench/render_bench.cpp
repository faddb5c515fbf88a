// A frame of the GL renderer, headless on the offscreen context (the software renderer here),
// at 540x960 over the first level with its board filled, with the passes the renderer is
// built with; against a bare GL loop that draws as many triangles in as many draw calls,
// covering as many samples, from one buffer built once with one trivial shader. Each side
// ends with glFinish, so the frame's rasterisation is inside its time. Prints the median frame
// in ms, the draw calls and triangles per frame, the ratio (target <= 1.5), and the share of
// the frame spent before the flush (the renderer's own CPU work and the driver's binning, an
// upper bound of the former; target <= 0.25). Run it on all cores and with `taskset -c 0,1`.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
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
  // One frame as the frame loop draws it; returns the seconds spent before the flush.
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    renderer->BeginFrame(kWidth, kHeight);
    renderer->DrawScenes(run.runtime->world());
    renderer->DrawCanvases(run.runtime->world());
    renderer->DrawOverlay();
    renderer->EndFrame();
    const auto submitted = std::chrono::steady_clock::now();
    glFinish();
    return std::chrono::duration<double>(submitted - start).count();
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

// The same amount of work without the renderer: one buffer of screen-tiling quads, as many
// layers of them as the frame's samples cover the screen, drawn in the frame's draw calls.
struct BareLoop {
  explicit BareLoop(const FrameCounts& c) {
    const char* vs = "#version 330 core\nlayout(location=0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs = "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(0.8, 0.5, 0.2, 0.9); }\n";
    program = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
      GLuint s = glCreateShader(type);
      glShaderSource(s, 1, &text, nullptr);
      glCompileShader(s);
      glAttachShader(program, s);
      glDeleteShader(s);
    }
    glLinkProgram(program);
    triangles = static_cast<int>(c.triangles);
    drawCalls = std::max(1, c.drawCalls);
    const double screen = static_cast<double>(kWidth) * kHeight;
    const int layers = std::max(1, static_cast<int>(std::lround(c.samples / screen)));
    const int quads = std::max(1, triangles / 2);
    const int perLayer = std::max(1, quads / layers);
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perLayer)))));
    std::vector<float> v;
    for (int q = 0; q < quads; ++q) {
      const int cell = q % perLayer;
      const float x0 = -1.0f + 2.0f * static_cast<float>(cell % side) / static_cast<float>(side);
      const float y0 = -1.0f + 2.0f * static_cast<float>(cell / side) / static_cast<float>(side);
      const float d = 2.0f / static_cast<float>(side);
      const float quad[] = {x0, y0, x0 + d, y0, x0 + d, y0 + d, x0, y0, x0 + d, y0 + d, x0, y0 + d};
      v.insert(v.end(), std::begin(quad), std::end(quad));
    }
    vertices = triangles > 0 ? static_cast<int>(v.size() / 2) : 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
  }
  ~BareLoop() {
    glDeleteProgram(program);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
  }
  void Frame() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (vertices > 0) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(program);
      glBindVertexArray(vao);
      // Triangles split over the draw calls, on whole quads.
      const int per = std::max(6, (vertices / drawCalls) / 6 * 6);
      for (int first = 0; first < vertices; first += per) glDrawArrays(GL_TRIANGLES, first, std::min(per, vertices - first));
      glBindVertexArray(0);
      glUseProgram(0);
      glDisable(GL_BLEND);
    }
    glFinish();
  }
  GLuint program = 0, vao = 0, buffer = 0;
  int triangles = 0, drawCalls = 1, vertices = 0;
};

FrameCounts g_counts;
std::vector<double> g_submitShare;

void BM_RendererFrame(benchmark::State& state) {
  LevelOffscreen& level = Level();
  if (!level.ready) {
    state.SkipWithError("no offscreen GL renderer, or the level's board did not fill");
    return;
  }
  double submit = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) submit += level.Frame();
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (total > 0) g_submitShare.push_back(submit / total);
  state.counters["draw_calls"] = level.renderer->drawCalls();
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

void BM_BareGlFrame(benchmark::State& state) {
  LevelOffscreen& level = Level();
  if (!level.ready) {
    state.SkipWithError("no offscreen GL renderer, or the level's board did not fill");
    return;
  }
  static const FrameCounts counts = (g_counts = level.Count());
  static BareLoop bare(counts);
  for (auto _ : state) bare.Frame();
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
    if (!g_submitShare.empty()) {
      std::sort(g_submitShare.begin(), g_submitShare.end());
      std::printf("ratio submit (renderer CPU + driver binning) / renderer frame = %.2f (target <= 0.25)\n",
                  g_submitShare[g_submitShare.size() / 2]);
    }
  });
}
