// The solution counter with cap 2 on fixed sets of unique layouts, the bit-set counter and
// the reference counter on the same sets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "support/reference_solver.hpp"

namespace {

constexpr int LAYOUTS_PER_SIZE = 20;

// Unique layouts made from seeds 1, 2, ... and kept for the whole run, so every benchmark
// of one side counts the very same boards.
const std::vector<std::vector<int>>& layouts_of(int size) {
    static std::map<int, std::vector<std::vector<int>>> sets;
    auto& set = sets[size];
    if (!set.empty()) return set;
    tw::PuzzleGenerator generator;
    for (int64_t seed = 1; static_cast<int>(set.size()) < LAYOUTS_PER_SIZE && seed < 1000; ++seed) {
        const tw::GeneratorResult made = generator.generate_unique(size, seed, 800);
        if (made.ok) set.push_back(made.regions);
    }
    for (const auto& regions : set) {
        const int fast = tw::PuzzleSolver::count_solutions(size, regions).count;
        const int ref = tw::test::ReferenceSolver::count_solutions(size, regions).count;
        if (fast != 1 || ref != 1) {
            std::fprintf(stderr, "size %d: a generated layout counts %d (fast) / %d (reference)\n",
                         size, fast, ref);
            std::abort();
        }
    }
    return set;
}

template <typename Count>
void run_counts(benchmark::State& state, Count count) {
    const int size = static_cast<int>(state.range(0));
    const auto& set = layouts_of(size);
    if (set.empty()) {
        state.SkipWithError("no unique layouts of this size");
        return;
    }
    for (auto _ : state) {
        for (const auto& regions : set) {
            tw::CountResult r = count(size, regions);
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["layouts"] = static_cast<double>(set.size());
    state.counters["per_count"] = benchmark::Counter(
        static_cast<double>(set.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_count_fast(benchmark::State& state) {
    run_counts(state, [](int size, const std::vector<int>& regions) {
        return tw::PuzzleSolver::count_solutions(size, regions, {}, {}, 2);
    });
}

void BM_count_reference(benchmark::State& state) {
    run_counts(state, [](int size, const std::vector<int>& regions) {
        return tw::test::ReferenceSolver::count_solutions(size, regions, {}, {}, 2);
    });
}

BENCHMARK(BM_count_fast)->DenseRange(6, 12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_count_reference)->DenseRange(6, 12)->Unit(benchmark::kMicrosecond);

}  // namespace
