// Canonical layout and solution: the smallest of the eight symmetric images.
#include "puzzle/puzzle_canon.hpp"

#include <algorithm>
#include <unordered_map>

namespace tw {

namespace {

// This text is part of the fingerprint, so changing even the ", " between numbers would change the
// fingerprints of layouts with more than one tile.
std::string list_text(const std::vector<int>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(list[i]);
    }
    return out + "]";
}

}  // namespace

// Kinds 0 to 3 turn the board clockwise by 0, 90, 180 and 270 degrees; 4 and 5 mirror it left to
// right and top to bottom; 6 and 7 mirror it across its diagonals. At size 3, kind 1 takes tile 1
// (row 0, column 1) to row 1, column 2, which is tile 5.
int PuzzleCanon::transform(int i, int size, int kind) {
    const int m = size - 1;
    const int r = i / size;
    const int c = i % size;
    int nr = r;
    int nc = c;
    switch (kind) {
        case 1:
            nr = c;
            nc = m - r;
            break;
        case 2:
            nr = m - r;
            nc = m - c;
            break;
        case 3:
            nr = m - c;
            nc = r;
            break;
        case 4:
            nr = r;
            nc = m - c;
            break;
        case 5:
            nr = m - r;
            nc = c;
            break;
        case 6:
            nr = c;
            nc = r;
            break;
        case 7:
            nr = m - c;
            nc = m - r;
            break;
        default:
            break;
    }
    return nr * size + nc;
}

std::vector<int> PuzzleCanon::canon_regions(const std::vector<int>& regions, int size) {
    if (size < 1 || regions.size() != static_cast<size_t>(size) * size) return {};
    std::vector<int> best;
    std::vector<int> moved(regions.size());
    for (int kind = 0; kind < 8; ++kind) {
        for (int i = 0; i < static_cast<int>(regions.size()); ++i) {
            moved[transform(i, size, kind)] = regions[i];
        }
        std::unordered_map<int, int> label;
        // Ids are renumbered by first appearance, so how the meadows were numbered makes no
        // difference: 4, 4, 2, 0 becomes 0, 0, 1, 2.
        for (int& id : moved) {
            auto it = label.try_emplace(id, static_cast<int>(label.size())).first;
            id = it->second;
        }
        // `best` starts empty, and an empty list sorts before any other, so the first image has to
        // be taken without comparing.
        if (kind == 0 || moved < best) best = moved;
    }
    return best;
}

std::vector<int> PuzzleCanon::canon_solution(const std::vector<int>& solution, int size) {
    std::vector<int> inside;
    for (int t : solution) {
        if (size >= 1 && t >= 0 && t < size * size) inside.push_back(t);
    }
    std::vector<int> best;
    for (int kind = 0; kind < 8; ++kind) {
        std::vector<int> images;
        images.reserve(inside.size());
        for (int t : inside)
            images.push_back(transform(t, size, kind));
        // Sorting makes the result independent of the order in which the solution lists its tiles.
        std::sort(images.begin(), images.end());
        if (kind == 0 || images < best) best = images;
    }
    return best;
}

// Each list is minimised on its own, so the two may come from different images of the board. Use
// the text as a key, not as a layout to read back.
std::string PuzzleCanon::fingerprint(int size, const std::vector<int>& regions,
                                     const std::vector<int>& solution) {
    return std::to_string(size) + "|" + list_text(canon_regions(regions, size)) + "|" +
           list_text(canon_solution(solution, size));
}

}  // namespace tw
