// Meadow layout validity: the right length, ids in range, every id used, every meadow connected.
#include "puzzle/region_utils.hpp"

#include <cstddef>
#include <cstdint>

#include "puzzle/puzzle_types.hpp"

namespace tw {

namespace {

constexpr int SMALL = PuzzleTypes::MAX_SIZE;

// Bit-set form, as every board the game plays fits: each meadow as a column mask per row, grown
// from its first tile until it stops changing. No allocation and no division; the generator calls
// this for every layout it tries.
// Whether one meadow (a column mask per row, in rows top..bottom) is in one piece: grown from
// its first tile until it stops changing, it reaches every tile.
bool meadow_in_one_piece(const uint32_t (&rows)[SMALL], int top, int bottom) {
    uint32_t reached[SMALL] = {};
    reached[top] = rows[top] & (~rows[top] + 1u);
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = top; r <= bottom; ++r) {
            uint32_t grow = reached[r] | (reached[r] << 1) | (reached[r] >> 1);
            if (r > top) grow |= reached[r - 1];
            if (r < bottom) grow |= reached[r + 1];
            grow &= rows[r];
            if (grow != reached[r]) {
                reached[r] = grow;
                changed = true;
            }
        }
    }
    for (int r = top; r <= bottom; ++r) {
        if (reached[r] != rows[r]) return false;
    }
    return true;
}

bool small_layout_valid(int size, const std::vector<int>& regions) {
    uint32_t tiles[SMALL][SMALL] = {};
    int first_row[SMALL];
    int last_row[SMALL];
    for (int id = 0; id < size; ++id)
        first_row[id] = -1;
    for (int r = 0, i = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c, ++i) {
            const int id = regions[i];
            if (id < 0 || id >= size) return false;
            if (first_row[id] < 0) first_row[id] = r;
            last_row[id] = r;
            tiles[id][r] |= 1u << c;
        }
    }
    for (int id = 0; id < size; ++id) {
        if (first_row[id] < 0 || !meadow_in_one_piece(tiles[id], first_row[id], last_row[id])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool RegionUtils::regions_are_valid(int size, const std::vector<int>& regions) {
    if (size < 1 || size > SMALL) return false;
    if (regions.size() != static_cast<size_t>(size) * size) return false;
    return small_layout_valid(size, regions);
}

std::vector<int> RegionUtils::region_cells(int size, const std::vector<int>& regions,
                                           int region_id) {
    std::vector<int> out;
    const int total = size > 0 ? size * size : 0;
    for (int i = 0; i < total && i < static_cast<int>(regions.size()); ++i) {
        if (regions[i] == region_id) out.push_back(i);
    }
    return out;
}

}  // namespace tw
