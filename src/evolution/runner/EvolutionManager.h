#pragma once
// The single place where the runner's age lives: a count of seconds on a 360-day calendar
// (EvolutionRunnerConstant), never below the starting year of the settings under Add and
// its unit variants; Replace sets any value. Every change raises OnEvolutionValueChanged
// (seconds) and then OnYearValueChanged (whole years, truncated toward zero), also when the
// value did not change. A whole-year count beyond the int range is reported saturated at
// INT_MAX or INT_MIN (a NaN value reports 0); the seconds notification carries the exact
// value.
//
// Run-long singleton: the start-up hook OnGameStart makes it from the template
// "EvolutionManager" when "EvolutionRunnerGlobalSettings" enables the framework; otherwise a
// scene may place its own (the first one created becomes Instance and survives scene loads;
// any later one destroys itself). Creation runs ResetYear. Main thread; listeners run
// synchronously inside the change and may change the value again (nested notifications).
#include "platform/event/Event.h"
#include "platform/object/SingletonBehaviour.h"

namespace GameFramework::EvolutionRunner {

class EvolutionManager : public Engine::SingletonBehaviour<EvolutionManager> {
 public:
  static constexpr const char* kSingletonName = "EvolutionManager";
  // The fourth start-up hook: after the game manager (30), before the camera container (50).
  static constexpr int kStartupOrder = 40;

  Engine::Event<double> OnEvolutionValueChanged;
  Engine::Event<int> OnYearValueChanged;

  // Start-up hook: runs once, before the first scene is loaded.
  static void OnGameStart();

  double StartingYear() const { return _startingYear; }
  // The age in years, with its fraction.
  double EvolutionYear() const;
  // The age in seconds.
  double EvolutionValue() const { return _evolutionValue; }

  // Back to the starting year the settings give now (read again at every reset).
  void ResetYear();
  // Adds seconds (negative lowers), then lifts the value to the starting year if below it.
  void Add(double value);
  void AddYears(double year);
  void AddMonths(double months);
  void AddDays(double days);
  // Sets the value in seconds with no clamp.
  void Replace(double value);

  // The whole-year count of a value in seconds, saturated to the int range.
  static int WholeYears(double seconds);

  template <class D>
  static void Describe(D& d) {
    d.Method("ResetYear", &EvolutionManager::ResetYear);
    d.Method("Add", &EvolutionManager::Add);
    d.Method("AddYears", &EvolutionManager::AddYears);
    d.Method("AddMonths", &EvolutionManager::AddMonths);
    d.Method("AddDays", &EvolutionManager::AddDays);
    d.Method("Replace", &EvolutionManager::Replace);
  }

 protected:
  void Awake() override;

 private:
  void Notify();

  double _evolutionValue = 0;
  int _startingYear = 0;
  double _startingYearInSeconds = 0;
};

}  // namespace GameFramework::EvolutionRunner
