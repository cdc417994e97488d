// Random valid meadow layouts for tests: N seed tiles, each grown into a connected meadow one
// random neighbouring tile at a time. Seeds sit at random tiles, so the meadow ids fall in no
// particular order across the board.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace tw::test {

inline std::vector<int> grown_layout(int n, std::mt19937& rng) {
    const int total = n * n;
    std::vector<int> regions(static_cast<size_t>(total), -1);
    for (int m = 0; m < n;) {
        const size_t tile = rng() % static_cast<unsigned>(total);
        if (regions[tile] < 0) regions[tile] = m++;
    }
    for (int left = total - n; left > 0;) {
        const int tile = static_cast<int>(rng() % static_cast<unsigned>(total));
        if (regions[static_cast<size_t>(tile)] >= 0) continue;
        const int r = tile / n, c = tile % n;
        const int nr[] = {r - 1, r + 1, r, r};
        const int nc[] = {c, c, c - 1, c + 1};
        const int k = static_cast<int>(rng() % 4);
        if (nr[k] < 0 || nr[k] >= n || nc[k] < 0 || nc[k] >= n) continue;
        const int from = regions[static_cast<size_t>(nr[k] * n + nc[k])];
        if (from < 0) continue;
        regions[static_cast<size_t>(tile)] = from;
        --left;
    }
    return regions;
}

}  // namespace tw::test
