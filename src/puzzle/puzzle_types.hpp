// Tile states and the fallback meadow colours shared by the board, the rules and the views.
#pragma once

#include <array>
#include <string_view>

namespace tw {

struct PuzzleTypes {
    // The largest board side the game plays. The solution counter keeps a row of tiles in
    // one bit set of 16, so boards, layouts, level files and the tools all stop here.
    static constexpr int MAX_SIZE = 16;

    static constexpr int CELL_EMPTY = 0;
    static constexpr int CELL_MARKED = 1;  // the player's paw stamp
    static constexpr int CELL_ANIMAL = 2;  // a seated friend
    static constexpr int CELL_WRONG = 3;   // stamp left after a wrong seat; counts as a paw stamp

    // Used only when a meadow's resident has no colour; equal to the first eight resident colours.
    static constexpr std::array<std::string_view, 8> REGION_COLORS = {
        "5FCB86", "F08C3A", "4A9ED4", "E6C03C", "C4844E", "9A74D0", "E87888", "A8B040"};

    static std::string_view region_color(int region_id) {
        const int n = static_cast<int>(REGION_COLORS.size());
        return REGION_COLORS[((region_id % n) + n) % n];
    }
};

}  // namespace tw
