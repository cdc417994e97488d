// tumblewick-hint-figures: plays every shipped campaign level on hints alone, from an empty
// board and again after one paw on a solution tile, and prints how far the hints get: levels
// cleared, pairs needed, solution tiles stamped, where the solver's seat was still needed,
// and how often each technique was used.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/techniques.hpp"
#include "support/hint_walk.hpp"
#include "support/test_world.hpp"

namespace {

// Tallies two sets of hint walks over the campaign and turns them into an exit status. For each
// slot, main runs the walks in one shared world, add folds each result into one of two Run
// tallies, and print writes them out once the loop is done. The two tallies stay separate
// throughout, and both must show every walked level cleared for the program to exit with 0.
struct Run {
    int levels = 0;
    int cleared = 0;
    int most_pairs = 0;
    long total_pairs = 0;
    // Counts levels, not tiles: a walk with three such marks adds 1.
    int stamped_solution = 0;
    int with_fallback = 0;
    int fallback_steps = 0;
    int refused = 0;
    int take_backs = 0;
    std::array<long, tw::TECHNIQUE_COUNT> uses{};
    std::vector<std::string> fallback_levels;  // "slot@pair,pair"
    // Campaign slots, not level ids.
    std::vector<int> not_cleared;
};

void add(Run& run, int64_t slot, const tw::test::HintWalk& walk) {
    ++run.levels;
    run.cleared += walk.cleared;
    run.most_pairs = std::max(run.most_pairs, walk.pairs);
    run.total_pairs += walk.pairs;
    run.stamped_solution += !walk.solution_marks.empty();
    run.refused += walk.refused;
    run.take_backs += walk.take_backs;
    for (size_t t = 0; t < run.uses.size(); ++t)
        run.uses[t] += walk.uses[t];
    if (!walk.cleared) run.not_cleared.push_back(static_cast<int>(slot));
    // Everything below concerns fallback levels only, so a tally meant for every level belongs
    // above this return.
    if (walk.fallback_pairs.empty()) return;
    ++run.with_fallback;
    run.fallback_steps += static_cast<int>(walk.fallback_pairs.size());
    // Slot 12 with fallback pairs 3 and 7 becomes "12@3,7", adding one level and two steps.
    std::string where = std::to_string(slot) + "@";
    for (size_t k = 0; k < walk.fallback_pairs.size(); ++k) {
        if (k > 0) where += ",";
        where += std::to_string(walk.fallback_pairs[k]);
    }
    run.fallback_levels.push_back(where);
}

void print(const char* title, const Run& run) {
    std::printf("%s\n", title);
    std::printf("  cleared %d of %d levels within %d pairs\n", run.cleared, run.levels,
                tw::test::HINT_BUDGET);
    // The cast keeps the fraction (7 pairs over 2 levels print as 3.5), and the test avoids
    // dividing by zero when no level was walked.
    std::printf("  pairs: mean %.1f, most %d\n",
                run.levels ? static_cast<double>(run.total_pairs) / run.levels : 0.0,
                run.most_pairs);
    std::printf("  levels where a hint stamped a solution tile: %d\n", run.stamped_solution);
    std::printf("  applies refused: %d, take-backs: %d\n", run.refused, run.take_backs);
    std::printf("  solver's seat needed: %d levels, %d steps\n", run.with_fallback,
                run.fallback_steps);
    for (const std::string& where : run.fallback_levels)
        std::printf("    level %s\n", where.c_str());
    for (int slot : run.not_cleared)
        std::printf("  not cleared: level %d\n", slot);
    std::printf("  hints by technique:");
    for (int t = 0; t < tw::TECHNIQUE_COUNT; ++t) {
        std::printf(" %s %ld",
                    std::string(tw::TechniqueLadder::id(static_cast<tw::Technique>(t))).c_str(),
                    run.uses[static_cast<size_t>(t)]);
    }
    std::printf("\n");
}

}  // namespace

int main() {
    tw::DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    tw::test::MemoryUserFiles files;
    tw::test::TestWorld world(resources, files);
    Run empty;
    Run wrong;
    const int64_t slots = world.catalog().campaign_count();
    // Slots count from 1, so the last one equals the count and the bound is inclusive.
    for (int64_t slot = 1; slot <= slots; ++slot) {
        const int64_t id = world.catalog().level_id_for_slot(slot);
        add(empty, slot, tw::test::walk_with_hints(world.game(), id));
        const auto board = world.catalog().make_board(id);
        // The first walk is already tallied here, so the second tally can hold fewer levels than
        // the first.
        if (!board) continue;
        add(wrong, slot,
            tw::test::walk_with_hints(world.game(), id, tw::test::first_solution_tile(*board)));
    }
    print("From an empty board:", empty);
    print("After one paw on the lowest solution tile:", wrong);
    // Each tally is compared with its own level count. Fallback steps, refusals and take-backs are
    // printed but do not change the status.
    return empty.cleared == empty.levels && wrong.cleared == wrong.levels ? 0 : 1;
}
