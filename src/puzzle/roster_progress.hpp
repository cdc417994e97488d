// The friend roster of the board in play: one seat per solution tile, with the friend who
// lives in that tile's meadow and whether a friend already sits there.
#pragma once

#include <string>
#include <vector>

namespace tw {

class GameState;

struct SeatRecord {
    int cell = -1;          // a solution tile
    std::string animal_id;  // resident of the tile's meadow
    bool placed = false;    // the tile holds a friend
};

// Reads the play state's board and residents; never changes them. With no board, or a board
// that stores no solution, there are no seats.
struct RosterProgress {
    static std::vector<SeatRecord> seats(const GameState& game);
    static int placed_count(const GameState& game);
    static std::vector<std::string> animal_ids(const GameState& game);
};

}  // namespace tw
