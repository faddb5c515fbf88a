#pragma once
// The age as the runner scene shows and prints it: whole years, months and days on the
// 360-day calendar ("12 years 4 months 3 days").
#include <string>

namespace Game::Scripts {

class RunnerAge {
 public:
  static std::string Text(double seconds);
};

}  // namespace Game::Scripts
