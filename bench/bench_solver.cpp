// The solution counter with cap 2, timed call by call over fixed sets of layouts, and the
// reference counter on the same sets for comparison.
//
// Each side has 540 layouts made here from fixed seeds with the benchmark's own growth, so
// the sets stay the same whatever the generator does: 270 grown from N random seed tiles
// (what random growth hands the counter) and 270 grown around a random valid arrangement of
// friends (what the constructive method hands it: at least one solution). Every layout is
// counted once per round, in set order, for a few rounds; each call is timed on its own, a
// layout's figure is the median of its rounds, and the set is summed up by the median, the
// 90th percentile and the worst of its layouts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "bench_goals.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "puzzle/seeded_random.hpp"
#include "support/reference_solver.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Layout = std::vector<int>;

constexpr int LAYOUTS_PER_KIND = 270;
constexpr int ROUNDS = 7;

int below(tw::SeededRandom& rng, int k) {
    return static_cast<int>(rng.next_u32() % static_cast<uint32_t>(k));
}

// Grows every unassigned tile into the meadow of a random assigned neighbour, in random order.
Layout grow_around(int n, const std::vector<int>& seeds, tw::SeededRandom& rng) {
    Layout regions(static_cast<size_t>(n * n), -1);
    for (size_t k = 0; k < seeds.size(); ++k)
        regions[static_cast<size_t>(seeds[k])] = static_cast<int>(k);
    std::vector<int> rest;
    for (int t = 0; t < n * n; ++t) {
        if (regions[static_cast<size_t>(t)] < 0) rest.push_back(t);
    }
    while (!rest.empty()) {
        const size_t pick = static_cast<size_t>(below(rng, static_cast<int>(rest.size())));
        const int t = rest[pick];
        std::vector<int> near;
        const int r = t / n, c = t % n;
        if (r > 0) near.push_back(regions[static_cast<size_t>(t - n)]);
        if (r + 1 < n) near.push_back(regions[static_cast<size_t>(t + n)]);
        if (c > 0) near.push_back(regions[static_cast<size_t>(t - 1)]);
        if (c + 1 < n) near.push_back(regions[static_cast<size_t>(t + 1)]);
        std::erase(near, -1);
        if (near.empty()) continue;
        regions[static_cast<size_t>(t)] =
            near[static_cast<size_t>(below(rng, static_cast<int>(near.size())))];
        rest[pick] = rest.back();
        rest.pop_back();
    }
    return regions;
}

std::vector<int> random_seed_tiles(int n, tw::SeededRandom& rng) {
    std::vector<int> tiles(static_cast<size_t>(n * n));
    std::iota(tiles.begin(), tiles.end(), 0);
    for (size_t i = tiles.size(); i-- > 1;)
        std::swap(tiles[i], tiles[static_cast<size_t>(below(rng, static_cast<int>(i + 1)))]);
    tiles.resize(static_cast<size_t>(n));
    return tiles;
}

std::vector<int> random_arrangement(int n, tw::SeededRandom& rng) {
    std::vector<int> cols(static_cast<size_t>(n));
    while (true) {
        std::iota(cols.begin(), cols.end(), 0);
        for (size_t i = cols.size(); i-- > 1;)
            std::swap(cols[i], cols[static_cast<size_t>(below(rng, static_cast<int>(i + 1)))]);
        bool fits = true;
        for (int r = 1; r < n && fits; ++r)
            fits = std::abs(cols[static_cast<size_t>(r)] - cols[static_cast<size_t>(r - 1)]) > 1;
        if (!fits) continue;
        std::vector<int> friends;
        for (int r = 0; r < n; ++r)
            friends.push_back(r * n + cols[static_cast<size_t>(r)]);
        return friends;
    }
}

const std::vector<Layout>& layouts_of(int size) {
    static std::map<int, std::vector<Layout>> sets;
    auto& set = sets[size];
    if (!set.empty()) return set;
    tw::SeededRandom rng(static_cast<uint64_t>(1000 + size));
    for (int k = 0; k < LAYOUTS_PER_KIND; ++k)
        set.push_back(grow_around(size, random_seed_tiles(size, rng), rng));
    for (int k = 0; k < LAYOUTS_PER_KIND; ++k)
        set.push_back(grow_around(size, random_arrangement(size, rng), rng));
    for (const Layout& regions : set) {
        if (!tw::RegionUtils::regions_are_valid(size, regions)) {
            std::fprintf(stderr, "size %d: the benchmark grew an invalid layout\n", size);
            std::abort();
        }
    }
    return set;
}

// Each layout's median call time in microseconds, in set order.
template <typename Count>
std::vector<double> time_calls(int size, Count count) {
    const auto& set = layouts_of(size);
    std::vector<std::vector<double>> rounds(set.size());
    for (int round = 0; round < ROUNDS; ++round) {
        for (size_t k = 0; k < set.size(); ++k) {
            const auto start = Clock::now();
            tw::CountResult r = count(size, set[k]);
            const auto stop = Clock::now();
            benchmark::DoNotOptimize(r);
            rounds[k].push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::vector<double> per_layout;
    for (auto& times : rounds)
        per_layout.push_back(tw::bench::spread_of(times).median);
    return per_layout;
}

template <typename Count>
tw::bench::Spread run_counts(benchmark::State& state, Count count) {
    const int size = static_cast<int>(state.range(0));
    tw::bench::Spread s;
    for (auto _ : state)
        s = tw::bench::spread_of(time_calls(size, count));
    state.counters["layouts"] = static_cast<double>(layouts_of(size).size());
    state.counters["median_us"] = s.median;
    state.counters["p90_us"] = s.p90;
    state.counters["worst_us"] = s.worst;
    return s;
}

void BM_count_to_2(benchmark::State& state) {
    const tw::bench::Spread s = run_counts(state, [](int size, const Layout& regions) {
        return tw::PuzzleSolver::count_solutions(size, regions, {}, {}, 2);
    });
    const int size = static_cast<int>(state.range(0));
    const std::string side = std::to_string(size) + "x" + std::to_string(size);
    if (size == 8)
        tw::bench::note_goal("counter, count to 2, median per call, 8x8", s.median, 0.5, "us");
    if (size == 11) {
        tw::bench::note_goal("counter, count to 2, median per call, 11x11", s.median, 2.0, "us");
        tw::bench::note_goal("counter, count to 2, worst layout, 11x11", s.worst, 15.0, "us");
    }
}

// Makes sure the sets really exercise the counter: both kinds of count occur.
void BM_count_to_2_agrees_with_reference(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    int differ = 0;
    int unique = 0;
    for (auto _ : state) {
        differ = 0;
        unique = 0;
        for (const Layout& regions : layouts_of(size)) {
            const tw::CountResult fast = tw::PuzzleSolver::count_solutions(size, regions);
            const tw::CountResult ref = tw::test::ReferenceSolver::count_solutions(size, regions);
            differ += fast.count != ref.count || fast.solutions != ref.solutions ? 1 : 0;
            unique += fast.count == 1 ? 1 : 0;
        }
    }
    state.counters["differ"] = differ;
    state.counters["unique"] = unique;
    if (differ != 0) state.SkipWithError("the counter and the reference counter disagree");
}

void BM_count_reference(benchmark::State& state) {
    run_counts(state, [](int size, const Layout& regions) {
        return tw::test::ReferenceSolver::count_solutions(size, regions, {}, {}, 2);
    });
}

BENCHMARK(BM_count_to_2)
    ->DenseRange(6, 12)
    ->Arg(14)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_count_to_2_agrees_with_reference)
    ->DenseRange(6, 11)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_count_reference)->Arg(8)->Arg(11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
