// Tile states and the fallback meadow colours shared by the board, the rules and the views.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {

// The state of one tile. The numbers are what save files, level files (clues) and the
// tools' outputs store, so they never change.
enum class CellState : int {
    EMPTY = 0,
    MARKED = 1,  // the player's paw stamp
    ANIMAL = 2,  // a seated friend
    WRONG = 3,   // stamp left after a wrong seat; counts as a paw stamp
};

struct PuzzleTypes {
    // The largest board side the game plays. The solution counter keeps a row of tiles in
    // one bit set of 16, so boards, layouts, level files and the tools all stop here.
    static constexpr int MAX_SIZE = 16;

    static constexpr CellState CELL_EMPTY = CellState::EMPTY;
    static constexpr CellState CELL_MARKED = CellState::MARKED;
    static constexpr CellState CELL_ANIMAL = CellState::ANIMAL;
    static constexpr CellState CELL_WRONG = CellState::WRONG;

    // The state a stored number names; nothing for a number outside 0..3.
    static constexpr std::optional<CellState> state_from(int64_t stored) {
        if (stored < 0 || stored > 3) return std::nullopt;
        return static_cast<CellState>(stored);
    }
    static constexpr int stored(CellState state) { return static_cast<int>(state); }

    // Used only when a meadow's resident has no colour; equal to the first eight resident colours.
    static constexpr std::array<std::string_view, 8> REGION_COLORS = {
        "5FCB86", "F08C3A", "4A9ED4", "E6C03C", "C4844E", "9A74D0", "E87888", "A8B040"};

    static std::string_view region_color(int region_id) {
        const int n = static_cast<int>(REGION_COLORS.size());
        return REGION_COLORS[((region_id % n) + n) % n];
    }
};

}  // namespace tw
