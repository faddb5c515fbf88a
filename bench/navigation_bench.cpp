// Navigation against baselines measured in the same run (all benchmarks in rounds, A B A B,
// medians compared):
//  - one frame of N agents crossing a 40 x 40 m level with a dozen obstacles, through
//    NavigationSystem::Update (crowd step, transforms, rotation, arrival), against the same
//    agents on a dtCrowd of the same mesh stepped directly (target <= 1.5 at N = 100);
//  - the bake of that level's navigation mesh at scene load, printed in milliseconds
//    (target <= 50).
#include <DetourCrowd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"

namespace {

using Engine::GameObject;
using Engine::NavMeshAgent;
using Engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kTurnBack = 1.0f;  // an agent this close to its end heads for the other end

void AddBox(Vector3 center, Vector3 size, int area) {
  GameObject* o = GameObject::Create("Box");
  o->transform()->set_position(center);
  auto* s = o->AddComponent<Engine::NavMeshSource>();
  s->set_size(size);
  s->set_area(area);
}

// A 40 x 40 m floor with twelve 2 m boxes, and the surface that bakes it.
Engine::NavMeshSurface* BuildLevel() {
  AddBox({0, -0.1f, 0}, {40, 0.2f, 40}, Engine::NavMeshSource::kWalkable);
  const float spots[12][2] = {{6, 6},  {-6, 6},  {6, -6}, {-6, -6}, {12, 0}, {-12, 0},
                              {0, 12}, {0, -12}, {3, 0},  {-3, 0},  {12, 12}, {-12, -12}};
  for (const auto& s : spots) AddBox({s[0], 1, s[1]}, {2, 2, 2}, Engine::NavMeshSource::kNotWalkable);
  return GameObject::Create("Level")->AddComponent<Engine::NavMeshSurface>();
}

// Agent i walks between a point of a circle and the opposite point, through the middle.
Vector3 End(int i, int n, bool far) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n) + (far ? 3.1415927f : 0.0f);
  return {17 * std::cos(a), 0, 17 * std::sin(a)};
}

// A few seconds in, so that both sides measure agents in full stride, not just started.
constexpr int kWarmFrames = 120;

void BM_AgentsThroughOurLayer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  BuildLevel();
  Engine::NavigationSystem& navigation = *engine.context.navigation;
  std::vector<NavMeshAgent*> agents;
  std::vector<char> far(n, 1);
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("Agent");
    o->transform()->set_position(End(i, n, false));
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->set_stoppingDistance(0.5f);
    a->SetDestination(End(i, n, true));
    agents.push_back(a);
  }
  auto frame = [&] {
    for (int i = 0; i < n; ++i)
      if (Vector3::Distance(agents[i]->transform()->position(), agents[i]->destination()) < kTurnBack) {
        far[i] = !far[i];
        agents[i]->SetDestination(End(i, n, far[i]));
      }
    navigation.Update(kDt);
  };
  for (int f = 0; f < kWarmFrames; ++f) frame();
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_AgentsOnDetourCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  Engine::NavMeshSurface* surface = BuildLevel();
  const Engine::NavMeshData& data = *surface->navMeshData();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128 > n ? 128 : n, 2.0f, &data.mesh());
  const dtQueryFilter* filter = crowd->getFilter(0);
  auto request = [&](int idx, Vector3 p) {
    const float at[3] = {p.x, p.y, p.z};
    float nearest[3];
    dtPolyRef ref = 0;
    data.query().findNearestPoly(at, crowd->getQueryHalfExtents(), filter, &ref, nearest);
    crowd->requestMoveTarget(idx, ref, nearest);
  };
  std::vector<char> far(n, 1);
  std::vector<Vector3> targets(n);
  for (int i = 0; i < n; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    p.maxSpeed = 3.5f;
    p.maxAcceleration = 8;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2;
    const Vector3 s = End(i, n, false);
    const float at[3] = {s.x, s.y, s.z};
    float nearest[3];
    dtPolyRef ref = 0;
    data.query().findNearestPoly(at, crowd->getQueryHalfExtents(), filter, &ref, nearest);
    const int idx = crowd->addAgent(nearest, &p);
    targets[i] = End(i, n, true);
    request(idx, targets[i]);
  }
  auto frame = [&] {
    for (int i = 0; i < n; ++i) {
      const float* pos = crowd->getAgent(i)->npos;
      const Vector3 at{pos[0], pos[1], pos[2]};
      if (Vector3::Distance(at, targets[i]) < kTurnBack) {
        far[i] = !far[i];
        targets[i] = End(i, n, far[i]);
        request(i, targets[i]);
      }
    }
    crowd->update(kDt, nullptr);
  };
  for (int f = 0; f < kWarmFrames; ++f) frame();
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * n);
  dtFreeCrowd(crowd);
}

void BM_BakeLevel(benchmark::State& state) {
  Bench::BenchContext engine;
  Engine::NavMeshSurface* surface = BuildLevel();
  for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
}

BENCHMARK(BM_AgentsThroughOurLayer)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgentsOnDetourCrowd)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (int n : {25, 100})
      r.PrintRatio("one frame of " + std::to_string(n) + " agents, our layer / dtCrowd alone",
                   "BM_AgentsThroughOurLayer/" + std::to_string(n), "BM_AgentsOnDetourCrowd/" + std::to_string(n),
                   n == 100 ? 1.5 : 0);
    auto bake = r.times.find("BM_BakeLevel");
    if (bake != r.times.end())
      std::printf("navigation-mesh bake of a 40 x 40 m level with 12 obstacles = %.2f ms (target <= 50.00)\n",
                  bake->second);
  });
}
