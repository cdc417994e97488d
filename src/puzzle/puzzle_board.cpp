// Seating rules, conflict scan and tile cycling of one board.
#include "puzzle/puzzle_board.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {

namespace {

using T = PuzzleTypes;

bool valid_state(int64_t state) {
    return T::state_from(state).has_value();
}

// Working on rows and columns keeps the end of one row from touching the start of the next: at
// size 5, tiles 4 and 5 are neighbours by number, but their columns are 4 apart. A tile touches
// itself, so callers must leave that pair out.
bool touching(int size, int a, int b) {
    return std::abs(a / size - b / size) <= 1 && std::abs(a % size - b % size) <= 1;
}

void add_unique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Groups friends by a key in order of first appearance; returns the keys held by 2+ friends.
template <typename KeyOf>
std::vector<int> duplicated_keys(const std::vector<int>& friends, KeyOf key_of,
                                 std::vector<int>& conflict_cells) {
    // `keys` holds the order of first appearance, which the map loses because it sorts by key.
    // Columns met as 4, 1, 4, 1 are returned as 4, 1.
    std::vector<int> keys;
    std::map<int, std::vector<int>> groups;
    for (int f : friends) {
        const int k = key_of(f);
        // Indexing creates an empty group for a key not met before, so an empty group marks a new
        // key.
        if (groups[k].empty()) keys.push_back(k);
        groups[k].push_back(f);
    }
    std::vector<int> dupes;
    for (int k : keys) {
        if (groups[k].size() < 2) continue;
        dupes.push_back(k);
        for (int f : groups[k]) {
            // One list gathers the friends of several scans, so a friend that shares both a row
            // and a meadow is entered once.
            add_unique(conflict_cells, f);
        }
    }
    return dupes;
}

}  // namespace

bool Conflicts::contains(int index) const {
    return std::find(cells.begin(), cells.end(), index) != cells.end();
}

// An unknown rule name gives a default Violation, which reads as no violation, so the names passed
// in must match the keys here.
Violation PuzzleBoard::violation_for(const std::string& rule) {
    static const std::map<std::string, std::string> messages = {
        {"row", "This row already has a friend."},
        {"column", "This column already has a friend."},
        {"region", "This meadow already has a friend."},
        {"touch", "Friends can't touch \u2014 even at the corners."},
    };
    auto it = messages.find(rule);
    if (it == messages.end()) return {};
    return {true, rule, it->second};
}

bool PuzzleBoard::setup(int new_size, const std::vector<int>& new_regions,
                        const std::vector<int>& new_clues, int64_t new_level_id, int64_t seed,
                        const std::vector<int>& solution) {
    // These fields change before the input is checked, so a refused setup still carries the new
    // level id and seed, with the old tiles gone.
    level_id = new_level_id;
    seed_value = seed;
    cells.clear();
    clues.clear();
    solution_set.clear();
    // The range test comes first, so the multiplication sees just sizes from 1 to MAX_SIZE.
    const bool ok = new_size >= 1 && new_size <= T::MAX_SIZE &&
                    new_regions.size() == static_cast<size_t>(new_size) * new_size;
    size = ok ? new_size : 0;
    regions = ok ? new_regions : std::vector<int>{};
    if (!ok) return false;
    const int total = size * size;
    // A clue list of any other length, the empty default included, counts as no clues at all
    // rather than being applied in part.
    const bool has_clues = new_clues.size() == static_cast<size_t>(total);
    cells.assign(total, T::CELL_EMPTY);
    clues.assign(total, -1);
    for (int i = 0; i < total && has_clues; ++i) {
        if (valid_state(new_clues[i])) clues[i] = new_clues[i];
    }
    for (int tile : solution) {
        if (tile >= 0 && tile < total) solution_set.insert(tile);
    }
    apply_clues();
    return true;
}

// The last test covers a `cells` list replaced from outside with a shorter one. Loops that run
// while in_board(i) holds stop at the shorter of the two lengths.
bool PuzzleBoard::in_board(int index) const {
    return index >= 0 && index < size * size && index < static_cast<int>(cells.size());
}

// Without a stored solution each tile passes, so friends_obey_rules() then judges by the seating
// rules alone.
bool PuzzleBoard::is_solution_cell(int index) const {
    return solution_set.empty() || solution_set.count(index) > 0;
}

void PuzzleBoard::apply_clues() {
    for (int i = 0; i < static_cast<int>(clues.size()) && in_board(i); ++i) {
        if (clues[i] >= 0) cells[i] = static_cast<CellState>(clues[i]);
    }
}

bool PuzzleBoard::is_clue(int index) const {
    // A clue of value 0 is a clue too, so a level can fix a tile as well as leave it free with -1.
    return in_board(index) && index < static_cast<int>(clues.size()) && clues[index] >= 0;
}

std::vector<int> PuzzleBoard::get_animal_positions() const {
    std::vector<int> out;
    for (int i = 0; in_board(i); ++i) {
        if (cells[i] == T::CELL_ANIMAL) out.push_back(i);
    }
    return out;
}

// Forwards a tile goes from empty to paw stamp to friend and back to empty; `reverse` walks the
// same ring the other way. A clue returns its own state, so a preview shows no change. Cycling
// never produces CELL_WRONG, it just leads out of it.
CellState PuzzleBoard::peek_cycle(int index, bool reverse) const {
    if (!in_board(index)) return T::CELL_EMPTY;
    const CellState state = cells[index];
    if (is_clue(index)) return state;
    switch (state) {
        case T::CELL_EMPTY:
            return reverse ? T::CELL_ANIMAL : T::CELL_MARKED;
        case T::CELL_MARKED:
        case T::CELL_WRONG:  // a wrong-seat stamp cycles as a paw stamp does
            return reverse ? T::CELL_EMPTY : T::CELL_ANIMAL;
        case T::CELL_ANIMAL:
            return reverse ? T::CELL_MARKED : T::CELL_EMPTY;
        default:
            return T::CELL_EMPTY;
    }
}

// The seating rules are not consulted, so this can seat a friend in conflict; find_conflicts() or
// placement_violation() tells afterwards.
bool PuzzleBoard::cycle_cell(int index, bool reverse) {
    if (!in_board(index) || is_clue(index)) return false;
    cells[index] = peek_cycle(index, reverse);
    return true;
}

Violation PuzzleBoard::placement_violation(int index) const {
    return placement_violation_with(index, {});
}

// Asks whether a friend on `index` would break a rule, whether or not one sits there now. The
// first clashing friend decides, board friends in tile order before the extras. At size 5, with
// friends of other meadows on 6 and 10, tile 12 reports "touch" because of 6, although 10 shares
// its row.
Violation PuzzleBoard::placement_violation_with(int index,
                                                const std::vector<int>& extra_animals) const {
    if (!in_board(index)) return {};
    std::vector<int> others = get_animal_positions();
    for (int extra : extra_animals) {
        if (extra != index && in_board(extra)) add_unique(others, extra);
    }
    const int r = row_of(index);
    const int c = col_of(index);
    const int region = regions[index];
    for (int other : others) {
        if (other == index) continue;
        if (row_of(other) == r) return violation_for("row");
        if (col_of(other) == c) return violation_for("column");
        if (regions[other] == region) return violation_for("region");
        if (touching(size, other, index)) return violation_for("touch");
    }
    return {};
}

bool PuzzleBoard::set_cell(int index, CellState state) {
    // A state is cast from a number somewhere (saves, snapshots); one outside 0..3 is refused.
    if (!in_board(index) || is_clue(index) || !valid_state(T::stored(state))) return false;
    cells[index] = state;
    return true;
}

bool PuzzleBoard::is_blocked_mark(int index) const {
    return in_board(index) && (cells[index] == T::CELL_MARKED || cells[index] == T::CELL_WRONG);
}

void PuzzleBoard::restart() {
    for (int i = 0; in_board(i); ++i) {
        cells[i] = is_clue(i) ? static_cast<CellState>(clues[i]) : T::CELL_EMPTY;
    }
}

PuzzleBoard PuzzleBoard::duplicate_board() const {
    PuzzleBoard copy;
    copy.setup(size, regions, clues, level_id, seed_value,
               std::vector<int>(solution_set.begin(), solution_set.end()));
    // setup() leaves just the clues on the board, so the tiles in play are copied after it; the
    // other way round they would be wiped.
    copy.cells = cells;
    return copy;
}

// The friends come in ascending order, so each touching pair has its lower tile first. The scans
// overlap: two friends side by side in a row appear in `row_dupes` and in `diagonal_pairs`, which
// holds any touching pair and not just corner ones.
Conflicts PuzzleBoard::find_conflicts() const {
    Conflicts out;
    const std::vector<int> friends = get_animal_positions();
    out.row_dupes = duplicated_keys(
        friends, [this](int i) { return row_of(i); }, out.cells);
    out.col_dupes = duplicated_keys(
        friends, [this](int i) { return col_of(i); }, out.cells);
    out.region_dupes = duplicated_keys(
        friends, [this](int i) { return regions[i]; }, out.cells);
    for (size_t a = 0; a < friends.size(); ++a) {
        for (size_t b = a + 1; b < friends.size(); ++b) {
            if (!touching(size, friends[a], friends[b])) continue;
            out.diagonal_pairs.emplace_back(friends[a], friends[b]);
            add_unique(out.cells, friends[a]);
            add_unique(out.cells, friends[b]);
        }
    }
    out.has_conflict = !out.cells.empty();
    return out;
}

bool PuzzleBoard::is_complete_and_valid() const {
    const std::vector<int> friends = get_animal_positions();
    // Comparing the count first spares the solver call on boards still in progress.
    return static_cast<int>(friends.size()) == size &&
           PuzzleSolver::validate_solution(size, regions, friends);
}

// Meadows, clues and solution are not saved, so load_save_dict() needs a board already set up for
// the same level. It does not compare the level id; that is left to the caller.
nlohmann::json PuzzleBoard::to_save_dict() const {
    return {{"level_id", level_id}, {"cells", cells}};
}

void PuzzleBoard::load_save_dict(const nlohmann::json& data) {
    if (!data.is_object()) return;
    auto it = data.find("cells");
    // Measured against the board, not `cells`: a bad snapshot must not make a wrong save fit,
    // and a save of the right length repairs it.
    const size_t total = static_cast<size_t>(size) * static_cast<size_t>(size);
    if (it == data.end() || !it->is_array() || it->size() != total) return;
    // This must come before the loop, as in_board() also checks the length of `cells` and would
    // stop early on a short list.
    cells.resize(total, T::CELL_EMPTY);
    for (int i = 0; in_board(i); ++i) {
        int64_t saved = 0;
        // A damaged entry reads as an empty tile rather than an out-of-range state.
        const std::optional<CellState> state =
            json_to_int((*it)[i], saved) ? T::state_from(saved) : std::nullopt;
        // The clue wins over the saved value, so a save cannot alter a tile that the level fixes.
        cells[i] = is_clue(i) ? static_cast<CellState>(clues[i]) : state.value_or(T::CELL_EMPTY);
    }
}

bool PuzzleBoard::friends_obey_rules() const {
    std::vector<int> seated;
    for (int i = 0; in_board(i); ++i) {
        if (cells[i] != T::CELL_ANIMAL) continue;
        // A friend given as a clue need not be on a solution tile, but it still takes part in the
        // pair test below.
        if (!is_clue(i) && !is_solution_cell(i)) return false;
        seated.push_back(i);
    }
    for (size_t a = 0; a < seated.size(); ++a) {
        for (size_t b = a + 1; b < seated.size(); ++b) {
            const int ra = seated[a] / size, ca = seated[a] % size;
            const int rb = seated[b] / size, cb = seated[b] % size;
            const bool touch = std::abs(ra - rb) <= 1 && std::abs(ca - cb) <= 1;
            if (ra == rb || ca == cb || regions[seated[a]] == regions[seated[b]] || touch) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace tw
