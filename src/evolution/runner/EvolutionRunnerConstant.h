#pragma once
// The runner's constants: the calendar (a month of 30 days, a year of 360) and the names
// its content goes by.
namespace GameFramework::EvolutionRunner {

class EvolutionRunnerConstant {
 public:
  static constexpr const char* SCRIPTABLE_OBJECT_MENU_PATH = "GameFramework/EvolutionRunner/";
  static constexpr double SECONDS_PER_DAY = 86400.0;
  static constexpr double SECONDS_PER_MONTH = 2592000.0;
  static constexpr double SECONDS_PER_YEAR = 31104000.0;
  static constexpr const char* GLOBAL_SETTINGS_RESOURCE = "EvolutionRunnerGlobalSettings";
  static constexpr const char* MANAGER_RESOURCE = "EvolutionManager";
};

}  // namespace GameFramework::EvolutionRunner
