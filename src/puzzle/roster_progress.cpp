// Seats of the roster, derived afresh from the board on every call.
#include "puzzle/roster_progress.hpp"

#include "puzzle/puzzle_types.hpp"

namespace tw {

std::vector<SeatRecord> RosterProgress::seats(const PuzzleBoard* board,
                                              const Residents& residents) {
    std::vector<SeatRecord> out;
    if (!board) return out;
    // solution_set is ordered, so seats come in ascending tile order whatever the level file
    // listed first.
    for (int cell : board->solution_set) {
        const bool inside = board->in_board(cell);
        const bool placed =
            inside && board->cells[static_cast<size_t>(cell)] == PuzzleTypes::CELL_ANIMAL;
        // A solution tile off the board has no meadow; Pip stands in, as everywhere else.
        const std::string animal = inside
                                       ? MeadowResidents::animal_id_for(
                                             residents, board->regions[static_cast<size_t>(cell)])
                                       : "pip";
        out.push_back({cell, animal, placed});
    }
    return out;
}

int RosterProgress::placed_count(const PuzzleBoard* board, const Residents& residents) {
    int n = 0;
    for (const SeatRecord& seat : seats(board, residents))
        n += seat.placed ? 1 : 0;
    return n;
}

std::vector<std::string> RosterProgress::animal_ids(const PuzzleBoard* board,
                                                    const Residents& residents) {
    std::vector<std::string> ids;
    for (SeatRecord& seat : seats(board, residents))
        ids.push_back(std::move(seat.animal_id));
    return ids;
}

}  // namespace tw
