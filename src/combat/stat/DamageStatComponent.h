#pragma once
// A stickman's damage as a stat: its maximum is the damage it deals. Nothing of its own.
#include "combat/stat/StatComponent.h"

namespace Project::Stat {

class DamageStatComponent : public StatComponent {
 public:
  template <class D>
  static void Describe(D& d) {
    StatComponent::Describe(d);
  }
};

}  // namespace Project::Stat
