// Plays a campaign level on hints alone: ask, apply, again, until the board is cleared or the
// budget runs out, optionally after one paw stamped on a tile of the stored solution. Shared
// by the test over the shipped levels and the figures tool.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/puzzle_types.hpp"
#include "puzzle/techniques.hpp"
#include "services/game_state.hpp"

namespace tw::test {

struct HintWalk {
    bool cleared = false;
    int pairs = 0;                    // hint-and-apply pairs played
    std::vector<int> solution_marks;  // solution tiles a hint stamped (must stay empty)
    std::vector<int> fallback_pairs;  // the pairs (1-based) that needed the solver's seat
    int take_backs = 0;
    int refused = 0;  // applies that were turned down
    std::array<int, TECHNIQUE_COUNT> uses{};
};

inline constexpr int HINT_BUDGET = 150;

// `wrong_paw` is a tile to stamp before the first hint, or -1.
inline HintWalk walk_with_hints(GameState& game, int64_t level_id, int wrong_paw = -1,
                                int budget = HINT_BUDGET) {
    HintWalk walk;
    game.start_level(level_id);
    if (!game.board()) return walk;
    if (wrong_paw >= 0) game.mark_empty_x(wrong_paw);
    while (walk.pairs < budget && !game.completing()) {
        const HintRecord hint = game.request_hint();
        ++walk.pairs;
        if (hint.action_or("") == "mark_x") {
            for (int t : hint.marks()) {
                if (game.board()->solution_set.count(t) > 0 &&
                    game.board()->cells[static_cast<size_t>(t)] == PuzzleTypes::CELL_EMPTY) {
                    walk.solution_marks.push_back(t);
                }
            }
        }
        if (hint.action_or("") == "take_back") ++walk.take_backs;
        if (const auto t = TechniqueLadder::from_id(hint.technique.value_or(""))) {
            ++walk.uses[static_cast<size_t>(*t)];
            if (*t == Technique::SOLVER) walk.fallback_pairs.push_back(walk.pairs);
        }
        if (!game.apply_pending_hint()) ++walk.refused;
    }
    walk.cleared = game.completing();
    return walk;
}

// The lowest tile of the level's stored solution: where the wrong paw goes.
inline int first_solution_tile(const PuzzleBoard& board) {
    return board.solution_set.empty() ? -1 : *board.solution_set.begin();
}

}  // namespace tw::test
