// Plain-text drawing of a board for `show`: thick lines around every meadow, the meadow's
// letter in each tile (A = meadow 0) and '@' on the friends' tiles.
#pragma once

#include <string>
#include <vector>

namespace tw::puzzle_tool {

// `regions` must hold size² ids in 0..size-1 with size at most 26; `friends` tiles on the
// board. Each line ends with a newline.
std::string draw_board(int size, const std::vector<int>& regions, const std::vector<int>& friends);

// One line, e.g. "8x8, meadows A to H, @ marks a friend (a valid solution)".
std::string board_legend(int size, const std::vector<int>& friends, bool valid_solution);

}  // namespace tw::puzzle_tool
