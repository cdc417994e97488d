// The friend roster of a board: one seat per solution tile, with the friend who
// lives in that tile's meadow and whether a friend already sits there.
#pragma once

#include <string>
#include <vector>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"

namespace tw {

struct SeatRecord {
    int cell = -1;          // a solution tile
    std::string animal_id;  // resident of the tile's meadow
    bool placed = false;    // the tile holds a friend
};

// Reads a board and the residents of its meadows; never changes them. With no board, or a
// board that stores no solution, there are no seats.
struct RosterProgress {
    static std::vector<SeatRecord> seats(const PuzzleBoard* board, const Residents& residents);
    static int placed_count(const PuzzleBoard* board, const Residents& residents);
    static std::vector<std::string> animal_ids(const PuzzleBoard* board,
                                               const Residents& residents);
};

}  // namespace tw
