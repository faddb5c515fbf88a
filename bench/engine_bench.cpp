// 10,000 behaviours with a per-frame hook, one Update walk, against a plain loop making
// the same virtual calls on the same objects, and the same walk timed by the frame profiler. 10,000 routines waiting one frame, resumed by
// the scheduler's walk, against a bare loop resuming the same coroutines and against calling
// 10,000 std::function callbacks; and the walk when the 10,000 wait on seconds not yet due.
#include <filesystem>
#include <functional>
#include <vector>

#include "RatioReporter.h"
#include "engine_bench_baseline.h"
#include "platform/app/EngineServices.h"
#include "platform/app/FrameProfiler.h"
#include "platform/context/Context.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"

namespace {

constexpr int kCount = 10000;

class Ticker : public Engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  Engine::Routine Loop() {
    for (;;) {
      ++ticks;
      co_await Engine::NextFrame{};
    }
  }
  Engine::Routine Sleep() {
    for (;;) {
      ++ticks;
      co_await Engine::Seconds{1e9f};
    }
  }
};

struct Scene {
  Engine::Context context;
  Engine::Context::Scope current{context};
  Engine::World& world;
  std::vector<Ticker*> tickers;
  Scene() : world((Engine::EngineServices::AddAll(context), *context.world)) {
    for (int i = 0; i < kCount; ++i) tickers.push_back(Engine::GameObject::Create("t")->AddComponent<Ticker>());
    world.RunStarts();
  }
  ~Scene() { context.Clear(); }
};

void BM_UpdateWalk(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.world.RunPhase(Engine::FramePhase::Update);
    benchmark::ClobberMemory();
  }
}

// What --profile adds to a walk: the kind of each behaviour looked up before its hook.
void BM_ProfiledUpdateWalk(benchmark::State& state) {
  Scene s;
  Engine::FrameProfiler profiler;
  profiler.BeginFrame(1.0f / 60.0f);
  for (auto _ : state) {
    profiler.RunPhase(s.world, Engine::FramePhase::Update);
    benchmark::ClobberMemory();
  }
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene s;
  std::vector<Engine::Behaviour*> objects(s.tickers.begin(), s.tickers.end());
  // A pointer to the virtual hook: calling through it dispatches through the vtable.
  const auto hook = static_cast<Bench::Hook>(&Ticker::Update);
  for (auto _ : state) {
    Bench::CallAll(objects, hook);
    benchmark::ClobberMemory();
  }
}

// Starts make(ticker) on every ticker, then times the scheduler's per-frame walk.
template <typename Make>
void TimeRoutineWalk(benchmark::State& state, Make make) {
  Scene s;
  for (Ticker* t : s.tickers) t->StartRoutine(make(*t));
  for (auto _ : state) {
    Engine::Time::BeginFrame(1.0f / 60.0f);
    s.world.routines().ResumeFrame();
    benchmark::ClobberMemory();
  }
}

void BM_RoutinesResume(benchmark::State& state) {
  TimeRoutineWalk(state, [](Ticker& t) { return t.Loop(); });
}

// The same coroutines, from the same frame pool, resumed by a loop that checks nothing:
// what the walk costs beyond the resumes themselves.
void BM_BareResume(benchmark::State& state) {
  Scene s;
  std::vector<std::coroutine_handle<Engine::Routine::promise_type>> frames;
  for (Ticker* t : s.tickers) {
    auto h = t->Loop().Release();
    h.promise().entry = &h.promise().state;
    frames.push_back(h);
  }
  for (auto _ : state) {
    Engine::Time::BeginFrame(1.0f / 60.0f);
    for (auto h : frames) h.resume();
    benchmark::ClobberMemory();
  }
  for (auto h : frames) h.destroy();
}

void BM_StdFunctionCalls(benchmark::State& state) {
  Scene s;
  std::vector<std::function<void()>> calls;
  for (Ticker* t : s.tickers) calls.emplace_back([t] { ++t->ticks; });
  for (auto _ : state) {
    for (auto& f : calls) f();
    benchmark::ClobberMemory();
  }
}

void BM_RoutinesWaitingOnSeconds(benchmark::State& state) {
  TimeRoutineWalk(state, [](Ticker& t) { return t.Sleep(); });
}

// Each ratio's two sides are registered next to each other: the rounds interleave them.
BENCHMARK(BM_UpdateWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfiledUpdateWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesResume)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareResume)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdFunctionCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesWaitingOnSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    r.PrintRatio("update walk / plain virtual loop (10000 behaviours)", "BM_UpdateWalk", "BM_PlainVirtualLoop", 1.5);
    r.PrintRatio("profiled update walk / update walk (10000 behaviours)", "BM_ProfiledUpdateWalk", "BM_UpdateWalk", 3.0);
    r.PrintRatio("routine resume / std::function calls (10000)", "BM_RoutinesResume", "BM_StdFunctionCalls", 3.0);
    r.PrintRatio("routine walk / bare resume loop (10000 waiting one frame)", "BM_RoutinesResume", "BM_BareResume",
                 1.3);
    r.PrintRatio("walk of 10000 waiting on seconds not due / walk of 10000 waiting one frame",
                 "BM_RoutinesWaitingOnSeconds", "BM_RoutinesResume", 0.1);
  });
}
