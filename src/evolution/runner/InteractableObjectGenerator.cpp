/*
 * Does the shared, type-independent steps of a generator's run. Generate relies on their order:
 * ClearAndPlace empties the generator and lays out new objects, the header's InitializeEach hands
 * out parameters, and PassPositions comes last. PassPositions reads distances the placement has
 * recorded, so it has nothing to match before objects are placed.
 */
#include "evolution/runner/InteractableObjectGenerator.h"

#include "evolution/path/ObjectPlacementOnPath.h"
#include "evolution/path/ObjectPositionOnPath.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameFramework::EvolutionRunner {

using Module::Path::ObjectPlacementOnPath;
using Module::Path::ObjectPositionOnPath;

void InteractableObjectGenerator::DestroyDescendants() {
  // Collected first because destroying a child at once can change the child list while it is being
  // walked.
  std::vector<Engine::GameObject*> children;
  for (auto& child : gameObject()->children()) children.push_back(child.get());
  for (Engine::GameObject* child : children) Engine::GameObject::DestroyImmediate(child);
}

bool InteractableObjectGenerator::ClearAndPlace() {
  Clear();
  auto* placement = gameObject()->GetComponent<ObjectPlacementOnPath>();
  if (!placement) {
    Engine::Log::Error("InteractableObjectGenerator : " + gameObject()->name() + " has no ObjectPlacementOnPath");
    return false;
  }
  placement->PlaceObject();
  return true;
}

void InteractableObjectGenerator::PassPositions() {
  auto* placement = gameObject()->GetComponent<ObjectPlacementOnPath>();
  if (!placement) return;
  for (ObjectPositionOnPath* position : Descendants<ObjectPositionOnPath>()) {
    float distance = 0;
    // An object the placement has no record of still gets its data, with 0 even if the failed
    // lookup wrote to distance.
    if (!placement->TryGetTravelDistance(position->gameObject(), distance)) distance = 0;
    position->PassData(placement->PathReference(), distance, placement->HorizontalOffset(),
                       placement->VerticalOffset());
  }
}

void InteractableObjectGenerator::ReportNoParameters() const {
  Engine::Log::Error("InteractableObjectGenerator : " + gameObject()->name() +
                     " has objects to initialise but no parameter in its list");
}

}  // namespace GameFramework::EvolutionRunner
