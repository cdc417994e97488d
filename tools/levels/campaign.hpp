// The shipped campaign: which generated boards fill which slots, from one master seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/human_grade.hpp"

namespace tw::levels_tool {

// One stretch of the campaign with a single board size. The pool is the number of
// generator seeds tried for it; the kept boards are chosen among the distinct results.
struct SizeStretch {
    int size;
    int last_slot;
    int pool;
};

struct Campaign {
    static constexpr int FIRST_GUESS_SLOT = 40;  // earlier levels are solved without a guess
    // Within a size the levels are spread over this easiest share of the sorted pool.
    static constexpr int LOWER_PART_PERCENT = 50;
    static constexpr int64_t DEFAULT_SEED = 1;
    static constexpr int64_t MAX_SEED = 2147483647;
    // Level 1's tiles as the first-level tutorial points at them.
    static constexpr int TUTORIAL_SOLUTION[4] = {2, 4, 11, 13};
    // The other arrangement a 4x4 board can have: level 2's, so the first two levels differ.
    static constexpr int OTHER_FOUR_SOLUTION[4] = {1, 7, 8, 14};

    static const std::vector<SizeStretch>& stretches();
    // master * 1000003 + size * 10007 + k, so every size has its own run of seeds.
    static int64_t seed_for(int64_t master, int size, int k);
};

struct Level {
    int id = 0;
    int size = 0;
    std::vector<int> regions;
    std::vector<int> solution;  // ascending
    int64_t seed = 0;
    std::string animal;
    GradeRecord grade;         // the whole technique ladder: the order within a size
    GradeRecord classic;       // singles and stamp sweeps only: the early levels need no guess here
    int64_t search_space = 0;  // product of the meadow sizes: the tie-break inside a score
    std::string fingerprint;
};

struct BuildResult {
    bool ok = false;
    std::string error;          // one line, when not ok
    std::vector<Level> levels;  // in campaign order; level ids equal slots
};

BuildResult build_campaign(int64_t master_seed);

}  // namespace tw::levels_tool
