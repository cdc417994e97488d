// What a screen reader says for a board tile: where it sits, which meadow it belongs to and
// what is on it, e.g. "Row 2, column 3, mint meadow, empty". Rows and columns are counted from
// 1, as a player reads them.
#pragma once

#include <string>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {

class PuzzleBoard;

struct TileSpeech {
    // "empty", "paw", "friend" or "wrong paw"; a state outside the four reads "empty".
    static const char* state_word(CellState state);
    // "mint meadow" from the resident's colour name, or "meadow 3" when it has none.
    static std::string meadow_name(const Residents& residents, int region_id);
    // The whole name of tile `index`; "" for an index outside the board.
    static std::string name(const PuzzleBoard& board, const Residents& residents, int index);
};

}  // namespace tw
