/*
 * Keeps the runner's age as one number of seconds and announces every write to it. At start-up the
 * settings decide whether a manager is instantiated from its template; Awake then puts the age at
 * the starting year. The unit variants convert to seconds and go through Add, which holds the
 * lower bound, while ResetYear and Replace write the value directly. All of these finish in
 * Notify.
 */
#include "evolution/runner/EvolutionManager.h"

#include <climits>
#include <cmath>

#include "evolution/runner/EvolutionRunnerConstant.h"
#include "evolution/runner/EvolutionRunnerGlobalSettings.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"

namespace GameFramework::EvolutionRunner {

void EvolutionManager::OnGameStart() {
  EvolutionRunnerGlobalSettings* settings = EvolutionRunnerGlobalSettings::Load();
  if (!settings) {
    Engine::Log::Error(
        "EvolutionManager : the resource \"EvolutionRunnerGlobalSettings\" could not be loaded; no evolution manager "
        "is made at start-up");
    return;
  }
  // A disabled framework is a valid setup, so this exit logs nothing.
  if (!settings->IsGameFrameworkEnabled()) return;
  auto* tpl = Engine::Resources::Load<Engine::Template>(EvolutionRunnerConstant::MANAGER_RESOURCE);
  if (!tpl) {
    Engine::Log::Error("EvolutionManager : the resource \"EvolutionManager\" could not be loaded; the runner has no age");
    return;
  }
  Engine::GameObject* made = Engine::Instantiate(tpl);
  if (made && !made->GetComponent<EvolutionManager>())
    Engine::Log::Error("EvolutionManager : the resource \"EvolutionManager\" carries no EvolutionManager");
}

void EvolutionManager::Awake() {
  // An instance that fails the claim must not go on to reset and notify.
  if (!ClaimInstance()) return;
  ResetYear();
}

double EvolutionManager::EvolutionYear() const { return _evolutionValue / EvolutionRunnerConstant::SECONDS_PER_YEAR; }

int EvolutionManager::WholeYears(double seconds) {
  const double years = std::trunc(seconds / EvolutionRunnerConstant::SECONDS_PER_YEAR);
  // NaN fails both range tests below, and converting it to int would be undefined, so it is caught
  // first.
  if (std::isnan(years)) return 0;
  if (years >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (years <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(years);
}

void EvolutionManager::ResetYear() {
  // Without settings the run starts at year 0, the calendar's own zero.
  const EvolutionRunnerGlobalSettings* settings = EvolutionRunnerGlobalSettings::Load();
  _startingYear = settings ? settings->StartingYear() : 0;
  // Add clamps against this cached value, so a changed starting year takes effect only at a reset.
  _startingYearInSeconds = static_cast<double>(_startingYear) * EvolutionRunnerConstant::SECONDS_PER_YEAR;
  _evolutionValue = _startingYearInSeconds;
  Notify();
}

void EvolutionManager::Add(double value) {
  _evolutionValue += value;
  // With a start of year 10 and an age of 12, AddYears(-5) gives 7, which is lifted to 10. A lower
  // value set by Replace is also lifted by the next Add.
  if (_evolutionValue < _startingYearInSeconds) _evolutionValue = _startingYearInSeconds;
  Notify();
}

void EvolutionManager::AddYears(double year) { Add(year * EvolutionRunnerConstant::SECONDS_PER_YEAR); }
void EvolutionManager::AddMonths(double months) { Add(months * EvolutionRunnerConstant::SECONDS_PER_MONTH); }
void EvolutionManager::AddDays(double days) { Add(days * EvolutionRunnerConstant::SECONDS_PER_DAY); }

void EvolutionManager::Replace(double value) {
  _evolutionValue = value;
  Notify();
}

void EvolutionManager::Notify() {
  // Read again for the year: a seconds listener that changes the value has nested its own
  // pair of notifications, and the year reported last is then the current one.
  OnEvolutionValueChanged(_evolutionValue);
  OnYearValueChanged(WholeYears(_evolutionValue));
}

}  // namespace GameFramework::EvolutionRunner
