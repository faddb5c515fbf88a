/*
 * Turns a falling stat value into a death event while enabled, with isAlive_ telling a first
 * lethal loss from later ones.
 */
#include "combat/stat/HealthStatComponent.h"

#include <limits>

namespace Project::Stat {

void HealthStatComponent::OnEnable() {
  StatComponent::OnEnable();
  healthLoseToken_ = OnValueDecreased.Add([this](float value, float newValue) { OnHealthLose(value, newValue); });
}

void HealthStatComponent::OnDisable() {
  StatComponent::OnDisable();
  OnValueDecreased.Remove(healthLoseToken_);
  healthLoseToken_ = 0;
}

void HealthStatComponent::Revive() {
  AddStatValue(0, 0.1f);
  isAlive_ = true;
  OnAlived();
}

void HealthStatComponent::Die() {
  AddStatValue(-std::numeric_limits<float>::infinity(), -1);
  isAlive_ = false;
  OnDied();
}

void HealthStatComponent::OnHealthLose(float, float newValue) {
  // A loss from 5 to -2 raises OnDied; further losses are ignored here until Revive sets isAlive_
  // again.
  if (newValue <= 0 && isAlive_) {
    isAlive_ = false;
    OnDied();
  }
}

}  // namespace Project::Stat
