// The object model's costs against baselines measured in the same run (repetitions of all
// benchmarks interleaved in random order, medians compared):
//  - the world position of the leaf of a 10-deep hierarchy, read again after its first
//    read, against its local position (target <= 2);
//  - a frame of 10,000 behaviours in which one is enabled and another disabled, against
//    the same frame with no change (target <= 1.2);
//  - destroying N root objects in one end-of-frame flush, and unloading a scene of N, per
//    object at 100,000 against per object at 10,000 (target <= 2; a cost growing with the
//    square would show as 10).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "BenchContext.h"
#include "platform/object/World.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

constexpr int kReads = 1000;

Transform* DeepLeaf(int depth) {
  Transform* t = nullptr;
  for (int i = 0; i < depth; ++i) {
    Transform* next = GameObject::Create("n")->transform();
    next->set_localPosition({1, 2, 3});
    next->set_localEulerAngles({0, 10, 0});
    if (t) next->SetParent(t, false);
    t = next;
  }
  return t;
}

void BM_LeafWorldPosition(benchmark::State& state) {
  Bench::BenchContext engine;
  Transform* leaf = DeepLeaf(10);
  benchmark::DoNotOptimize(leaf->position());
  for (auto _ : state)
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(leaf->position());
}

void BM_LeafLocalPosition(benchmark::State& state) {
  Bench::BenchContext engine;
  Transform* leaf = DeepLeaf(10);
  for (auto _ : state)
    for (int i = 0; i < kReads; ++i) benchmark::DoNotOptimize(leaf->localPosition());
}

constexpr int kBehaviours = 10000;

class Ticker : public Engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Frames {
  Bench::BenchContext engine;
  World& world = engine.world();
  std::vector<Ticker*> tickers;
  Ticker* off = nullptr;  // the one switched off in the last changing frame
  std::size_t next = 0;
  Frames() {
    for (int i = 0; i <= kBehaviours; ++i) tickers.push_back(GameObject::Create("t")->AddComponent<Ticker>());
    world.RunStarts();
    off = tickers.back();
    off->set_enabled(false);
    Frame();
    // Both sides walk a list that has seen the same churn: its order no longer follows the
    // order of the behaviours in memory, whichever side is measured.
    for (int i = 0; i < 2 * kBehaviours; ++i) ChangingFrame();
  }
  void Frame() {
    world.RunStarts();
    for (std::size_t p = 0; p < Engine::kFramePhaseCount; ++p) world.RunPhase(static_cast<Engine::FramePhase>(p));
    world.FlushDestroyQueue();
  }
  // Walks through the list with a stride, so that the changes land all over it.
  void ChangingFrame() {
    next = (next + 7919) % tickers.size();
    Ticker* victim = tickers[next] == off ? tickers[(next + 1) % tickers.size()] : tickers[next];
    off->set_enabled(true);
    victim->set_enabled(false);
    off = victim;
    Frame();
  }
};

void BM_FrameWithOneEnableAndOneDisable(benchmark::State& state) {
  Frames f;
  for (auto _ : state) f.ChangingFrame();
}

void BM_FrameWithNoChange(benchmark::State& state) {
  Frames f;
  for (auto _ : state) f.Frame();
}

// Manual time: only the destruction is measured, not the building of the objects.
template <typename Fn>
void Timed(benchmark::State& state, Fn fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}

void BM_DestroyObjects(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  World& world = engine.world();
  std::vector<GameObject*> objects;
  for (auto _ : state) {
    objects.clear();
    for (int i = 0; i < n; ++i) objects.push_back(GameObject::Create("o"));
    Timed(state, [&] {
      for (GameObject* g : objects) GameObject::Destroy(g);
      world.FlushDestroyQueue();
    });
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_UnloadScene(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  World& world = engine.world();
  for (auto _ : state) {
    Engine::Scene* scene = world.CreateScene("Level", 1);
    world.SetActiveScene(scene);
    for (int i = 0; i < n; ++i) GameObject::Create("o");
    Timed(state, [&] { world.UnloadScene(scene); });
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 100000}) b->Arg(n);
}

BENCHMARK(BM_LeafWorldPosition);
BENCHMARK(BM_LeafLocalPosition);
BENCHMARK(BM_FrameWithOneEnableAndOneDisable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithNoChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyObjects)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Time per object at 100,000 over time per object at 10,000.
void PrintGrowth(const Bench::RatioReporter& r, const std::string& name) {
  auto at = [&](int n) {
    auto it = r.times.find(name + "/" + std::to_string(n) + "/manual_time");
    return it == r.times.end() ? -1.0 : it->second / n;
  };
  const double small = at(10000), large = at(100000);
  if (small > 0 && large > 0)
    std::printf("ratio %s per object, 100000 / 10000 = %.2f (target <= 2.00); per object at 1000: %.3f of 10000\n",
                name.c_str(), large / small, at(1000) > 0 ? at(1000) / small : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());  // later flags on the command line win
  int count = static_cast<int>(args.size());
  return Bench::RunAndReport(count, args.data(), [](const Bench::RatioReporter& r) {
    r.PrintRatio("leaf world position / local position (10 deep, after the first read)", "BM_LeafWorldPosition",
                 "BM_LeafLocalPosition", 2.0);
    r.PrintRatio("frame with one enable and one disable / unchanged frame (10000 behaviours)",
                 "BM_FrameWithOneEnableAndOneDisable", "BM_FrameWithNoChange", 1.2);
    PrintGrowth(r, "BM_DestroyObjects");
    PrintGrowth(r, "BM_UnloadScene");
  });
}
