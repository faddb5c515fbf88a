// The object pool's costs against baselines measured in the same run (all benchmarks in
// rounds, interleaved in random order, medians compared), by the number N of copies in use:
//  - handing out N copies of a small template from the pool and giving them back, against
//    instantiating N fresh copies and destroying them (N = 10, 100: the pool should cost
//    less; 1000 shown without a target);
//  - the pool's cost per copy at 1000 against at 100: the pool looks for the first free copy
//    and for a given-back one by walking its list, so the cost per copy grows with the
//    number of copies it holds (about 10 here), which suits the handfuls of copies pools hold.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "core/pool/Pool.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace {

using Engine::GameObject;

// A coin: a root with a child, as small templates are.
Engine::Template MakeCoin() {
  return Engine::Template("Coin.json", Engine::Json::parse(R"({"name": "Coin", "children": [{"name": "Shine"}]})"));
}

void BM_PoolHandOutAndTakeBack(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  Engine::Template coin = MakeCoin();
  coin.set_name("Coin");
  com::brenhal::core::Pool pool("Bench");
  std::vector<GameObject*> out(static_cast<std::size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = pool.Instantiate(&coin, {1, 2, 3}, Engine::Quaternion::identity());
    for (GameObject* go : out) pool.Destroy(go);
  }
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  Engine::Template coin = MakeCoin();
  coin.set_name("Coin");
  std::vector<GameObject*> out(static_cast<std::size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = Engine::Instantiate(&coin, {1, 2, 3}, Engine::Quaternion::identity());
    for (GameObject* go : out) GameObject::Destroy(go);
    engine.world().FlushDestroyQueue();
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 100, 1000}) b->Arg(n);
}

BENCHMARK(BM_PoolHandOutAndTakeBack)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateAndDestroy)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());  // later flags on the command line win
  int count = static_cast<int>(args.size());
  return Bench::RunAndReport(count, args.data(), [](const Bench::RatioReporter& r) {
    for (int n : {10, 100, 1000}) {
      const std::string size = "/" + std::to_string(n);
      r.PrintRatio("pool hand-out and take-back / instantiate and destroy, " + std::to_string(n) + " copies",
                   "BM_PoolHandOutAndTakeBack" + size, "BM_InstantiateAndDestroy" + size, n < 1000 ? 1.0 : 0);
    }
    r.PrintScaledRatio("pool per copy, 1000 / 100", "BM_PoolHandOutAndTakeBack/1000", 1000,
                       "BM_PoolHandOutAndTakeBack/100", 100, 0);
  });
}
