// Seats of the roster, derived afresh from the board in play on every call.
#include "puzzle/roster_progress.hpp"

#include "puzzle/puzzle_types.hpp"
#include "services/game_state.hpp"

namespace tw {

std::vector<SeatRecord> RosterProgress::seats(const GameState& game) {
    std::vector<SeatRecord> out;
    if (!game.board()) return out;
    const PuzzleBoard& board = *game.board();
    // solution_set is ordered, so seats come in ascending tile order whatever the level file
    // listed first.
    for (int cell : board.solution_set) {
        const bool placed = board.in_board(cell) &&
                            board.cells[static_cast<size_t>(cell)] == PuzzleTypes::CELL_ANIMAL;
        out.push_back({cell, game.animal_for_cell(cell), placed});
    }
    return out;
}

int RosterProgress::placed_count(const GameState& game) {
    int n = 0;
    for (const SeatRecord& seat : seats(game))
        n += seat.placed ? 1 : 0;
    return n;
}

std::vector<std::string> RosterProgress::animal_ids(const GameState& game) {
    std::vector<std::string> ids;
    for (SeatRecord& seat : seats(game))
        ids.push_back(std::move(seat.animal_id));
    return ids;
}

}  // namespace tw
