// The replay keeps its own small unit walk so that it can tell which rule forced a seat,
// something the grader's counts do not say.
#include "lesson_checks.hpp"

#include <algorithm>
#include <cstdlib>

namespace tw::levels_tool {

namespace {

// Tiles are numbered row by row, so t / n is the row and t % n the column: on a 4x4, tile 11 is
// row 2, column 3. `regions` is a reference, so the caller's vector must outlive the board.
struct Board {
    int n;
    const std::vector<int>& regions;
    std::vector<int> friends;

    bool is_friend(int t) const {
        return std::find(friends.begin(), friends.end(), t) != friends.end();
    }
    bool legal(int t, bool touch_rule) const {
        for (int f : friends) {
            if (f == t || f / n == t / n || f % n == t % n || regions[f] == regions[t]) {
                return false;
            }
            // Shared rows and columns were ruled out above, so this adds just the diagonal
            // neighbours: on a 4x4, a friend on 2 blocks 5, one row down and one column left.
            if (touch_rule && std::abs(f / n - t / n) <= 1 && std::abs(f % n - t % n) <= 1) {
                return false;
            }
        }
        return true;
    }
};

// Row k and column k interleaved, then the meadows; every unit lists its tiles ascending.
std::vector<std::vector<int>> units_of(int n, const std::vector<int>& regions) {
    std::vector<std::vector<int>> units;
    for (int k = 0; k < n; ++k) {
        std::vector<int> row;
        std::vector<int> col;
        for (int j = 0; j < n; ++j) {
            row.push_back(k * n + j);
            col.push_back(j * n + k);
        }
        // replay_singles tells lines from meadows by index, so the 2n lines must stay ahead of the
        // meadows.
        units.push_back(row);
        units.push_back(col);
    }
    for (int m = 0; m < n; ++m) {
        std::vector<int> meadow;
        for (int t = 0; t < n * n; ++t) {
            if (regions[t] == m) meadow.push_back(t);
        }
        units.push_back(meadow);
    }
    return units;
}

// A unit is forced when it holds no friend and exactly one legal tile, its candidate.
struct UnitCount {
    bool forced = false;
    int candidate = -1;
    int without_touch = 0;  // legal tiles when the touch rule is ignored
};

UnitCount count_unit(const Board& board, const std::vector<int>& unit, bool touch_rule) {
    UnitCount c;
    int count = 0;
    for (int t : unit) {
        // A seated friend settles the unit: it returns unforced, with counts that may be partial,
        // so callers test `forced` first.
        if (board.is_friend(t)) return c;
        if (board.legal(t, touch_rule)) {
            c.candidate = t;
            ++count;
        }
        if (board.legal(t, false)) ++c.without_touch;
    }
    c.forced = count == 1;
    return c;
}

// Checks just the length; the meadow ids are taken as given.
bool usable(int size, const std::vector<int>& regions) {
    return size >= 1 && regions.size() == static_cast<size_t>(size) * size;
}

}  // namespace

SinglesReplay replay_singles(int size, const std::vector<int>& regions, bool touch_rule) {
    SinglesReplay replay;
    if (!usable(size, regions)) return replay;
    Board board{size, regions, {}};
    const std::vector<std::vector<int>> units = units_of(size, regions);
    const auto line_units = size_t{2} * static_cast<size_t>(size);
    bool seated = true;
    while (seated && static_cast<int>(board.friends.size()) < size) {
        seated = false;
        // A new friend changes what is legal elsewhere, so the scan stops after one seat and
        // starts again at unit 0. A full pass without a seat ends the replay.
        for (size_t u = 0; u < units.size() && !seated; ++u) {
            const UnitCount c = count_unit(board, units[u], touch_rule);
            if (!c.forced) continue;
            board.friends.push_back(c.candidate);
            if (u < line_units) ++replay.line_seats;
            // More than one tile would be open without the touch rule, so that rule made the
            // single. With `touch_rule` off both counts agree and this stays 0.
            if (c.without_touch > 1) ++replay.touch_seats;
            seated = true;
        }
    }
    replay.solved = static_cast<int>(board.friends.size()) == size;
    replay.order = board.friends;
    return replay;
}

int forced_in_order(int size, const std::vector<int>& regions, const std::vector<int>& order) {
    if (!usable(size, regions)) return 0;
    Board board{size, regions, {}};
    const std::vector<std::vector<int>> units = units_of(size, regions);
    int forced = 0;
    for (int tile : order) {
        const bool logical = std::any_of(units.begin(), units.end(), [&](const auto& unit) {
            const UnitCount c = count_unit(board, unit, true);
            return c.forced && c.candidate == tile;
        });
        if (logical) ++forced;
        // Seated even when not forced, so later tiles are still judged in their place: with 2
        // seated on a 4x4, row 1 has at most tile 4 left, whether or not 2 was forced.
        board.friends.push_back(tile);
    }
    return forced;
}

}  // namespace tw::levels_tool
