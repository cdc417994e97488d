/*
 * Keeps a square board of tiles together with per-unit counts, so that questions about what is
 * still possible need no full rescan. The constructor sorts the tiles into rows, columns and
 * meadows; seating a friend then raises the counts of its three units and the reach count of each
 * tile it rules out. The candidate and dead-unit queries read those counts, so tile changes have
 * to go through seat and stamp. Neither has a way back: a seated friend or a stamp stays for the
 * life of the board.
 */
#include "puzzle/ladder_board.hpp"

#include <algorithm>
#include <cstdlib>

#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {

LadderBoard::LadderBoard(int size, const std::vector<int>& regions) : _n(size), _regions(regions) {
    const auto total = static_cast<size_t>(size) * static_cast<size_t>(size);
    _state.assign(total, OPEN);
    _reached.assign(total, 0);
    for (int k = 0; k < 3; ++k) {
        _unit_tiles[k].assign(static_cast<size_t>(size), {});
        _unit_friends[k].assign(static_cast<size_t>(size), 0);
    }
    // Tiles are visited in ascending order, so each unit's list is ascending and candidates()
    // keeps that order. On a board of size 5, tile 7 lands in row 1 and column 2.
    for (int t = 0; t < size * size; ++t) {
        _unit_tiles[0][static_cast<size_t>(t / size)].push_back(t);
        _unit_tiles[1][static_cast<size_t>(t % size)].push_back(t);
        _unit_tiles[2][static_cast<size_t>(_regions[static_cast<size_t>(t)])].push_back(t);
    }
    for (int k = 0; k < size; ++k) {
        _unit_order.push_back({UnitKind::ROW, k});
        _unit_order.push_back({UnitKind::COLUMN, k});
    }
    for (int m = 0; m < size; ++m)
        _unit_order.push_back({UnitKind::MEADOW, m});
}

LadderBoard LadderBoard::of(const PuzzleBoard& board) {
    LadderBoard b(board.size, board.regions);
    for (int t = 0; t < board.size * board.size; ++t) {
        const CellState state = board.cells[static_cast<size_t>(t)];
        if (state == PuzzleTypes::CELL_ANIMAL) {
            b.seat(t);
        } else if (state == PuzzleTypes::CELL_MARKED || state == PuzzleTypes::CELL_WRONG) {
            b.stamp(t);
        }
    }
    return b;
}

int LadderBoard::unit_of(UnitKind kind, int tile) const {
    switch (kind) {
        case UnitKind::ROW:
            return tile / _n;
        case UnitKind::COLUMN:
            return tile % _n;
        case UnitKind::MEADOW:
            break;
    }
    return _regions[static_cast<size_t>(tile)];
}

bool LadderBoard::clash(int a, int b) const {
    return a / _n == b / _n || a % _n == b % _n ||
           _regions[static_cast<size_t>(a)] == _regions[static_cast<size_t>(b)] ||
           (std::abs(a / _n - b / _n) <= 1 && std::abs(a % _n - b % _n) <= 1);
}

void LadderBoard::seat(int tile) {
    // Seating the same tile twice would count it twice in its units and let complete() come true
    // too early.
    if (is_friend(tile)) return;
    _state[static_cast<size_t>(tile)] = FRIEND;
    _friends.push_back(tile);
    // The cast relies on the order ROW, COLUMN, MEADOW in UnitKind, the same order in which the
    // constructor fills the arrays.
    for (int k = 0; k < 3; ++k)
        ++_unit_friends[k][static_cast<size_t>(unit_of(static_cast<UnitKind>(k), tile))];
    for (int t = 0; t < _n * _n; ++t) {
        // A tile clashes with itself, so the friend's own tile is left out. A tile ruled out for
        // several reasons still gains just one per friend.
        if (t != tile && clash(t, tile)) ++_reached[static_cast<size_t>(t)];
    }
}

void LadderBoard::stamp(int tile) {
    if (is_open(tile)) _state[static_cast<size_t>(tile)] = STAMPED;
}

std::vector<int> LadderBoard::friends_ascending() const {
    std::vector<int> out = _friends;
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> LadderBoard::stamps() const {
    std::vector<int> out;
    for (int t = 0; t < _n * _n; ++t) {
        if (is_stamped(t)) out.push_back(t);
    }
    return out;
}

const std::vector<int>& LadderBoard::tiles(Unit unit) const {
    return _unit_tiles[static_cast<int>(unit.kind)][static_cast<size_t>(unit.id)];
}

bool LadderBoard::has_friend(Unit unit) const {
    return _unit_friends[static_cast<int>(unit.kind)][static_cast<size_t>(unit.id)] > 0;
}

std::vector<int> LadderBoard::candidates(Unit unit) const {
    std::vector<int> out;
    for (int t : tiles(unit)) {
        if (is_candidate(t)) out.push_back(t);
    }
    return out;
}

bool LadderBoard::has_dead_unit() const {
    return std::any_of(_unit_order.begin(), _unit_order.end(), [&](Unit u) {
        // A unit with a friend has no candidates either, as that friend reaches all its other
        // tiles, so it must be skipped here.
        if (has_friend(u)) return false;
        const auto& t = tiles(u);
        return std::none_of(t.begin(), t.end(), [&](int x) { return is_candidate(x); });
    });
}

}  // namespace tw
