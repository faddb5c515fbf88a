#pragma once
// The base of the gates, collectors and obstacles along a runner's path: a trigger-event
// component whose amount (a whole number after Initialize) changes the age in the
// EvolutionManager when a collider with the filtered tag (exact, case-sensitive) enters its
// trigger. Enabling it subscribes its contact handler to the trigger-event listener on its
// own object, after the trigger callbacks the base subscribed at creation, and turns every
// collider of its object and active descendants into a trigger.
//
// Add and Substract add or subtract the amount converted to seconds (the manager's floor
// holds). Multiply and Divide scale the time elapsed since the starting year by the amount
// taken as a plain factor (the unit only labels it) and apply the difference through Add, so
// the floor holds there too: x0 takes the age back to the starting year, and dividing by 0
// leaves the age as it is (the manager still notifies). Needs EvolutionManager::Instance
// (a contact without one is logged and changes nothing). Main thread.
#include "core/variables/TagReference.h"
#include "evolution/collision/OnTriggerEvent.h"
#include "evolution/runner/EvolutionRunnerEnum.h"
#include "platform/event/Event.h"

namespace Engine {
class Collider;
}

namespace GameFramework::EvolutionRunner {

class InteractableParameter;

class InteractableObject : public Module::CollisionDetection::OnTriggerEvent {
 public:
  float InteractableValue() const { return _interactableValue; }
  void SetInteractableValue(float value) { _interactableValue = value; }
  std::string FilteredTag() const { return _filteredTag.Value(); }

  // The amount in seconds: x 86,400 for days, x 2,592,000 for months, x 31,104,000 for
  // years; unchanged for a unit outside the enumeration.
  float GetEvolutionValue(float amount) const;

  float _interactableValue = 0;
  com::brenhal::core::TagReference _filteredTag;

  template <class D>
  static void Describe(D& d) {
    d.Field("_interactableValue", &InteractableObject::_interactableValue);
    d.Field("_filteredTag", &InteractableObject::_filteredTag);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // True ignores this contact: no callback, no change.
  virtual bool OnInteracted() = 0;
  // The parameter in use, or null before Initialize.
  virtual const InteractableParameter* Parameter() const = 0;
  // The kind's own contact callback (OnCollidedWithGateCallback, ...).
  virtual void OnCollidedCallback(Engine::Collider* collider) = 0;
  // Gates and collectors ignore amounts of 0 and below; obstacles apply them.
  virtual bool AppliesNonPositiveValues() const { return false; }

  // Stores the parameter's draw truncated toward zero as the amount.
  void DrawValue(const InteractableParameter& parameter);

 private:
  void OnCollided(Engine::Collider* collider);
  void SwitchCollidersToTrigger();
  // The age in seconds after an operation on the current age (see above).
  static double ResultOf(EvolutionRunnerEnum::ArithmeticOperation operation, double ageSeconds, double amountSeconds,
                         double amount, int startingYear);

  Engine::EventToken contactToken_ = 0;
  Engine::Ref<Engine::Object> subscribedListener_;
};

}  // namespace GameFramework::EvolutionRunner
