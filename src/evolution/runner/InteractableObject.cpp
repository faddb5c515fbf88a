/*
 * Turns a contact into a change of the manager's age. The object's trigger listener calls
 * OnCollided, which filters the contact, informs the subclass, converts the amount to seconds and
 * passes a difference to the manager's Add. Multiplying and dividing go through ResultOf, which
 * scales only the time lived since the starting year. The amount must have been drawn from the
 * parameter before contact for it to count.
 */
#include "evolution/runner/InteractableObject.h"

#include <cmath>

#include "evolution/collision/OnTriggerEventListener.h"
#include "evolution/runner/EvolutionManager.h"
#include "evolution/runner/EvolutionRunnerConstant.h"
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"
#include "evolution/runner/InteractableParameter.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace GameFramework::EvolutionRunner {

using Operation = EvolutionRunnerEnum::ArithmeticOperation;
using Unit = EvolutionRunnerEnum::EvolutionUnit;
using Module::CollisionDetection::OnTriggerEventListener;

void InteractableObject::OnEnable() {
  OnTriggerEvent::OnEnable();
  if (auto* listener = gameObject()->GetComponent<OnTriggerEventListener>()) {
    subscribedListener_ = listener;
    contactToken_ = listener->OnTriggerEnterEvent += [this](Engine::Collider* other) { OnCollided(other); };
  }
  SwitchCollidersToTrigger();
}

void InteractableObject::OnDisable() {
  // The stored reference has a wider type, hence the cast; if it yields null, there is nothing to
  // unsubscribe from and only the fields are cleared.
  if (auto* listener = dynamic_cast<OnTriggerEventListener*>(subscribedListener_.get()))
    listener->OnTriggerEnterEvent.Remove(contactToken_);
  subscribedListener_.reset();
  contactToken_ = 0;
  OnTriggerEvent::OnDisable();
}

void InteractableObject::SwitchCollidersToTrigger() {
  for (Engine::Collider* collider : gameObject()->GetComponentsInChildren<Engine::Collider>())
    if (!collider->isTrigger()) collider->set_isTrigger(true);
}

// Two Months become 2 * 2592000 = 5184000 seconds. Without a parameter there is no unit, and the
// amount is returned unchanged.
float InteractableObject::GetEvolutionValue(float amount) const {
  const InteractableParameter* parameter = Parameter();
  if (!parameter) return amount;
  switch (parameter->EvolutionUnit()) {
    case Unit::Days: return static_cast<float>(amount * EvolutionRunnerConstant::SECONDS_PER_DAY);
    case Unit::Months: return static_cast<float>(amount * EvolutionRunnerConstant::SECONDS_PER_MONTH);
    case Unit::Years: return static_cast<float>(amount * EvolutionRunnerConstant::SECONDS_PER_YEAR);
  }
  return amount;
}

void InteractableObject::DrawValue(const InteractableParameter& parameter) {
  // Truncation goes toward zero, so 0.9 becomes 0 and 5.8 becomes 5.
  _interactableValue = std::trunc(parameter.Value());
}

double InteractableObject::ResultOf(Operation operation, double ageSeconds, double amountSeconds, double amount,
                                    int startingYear) {
  // The starting year is the zero point for scaling. Starting at year 10 with an age of 12 years,
  // multiplying by 3 gives 10 + 2 * 3 = 16 years, and dividing by 2 gives 11. Both use the bare
  // amount, not its seconds; dividing by 0 leaves the age alone.
  const double floor = static_cast<double>(startingYear) * EvolutionRunnerConstant::SECONDS_PER_YEAR;
  const double elapsed = ageSeconds - floor;
  switch (operation) {
    case Operation::Add: return ageSeconds + amountSeconds;
    case Operation::Substract: return ageSeconds - amountSeconds;
    case Operation::Multiply: return floor + elapsed * amount;
    case Operation::Divide: return amount == 0 ? ageSeconds : floor + elapsed / amount;
  }
  return ageSeconds;
}

void InteractableObject::OnCollided(Engine::Collider* collider) {
  if (OnInteracted()) return;
  if (!collider || collider->tag() != _filteredTag.Value()) return;
  // The subclass hears of a matching contact before the amount is checked, so it is called even
  // when the age will not change, and an amount it sets here is the one applied.
  OnCollidedCallback(collider);
  if (!AppliesNonPositiveValues() && _interactableValue <= 0) return;
  const InteractableParameter* parameter = Parameter();
  if (!parameter) return;
  EvolutionManager* manager = EvolutionManager::Instance.get();
  if (!manager) {
    Engine::Log::Error("InteractableObject : no EvolutionManager; " + gameObject()->name() + " changes nothing");
    return;
  }
  const EvolutionRunnerGlobalSettings* settings = EvolutionRunnerGlobalSettings::Load();
  // Without settings the starting year counts as 0, so multiplying and dividing scale the whole
  // age.
  const int startingYear = settings ? settings->StartingYear() : 0;
  const double amountSeconds = GetEvolutionValue(_interactableValue);
  const Operation operation = parameter->ArithmeticOperation();
  switch (operation) {
    case Operation::Add: manager->Add(amountSeconds); break;
    case Operation::Substract: manager->Add(-amountSeconds); break;
    case Operation::Multiply:
    case Operation::Divide: {
      const double age = manager->EvolutionValue();
      // Add takes a change rather than a new age, so the current age is subtracted: going from 12
      // years to 16 passes 4 years in seconds.
      manager->Add(ResultOf(operation, age, amountSeconds, _interactableValue, startingYear) - age);
      break;
    }
  }
}

}  // namespace GameFramework::EvolutionRunner
