// One Update of 64,000 running float tweens writing into float targets, against a plain
// loop that advances 64,000 progress values and evaluates the same ease. Prints the ratio
// tween / plain loop per ease (goal: at most 2), and for a mixed set like a game's: every
// ease, durations of a quarter second to two seconds, yoyo loops, half of them on real time.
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

// Steps kCount tweens made by start(target, i) once, then times one Update per iteration.
template <typename Start>
void TimeTweens(benchmark::State& state, Start start) {
  Engine::Context context;
  Engine::Context::Scope current(context);
  Engine::EngineServices::AddAll(context);
  Engine::TweenManager& manager = *context.tweens;
  std::vector<float> values(kCount, 0.0f);
  for (int i = 0; i < kCount; ++i) start(&values[i], i);
  manager.Update(kDt, kDt);
  for (auto _ : state) {
    manager.Update(kDt, kDt);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  context.Clear();
}

void BM_TweenUpdate(benchmark::State& state) {
  const Ease ease = static_cast<Ease>(state.range(0));
  TimeTweens(state, [ease](float* v, int) { Engine::Tweens::To(v, 1.0f, kDuration).SetEase(ease); });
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

// The mixed set: tween i's ease, duration and clock.
Ease MixedEase(int i) { return static_cast<Ease>(i % Engine::kEaseCount); }
float MixedDuration(int i) { return 0.25f * static_cast<float>(1 + i % 8); }
bool MixedRealTime(int i) { return i % 2 == 1; }

void BM_TweenUpdateMixed(benchmark::State& state) {
  TimeTweens(state, [](float* v, int i) {
    Engine::Tweens::To(v, 1.0f, MixedDuration(i))
        .SetEase(MixedEase(i))
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUpdate(MixedRealTime(i));
  });
}

// The same work by hand: per clock, advance, turn round at each end, ease.
void BM_PlainLoopMixed(benchmark::State& state) {
  struct Item {
    float elapsed, duration;
    Ease ease;
    bool reversed;
    float* out;
  };
  std::vector<float> values(kCount, 0.0f);
  std::vector<Item> clocks[2];
  for (int i = 0; i < kCount; ++i)
    clocks[MixedRealTime(i)].push_back({0.0f, MixedDuration(i), MixedEase(i), false, &values[i]});
  const float a = 0.0f, b = 1.0f;
  for (auto _ : state) {
    for (auto& items : clocks) {
      for (Item& it : items) {
        it.elapsed += kDt;
        if (it.elapsed >= it.duration) {
          it.elapsed -= it.duration;
          if (it.elapsed >= it.duration) it.elapsed = 0.0f;
          *it.out = it.reversed ? a : b;
          it.reversed = !it.reversed;
          continue;
        }
        float t = it.elapsed / it.duration;
        if (it.reversed) t = 1.0f - t;
        *it.out = a + (b - a) * Engine::EvaluateEase(it.ease, t);
      }
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

const std::pair<Ease, const char*> kEases[] = {
    {Engine::kDefaultEase, "OutQuad (default)"}, {Ease::InOutSine, "InOutSine"}, {Ease::OutBounce, "OutBounce"}};

// Each ratio's two sides next to each other: the rounds interleave them.
void Register() {
  for (const auto& [ease, name] : kEases) {
    (void)name;
    benchmark::RegisterBenchmark("BM_TweenUpdate", BM_TweenUpdate)->Arg(static_cast<int>(ease))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlainLoop", BM_PlainLoop)->Arg(static_cast<int>(ease))->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_TweenUpdateMixed", BM_TweenUpdateMixed)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_PlainLoopMixed", BM_PlainLoopMixed)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (const auto& [ease, name] : kEases) {
      std::string arg = "/" + std::to_string(static_cast<int>(ease));
      r.PrintRatio(std::string(name) + " tween update / plain loop (64000 tweens)", "BM_TweenUpdate" + arg,
                   "BM_PlainLoop" + arg, 2.0);
    }
    r.PrintRatio("mixed eases, durations, yoyo loops, real time: tween update / plain loop (64000 tweens)",
                 "BM_TweenUpdateMixed", "BM_PlainLoopMixed", 2.0);
  });
}
