// One Update of 64,000 running float tweens writing into float targets, against a plain
// loop that advances 64,000 progress values and evaluates the same ease. Prints the ratio
// tween / plain loop per ease (goal: at most 2).
#include "RatioReporter.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

using Engine::Ease;

constexpr int kCount = 64000;
constexpr float kDt = 1.0f / 60.0f;
// Long enough that no tween finishes however many iterations the library runs.
constexpr float kDuration = 1e6f;

void BM_TweenUpdate(benchmark::State& state) {
  const Ease ease = static_cast<Ease>(state.range(0));
  Engine::Context context;
  Engine::Context::Scope current(context);
  Engine::EngineServices::AddAll(context);
  Engine::TweenManager& manager = *context.tweens;
  std::vector<float> values(kCount, 0.0f);
  for (float& v : values) Engine::Tweens::To(&v, 1.0f, kDuration).SetEase(ease);
  manager.Update(kDt, kDt);
  for (auto _ : state) {
    manager.Update(kDt, kDt);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  context.Clear();
}

void BM_PlainLoop(benchmark::State& state) {
  const Ease ease = static_cast<Ease>(state.range(0));
  std::vector<float> progress(kCount, 0.0f), values(kCount, 0.0f);
  const float a = 0.0f, b = 1.0f;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      progress[i] += kDt;
      float t = progress[i] / kDuration;
      if (t > 1.0f) t = 1.0f;
      values[i] = a + (b - a) * Engine::EvaluateEase(ease, t);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void Eases(benchmark::internal::Benchmark* b) {
  for (Ease e : {Engine::kDefaultEase, Ease::InOutSine, Ease::OutBounce}) b->Arg(static_cast<int>(e));
}

BENCHMARK(BM_TweenUpdate)->Apply(Eases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Apply(Eases)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    const std::pair<Ease, const char*> eases[] = {
        {Engine::kDefaultEase, "OutQuad (default)"}, {Ease::InOutSine, "InOutSine"}, {Ease::OutBounce, "OutBounce"}};
    for (const auto& [ease, name] : eases) {
      std::string arg = "/" + std::to_string(static_cast<int>(ease));
      r.PrintRatio(std::string(name) + " tween update / plain loop (64000 tweens)", "BM_TweenUpdate" + arg,
                   "BM_PlainLoop" + arg, 2.0);
    }
  });
}
