// The working board that the deduction techniques read: seated friends, stamped tiles, and
// for every tile how many friends reach it (share its row, column or meadow, or touch it).
// Hints build one from the board in play; the grader grows one from an empty layout.
#pragma once

#include <cstddef>
#include <vector>

namespace tw {

class PuzzleBoard;

enum class UnitKind { ROW, COLUMN, MEADOW };

struct Unit {
    UnitKind kind = UnitKind::ROW;
    int id = 0;
    bool operator==(const Unit& other) const { return kind == other.kind && id == other.id; }
};

class LadderBoard {
  public:
    // `regions` must hold size² ids in 0..size-1 (callers check the layout first).
    LadderBoard(int size, const std::vector<int>& regions);
    // Friends are the tiles in state CELL_ANIMAL, stamps the paw and wrong-seat stamps.
    static LadderBoard of(const PuzzleBoard& board);

    int size() const { return _n; }
    const std::vector<int>& regions() const { return _regions; }
    int unit_of(UnitKind kind, int tile) const;

    void seat(int tile);
    void stamp(int tile);

    bool is_friend(int tile) const { return _state[static_cast<std::size_t>(tile)] == FRIEND; }
    bool is_stamped(int tile) const { return _state[static_cast<std::size_t>(tile)] == STAMPED; }
    bool is_open(int tile) const { return _state[static_cast<std::size_t>(tile)] == OPEN; }
    // Open and reached by no friend: a tile where a friend could still sit.
    bool is_candidate(int tile) const {
        return is_open(tile) && _reached[static_cast<std::size_t>(tile)] == 0;
    }
    // Two tiles that cannot both hold friends: same row, column or meadow, or touching.
    bool clash(int a, int b) const;

    const std::vector<int>& friends() const { return _friends; }  // in the order seated
    std::vector<int> friends_ascending() const;
    std::vector<int> stamps() const;  // ascending
    bool complete() const { return static_cast<int>(_friends.size()) == _n; }

    // Row 0, column 0, row 1, column 1, ..., then the meadows.
    const std::vector<Unit>& units() const { return _unit_order; }
    const std::vector<int>& tiles(Unit unit) const;
    bool has_friend(Unit unit) const;
    std::vector<int> candidates(Unit unit) const;
    // An open unit (no friend) without a single candidate: the board has no finish.
    bool has_dead_unit() const;

  private:
    static constexpr char OPEN = 0;
    static constexpr char STAMPED = 1;
    static constexpr char FRIEND = 2;

    int _n;
    std::vector<int> _regions;
    std::vector<char> _state;
    std::vector<int> _reached;
    std::vector<int> _friends;
    std::vector<std::vector<int>> _unit_tiles[3];
    std::vector<int> _unit_friends[3];
    std::vector<Unit> _unit_order;
};

}  // namespace tw
