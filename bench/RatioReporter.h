#pragma once
// Benchmarks that report a ratio against a baseline measured in the same run: the console
// reporter keeps each benchmark's time per iteration, and PrintRatio prints the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Prints "ratio <label> = X (target <= T)"; returns false when either run is missing.
  bool PrintRatio(const std::string& label, const std::string& measured, const std::string& baseline,
                  double target) const {
    auto m = times.find(measured);
    auto b = times.find(baseline);
    if (m == times.end() || b == times.end() || b->second <= 0) return false;
    std::printf("ratio %s = %.2f (target <= %.2f)\n", label.c_str(), m->second / b->second, target);
    return true;
  }
  std::map<std::string, double> times;
};

}  // namespace Bench
