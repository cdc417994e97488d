// Spoken tile names, built from the board and the meadows' residents.
#include "puzzle/tile_speech.hpp"

#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {

const char* TileSpeech::state_word(CellState state) {
    switch (state) {
        case PuzzleTypes::CELL_MARKED:
            return "paw";
        case PuzzleTypes::CELL_ANIMAL:
            return "friend";
        case PuzzleTypes::CELL_WRONG:
            return "wrong paw";
        default:
            return "empty";
    }
}

std::string TileSpeech::meadow_name(const Residents& residents, int region_id) {
    const std::string hue = MeadowResidents::resident(residents, region_id).hue;
    if (hue.empty()) return "meadow " + std::to_string(region_id + 1);
    return hue + " meadow";
}

std::string TileSpeech::name(const PuzzleBoard& board, const Residents& residents, int index) {
    // in_board also refuses tiles past a cell list cut short.
    if (!board.in_board(index)) return {};
    const auto i = static_cast<size_t>(index);
    const CellState state = board.cells[i];
    // The meadow list is public too; a missing entry reads as meadow 0.
    const int region = i < board.regions.size() ? board.regions[i] : 0;
    return "Row " + std::to_string(board.row_of(index) + 1) + ", column " +
           std::to_string(board.col_of(index) + 1) + ", " + meadow_name(residents, region) + ", " +
           state_word(state);
}

}  // namespace tw
