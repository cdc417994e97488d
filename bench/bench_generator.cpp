// The generator's time per seed: every seed of a fixed run is generated once and timed on
// its own, and the run is summed up by the median and the worst seed, since a single slow
// seed is what a player waits for. Also how many seeds found a puzzle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_goals.hpp"
#include "puzzle/puzzle_generator.hpp"

namespace {

using Clock = std::chrono::steady_clock;

int seeds_for(int size) {
    return size <= 8 ? 400 : 200;
}

void BM_generate_unique(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int seeds = seeds_for(size);
    std::vector<double> ms;
    int made = 0;
    int64_t attempts = 0;
    for (auto _ : state) {
        ms.clear();
        made = 0;
        attempts = 0;
        for (int64_t seed = 1; seed <= seeds; ++seed) {
            tw::PuzzleGenerator generator;
            const auto start = Clock::now();
            const tw::GeneratorResult r = generator.generate_unique(size, seed, 800);
            const auto stop = Clock::now();
            benchmark::DoNotOptimize(r);
            ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            if (r.ok) {
                ++made;
                attempts += r.attempt + 1;
            }
        }
    }
    const tw::bench::Spread s = tw::bench::spread_of(ms);
    state.counters["median_ms"] = s.median;
    state.counters["p90_ms"] = s.p90;
    state.counters["max_ms"] = s.worst;
    state.counters["ok"] = made;
    state.counters["seeds"] = seeds;
    state.counters["attempts_mean"] = made ? static_cast<double>(attempts) / made : 0.0;

    const std::string side = std::to_string(size) + "x" + std::to_string(size);
    if (size == 8) tw::bench::note_goal("generator 8x8, median per seed", s.median, 0.1, "ms");
    if (size == 12) tw::bench::note_goal("generator 12x12, median per seed", s.median, 5.0, "ms");
    if (size == 16) tw::bench::note_goal("generator 16x16, median per seed", s.median, 50.0, "ms");
    if (size >= 11) {
        tw::bench::note_goal(
            "generator " + side + ", seeds without a puzzle (of " + std::to_string(seeds) + ")",
            seeds - made, 0, "");
    }
}

BENCHMARK(BM_generate_unique)->DenseRange(4, 16)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
