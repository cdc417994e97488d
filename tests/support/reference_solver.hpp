// A plain, slow solution counter kept beside the bit-set one as an independent check:
// the same search written the obvious way with vectors, for cross-checks and benchmarks.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "puzzle/puzzle_solver.hpp"

namespace tw::test {

// Checks a meadow layout, then counts the ways to seat one animal per meadow with no shared row or
// column and no two touching, even at a corner. count_solutions() validates the layout, seats the
// fixed animals and hands over to Search::step(), a recursive backtracking search. Each step takes
// the open meadow with the fewest candidate tiles, tries each of them and undoes it afterwards.
// All levels of the recursion share the one Search object, so every change must be reversed before
// the next tile is tried.
class ReferenceSolver {
  public:
    // Written apart from RegionUtils so that a fault there cannot hide behind itself.
    static bool regions_are_valid(int size, const std::vector<int>& regions) {
        if (size < 1) return false;
        const int total = size * size;
        if (static_cast<int>(regions.size()) != total) return false;
        // Tiles per meadow id. It shows an id that is never used, and later gives the total that
        // the flood fill must reach.
        std::vector<int> tiles_of(static_cast<std::size_t>(size), 0);
        for (int id : regions) {
            if (id < 0 || id >= size) return false;
            ++tiles_of[static_cast<std::size_t>(id)];
        }
        for (int id = 0; id < size; ++id) {
            if (tiles_of[static_cast<std::size_t>(id)] == 0) return false;
            int first = 0;
            // Needs no bounds check: the count above is not zero, so a tile with this id exists.
            while (regions[static_cast<std::size_t>(first)] != id)
                ++first;
            std::vector<bool> seen(static_cast<std::size_t>(total), false);
            std::vector<int> stack{first};
            // Tiles are marked when pushed, not when popped, so a tile with two neighbours in the
            // meadow is counted once in `reached`.
            seen[static_cast<std::size_t>(first)] = true;
            int reached = 0;
            while (!stack.empty()) {
                const int t = stack.back();
                stack.pop_back();
                ++reached;
                const int r = t / size;
                const int c = t % size;
                const int dr[4] = {-1, 1, 0, 0};
                const int dc[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    const int nr = r + dr[k];
                    const int nc = c + dc[k];
                    // Checked as row and column, not as an index: on a board of size 4, the step
                    // right from tile 3 would otherwise land on tile 4, the start of the next row.
                    if (nr < 0 || nr >= size || nc < 0 || nc >= size) continue;
                    const int n = nr * size + nc;
                    if (seen[static_cast<std::size_t>(n)] ||
                        regions[static_cast<std::size_t>(n)] != id) {
                        continue;
                    }
                    seen[static_cast<std::size_t>(n)] = true;
                    stack.push_back(n);
                }
            }
            // A meadow in separate pieces fails here. With size 2 and regions {0, 1, 1, 0}, meadow
            // 0 owns tiles 0 and 3, but the fill from tile 0 reaches only 1 of the 2.
            if (reached != tiles_of[static_cast<std::size_t>(id)]) return false;
        }
        return true;
    }

    // Stops as soon as `max_count` solutions are found, so the count is capped: the default of 2
    // tells none, one and several apart. An invalid layout or contradictory fixed animals return
    // the result before any search.
    static CountResult count_solutions(int size, const std::vector<int>& regions,
                                       const std::vector<int>& fixed_animals = {},
                                       const std::vector<int>& blocked = {}, int max_count = 2) {
        Search s;
        if (!regions_are_valid(size, regions)) return s.result;
        const int total = size * size;
        s.size = size;
        s.regions = regions;
        s.max_count = max_count;
        s.marker.assign(static_cast<std::size_t>(total), FREE);
        for (int t : fixed_animals) {
            // A fixed animal off the board makes the position impossible, while a blocked tile off
            // the board is merely skipped below. A tile listed twice is harmless, since it sets
            // the same marker.
            if (t < 0 || t >= total) return s.result;
            s.marker[static_cast<std::size_t>(t)] = FORCED;
        }
        for (int t : blocked) {
            if (t < 0 || t >= total) continue;
            if (s.marker[static_cast<std::size_t>(t)] == FORCED) return s.result;
            s.marker[static_cast<std::size_t>(t)] = BLOCKED;
        }
        s.meadow_tiles.assign(static_cast<std::size_t>(size), {});
        for (int t = 0; t < total; ++t) {
            s.meadow_tiles[static_cast<std::size_t>(regions[static_cast<std::size_t>(t)])]
                .push_back(t);
        }
        s.row_used.assign(static_cast<std::size_t>(size), false);
        s.col_used.assign(static_cast<std::size_t>(size), false);
        s.meadow_used.assign(static_cast<std::size_t>(size), false);
        // Fixed animals obey the same rules as searched ones, and each is checked against those
        // seated before it. Marking their rows, columns and meadows as used makes step() pass over
        // them.
        for (int t = 0; t < total; ++t) {
            if (s.marker[static_cast<std::size_t>(t)] != FORCED) continue;
            const int r = t / size;
            const int c = t % size;
            const int m = regions[static_cast<std::size_t>(t)];
            if (s.row_used[static_cast<std::size_t>(r)] ||
                s.col_used[static_cast<std::size_t>(c)] ||
                s.meadow_used[static_cast<std::size_t>(m)] || s.touches_seated(t)) {
                return s.result;
            }
            s.row_used[static_cast<std::size_t>(r)] = true;
            s.col_used[static_cast<std::size_t>(c)] = true;
            s.meadow_used[static_cast<std::size_t>(m)] = true;
            s.seated.push_back(t);
        }
        s.step();
        return s.result;
    }

  private:
    static constexpr int FREE = 0;
    // candidates() never tests for this value; a forced tile drops out there because its row is
    // already used.
    static constexpr int FORCED = 1;
    static constexpr int BLOCKED = 2;

    struct Search {
        int size = 0;
        int max_count = 0;
        std::vector<int> regions;
        std::vector<int> marker;
        std::vector<bool> row_used;
        std::vector<bool> col_used;
        std::vector<bool> meadow_used;
        // Fixed animals first, in tile order, then the rest in the order the search chose them, so
        // a stored solution is not sorted by tile.
        std::vector<int> seated;
        std::vector<std::vector<int>> meadow_tiles;
        CountResult result;

        bool touches_seated(int t) const {
            for (int s : seated) {
                // Touching means at most one row and one column apart. On a board of size 5, tiles
                // 6 (1,1) and 12 (2,2) touch, while 6 and 13 (2,3) do not, being two columns
                // apart.
                if (std::abs(s / size - t / size) <= 1 && std::abs(s % size - t % size) <= 1) {
                    return true;
                }
            }
            return false;
        }

        // Tiles of the meadow still open given what is seated now. It doesn't look at
        // `meadow_used`, so callers must skip meadows that already have an animal.
        std::vector<int> candidates(int meadow) const {
            std::vector<int> out;
            for (int t : meadow_tiles[static_cast<std::size_t>(meadow)]) {
                if (marker[static_cast<std::size_t>(t)] == BLOCKED) continue;
                if (row_used[static_cast<std::size_t>(t / size)]) continue;
                if (col_used[static_cast<std::size_t>(t % size)]) continue;
                if (touches_seated(t)) continue;
                out.push_back(t);
            }
            return out;
        }

        void step() {
            if (result.count >= max_count) return;
            int lowest = -1;
            for (int m = 0; m < size; ++m) {
                if (!meadow_used[static_cast<std::size_t>(m)]) {
                    lowest = m;
                    break;
                }
            }
            // Every meadow has its animal, and the conflicts were ruled out as each was seated, so
            // `seated` is a full solution.
            if (lowest < 0) {
                ++result.count;
                result.solutions.push_back(seated);
                return;
            }
            int chosen = lowest;
            std::vector<int> chosen_candidates = candidates(lowest);
            for (int m = lowest + 1; m < size; ++m) {
                if (meadow_used[static_cast<std::size_t>(m)]) continue;
                std::vector<int> c = candidates(m);
                // Strictly fewer, so a tie keeps the lowest meadow id and the search order is
                // repeatable.
                if (c.size() < chosen_candidates.size()) {
                    chosen = m;
                    chosen_candidates = std::move(c);
                    // A meadow with no tile left is a dead end, and no other can have fewer.
                    if (chosen_candidates.empty()) break;
                }
            }
            if (chosen_candidates.empty()) return;
            for (int t : chosen_candidates) {
                const auto r = static_cast<std::size_t>(t / size);
                const auto c = static_cast<std::size_t>(t % size);
                const auto m = static_cast<std::size_t>(chosen);
                row_used[r] = true;
                col_used[c] = true;
                meadow_used[m] = true;
                seated.push_back(t);
                step();
                // Undone before the cap is checked below, so the shared state is restored even
                // when the search stops early.
                seated.pop_back();
                row_used[r] = false;
                col_used[c] = false;
                meadow_used[m] = false;
                if (result.count >= max_count) return;
            }
        }
    };
};

}  // namespace tw::test
