// The ladder of deduction techniques, easiest first, shared by the hints and the grader: each
// rung finds one step a person can reason out from the seated friends and the stamps alone.
// When no rung applies, the solver can still name one friend's seat (the last resort).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/ladder_board.hpp"

namespace tw {

// In order of difficulty; SOLVER is not a technique but the fallback that follows the ladder.
enum class Technique {
    LAST_TILE,       // a row, column or meadow with a single safe tile gets its friend there
    FRIEND_REACH,    // tiles a seated friend reaches (its lines, its meadow, its ring) are out
    ONE_LINE,        // a meadow within one line clears the rest of it, and the converse
    MATCHED_LINES,   // k meadows within k lines (or k lines within k meadows or lines)
    NO_ROOM,         // a tile that lines up with or touches every safe tile of some unit
    TWO_BY_TWO,      // k lines that need k friends and fit in k separate 2x2 squares
    FOLLOW_THROUGH,  // a seat whose forced moves leave some unit without a safe tile
    SOLVER,
};

constexpr int TECHNIQUE_COUNT = 8;

struct Deduction {
    Technique technique = Technique::SOLVER;
    int seat = -1;            // LAST_TILE and SOLVER: the tile that gets a friend
    std::vector<int> stamps;  // every other technique: the tiles ruled out, ascending
    // What the reasoning looks at: the units it starts from, the units it clears (for the
    // confinement rungs), and tiles (the reaching friends, the imagined seat and what follows).
    std::vector<Unit> from;
    std::vector<Unit> across;
    std::vector<int> tiles;
    std::vector<std::vector<int>> squares;  // TWO_BY_TWO: the safe tiles of each square
};

struct TechniqueLadder {
    static std::string_view id(Technique t);
    // Plain words for players, such as "Last safe tile".
    static std::string_view name(Technique t);
    static std::optional<Technique> from_id(std::string_view id);
    static int rank(Technique t) { return static_cast<int>(t); }
    // A difficulty word for a level whose hardest step is `t`: "Easy", "Medium", "Hard" or
    // "Expert".
    static std::string_view difficulty(Technique t);

    // The easiest step on rungs up to `hardest`, or none. `stamps_only` skips LAST_TILE.
    // The board must have no visible conflict; steps follow from the rules alone.
    static std::optional<Deduction> next(const LadderBoard& board,
                                         Technique hardest = Technique::FOLLOW_THROUGH,
                                         bool stamps_only = false);
    // One rung alone (SOLVER gives the solver's seat).
    static std::optional<Deduction> find(Technique t, const LadderBoard& board);
    // The solver's next seat on the way to a finish (friends fixed, stamps blocked), or none.
    static std::optional<Deduction> solver_seat(const LadderBoard& board);
};

}  // namespace tw
