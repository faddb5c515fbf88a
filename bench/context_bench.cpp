// What reaching a service through the current context costs on the hot paths: resolving
// 10,000 Ref<T> handles through the context's slot table, against the same generation
// check as it was before the context (an out-of-line call on a function-local static
// table) and against that check inlined (the floor); and reading Time::deltaTime 10,000
// times, against reading a plain static float (as it was before). The two sides of each
// ratio run interleaved (their repetitions are shuffled together).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/app/EngineServices.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"

namespace {

struct Bare : Engine::Object {};

struct Objects {
  Engine::Context context;
  Engine::Context::Scope current{context};
  std::vector<std::unique_ptr<Bare>> owned;
  std::vector<Engine::Ref<Bare>> refs;
  explicit Objects(int n) {
    Engine::EngineServices::AddAll(context);
    for (int i = 0; i < n; ++i) owned.push_back(std::make_unique<Bare>());
    // Every third one destroyed: some handles must read as empty.
    for (int i = 0; i < n; i += 3) owned[static_cast<std::size_t>(i)].reset();
    for (int i = 0; i < n; ++i) refs.emplace_back(owned[static_cast<std::size_t>(i)].get());
  }
  ~Objects() {
    owned.clear();
    context.Clear();
  }
};

// The baseline: the slot check as it was before the context, an out-of-line call on a
// table that is a function-local static.
struct Slot {
  const void* object;
  std::uint32_t generation;
};
std::vector<Slot>& Table() {
  static std::vector<Slot> table;
  return table;
}
inline const void* ResolveInline(Engine::ObjectHandle h) {
  const std::vector<Slot>& t = Table();
  if (h.slot == 0 || h.slot >= t.size()) return nullptr;
  const Slot& s = t[h.slot];
  return s.generation == h.generation ? s.object : nullptr;
}
[[gnu::noinline]] const void* ResolveStatic(Engine::ObjectHandle h) { return ResolveInline(h); }

void BM_RefGet(benchmark::State& state) {
  Objects o(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t live = 0;
    for (const auto& r : o.refs) live += r.get() != nullptr;
    benchmark::DoNotOptimize(live);
  }
}

using Handles = std::vector<std::pair<Engine::ObjectHandle, const void*>>;
Handles FillTable(int n) {
  std::vector<Slot>& table = Table();
  table.assign(static_cast<std::size_t>(n) + 1, Slot{nullptr, 1});
  Handles refs;
  for (int i = 1; i <= n; ++i) {
    if (i % 3 != 1) table[static_cast<std::size_t>(i)].object = &table[static_cast<std::size_t>(i)];
    refs.push_back({{static_cast<std::uint32_t>(i), 1}, &table[static_cast<std::size_t>(i)]});
  }
  return refs;
}

template <const void* (*Resolve)(Engine::ObjectHandle)>
void BM_StaticTable(benchmark::State& state) {
  const Handles refs = FillTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t live = 0;
    for (const auto& [h, p] : refs) live += p && Resolve(h);
    benchmark::DoNotOptimize(live);
  }
}
void BM_StaticTableCall(benchmark::State& state) { BM_StaticTable<&ResolveStatic>(state); }
void BM_InlineSlotCheck(benchmark::State& state) { BM_StaticTable<&ResolveInline>(state); }

constexpr int kReads = 10000;
float g_plainDelta = 1.0f / 60.0f;

void BM_TimeDeltaTime(benchmark::State& state) {
  Objects o(0);
  Engine::Time::BeginFrame(1.0f / 60.0f);
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kReads; ++i) {
      sum += Engine::Time::deltaTime();
      benchmark::ClobberMemory();  // read it again each time, as scattered callers do
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_PlainFloatRead(benchmark::State& state) {
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kReads; ++i) {
      sum += g_plainDelta;
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_RefGet)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticTableCall)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InlineSlotCheck)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeDeltaTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFloatRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  return Bench::RunAndReport(count, args.data(), [](const Bench::RatioReporter& r) {
    r.PrintRatio("Ref<T>::get through the context / the check on a static table (10000 refs)",
                 "BM_RefGet/10000", "BM_StaticTableCall/10000", 1.2);
    r.PrintRatio("Ref<T>::get through the context / the same check inlined (10000 refs)", "BM_RefGet/10000",
                 "BM_InlineSlotCheck/10000", 0);
    r.PrintRatio("Time::deltaTime through the context / plain float read (10000 reads)", "BM_TimeDeltaTime",
                 "BM_PlainFloatRead", 1.5);
  });
}
