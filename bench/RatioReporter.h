#pragma once
// Benchmarks that report a ratio against a baseline measured in the same run. The whole set
// of registered benchmarks runs in rounds (A B C D, A B C D, ...), so the two sides of every
// ratio are measured interleaved, under the same load of the machine; each benchmark's time
// is the median over the rounds, and PrintRatio prints the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the ratio lines are read by people and by scripts alike.
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        samples_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  // After the last round: each benchmark's median into times.
  void Summarise() {
    for (auto& [name, values] : samples_) {
      std::sort(values.begin(), values.end());
      const std::size_t n = values.size();
      times[name] = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
  }
  // Prints "ratio <label> = X (target <= T)" (no target when T <= 0); false when a run is missing.
  bool PrintRatio(const std::string& label, const std::string& measured, const std::string& baseline,
                  double target) const {
    return PrintScaledRatio(label, measured, 1, baseline, 1, target);
  }
  // The same for costs per item: (measured / measuredItems) / (baseline / baselineItems).
  bool PrintScaledRatio(const std::string& label, const std::string& measured, double measuredItems,
                        const std::string& baseline, double baselineItems, double target) const {
    auto m = times.find(measured);
    auto b = times.find(baseline);
    if (m == times.end() || b == times.end() || b->second <= 0) return false;
    const double ratio = (m->second / measuredItems) / (b->second / baselineItems);
    if (target > 0)
      std::printf("ratio %s = %.2f (target <= %.2f)\n", label.c_str(), ratio, target);
    else
      std::printf("ratio %s = %.2f\n", label.c_str(), ratio);
    return true;
  }
  std::map<std::string, double> times;

 private:
  std::map<std::string, std::vector<double>> samples_;
};

// The whole main of a ratio benchmark: runs what was registered in rounds (five, or
// --ratio_rounds=N), then report(reporter). The other arguments go to the library.
inline int RunAndReport(int argc, char** argv, const std::function<void(const RatioReporter&)>& report) {
  int rounds = 5;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--ratio_rounds=", 0) == 0) rounds = std::max(1, std::atoi(a.c_str() + 15));
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  for (int round = 1; round <= rounds; ++round) {
    std::printf("round %d of %d\n", round, rounds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  reporter.Summarise();
  report(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace Bench
