// The play state's two waits a player can feel: an endless start runs inside a button
// press, and a strength-3 hint inside a tap. Both are timed per case; median and worst kept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/hint_engine.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["cases"] = static_cast<double>(ms.size());
}

// Endless indices 0..99 (sizes 4 to 8) on a fresh save, each start timed on its own.
void BM_start_endless(benchmark::State& state) {
    tw::DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        tw::test::MemoryUserFiles files;
        tw::test::TestWorld world(resources, files);
        for (int index = 0; index < 100; ++index) {
            const auto start = Clock::now();
            world.game().start_endless();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    report(state, ms);
}

// Strength 3 on every shipped 8x8 level with half of its friends seated.
void BM_hint_strength3_8x8(benchmark::State& state) {
    tw::DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    tw::test::MemoryUserFiles files;
    tw::test::TestWorld world(resources, files);
    std::vector<tw::PuzzleBoard> boards;
    for (int64_t slot = 1; slot <= world.catalog().campaign_count(); ++slot) {
        auto board = world.catalog().make_board(world.catalog().level_id_for_slot(slot));
        if (!board || board->size != 8) continue;
        int seated = 0;
        for (int t : board->solution_set) {
            if (seated++ < 4) board->set_cell(t, tw::PuzzleTypes::CELL_ANIMAL);
        }
        boards.push_back(*board);
    }
    const tw::Residents residents = tw::MeadowResidents::for_level(101, 8);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (const auto& board : boards) {
            const auto start = Clock::now();
            auto hint = tw::HintEngine::request_hint(&board, 3, residents);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            benchmark::DoNotOptimize(hint);
        }
    }
    report(state, ms);
}

BENCHMARK(BM_start_endless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hint_strength3_8x8)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
