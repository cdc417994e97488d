// One puzzle in play: meadows, tile states, clue tiles and the stored solution,
// with the seating rules, the conflict scan and the solved test.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/puzzle_types.hpp"

namespace tw {

struct Violation {
    bool violates = false;
    std::string rule;  // "row", "column", "region", "touch" or "" (the play state adds "solution")
    std::string message;
};

struct Conflicts {
    std::vector<int> cells;  // friends in any conflict, in order of first entry
    bool has_conflict = false;
    std::vector<int> row_dupes;
    std::vector<int> col_dupes;
    std::vector<int> region_dupes;
    std::vector<std::pair<int, int>> diagonal_pairs;

    bool contains(int index) const;
};

class PuzzleBoard {
  public:
    int size = 0;
    std::vector<int> regions;
    // Public so the play state can restore undo snapshots; a replacement must keep size² entries
    // (every operation range-checks against it, so a wrong length is never read past).
    std::vector<CellState> cells;
    std::vector<int> clues;  // a tile state (0..3) that the level fixes, or -1 for none
    int64_t level_id = 0;
    int64_t seed_value = 0;
    std::set<int> solution_set;

    // Fills every field. A size outside 1..PuzzleTypes::MAX_SIZE or a regions list without
    // size² entries is refused:
    // the board is left empty (size 0) and false is returned. Clue values outside 0..3 and
    // solution tiles outside the board are ignored.
    bool setup(int size, const std::vector<int>& regions, const std::vector<int>& clues = {},
               int64_t level_id = 0, int64_t seed = 0, const std::vector<int>& solution = {});

    bool is_solution_cell(int index) const;
    void apply_clues();
    bool is_clue(int index) const;
    bool in_board(int index) const;

    int index(int row, int col) const { return row * size + col; }
    int row_of(int i) const { return size > 0 ? i / size : 0; }
    int col_of(int i) const { return size > 0 ? i % size : 0; }

    std::vector<int> get_animal_positions() const;
    CellState peek_cycle(int index, bool reverse = false) const;
    bool cycle_cell(int index, bool reverse = false);
    Violation placement_violation(int index) const;
    Violation placement_violation_with(int index, const std::vector<int>& extra_animals) const;
    bool set_cell(int index, CellState state);
    bool is_blocked_mark(int index) const;
    void restart();
    PuzzleBoard duplicate_board() const;
    Conflicts find_conflicts() const;
    bool is_complete_and_valid() const;
    // True when the seated friends could have been seated in play: no two share a row, a
    // column or a meadow or touch, and each sits on a solution tile or a clue. A board read
    // back from a file that fails this is damage.
    bool friends_obey_rules() const;
    nlohmann::json to_save_dict() const;
    void load_save_dict(const nlohmann::json& data);

    static Violation violation_for(const std::string& rule);
};

}  // namespace tw
