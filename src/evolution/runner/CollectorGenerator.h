#pragma once
// Fills its stretch of path with Collectors: see InteractableObjectGenerator. Needs an
// ObjectPlacementOnPath on its own object and at least one parameter when it places Collectors.
#include <vector>

#include "evolution/runner/Collector.h"
#include "evolution/runner/InteractableObjectGenerator.h"

namespace GameFramework::EvolutionRunner {

class CollectorGenerator : public InteractableObjectGenerator {
 public:
  void Generate() override {
    if (!ClearAndPlace()) return;
    InitializeEach<Collector>(_collectorParameter);
    PassPositions();
  }
  void Clear() override { DestroyDescendants(); }

  std::vector<Engine::Ref<CollectorParameter>> _collectorParameter;

  template <class D>
  static void Describe(D& d) {
    d.Field("_collectorParameter", &CollectorGenerator::_collectorParameter);
    d.Method("Generate", &CollectorGenerator::Generate);
    d.Method("Clear", &CollectorGenerator::Clear);
  }
};

}  // namespace GameFramework::EvolutionRunner
