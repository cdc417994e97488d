// Board drawing: tiles are three characters wide, with a border column and a border line
// between them; a border is drawn only where the meadow changes, and the frame always.
#include "board_drawing.hpp"

#include <set>

namespace tw::puzzle_tool {

namespace {

struct Grid {
    int size;
    const std::vector<int>& regions;

    // Outside the board counts as one more meadow, so the frame comes out as a border.
    int at(int r, int c) const {
        if (r < 0 || c < 0 || r >= size || c >= size) return -1;
        return regions[r * size + c];
    }
    // Border on the line above row r, over column c.
    bool wall_above(int r, int c) const { return at(r - 1, c) != at(r, c); }
    // Border in the column left of tile (r, c).
    bool wall_left(int r, int c) const { return at(r, c - 1) != at(r, c); }

    // The crossing above row r and left of column c, from the four borders that meet there.
    char corner(int r, int c) const {
        const bool vertical = wall_left(r - 1, c) || wall_left(r, c);
        const bool horizontal = wall_above(r, c - 1) || wall_above(r, c);
        if (vertical && horizontal) return '+';
        if (vertical) return '|';
        return horizontal ? '-' : ' ';
    }
};

std::string border_line(const Grid& g, int r) {
    std::string line;
    for (int c = 0; c <= g.size; ++c) {
        line += g.corner(r, c);
        if (c < g.size) line += g.wall_above(r, c) ? "---" : "   ";
    }
    return line + '\n';
}

std::string tile_line(const Grid& g, int r, const std::set<int>& friends) {
    std::string line;
    for (int c = 0; c <= g.size; ++c) {
        line += g.wall_left(r, c) ? '|' : ' ';
        if (c == g.size) break;
        const int tile = r * g.size + c;
        const char mark = friends.count(tile) ? '@' : static_cast<char>('A' + g.at(r, c));
        line += {' ', mark, ' '};
    }
    return line + '\n';
}

}  // namespace

std::string draw_board(int size, const std::vector<int>& regions, const std::vector<int>& friends) {
    const Grid grid{size, regions};
    const std::set<int> friend_set(friends.begin(), friends.end());
    std::string out;
    for (int r = 0; r < size; ++r) {
        out += border_line(grid, r);
        out += tile_line(grid, r, friend_set);
    }
    return out + border_line(grid, size);
}

std::string board_legend(int size, const std::vector<int>& friends, bool valid_solution) {
    const std::string n = std::to_string(size);
    std::string legend = n + "x" + n + ", ";
    const char last = static_cast<char>('A' + size - 1);
    legend += size == 1 ? "meadow A" : std::string("meadows A to ") + last;
    if (!friends.empty()) {
        legend += ", @ marks a friend";
        legend += valid_solution ? " (a valid solution)" : " (not a valid solution)";
    }
    return legend + '\n';
}

}  // namespace tw::puzzle_tool
