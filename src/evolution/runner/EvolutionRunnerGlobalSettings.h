#pragma once
// The runner's settings, the named resource "EvolutionRunnerGlobalSettings": whether the
// start-up hook makes the manager, and the whole year every run starts at and the age never
// falls below (under Add). Loaded by name at every use (Load), never cached by its users.
#include "evolution/shared/GameFrameworkGlobalSettings.h"

namespace GameFramework::EvolutionRunner {

class EvolutionRunnerGlobalSettings : public Shared::GameFrameworkGlobalSettings {
 public:
  int StartingYear() const { return _startingYear; }

  // The resource, or null (the content database has logged why).
  static EvolutionRunnerGlobalSettings* Load();

  int _startingYear = 0;

  template <class D>
  static void Describe(D& d) {
    GameFrameworkGlobalSettings::Describe(d);
    d.Field("_startingYear", &EvolutionRunnerGlobalSettings::_startingYear);
  }
};

}  // namespace GameFramework::EvolutionRunner
