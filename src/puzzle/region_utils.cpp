// Meadow layout validity: the right length, ids in range, every id used, every meadow connected.
#include "puzzle/region_utils.hpp"

namespace tw {

bool RegionUtils::regions_are_valid(int size, const std::vector<int>& regions) {
    if (size < 1 || size > 1000) return false;
    const int total = size * size;
    if (static_cast<int>(regions.size()) != total) return false;
    std::vector<int> first_tile(size, -1);
    std::vector<int> tiles_of(size, 0);
    for (int i = 0; i < total; ++i) {
        const int id = regions[i];
        if (id < 0 || id >= size) return false;
        if (first_tile[id] < 0) first_tile[id] = i;
        ++tiles_of[id];
    }
    std::vector<char> seen(total, 0);
    std::vector<int> stack;
    stack.reserve(total);
    for (int id = 0; id < size; ++id) {
        if (first_tile[id] < 0) return false;
        int reached = 0;
        stack.push_back(first_tile[id]);
        seen[first_tile[id]] = 1;
        while (!stack.empty()) {
            const int t = stack.back();
            stack.pop_back();
            ++reached;
            const int r = t / size;
            const int c = t % size;
            const int next[4] = {r > 0 ? t - size : -1, r + 1 < size ? t + size : -1,
                                 c > 0 ? t - 1 : -1, c + 1 < size ? t + 1 : -1};
            for (int n : next) {
                if (n >= 0 && !seen[n] && regions[n] == id) {
                    seen[n] = 1;
                    stack.push_back(n);
                }
            }
        }
        if (reached != tiles_of[id]) return false;
    }
    return true;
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
