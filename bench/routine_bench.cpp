// What ending routines with their owners costs as the world grows: destroying N objects
// that each run a routine (one destroy flush), and unloading a scene of N such objects, at
// N = 1,000, 10,000 and 100,000. A cost that grows with the world shows as a cost per
// object that grows with N; the ratios compare the cost per object at 100,000 with 10,000.
// The scheduler's own share (stopping N owners' routines) is measured alone as well.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "BenchContext.h"
#include "platform/object/World.h"
#include "platform/routine/RoutineScheduler.h"

namespace {

class Waiter : public Engine::Behaviour {
 public:
  Engine::Routine Wait() {
    for (;;) co_await Engine::Seconds{1.0f};
  }
};

// A world with one scene of n objects, each running one routine.
struct Populated {
  Bench::BenchContext engine;
  Engine::World* world = &engine.world();
  Engine::Scene* scene = nullptr;
  std::vector<Engine::GameObject*> objects;
  std::unique_ptr<Engine::Scene> unloaded;
  explicit Populated(int n) {
    scene = world->CreateScene("Bench", 0);
    world->SetActiveScene(scene);
    objects.reserve(n);
    for (int i = 0; i < n; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create("o");
      auto* w = go->AddComponent<Waiter>();
      w->StartRoutine(w->Wait());
      objects.push_back(go);
    }
    world->RunStarts();
  }
};

// Times end(populated) on a fresh world of state.range(0) objects per iteration.
template <typename End>
void TimeEnding(benchmark::State& state, End end) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Populated>(n);
    state.ResumeTiming();
    end(*p);
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_DestroyObjectsWithRoutines(benchmark::State& state) {
  TimeEnding(state, [](Populated& p) {
    for (Engine::GameObject* go : p.objects) Engine::GameObject::Destroy(go);
    p.world->FlushDestroyQueue();
  });
}

// The empty scene handed back is freed with the rest, untimed.
void BM_UnloadSceneWithRoutines(benchmark::State& state) {
  TimeEnding(state, [](Populated& p) { p.unloaded = p.world->UnloadScene(p.scene); });
}

// The routine side of the above alone: one scheduler, N owners with one waiting routine
// each, every owner stopped in turn.
Engine::Routine Idle() {
  for (;;) co_await Engine::Seconds{1.0f};
}

void BM_StopOwners(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> owners(n);
  Bench::BenchContext engine;  // routines read the time
  for (auto _ : state) {
    state.PauseTiming();
    auto scheduler = std::make_unique<Engine::RoutineScheduler>();
    for (int& o : owners) scheduler->Start(Idle(), &o);
    state.ResumeTiming();
    for (const int& o : owners) scheduler->StopOwner(&o);
    state.PauseTiming();
    scheduler.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Fixed iteration counts: building the world is not timed but takes longer than the part
// that is, so a time-based count would spend most of the run building.
int IterationsFor(int n) { return n <= 1000 ? 40 : n <= 10000 ? 8 : 2; }

void Register() {
  for (auto [name, fn] : {std::pair{"BM_DestroyObjectsWithRoutines", &BM_DestroyObjectsWithRoutines},
                          std::pair{"BM_UnloadSceneWithRoutines", &BM_UnloadSceneWithRoutines},
                          std::pair{"BM_StopOwners", &BM_StopOwners}})
    for (int n : {1000, 10000, 100000})
      benchmark::RegisterBenchmark(name, fn)->Arg(n)->Iterations(IterationsFor(n))->Unit(benchmark::kMillisecond)->UseRealTime();
}

std::string Name(const std::string& bench, int n) {
  return bench + "/" + std::to_string(n) + "/iterations:" + std::to_string(IterationsFor(n)) + "/real_time";
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  Register();
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (const char* bench : {"BM_DestroyObjectsWithRoutines", "BM_UnloadSceneWithRoutines", "BM_StopOwners"}) {
      for (int n : {1000, 100000})
        r.PrintScaledRatio(std::string(bench) + " per object, " + std::to_string(n) + " / 10000", Name(bench, n), n,
                           Name(bench, 10000), 10000, n == 100000 ? 2.0 : 0);
    }
  });
}
