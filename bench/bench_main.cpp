// Runs the puzzle benchmarks, then prints the goals they measured with the figures reached.
#include <benchmark/benchmark.h>

#include "bench_goals.hpp"

int main(int argc, char** argv) {
    if (tw::bench::take_goal_flags(argc, argv)) return tw::bench::print_goals_file();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tw::bench::finish_goals();
    return 0;
}
