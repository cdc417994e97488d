// The tutorial's steps and the board tests that finish them.
#include "puzzle/tutorial_script.hpp"

#include <algorithm>

#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {
namespace {

using TS = TutorialScript;

bool paw_left(const PuzzleBoard& board, TS::Seen&) {
    return TS::stamped(&board, TS::MARK_CELL);
}

bool friend_seated(const PuzzleBoard& board, TS::Seen&) {
    return TS::seated(&board, TS::PLACE_CELL);
}

// Counts distinct tiles over repeated calls: `seen` keeps a tile after its paw is cleared, and
// being a set it counts that tile once. A friend seated on a swipe tile counts as well, so the
// step can't stall there.
bool two_swiped(const PuzzleBoard& board, TS::Seen& seen) {
    for (int i : TS::SWIPE_CELLS) {
        if (TS::stamped(&board, i) || TS::seated(&board, i)) seen.insert(i);
    }
    return seen.size() >= 2;
}

bool every_friend_seated(const PuzzleBoard& board, TS::Seen&) {
    return TS::all_seated(&board);
}

}  // namespace

// The table is built on the first call and kept. A row's position must equal its step's number,
// because row() indexes by step, and snap_forward relies on the rows being in ascending order.
const std::array<TutorialScript::Row, 7>& TutorialScript::rows() {
    static const std::array<Row, 7> table = {{
        {INTRO, "Let's make some paw prints!", "Let's go!", Aim::NOTHING, {}, nullptr, true, false},
        {MEET_FRIEND,
         "Meet your meadow friend! Tap their smiling face.",
         "",
         Aim::FRIEND,
         {},
         nullptr,
         false,
         false},
        {MARK_PAW,
         "Tap once to leave a paw print — that tile is empty.",
         "",
         Aim::TILES,
         {MARK_CELL},
         paw_left,
         false,
         true},
        {PLACE_FRIEND,
         "Double-tap this cozy square to seat your friend.",
         "",
         Aim::TILES,
         {PLACE_CELL},
         friend_seated,
         false,
         false},
        {SWIPE_MARK,
         "Swipe across empty tiles to stamp several paws at once.",
         "",
         Aim::TILES,
         {SWIPE_CELLS.begin(), SWIPE_CELLS.end()},
         two_swiped,
         false,
         false},
        {GOAL,
         "Goal: one friend in every row, every column and every meadow. Friends never touch — not "
         "even at corners!",
         "Got it",
         Aim::NOTHING,
         {},
         nullptr,
         false,
         false},
        {FINISH,
         "You try! Seat the rest of your friends. Double-tap the glowing square.",
         "",
         Aim::NEXT_SEAT,
         {},
         every_friend_seated,
         false,
         false},
    }};
    return table;
}

// Out-of-range steps are clamped: DONE (7) gets the FINISH row and -1 gets the INTRO row.
const TutorialScript::Row& TutorialScript::row(int step) {
    return rows()[static_cast<size_t>(
        std::clamp(step, static_cast<int>(INTRO), static_cast<int>(FINISH)))];
}

// A wrong paw counts as a stamp too. A null board or an index off it reads as not stamped.
bool TutorialScript::stamped(const PuzzleBoard* board, int index) {
    if (!board || !board->in_board(index)) return false;
    const CellState state = board->cells[static_cast<size_t>(index)];
    return state == PuzzleTypes::CELL_MARKED || state == PuzzleTypes::CELL_WRONG;
}

bool TutorialScript::seated(const PuzzleBoard* board, int index) {
    return board && board->in_board(index) &&
           board->cells[static_cast<size_t>(index)] == PuzzleTypes::CELL_ANIMAL;
}

bool TutorialScript::all_seated(const PuzzleBoard* board) {
    return std::all_of(SOLUTION_ORDER.begin(), SOLUTION_ORDER.end(),
                       [board](int i) { return seated(board, i); });
}

// One pass is enough because the rows ascend. Steps without a board test are passed only when a
// later test succeeds: from INTRO with just tile 2 seated, MARK_PAW fails, PLACE_FRIEND passes,
// and the result is SWIPE_MARK (4).
int TutorialScript::snap_forward(const PuzzleBoard* board, int step) {
    if (!board) return step;
    Seen seen;
    // Each board test, from the earliest step it could skip, moves the step past it.
    for (const Row& r : rows()) {
        // Rows before the current step are ignored, so the result never moves backwards.
        if (r.done == nullptr || step > r.step) continue;
        // Each test starts with nothing seen, so only what is on the board now can finish a step.
        seen.clear();
        if (!r.done(*board, seen)) continue;
        // A finished last step stays the last step, which completes as it shows.
        step = r.step == FINISH ? FINISH : r.step + 1;
    }
    return step;
}

// For NEXT_SEAT the answer follows SOLUTION_ORDER: with tile 2 seated and 4 free it is 4. A null
// board seats nobody, so it gives 2, and a finished board gives no tile.
std::vector<int> TutorialScript::aim_tiles(const Row& r, const PuzzleBoard* board) {
    if (r.aim == Aim::TILES) return r.tiles;
    if (r.aim != Aim::NEXT_SEAT) return {};
    for (int i : SOLUTION_ORDER) {
        if (!seated(board, i)) return {i};
    }
    return {};
}

}  // namespace tw
