// Paths against baselines measured in the same run (all benchmarks in rounds, A B A B,
// medians compared):
//  - VertexPath::GetClosestDistanceAlongPath on a winding path of N vertices, through its box
//    tree, against the scan over every pair of the same vertices (target <= 0.05 at N = 10,000);
//  - ObjectPlacementOnPath::PlaceObject filling a Bézier path with N objects (clearing the last
//    N and creating the new ones included) against clearing and creating N objects at points
//    worked out beforehand (target <= 1.2 at N = 1,000).
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "RatioReporter.h"
#include "evolution/EvolutionModule.h"
#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/path/VertexPath.h"
#include "platform/app/EngineServices.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/path/BezierPath.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// A path wandering over a square: anchors 10 apart turning by up to 60 degrees each time,
// bent back toward the middle near the edges. At the default spacing of 0.5 that is about 20
// vertices a segment.
std::vector<Vector3> WanderingChain(int segments, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> turn(-1.05f, 1.05f), handle(2.5f, 4.0f);
  std::vector<Vector3> points{{0, 0, 0}};
  float heading = 0;
  Vector3 at{0, 0, 0};
  for (int s = 0; s < segments; ++s) {
    heading += turn(rng);
    if (at.magnitude() > 80) heading = std::atan2(-at.x, -at.z) + turn(rng) * 0.3f;
    const Vector3 next = at + Vector3{std::sin(heading), 0, std::cos(heading)} * 10;
    const Vector3 out = (next - at).normalized();
    points.push_back(at + out * handle(rng));
    points.push_back(next - out * handle(rng));
    points.push_back(next);
    at = next;
  }
  return points;
}

struct WindingPath {
  Bench::BenchContext engine;
  std::vector<GameObject*> anchorObjects;
  std::unique_ptr<Module::Path::VertexPath> path;
  std::vector<Vector3> queries;

  explicit WindingPath(int vertices) {
    const int segments = vertices / 20;
    std::vector<Engine::Transform*> anchors;
    for (int i = 0; i <= segments; ++i) anchors.push_back(GameObject::Create("anchor")->transform());
    path = std::make_unique<Module::Path::VertexPath>(anchors, WanderingChain(segments, 3));
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spot(-90, 90), height(-2, 2);
    for (int i = 0; i < 256; ++i) queries.push_back({spot(rng), height(rng), spot(rng)});
  }
};

void BM_ClosestDistanceByTree(benchmark::State& state) {
  WindingPath w(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  float sum = 0;
  for (auto _ : state) sum += w.path->GetClosestDistanceAlongPath(w.queries[i++ % w.queries.size()]);
  benchmark::DoNotOptimize(sum);
  state.counters["vertices"] = w.path->NumberOfVertexPoints();
}

void BM_ClosestDistanceByScan(benchmark::State& state) {
  WindingPath w(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  float sum = 0;
  for (auto _ : state) sum += w.path->GetClosestDistanceAlongPathByScan(w.queries[i++ % w.queries.size()]);
  benchmark::DoNotOptimize(sum);
  state.counters["vertices"] = w.path->NumberOfVertexPoints();
}

// What is placed: a trigger gate, as the runner's generators place.
std::unique_ptr<Engine::Template> GateTemplate() {
  auto json = Engine::JsonText::Parse(
      R"({"name": "Gate", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})", "Gate");
  return std::make_unique<Engine::Template>("Gate", *json);
}

// A Bézier path long enough for n objects 3 apart.
Engine::BezierPath* MakeBezierPath(int n) {
  auto* path = GameObject::Create("path")->AddComponent<Engine::BezierPath>();
  path->SetPoints(WanderingChain(n * 3 / 10 + 1, 9));
  return path;
}

void BM_PlaceAlongPath(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  auto gate = GateTemplate();
  auto* placement = GameObject::Create("placement")->AddComponent<Module::Path::ObjectPlacementOnPath>();
  Engine::BezierPath* path = MakeBezierPath(n);
  placement->SetPathReference(path);
  placement->_placingObject = {gate.get()};
  placement->_initialOffset = 0;
  placement->_distanceDelta = path->length() / static_cast<float>(n);
  placement->_horizontalOffset = 1;
  placement->_verticalOffset = 0.5f;
  for (auto _ : state) placement->PlaceObject();
  state.counters["placed"] = static_cast<double>(placement->TravelDistanceTracker().size());
}

void BM_CreateAtPrecomputedPoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bench::BenchContext engine;
  auto gate = GateTemplate();
  GameObject* parent = GameObject::Create("placement");
  Engine::BezierPath* path = MakeBezierPath(n);
  const float delta = path->length() / static_cast<float>(n);
  std::vector<Vector3> points;
  std::vector<Engine::Quaternion> rotations;
  for (int j = 0; j < n; ++j) {
    points.push_back(path->GetPointAtDistance(delta * static_cast<float>(j)));
    rotations.push_back(path->GetRotationAtDistance(delta * static_cast<float>(j)));
  }
  std::vector<GameObject*> made;
  for (auto _ : state) {
    for (GameObject* go : made) GameObject::DestroyImmediate(go);
    made.clear();
    for (int j = 0; j < n; ++j)
      made.push_back(Engine::Instantiate(gate.get(), points[static_cast<std::size_t>(j)],
                                         rotations[static_cast<std::size_t>(j)], parent->transform()));
  }
  state.counters["placed"] = static_cast<double>(made.size());
}

BENCHMARK(BM_ClosestDistanceByTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestDistanceByScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceAlongPath)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateAtPrecomputedPoints)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetConsole(false);
  Engine::EngineServices::RegisterTypes();
  GameFramework::EvolutionRunner::RegisterEvolutionModule();
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (int n : {1000, 10000})
      r.PrintRatio("closest distance on " + std::to_string(n) + " vertices, box tree / scan",
                   "BM_ClosestDistanceByTree/" + std::to_string(n), "BM_ClosestDistanceByScan/" + std::to_string(n),
                   n == 10000 ? 0.05 : 0);
    for (int n : {100, 1000})
      r.PrintRatio("placing " + std::to_string(n) + " objects, along the path / at precomputed points",
                   "BM_PlaceAlongPath/" + std::to_string(n), "BM_CreateAtPrecomputedPoints/" + std::to_string(n),
                   n == 1000 ? 1.2 : 0);
  });
}
