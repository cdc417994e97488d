// The first level's tutorial as a table of steps: for each step what the friend says, the
// caption of the continue button (none when the step is done on the board or the roster),
// what the highlight points at, and the test of the board that finishes the step. Knows the
// board and nothing of screens; the tutorial widget plays the table.
#pragma once

#include <array>
#include <set>
#include <string_view>
#include <vector>

namespace tw {

class PuzzleBoard;

struct TutorialScript {
    enum Step : int {
        INTRO = 0,
        MEET_FRIEND = 1,
        MARK_PAW = 2,
        PLACE_FRIEND = 3,
        SWIPE_MARK = 4,
        GOAL = 5,
        FINISH = 6,
        DONE = 7,
    };

    // Level 1 is a 4 × 4 board whose solution tiles are 2, 4, 11 and 13.
    static constexpr int MARK_CELL = 0;
    static constexpr int PLACE_CELL = 2;
    static constexpr std::array<int, 3> SWIPE_CELLS{5, 6, 7};
    static constexpr std::array<int, 4> SOLUTION_ORDER{2, 4, 11, 13};

    enum class Aim { NOTHING, FRIEND, TILES, NEXT_SEAT };
    // Tiles of a swipe seen stamped or seated while its step runs; they stay once cleared.
    using Seen = std::set<int>;
    using BoardTest = bool (*)(const PuzzleBoard& board, Seen& seen);

    struct Row {
        Step step;
        std::string_view speech;
        std::string_view button;  // "" when the step is not finished by the continue button
        Aim aim;
        std::vector<int> tiles;  // for Aim::TILES
        BoardTest done;          // null when the board does not finish the step
        bool voice_on_entry;     // the friend says hello as the step shows
        bool chime_when_done;    // the button sound marks the step done
    };

    static const std::array<Row, 7>& rows();
    // The row of `step`, which must lie in INTRO..FINISH.
    static const Row& row(int step);

    static bool stamped(const PuzzleBoard* board, int index);
    static bool seated(const PuzzleBoard* board, int index);
    static bool all_seated(const PuzzleBoard* board);
    // The step the board already shows to be done, from `step` on.
    static int snap_forward(const PuzzleBoard* board, int step);
    // The tiles the step points at now: its own, or the first solution tile without a friend.
    static std::vector<int> aim_tiles(const Row& row, const PuzzleBoard* board);
};

}  // namespace tw
