#pragma once
// Console output as usual, then "ours / bare" ratios of the medians of
// benchmark pairs. Repetitions are interleaved by default so that a noisy
// machine slows both sides alike.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ss::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }

  void PrintRatio(const std::string& label, const std::string& ours, const std::string& bare) const {
    auto o = medians_.find(ours), b = medians_.find(bare);
    if (o == medians_.end() || b == medians_.end() || b->second <= 0) return;
    std::printf("%s: ours / bare = %.3f\n", label.c_str(), o->second / b->second);
  }

 private:
  std::map<std::string, double> medians_;
};

// Runs the registered benchmarks (5 interleaved repetitions unless the
// command line says otherwise) and prints each pair's ratio.
inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& pairs) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {reps.data(), interleave.data()});  // later flags win
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [label, names] : pairs) reporter.PrintRatio(label, names.first, names.second);
  benchmark::Shutdown();
  return 0;
}

}  // namespace ss::bench
