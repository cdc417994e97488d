// Builds one hint from the seated friends, the player's stamps and the rules; the stored
// solution is never consulted, so a hint is always something the player could reason out.
#include "puzzle/hint_engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {

namespace {

using T = PuzzleTypes;

enum class UnitKind { ROW, COLUMN, MEADOW };

constexpr UnitKind UNIT_ORDER[] = {UnitKind::ROW, UnitKind::COLUMN, UnitKind::MEADOW};

bool is_stamp(int state) {
    return state == T::CELL_MARKED || state == T::CELL_WRONG;
}

std::string tile_phrase(int size, int tile) {
    return "row " + std::to_string(tile / size + 1) + ", column " + std::to_string(tile % size + 1);
}

std::string tiles_phrase(int size, const std::vector<int>& tiles) {
    switch (tiles.size()) {
        case 1:
            return tile_phrase(size, tiles[0]);
        case 2:
            return tile_phrase(size, tiles[0]) + " and " + tile_phrase(size, tiles[1]);
        case 3:
            return tile_phrase(size, tiles[0]) + ", " + tile_phrase(size, tiles[1]) + ", and " +
                   tile_phrase(size, tiles[2]);
        default:
            return "These highlighted tiles";
    }
}

std::string unit_label(UnitKind kind, int id, const Residents& residents) {
    switch (kind) {
        case UnitKind::ROW:
            return "Row " + std::to_string(id + 1);
        case UnitKind::COLUMN:
            return "Column " + std::to_string(id + 1);
        case UnitKind::MEADOW:
            break;
    }
    const std::string hue = MeadowResidents::resident(residents, id).hue;
    if (hue.empty()) return "Meadow " + std::to_string(id + 1);
    return "The " + hue + " meadow";
}

struct Tightest {
    UnitKind kind = UnitKind::ROW;
    int id = 0;
    std::vector<int> legal;
};

// What every strength needs to know about the board, worked out once per request.
class BoardFacts {
  public:
    explicit BoardFacts(const PuzzleBoard& board) : _board(board), _n(board.size) {
        const int total = _n * _n;
        _legal.assign(static_cast<size_t>(total), false);
        for (int i = 0; i < total; ++i) {
            const int state = board.cells[static_cast<size_t>(i)];
            if (state == T::CELL_ANIMAL) {
                friends.push_back(i);
            } else if (is_stamp(state)) {
                stamped.push_back(i);
            } else {
                _legal[static_cast<size_t>(i)] = !board.placement_violation(i).violates;
            }
        }
        for (UnitKind kind : UNIT_ORDER) {
            auto& units = _units[static_cast<size_t>(kind)];
            units.assign(static_cast<size_t>(_n), {});
            for (int i = 0; i < total; ++i) {
                const int id = unit_of(kind, i);
                if (id >= 0 && id < _n) units[static_cast<size_t>(id)].push_back(i);
            }
            auto& filled = _has_friend[static_cast<size_t>(kind)];
            filled.assign(static_cast<size_t>(_n), false);
            for (int f : friends) {
                const int id = unit_of(kind, f);
                if (id >= 0 && id < _n) filled[static_cast<size_t>(id)] = true;
            }
        }
    }

    std::vector<int> friends;  // ascending
    std::vector<int> stamped;  // ascending

    std::optional<Tightest> tightest_open_unit() const {
        std::optional<Tightest> best;
        size_t best_count = 999;
        for (UnitKind kind : UNIT_ORDER) {
            for (int id = 0; id < _n; ++id) {
                if (has_friend(kind, id)) continue;
                std::vector<int> legal;
                for (int tile : tiles(kind, id)) {
                    if (is_legal(tile)) legal.push_back(tile);
                }
                if (legal.size() < best_count) {
                    best_count = legal.size();
                    best = Tightest{kind, id, std::move(legal)};
                }
            }
        }
        return best;
    }

    std::vector<int> ruled_out_tiles() const {
        std::vector<int> out;
        const int total = _n * _n;
        for (int i = 0; i < total; ++i) {
            if (_board.cells[static_cast<size_t>(i)] != T::CELL_EMPTY) continue;
            // An empty tile that is not legal is excluded by a seated friend already.
            if (!is_legal(i) || starves_a_unit(i)) out.push_back(i);
        }
        return out;
    }

  private:
    const PuzzleBoard& _board;
    int _n;
    std::vector<bool> _legal;  // legal against the seated friends
    std::vector<std::vector<int>> _units[3];
    std::vector<bool> _has_friend[3];

    int unit_of(UnitKind kind, int tile) const {
        switch (kind) {
            case UnitKind::ROW:
                return tile / _n;
            case UnitKind::COLUMN:
                return tile % _n;
            case UnitKind::MEADOW:
                break;
        }
        return _board.regions[static_cast<size_t>(tile)];
    }

    const std::vector<int>& tiles(UnitKind kind, int id) const {
        return _units[static_cast<size_t>(kind)][static_cast<size_t>(id)];
    }

    bool has_friend(UnitKind kind, int id) const {
        return _has_friend[static_cast<size_t>(kind)][static_cast<size_t>(id)];
    }

    bool is_legal(int tile) const { return _legal[static_cast<size_t>(tile)]; }

    // The same rules as the placement check, between two tiles.
    bool clash(int a, int b) const {
        return a / _n == b / _n || a % _n == b % _n ||
               _board.regions[static_cast<size_t>(a)] == _board.regions[static_cast<size_t>(b)] ||
               (std::abs(a / _n - b / _n) <= 1 && std::abs(a % _n - b % _n) <= 1);
    }

    // Imagines a friend on `tile` and looks for an open unit left with no legal tile.
    bool starves_a_unit(int tile) const {
        for (UnitKind kind : UNIT_ORDER) {
            for (int id = 0; id < _n; ++id) {
                if (has_friend(kind, id) || unit_of(kind, tile) == id) continue;
                const auto& unit = tiles(kind, id);
                const bool room = std::any_of(unit.begin(), unit.end(), [&](int other) {
                    return other != tile && is_legal(other) && !clash(other, tile);
                });
                if (!room) return true;
            }
        }
        return false;
    }
};

HintRecord make_record(const char* type, int level, const char* logic, const char* action,
                       std::string message) {
    HintRecord h;
    h.ok = true;
    h.type = type;
    h.hint_level = level;
    h.logic = logic;
    h.action = action;
    h.message = std::move(message);
    h.is_reveal = false;
    return h;
}

void highlight_unit(HintRecord& h, UnitKind kind, int id) {
    h.highlight_rows = std::vector<int>{};
    h.highlight_cols = std::vector<int>{};
    h.highlight_regions = std::vector<int>{};
    switch (kind) {
        case UnitKind::ROW:
            h.highlight_rows->push_back(id);
            break;
        case UnitKind::COLUMN:
            h.highlight_cols->push_back(id);
            break;
        case UnitKind::MEADOW:
            h.highlight_regions->push_back(id);
            break;
    }
}

void highlight_no_units(HintRecord& h) {
    h.highlight_rows = std::vector<int>{};
    h.highlight_cols = std::vector<int>{};
    h.highlight_regions = std::vector<int>{};
}

HintRecord no_puzzle() {
    HintRecord h;
    h.ok = false;
    h.type = "error";
    h.message = "No puzzle is open.";
    h.is_reveal = false;
    return h;
}

HintRecord conflict_hint(const Conflicts& found) {
    const char* message = "These friends are touching. They need a little space.";
    if (!found.row_dupes.empty()) {
        message = "Two friends share a row. Undo or move one.";
    } else if (!found.col_dupes.empty()) {
        message = "Two friends share a column. Undo or move one.";
    } else if (!found.region_dupes.empty()) {
        message = "Two friends share a meadow. Undo or move one.";
    }
    HintRecord h = make_record("highlight", 1, "visible_conflict", "notice", message);
    h.highlight_rows = found.row_dupes;
    h.highlight_cols = found.col_dupes;
    h.highlight_regions = found.region_dupes;
    h.highlight_cells = found.cells;
    h.preview_marks = std::vector<int>{};
    return h;
}

HintRecord observe(const BoardFacts& facts, const Residents& residents) {
    const std::optional<Tightest> unit = facts.tightest_open_unit();
    if (!unit) {
        HintRecord h =
            make_record("highlight", 1, "all_units_filled", "notice",
                        "Every row, column, and meadow already has a friend. Check their spacing.");
        highlight_no_units(h);
        h.highlight_cells = std::vector<int>{};
        h.preview_marks = std::vector<int>{};
        return h;
    }
    const std::string label = unit_label(unit->kind, unit->id, residents);
    std::string message;
    if (unit->legal.size() == 1) {
        message = label + " has only one safe tile left.";
    } else if (unit->legal.empty()) {
        message = label + " still needs a friend.";
    } else {
        message = label + " still needs a friend. " + std::to_string(unit->legal.size()) +
                  " tiles still look safe.";
    }
    HintRecord h = make_record("highlight", 1, "unit_needs_one", "notice", std::move(message));
    highlight_unit(h, unit->kind, unit->id);
    h.highlight_cells = unit->legal;
    h.preview_marks = std::vector<int>{};
    return h;
}

HintRecord eliminate(const PuzzleBoard& board, const BoardFacts& facts) {
    const std::vector<int> ruled_out = facts.ruled_out_tiles();
    if (ruled_out.empty()) {
        HintRecord h = make_record("preview_x", 2, "no_local_elim", "none",
                                   "Nothing to stamp yet. Try a different row or meadow.");
        highlight_no_units(h);
        h.highlight_cells = std::vector<int>{};
        h.preview_marks = std::vector<int>{};
        return h;
    }
    HintRecord h = make_record(
        "preview_x", 2, "local_elimination", "mark_x",
        tiles_phrase(board.size, ruled_out) + " can't hold a friend. Safe to stamp with a paw.");
    h.cell = ruled_out.front();
    highlight_no_units(h);
    h.highlight_cells = ruled_out;
    h.preview_marks = ruled_out;
    return h;
}

HintRecord forced_move(const PuzzleBoard& board, const BoardFacts& facts,
                       const Residents& residents) {
    const int n = board.size;
    const CountResult paths =
        PuzzleSolver::count_solutions(n, board.regions, facts.friends, facts.stamped, 2);
    if (paths.count == 0) {
        HintRecord h =
            make_record("highlight", 3, "path_blocked", "notice",
                        "A placed friend blocks every path. Undo that one and try again.");
        h.highlight_cells = facts.friends;
        h.preview_marks = std::vector<int>{};
        return h;
    }

    const std::optional<Tightest> unit = facts.tightest_open_unit();
    if (unit && unit->legal.size() == 1) {
        const int tile = unit->legal.front();
        std::vector<int> fixed = facts.friends;
        fixed.insert(std::upper_bound(fixed.begin(), fixed.end(), tile), tile);
        if (PuzzleSolver::count_solutions(n, board.regions, fixed, facts.stamped, 1).count == 1) {
            HintRecord h = make_record("preview_animal", 3, "last_candidate", "place",
                                       unit_label(unit->kind, unit->id, residents) +
                                           " has only one safe tile (" + tile_phrase(n, tile) +
                                           "). A friend belongs here.");
            h.cell = tile;
            highlight_unit(h, unit->kind, unit->id);
            h.highlight_cells = std::vector<int>{tile};
            h.preview_marks = std::vector<int>{};
            h.preview_animal = tile;
            return h;
        }
    }

    const std::vector<int> ruled_out = facts.ruled_out_tiles();
    if (!ruled_out.empty()) {
        const int tile = ruled_out.front();
        HintRecord h = make_record(
            "preview_x", 3, "starves_unit", "mark_x",
            tile_phrase(n, tile) + " would leave a meadow, row, or column with no room.");
        h.cell = tile;
        h.highlight_cells = std::vector<int>{tile};
        h.preview_marks = std::vector<int>{tile};
        return h;
    }

    HintRecord h = make_record("none", 3, "no_forced_move", "none",
                               "Nothing forced yet. Stamp a tile, then ask again.");
    h.highlight_cells = std::vector<int>{};
    h.preview_marks = std::vector<int>{};
    return h;
}

}  // namespace

void to_json(nlohmann::json& j, const HintRecord& h) {
    j = nlohmann::json::object();
    j["ok"] = h.ok;
    j["type"] = h.type;
    if (h.hint_level) j["hint_level"] = *h.hint_level;
    if (h.cell) j["cell"] = *h.cell;
    if (h.highlight_rows) j["highlight_rows"] = *h.highlight_rows;
    if (h.highlight_cols) j["highlight_cols"] = *h.highlight_cols;
    if (h.highlight_regions) j["highlight_regions"] = *h.highlight_regions;
    if (h.highlight_cells) j["highlight_cells"] = *h.highlight_cells;
    if (h.preview_marks) j["preview_marks"] = *h.preview_marks;
    if (h.preview_animal) j["preview_animal"] = *h.preview_animal;
    j["message"] = h.message;
    if (h.logic) j["logic"] = *h.logic;
    j["is_reveal"] = h.is_reveal;
    if (h.action) j["action"] = *h.action;
}

HintRecord HintEngine::request_hint(const PuzzleBoard* board, int strength,
                                    const Residents& residents) {
    // A board that was never built (or whose arrays were replaced with the wrong length)
    // has no tiles to reason about.
    if (board == nullptr || board->size < 1) return no_puzzle();
    const size_t total = static_cast<size_t>(board->size) * static_cast<size_t>(board->size);
    if (board->cells.size() != total || board->regions.size() != total) return no_puzzle();

    const Conflicts found = board->find_conflicts();
    if (found.has_conflict) return conflict_hint(found);

    const BoardFacts facts(*board);
    switch (std::clamp(strength, 1, 3)) {
        case 1:
            return observe(facts, residents);
        case 2:
            return eliminate(*board, facts);
        default:
            return forced_move(*board, facts, residents);
    }
}

}  // namespace tw
