#pragma once
// A stickman's health: a stat that dies the moment a decrease is requested whose target is
// 0 or less (the shown value slides to 0 afterwards), while the component is enabled. A
// disabled health does not die, and enabling it later does not kill it after the fact.
// IsAlive() here is the alive flag of the stat; it hides Object::IsAlive (object liveness),
// which callers reach through Object or a Ref (GetComponent does), so a dead health is found.
#include "combat/stat/StatComponent.h"

namespace Project::Stat {

class HealthStatComponent : public StatComponent {
 public:
  bool IsAlive() const { return isAlive_; }

  Engine::Event<> OnAlived;
  Engine::Event<> OnDied;

  // Re-announces the value clamped (0.1 s), becomes alive and raises OnAlived; the value
  // itself is not restored.
  void Revive();
  // Drives the value to 0 over the default duration, becomes dead and raises OnDied (after
  // the one the decrease itself raises while enabled and alive).
  void Die();

  template <class D>
  static void Describe(D& d) {
    StatComponent::Describe(d);
    d.Method("Revive", &HealthStatComponent::Revive);
    d.Method("Die", &HealthStatComponent::Die);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnHealthLose(float value, float newValue);

  bool isAlive_ = true;
  Engine::EventToken healthLoseToken_ = 0;
};

}  // namespace Project::Stat
