// The generator's time per seed: median and worst over a fixed run of seeds, since a single
// slow seed is what a player waits for. Each seed is timed a few times and its fastest run
// kept, so a busy machine does not pass for a slow seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "puzzle/puzzle_generator.hpp"

namespace {

constexpr int ROUNDS_PER_SEED = 3;

template <typename Generate>
void time_seeds(benchmark::State& state, int seeds, Generate generate) {
    const int size = static_cast<int>(state.range(0));
    std::vector<double> ms;
    int made = 0;
    int64_t attempts = 0;
    for (auto _ : state) {
        ms.clear();
        made = 0;
        attempts = 0;
        for (int64_t seed = 1; seed <= seeds; ++seed) {
            double fastest = 0;
            tw::GeneratorResult r;
            for (int round = 0; round < ROUNDS_PER_SEED; ++round) {
                tw::PuzzleGenerator generator;
                const auto start = std::chrono::steady_clock::now();
                r = generate(generator, size, seed);
                const auto stop = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(r);
                const double took = std::chrono::duration<double, std::milli>(stop - start).count();
                if (round == 0 || took < fastest) fastest = took;
            }
            ms.push_back(fastest);
            if (r.ok) {
                ++made;
                attempts += r.attempt + 1;
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t mid = ms.size() / 2;
    const double median = ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = ms.back();
    state.counters["ok"] = made;
    state.counters["seeds"] = seeds;
    state.counters["attempts_mean"] = made ? static_cast<double>(attempts) / made : 0.0;
}

void BM_generate_unique(benchmark::State& state) {
    time_seeds(state, 100, [](tw::PuzzleGenerator& g, int size, int64_t seed) {
        return g.generate_unique(size, seed, 800);
    });
}

void BM_generate_unique_constructive(benchmark::State& state) {
    time_seeds(state, 20, [](tw::PuzzleGenerator& g, int size, int64_t seed) {
        return g.generate_unique_constructive(size, seed);
    });
}

BENCHMARK(BM_generate_unique)->DenseRange(4, 8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_generate_unique_constructive)
    ->DenseRange(9, 12)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
