#pragma once
// A collector (a pick-up). Amounts of 0 and below change nothing. Initialize takes its parameter and draws the amount.
// Abstract: a game implements OnInteracted and OnCollidedWithCollectorCallback.
#include "evolution/runner/CollectorParameter.h"
#include "evolution/runner/InteractableObject.h"

namespace GameFramework::EvolutionRunner {

class Collector : public InteractableObject {
 public:
  void Initialize(CollectorParameter* parameter);
  CollectorParameter* Parameter() const override { return _collectorParameter.get(); }

  Engine::Ref<CollectorParameter> _collectorParameter;

  template <class D>
  static void Describe(D& d) {
    InteractableObject::Describe(d);
    d.Field("_collectorParameter", &Collector::_collectorParameter);
  }

 protected:
  virtual void OnCollidedWithCollectorCallback(Engine::Collider* collider) = 0;
  void OnCollidedCallback(Engine::Collider* collider) final { OnCollidedWithCollectorCallback(collider); }
};

}  // namespace GameFramework::EvolutionRunner
