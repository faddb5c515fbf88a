// Painting's costs, each against a straightforward implementation of the same rule on the
// same data, measured interleaved in the same run:
//  - a brush stamp of side 256 on a 1024 x 1024 texture (the toolset's controller, rows of
//    floats and the block's bytes) against a loop over the stamp's square that reads each
//    pixel with GetPixel, samples the brush, applies the rule and writes it with SetPixel;
//  - a frame of spreading paint with P pixels pending (size argument), on a 1024 and on a 256
//    texture: the cost follows P, not the texture;
//  - the upload of a painted frame to GL: the changed block against the whole texture.
// Prints the memory bandwidth each reaches against a plain memcpy of the texture.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include <map>

#include "painting/game/PaintingController.h"
#include "painting/game/PaintingModule.h"
#include "platform/content/TypeRegistry.h"
#include "painting/toolset/BlendPainting.h"
#include "painting/toolset/PaintBrush.h"
#include "painting/toolset/PaintingBlock.h"
#include "painting/toolset/PaintingController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlTextureCache.h"

namespace {

namespace tp = com::brenhal::toolset::texture_painting;
using Engine::Color;

constexpr int kSide = 1024;
constexpr float kBrushSize = 0.25f;  // 256 pixels on 1024

struct Stage {
  Bench::BenchContext context;
  Engine::LogCapture quiet;
  std::unique_ptr<tp::BlendPainting> rule = std::make_unique<tp::BlendPainting>();
  std::unique_ptr<tp::PaintBrush> brush = std::make_unique<tp::PaintBrush>();
  tp::PaintingController* toolset = nullptr;
  std::shared_ptr<Engine::Texture2D> plain = Engine::Texture2D::Create(kSide, kSide);

  Stage() {
    Game::Painting::RegisterModule();
    auto picture = Engine::Texture2D::Create(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) picture->SetPixel(x, y, {1, 1, 1, std::hypot(x - 15.5f, y - 15.5f) < 16 ? 1.0f : 0.0f});
    brush->SetPaintBrushTexture(picture);
    Engine::GameObject* go = Engine::GameObject::Create("Painter");
    toolset = go->AddComponent<tp::PaintingController>();
    toolset->ChangingPaintingType(rule.get());
    toolset->ChangePaintBrush(brush.get());
    toolset->ChangeBrushSize(kBrushSize);
    toolset->ChangingBrushPressure(0.5f);
    toolset->ChangeBrushColor({0.8f, 0.2f, 0.1f, 1});
    toolset->PaintAtTextureCoordinate({0.5f, 0.5f});  // the first stamp uploads the blank texture whole
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Where the stamps go: spread over the texture so no two in a row cover the same block.
Engine::Vector2 Spot(int i) { return {0.2f + 0.15f * static_cast<float>(i % 5), 0.2f + 0.15f * static_cast<float>((i / 5) % 5)}; }

void BM_StampController(benchmark::State& state) {
  Stage& s = TheStage();
  int i = 0;
  for (auto _ : state) s.toolset->PaintAtTextureCoordinate(Spot(i++));
}

// The same rule on the same block, one pixel at a time through the texture's own accessors.
void BM_StampPixelByPixel(benchmark::State& state) {
  Stage& s = TheStage();
  const Color colour{0.8f, 0.2f, 0.1f, 1};
  int i = 0;
  for (auto _ : state) {
    const Engine::Vector2 uv = Spot(i++);
    const tp::PaintingBlock b = tp::PaintingBlock::Compute(uv.x, uv.y, kBrushSize, kSide);
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const Color brush = s.brush->GetColor(static_cast<float>(y - b.y0) / b.Bf, static_cast<float>(x - b.x0) / b.Bf);
        const Color target = brush * colour;
        const float d = std::sqrt(static_cast<float>((y - b.cy) * (y - b.cy) + (x - b.cx) * (x - b.cx))) / b.R;
        s.plain->SetPixel(x, y, s.rule->Paint(s.plain->GetPixel(x, y), target, 0.5f, d));
      }
    s.plain->Apply({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    benchmark::DoNotOptimize(s.plain->raw().data());
  }
}

void BM_MemcpyTexture(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<std::uint8_t> copy(s.plain->raw().size());
  for (auto _ : state) {
    std::memcpy(copy.data(), s.plain->raw().data(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

// A game controller on a side x side texture with `pending` pixels that stay pending (their
// lifetime is long), made once per size.
Game::Painting::PaintingController* Spreader(int side, int pending) {
  static std::map<std::pair<int, int>, Game::Painting::PaintingController*> made;
  auto& slot = made[{side, pending}];
  if (slot) return slot;
  TheStage();
  Engine::GameObject* go = Engine::GameObject::Create("Spreader");
  go->SetActive(false);
  auto* c = go->AddComponent<Game::Painting::PaintingController>();
  Engine::ReadContext ctx;
  Engine::TypeRegistry::Find(typeid(Game::Painting::PaintingController))
      ->ApplyFields(c, {{"_paintableTextureSize", side}, {"_isTakeUserInput", false}}, ctx);
  go->SetActive(true);
  c->SetDurationCurve(Engine::AnimationCurve::Constant(0, 1, 1));
  c->Initialize();
  // One square stamp of about `pending` pixels.
  const int block = static_cast<int>(std::sqrt(static_cast<float>(pending)));
  c->ChangeBrushSize((static_cast<float>(block) + 0.5f) / static_cast<float>(side));
  c->Paint(Engine::Vector2{0.5f, 0.5f});
  slot = c;
  return c;
}

void BM_SpreadingFrame(benchmark::State& state) {
  auto* c = Spreader(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // A lifetime of 1 s running down by a nanosecond a frame: every pixel stays pending.
  for (auto _ : state) c->AdvanceSpreading(1e-9f);
  state.counters["pending"] = static_cast<double>(c->PendingCount());
}

// The GL side: an offscreen context and a texture cache holding a copy of the painted texture.
struct Upload {
  std::unique_ptr<Engine::Gl::GlContext> gl;
  Engine::Gl::GlTextureCache cache;
  std::shared_ptr<Engine::Texture2D> texture;
  Upload() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    gl = Engine::Gl::GlContext::Offscreen(64, 64);
    if (!gl) return;
    gl->MakeCurrent();
    texture = TheStage().toolset->PaintableTexture();
    cache.Bind(texture, 0);
  }
};

Upload& TheUpload() {
  static Upload upload;
  return upload;
}

// What a frame after one stamp sends: the stamp's block.
void BM_UploadStampedBlock(benchmark::State& state) {
  Upload& u = TheUpload();
  if (!u.gl) return state.SkipWithError("no GL context");
  for (auto _ : state) {
    u.texture->Apply({384, 384, 256, 256});
    u.cache.Bind(u.texture, 0);
    glFinish();
  }
  state.counters["bytes"] = static_cast<double>(u.cache.lastUpload().width * u.cache.lastUpload().height * 4);
}

// The same frame sending the whole texture.
void BM_UploadWholeTexture(benchmark::State& state) {
  Upload& u = TheUpload();
  if (!u.gl) return state.SkipWithError("no GL context");
  for (auto _ : state) {
    u.texture->Apply();
    u.cache.Bind(u.texture, 0);
    glFinish();
  }
  state.counters["bytes"] = static_cast<double>(u.cache.lastUpload().width * u.cache.lastUpload().height * 4);
}

// Gigabytes a second that moving `bytes` in `microseconds` reaches.
double Rate(double bytes, double microseconds) { return microseconds > 0 ? bytes / (microseconds * 1e3) : 0; }

}  // namespace

BENCHMARK(BM_UploadStampedBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UploadWholeTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampController)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampPixelByPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadingFrame)->Args({1024, 4096})->Args({1024, 65536})->Args({256, 4096})->Args({256, 65536})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    r.PrintRatio("stamp 256 on 1024: controller / pixel by pixel", "BM_StampController", "BM_StampPixelByPixel", 0.25);
    r.PrintRatio("spreading frame, 4096 pending: 1024 texture / 256 texture", "BM_SpreadingFrame/1024/4096",
                 "BM_SpreadingFrame/256/4096", 1.5);
    r.PrintScaledRatio("spreading frame per pending pixel: 65536 / 4096 pending", "BM_SpreadingFrame/1024/65536", 65536,
                       "BM_SpreadingFrame/1024/4096", 4096, 1.5);
    r.PrintRatio("upload of a stamped frame: its block / the whole texture", "BM_UploadStampedBlock",
                 "BM_UploadWholeTexture", 0.25);
    // Bytes each moves: a stamp reads and writes its block's floats and writes its bytes; an
    // upload sends bytes; the memcpy reads and writes the whole texture.
    const double block = 256.0 * 256.0, texture = 1024.0 * 1024.0 * 4;
    auto at = [&](const char* name) { auto it = r.times.find(name); return it == r.times.end() ? 0.0 : it->second; };
    std::printf("bandwidth memcpy of the texture: %.2f GB/s\n", Rate(2 * texture, at("BM_MemcpyTexture")));
    std::printf("bandwidth stamp (controller): %.2f GB/s\n", Rate(block * (16 + 16 + 4), at("BM_StampController")));
    std::printf("bandwidth stamp (pixel by pixel): %.2f GB/s\n", Rate(block * (4 + 4), at("BM_StampPixelByPixel")));
    std::printf("bandwidth upload of the block: %.2f GB/s\n", Rate(block * 4, at("BM_UploadStampedBlock")));
    std::printf("bandwidth upload of the whole texture: %.2f GB/s\n", Rate(texture, at("BM_UploadWholeTexture")));
    std::printf("bandwidth spreading frame, 65536 pending: %.2f GB/s\n",
                Rate(65536.0 * (4 + 4 + 4), at("BM_SpreadingFrame/1024/65536")));
  });
}
