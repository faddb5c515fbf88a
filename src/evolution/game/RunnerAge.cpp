/*
 * Splits seconds into years, months and days, largest unit first, passing the remainder down.
 */
#include "evolution/game/RunnerAge.h"

#include <cmath>

#include "evolution/runner/EvolutionRunnerConstant.h"

namespace Game::Scripts {

std::string RunnerAge::Text(double seconds) {
  using GameFramework::EvolutionRunner::EvolutionRunnerConstant;
  // NaN and infinity stop here, because converting them to long long below would be undefined.
  if (!std::isfinite(seconds)) return "?";
  // floor rounds downward, so with 360-day years and 30-day months, minus one day reads "-1 years
  // 11 months 29 days".
  const double years = std::floor(seconds / EvolutionRunnerConstant::SECONDS_PER_YEAR);
  double rest = seconds - years * EvolutionRunnerConstant::SECONDS_PER_YEAR;
  const double months = std::floor(rest / EvolutionRunnerConstant::SECONDS_PER_MONTH);
  rest -= months * EvolutionRunnerConstant::SECONDS_PER_MONTH;
  const double days = std::floor(rest / EvolutionRunnerConstant::SECONDS_PER_DAY);
  auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
  return whole(years) + " years " + whole(months) + " months " + whole(days) + " days";
}

}  // namespace Game::Scripts
