#pragma once
// The base of the generators that fill a stretch of path with objects of one kind for
// building a level: Generate clears what the generator holds, lays the objects out with the
// ObjectPlacementOnPath on its own object, gives each object of the kind a parameter picked
// at random (uniform index) from its list, and tells each placed ObjectPositionOnPath where it
// stands. Clear destroys, at once, every object below the generator. Nothing in the runner
// calls either; a game or a level builder does. Main thread.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"

namespace GameFramework::EvolutionRunner {

class InteractableObjectGenerator : public Engine::Behaviour {
 public:
  virtual void Generate() = 0;
  virtual void Clear() = 0;

 protected:
  // Clear, then PlaceObject of the placement on this object; false (logged) without one.
  bool ClearAndPlace();
  // PassData to every placed ObjectPositionOnPath below this object, with its recorded
  // distance (0 when it has none).
  void PassPositions();
  void DestroyDescendants();

  // For every component T below this object, in hierarchy order: Initialize with a random
  // entry of the list. An empty list with objects to initialise is logged and leaves them.
  template <class T, class P>
  void InitializeEach(const std::vector<Engine::Ref<P>>& parameters) {
    std::vector<T*> objects = Descendants<T>();
    if (objects.empty()) return;
    if (parameters.empty()) {
      ReportNoParameters();
      return;
    }
    for (T* object : objects) {
      const int index = Engine::Random::Range(0, static_cast<int>(parameters.size()));
      object->Initialize(parameters[static_cast<std::size_t>(index)].get());
    }
  }

 private:
  template <class T>
  std::vector<T*> Descendants() const {
    std::vector<T*> out;
    for (auto& child : gameObject()->children()) {
      std::vector<T*> below = child->template GetComponentsInChildren<T>();
      out.insert(out.end(), below.begin(), below.end());
    }
    return out;
  }
  void ReportNoParameters() const;
};

}  // namespace GameFramework::EvolutionRunner
