// What the UI benchmarks share: the start-up time main measured, and the median and worst of
// a run's samples as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace tw::bench {

// QApplication and the fonts, timed once by main before any benchmark runs.
void set_app_setup_ms(double ms);
double app_setup_ms();

// Sets median_ms, max_ms and runs from `ms` (one entry per timed run).
void report_ms(benchmark::State& state, std::vector<double> ms);

}  // namespace tw::bench
