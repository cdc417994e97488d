// Runs the benchmarks, then prints how much faster the bit-set counter is than the reference
// counter for each side, so the two can be read side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Remembers the time of every BM_count_* run as it is printed.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            const std::string family = name.substr(0, slash);
            const std::string arg = name.substr(slash + 1);
            if (family == "BM_count_fast") _fast[std::stoi(arg)] = run.GetAdjustedRealTime();
            if (family == "BM_count_reference") {
                _reference[std::stoi(arg)] = run.GetAdjustedRealTime();
            }
        }
        benchmark::ConsoleReporter::ReportRuns(reports);
    }

    void print_ratios() const {
        if (_fast.empty() || _reference.empty()) return;
        std::printf("\nsize  fast/reference  speed-up\n");
        for (const auto& [size, fast] : _fast) {
            const auto ref = _reference.find(size);
            if (ref == _reference.end() || fast <= 0) continue;
            std::printf("%4d  %14.4f  %7.1fx\n", size, fast / ref->second, ref->second / fast);
        }
    }

  private:
    std::map<int, double> _fast;
    std::map<int, double> _reference;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
