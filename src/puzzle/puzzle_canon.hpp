// Fingerprint of a puzzle that is the same under the eight turns and mirrors of the board
// and any renumbering of its meadows. The text is stored in save files: its format is fixed.
#pragma once

#include <string>
#include <vector>

namespace tw {

struct PuzzleCanon {
    // "N|[regions]|[solution]". Solution tiles outside the board are left out.
    static std::string fingerprint(int size, const std::vector<int>& regions,
                                   const std::vector<int>& solution);
    // Empty when `regions` does not hold size² entries.
    static std::vector<int> canon_regions(const std::vector<int>& regions, int size);
    static std::vector<int> canon_solution(const std::vector<int>& solution, int size);
    // Row-major index of tile i under symmetry `kind` (0..7).
    static int transform(int i, int size, int kind);
};

}  // namespace tw
