#pragma once
// Benchmarks that report a ratio against a baseline measured in the same run: the console
// reporter keeps each benchmark's time per iteration, and PrintRatio prints the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <string>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the ratio lines are read by people and by scripts alike.
  RatioReporter() : ConsoleReporter(OO_None) {}
  // Keeps the median of repeated runs when there is one, else the last run's time.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
        medians.insert(run.run_name.str());
      } else if (run.run_type == Run::RT_Iteration && !medians.count(run.benchmark_name())) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Prints "ratio <label> = X (target <= T)" (no target when T <= 0); false when a run is missing.
  bool PrintRatio(const std::string& label, const std::string& measured, const std::string& baseline,
                  double target) const {
    auto m = times.find(measured);
    auto b = times.find(baseline);
    if (m == times.end() || b == times.end() || b->second <= 0) return false;
    if (target > 0)
      std::printf("ratio %s = %.2f (target <= %.2f)\n", label.c_str(), m->second / b->second, target);
    else
      std::printf("ratio %s = %.2f\n", label.c_str(), m->second / b->second);
    return true;
  }
  std::map<std::string, double> times;
  std::set<std::string> medians;
};

// The command line with "--benchmark_repetitions=5" (and aggregates only) added unless repetitions were given:
// medians of five runs make the ratios steady on a busy machine.
inline std::vector<char*> WithRepetitions(int& argc, char** argv) {
  static std::string flag = "--benchmark_repetitions=5";
  static std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) given = true;
  if (!given) {
    args.insert(args.begin() + 1, flag.data());
    args.insert(args.begin() + 2, aggregates.data());
  }
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  return args;
}

// The whole main of a ratio benchmark: runs what was registered, then report(reporter).
inline int RunAndReport(int argc, char** argv, const std::function<void(const RatioReporter&)>& report) {
  auto args = WithRepetitions(argc, argv);
  benchmark::Initialize(&argc, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace Bench
