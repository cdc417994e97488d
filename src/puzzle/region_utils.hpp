// Meadow layout checks shared by the board, the solver, the generator and the catalog.
#pragma once

#include <vector>

namespace tw {

struct RegionUtils {
    // True when `regions` has size² ids in 0..size-1, every id owns a tile, and every
    // meadow is orthogonally connected. A size outside 1..PuzzleTypes::MAX_SIZE is never valid.
    static bool regions_are_valid(int size, const std::vector<int>& regions);
    static std::vector<int> region_cells(int size, const std::vector<int>& regions, int region_id);
};

}  // namespace tw
