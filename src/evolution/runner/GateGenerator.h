#pragma once
// Fills its stretch of path with Gates: see InteractableObjectGenerator. Needs an
// ObjectPlacementOnPath on its own object and at least one parameter when it places Gates.
#include <vector>

#include "evolution/runner/Gate.h"
#include "evolution/runner/InteractableObjectGenerator.h"

namespace GameFramework::EvolutionRunner {

class GateGenerator : public InteractableObjectGenerator {
 public:
  void Generate() override {
    if (!ClearAndPlace()) return;
    InitializeEach<Gate>(_gateParameters);
    PassPositions();
  }
  void Clear() override { DestroyDescendants(); }

  std::vector<Engine::Ref<GateParameter>> _gateParameters;

  template <class D>
  static void Describe(D& d) {
    d.Field("_gateParameters", &GateGenerator::_gateParameters);
    d.Method("Generate", &GateGenerator::Generate);
    d.Method("Clear", &GateGenerator::Clear);
  }
};

}  // namespace GameFramework::EvolutionRunner
