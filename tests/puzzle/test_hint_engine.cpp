// Hint engine: the exact record of every reasoning tag (keys present and absent), the
// conflict-first rule, strength clamping, the tightest unit, the tiles phrases, trusted
// stamps, and a cross-check of the ruled-out tiles against a direct reading of the rules.
#include "puzzle/hint_engine.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;
using test::states_of;
using T = PuzzleTypes;
using json = nlohmann::json;
using Grid = std::vector<std::string>;

// Two 4x4 arrangements exist: tiles 1,7,8,14 and 2,4,11,13; both fit these quadrants.
const Grid QUADRANTS = {
    "AABB",
    "AABB",
    "CCDD",
    "CCDD",
};

// Meadow A is the single tile (0,1); the only finish is 1,7,8,14.
const Grid LONE_TILE = {
    "BACC",
    "BBCC",
    "DBBC",
    "DDBB",
};

PuzzleBoard board_of(const Grid& meadows, const Grid& states = {}) {
    PuzzleBoard board;
    EXPECT_TRUE(board.setup(static_cast<int>(meadows.size()), regions_of(meadows)));
    if (!states.empty()) board.cells = states_of(states);
    return board;
}

HintRecord hint_for(const PuzzleBoard& board, int strength) {
    return HintEngine::request_hint(&board, strength, MeadowResidents::for_level(1, board.size));
}

json json_of(const HintRecord& h) {
    return h;
}

// --- no puzzle -----------------------------------------------------------------------------

TEST(HintEngineNoPuzzle, CarriesOnlyTheFourKeys) {
    const json expected = json::parse(
        R"({"ok": false, "type": "error", "message": "No puzzle is open.", "is_reveal": false})");
    PuzzleBoard never_built;
    for (int strength : {1, 2, 3}) {
        EXPECT_EQ(json_of(HintEngine::request_hint(nullptr, strength, {})), expected);
        EXPECT_EQ(json_of(HintEngine::request_hint(&never_built, strength, {})), expected);
    }
}

TEST(HintEngineNoPuzzle, ReadsAsNotApplicable) {
    const HintRecord h = HintEngine::request_hint(nullptr, 1, {});
    EXPECT_FALSE(h.ok);
    EXPECT_EQ(h.action_or("notice"), "notice");
    EXPECT_EQ(h.preview_animal_or_none(), -1);
    EXPECT_TRUE(h.rows().empty());
    EXPECT_TRUE(h.cols().empty());
    EXPECT_TRUE(h.regions().empty());
    EXPECT_TRUE(h.cells().empty());
    EXPECT_TRUE(h.marks().empty());
}

// --- one record per reasoning tag ------------------------------------------------------------

struct RecordCase {
    const char* name;
    Grid meadows;
    Grid states;
    int strength;
    const char* expected;
};

TEST(HintEngineRecords, EveryTagHasItsExactKeys) {
    const std::vector<RecordCase> cases = {
        {"all_units_filled",
         QUADRANTS,
         {".@..", "...@", "@...", "..@."},
         1,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "notice",
             "logic": "all_units_filled", "is_reveal": false,
             "message": "Every row, column, and meadow already has a friend. Check their spacing.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [], "preview_marks": []})"},
        {"unit_needs_one",
         QUADRANTS,
         {},
         1,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "notice",
             "logic": "unit_needs_one", "is_reveal": false,
             "message": "Row 1 still needs a friend. 4 tiles still look safe.",
             "highlight_rows": [0], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [0, 1, 2, 3], "preview_marks": []})"},
        {"no_local_elim",
         QUADRANTS,
         {},
         2,
         R"({"ok": true, "type": "preview_x", "hint_level": 2, "action": "none",
             "logic": "no_local_elim", "is_reveal": false,
             "message": "Nothing to stamp yet. Try a different row or meadow.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [], "preview_marks": []})"},
        // The friend at (0,1) leaves row 2 only (1,3); tiles that would take that tile away
        // (2,2), (2,3), (3,3) join the tiles the friend excludes directly.
        {"local_elimination",
         QUADRANTS,
         {".@..", "....", "....", "...."},
         2,
         R"({"ok": true, "type": "preview_x", "hint_level": 2, "action": "mark_x",
             "logic": "local_elimination", "is_reveal": false, "cell": 0,
             "message": "These highlighted tiles can't hold a friend. Safe to stamp with a paw.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [0, 2, 3, 4, 5, 6, 9, 10, 11, 13, 15],
             "preview_marks": [0, 2, 3, 4, 5, 6, 9, 10, 11, 13, 15]})"},
        // (0,0) is in neither arrangement.
        {"path_blocked",
         QUADRANTS,
         {"@...", "....", "....", "...."},
         3,
         R"({"ok": true, "type": "highlight", "hint_level": 3, "action": "notice",
             "logic": "path_blocked", "is_reveal": false,
             "message": "A placed friend blocks every path. Undo that one and try again.",
             "highlight_cells": [0], "preview_marks": []})"},
        {"last_candidate",
         QUADRANTS,
         {".@..", "....", "....", "...."},
         3,
         R"({"ok": true, "type": "preview_animal", "hint_level": 3, "action": "place",
             "logic": "last_candidate", "is_reveal": false, "cell": 7,
             "message": "Row 2 has only one safe tile (row 2, column 4). A friend belongs here.",
             "highlight_rows": [1], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [7], "preview_marks": [], "preview_animal": 7})"},
        // A friend on (3,1) would touch or line up with all of meadow C.
        {"starves_unit",
         {"AABBB", "AABBB", "CCCDD", "CEEDD", "CEEDD"},
         {},
         3,
         R"({"ok": true, "type": "preview_x", "hint_level": 3, "action": "mark_x",
             "logic": "starves_unit", "is_reveal": false, "cell": 16,
             "message": "row 4, column 2 would leave a meadow, row, or column with no room.",
             "highlight_cells": [16], "preview_marks": [16]})"},
        {"no_forced_move",
         QUADRANTS,
         {},
         3,
         R"({"ok": true, "type": "none", "hint_level": 3, "action": "none",
             "logic": "no_forced_move", "is_reveal": false,
             "message": "Nothing forced yet. Stamp a tile, then ask again.",
             "highlight_cells": [], "preview_marks": []})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        EXPECT_EQ(json_of(hint_for(board, c.strength)), json::parse(c.expected));
    }
}

TEST(HintEngineRecords, LastCandidateNamesAMeadowUnit) {
    const PuzzleBoard board = board_of(LONE_TILE);
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "last_candidate");
    EXPECT_EQ(h.message,
              "The mint meadow has only one safe tile (row 1, column 2). A friend belongs here.");
    EXPECT_EQ(h.highlight_rows, std::vector<int>{});
    EXPECT_EQ(h.highlight_cols, std::vector<int>{});
    EXPECT_EQ(h.highlight_regions, std::vector<int>{0});
    EXPECT_EQ(h.cell, 1);
    EXPECT_EQ(h.preview_animal, 1);
}

TEST(HintEngineRecords, LowestRuledOutTileIsStampedWhateverExcludedIt) {
    // (0,1) shares the friend's column; it is lower than any tile a starved unit rules out.
    const PuzzleBoard board = board_of({"AAABB", "AACBB", "CCCBB", "DDCEE", "DDDEE"},
                                       {".....", ".....", ".@...", "..x..", "....."});
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "starves_unit");
    EXPECT_EQ(h.cell, 1);
    EXPECT_EQ(h.preview_marks, std::vector<int>{1});
    EXPECT_EQ(h.message, "row 1, column 2 would leave a meadow, row, or column with no room.");
}

// --- conflicts -------------------------------------------------------------------------------

struct ConflictCase {
    const char* name;
    Grid meadows;
    Grid states;
    const char* message;
    std::vector<int> rows, cols, regions, cells;
};

TEST(HintEngineConflicts, ComeFirstAtEveryStrength) {
    const std::vector<ConflictCase> cases = {
        {"row beats column, meadow and touch; cells in order of entry",
         QUADRANTS,
         {"...@", "....", "...@", "@.@."},
         "Two friends share a row. Undo or move one.",
         {3},
         {3},
         {3},
         {12, 14, 3, 11}},
        {"row beats touch",
         QUADRANTS,
         {"@@..", "....", "....", "...."},
         "Two friends share a row. Undo or move one.",
         {0},
         {},
         {0},
         {0, 1}},
        {"column",
         QUADRANTS,
         {"@...", "....", "@...", "...."},
         "Two friends share a column. Undo or move one.",
         {},
         {0},
         {},
         {0, 8}},
        {"meadow",
         {"AAAA", "ABBB", "CCDD", "CCDD"},
         {"..@.", "@...", "....", "...."},
         "Two friends share a meadow. Undo or move one.",
         {},
         {},
         {0},
         {2, 4}},
        {"diagonal touch only",
         QUADRANTS,
         {".@..", "..@.", "....", "...."},
         "These friends are touching. They need a little space.",
         {},
         {},
         {},
         {1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        json expected = {{"ok", true},
                         {"type", "highlight"},
                         {"hint_level", 1},
                         {"action", "notice"},
                         {"logic", "visible_conflict"},
                         {"is_reveal", false},
                         {"message", c.message},
                         {"highlight_rows", c.rows},
                         {"highlight_cols", c.cols},
                         {"highlight_regions", c.regions},
                         {"highlight_cells", c.cells},
                         {"preview_marks", json::array()}};
        for (int strength : {INT_MIN, 0, 1, 2, 3, 4, INT_MAX}) {
            SCOPED_TRACE(strength);
            EXPECT_EQ(json_of(hint_for(board, strength)), expected);
        }
    }
}

// --- strength --------------------------------------------------------------------------------

TEST(HintEngineStrength, IsClampedToOneThroughThree) {
    const PuzzleBoard board = board_of(QUADRANTS, {".@..", "....", "....", "...."});
    const json first = json_of(hint_for(board, 1));
    const json third = json_of(hint_for(board, 3));
    ASSERT_EQ(first["logic"], "unit_needs_one");
    ASSERT_EQ(third["logic"], "last_candidate");
    for (int low : {0, -1, INT_MIN})
        EXPECT_EQ(json_of(hint_for(board, low)), first) << low;
    for (int high : {4, 5, INT_MAX})
        EXPECT_EQ(json_of(hint_for(board, high)), third) << high;
}

// --- tightest unit ---------------------------------------------------------------------------

struct TightestCase {
    const char* name;
    Grid meadows;
    Grid states;
    Residents residents;
    const char* message;
    std::vector<int> rows, cols, regions, cells;
};

Residents without_hue(Residents residents, size_t region) {
    residents[region].hue.clear();
    return residents;
}

TEST(HintEngineTightestUnit, PicksTheFirstStrictlySmallest) {
    const Residents level1 = MeadowResidents::for_level(1, 4);
    const std::vector<TightestCase> cases = {
        {"full meadows: the first row",
         QUADRANTS,
         {},
         level1,
         "Row 1 still needs a friend. 4 tiles still look safe.",
         {0},
         {},
         {},
         {0, 1, 2, 3}},
        {"a lone meadow tile",
         LONE_TILE,
         {},
         level1,
         "The mint meadow has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"the meadow's own resident hue",
         LONE_TILE,
         {},
         MeadowResidents::for_level(3, 4),
         "The blue meadow has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"a resident without a hue",
         LONE_TILE,
         {},
         without_hue(level1, 0),
         "Meadow 1 has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"a later, smaller meadow replaces an earlier one",
         {"AABB", "ACCC", "DDDC", "DDCC"},
         {},
         level1,
         "The orange meadow still needs a friend. 2 tiles still look safe.",
         {},
         {},
         {1},
         {2, 3}},
        {"a column ties a meadow and wins",
         QUADRANTS,
         {"..x.", "..x.", "....", "...."},
         level1,
         "Column 3 still needs a friend. 2 tiles still look safe.",
         {},
         {2},
         {},
         {10, 14}},
        {"tiles excluded by a friend are not safe",
         QUADRANTS,
         {"....", "....", "....", "...@"},
         level1,
         "Row 3 still needs a friend. 2 tiles still look safe.",
         {2},
         {},
         {},
         {8, 9}},
        {"no legal tile: rows before columns",
         QUADRANTS,
         {"x...", "x...", "x...", "xxxx"},
         level1,
         "Row 4 still needs a friend.",
         {3},
         {},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        const HintRecord h = HintEngine::request_hint(&board, 1, c.residents);
        EXPECT_EQ(h.logic, "unit_needs_one");
        EXPECT_EQ(h.message, c.message);
        EXPECT_EQ(h.highlight_rows, c.rows);
        EXPECT_EQ(h.highlight_cols, c.cols);
        EXPECT_EQ(h.highlight_regions, c.regions);
        EXPECT_EQ(h.highlight_cells, c.cells);
    }
}

TEST(HintEngineTightestUnit, AUnitWithNoRoomBlocksEveryPath) {
    const PuzzleBoard board = board_of(QUADRANTS, {"x...", "x...", "x...", "xxxx"});
    const json expected = json::parse(
        R"({"ok": true, "type": "highlight", "hint_level": 3, "action": "notice",
            "logic": "path_blocked", "is_reveal": false,
            "message": "A placed friend blocks every path. Undo that one and try again.",
            "highlight_cells": [], "preview_marks": []})");
    EXPECT_EQ(json_of(hint_for(board, 3)), expected);
}

// --- tiles phrases ---------------------------------------------------------------------------

TEST(HintEngineElimination, NamesTheTilesByHowManyThereAre) {
    struct Case {
        Grid states;
        std::vector<int> tiles;
        const char* message;
    };
    // No friends: every tile here is ruled out because it would starve a meadow or a column.
    const std::vector<Case> cases = {
        {{"..x.", "...x", ".x..", "...."},
         {1, 11},
         "row 1, column 2 and row 3, column 4 can't hold a friend. Safe to stamp with a paw."},
        {{"...x", "....", "...x", "...."},
         {5, 10, 13},
         "row 2, column 2, row 3, column 3, and row 4, column 2 can't hold a friend. Safe to "
         "stamp with a paw."},
        {{".x..", "....", "x..x", "...."},
         {5, 6, 10, 13, 14},
         "These highlighted tiles can't hold a friend. Safe to stamp with a paw."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const PuzzleBoard board = board_of(QUADRANTS, c.states);
        const HintRecord h = hint_for(board, 2);
        EXPECT_EQ(h.logic, "local_elimination");
        EXPECT_EQ(h.message, c.message);
        EXPECT_EQ(h.cell, c.tiles.front());
        EXPECT_EQ(h.highlight_cells, c.tiles);
        EXPECT_EQ(h.preview_marks, c.tiles);
    }
}

TEST(HintEngineElimination, NeverOffersAStampedTile) {
    // Paw and wrong-seat stamps on tiles the friend excludes; (2,2) would otherwise be
    // offered, and stamping it takes column 3's last room from (3,0).
    const PuzzleBoard board = board_of(QUADRANTS, {"x@!.", "....", "..x.", "...."});
    const HintRecord h = hint_for(board, 2);
    EXPECT_EQ(h.preview_marks, (std::vector<int>{3, 4, 5, 6, 9, 11, 12, 13, 15}));
    EXPECT_EQ(h.cell, 3);
}

// --- trusted stamps --------------------------------------------------------------------------

TEST(HintEngineForcedMove, AWrongStampOnTheOnlyFinishBlocksThePath) {
    PuzzleBoard board = board_of(QUADRANTS, {".@..", "....", "....", "...."});
    ASSERT_EQ(hint_for(board, 3).logic, "last_candidate");

    board.cells[8] = T::CELL_WRONG;  // (2,0) belongs to the only finish left
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "path_blocked");
    EXPECT_EQ(h.highlight_cells, std::vector<int>{1});
    EXPECT_FALSE(h.highlight_rows.has_value());
}

// --- the board is only read ------------------------------------------------------------------

TEST(HintEngineReadOnly, NoStrengthChangesTheBoard) {
    const std::vector<std::pair<Grid, Grid>> boards = {
        {QUADRANTS, {".@..", "....", "!...", "..x."}},
        {QUADRANTS, {"@@..", "....", "....", "...."}},
        {LONE_TILE, {}},
    };
    for (const auto& [meadows, states] : boards) {
        PuzzleBoard board = board_of(meadows, states);
        board.solution_set = {1, 7, 8, 14};
        const PuzzleBoard before = board.duplicate_board();
        for (int strength = 0; strength <= 4; ++strength) {
            hint_for(board, strength);
            EXPECT_EQ(board.cells, before.cells);
            EXPECT_EQ(board.regions, before.regions);
            EXPECT_EQ(board.solution_set, before.solution_set);
        }
    }
}

// --- ruled-out tiles against the rules read literally ----------------------------------------

// Every empty tile a seated friend excludes, then every other empty tile whose imagined
// friend leaves some open unit without a legal tile, asking the board's own placement check.
std::vector<int> reference_ruled_out(const PuzzleBoard& board) {
    const int n = board.size;
    std::vector<int> out;
    auto has_friend = [&](const std::vector<int>& unit) {
        for (int u : unit) {
            if (board.cells[static_cast<size_t>(u)] == T::CELL_ANIMAL) return true;
        }
        return false;
    };
    std::vector<std::vector<int>> units;
    for (int r = 0; r < n; ++r) {
        units.emplace_back();
        for (int c = 0; c < n; ++c)
            units.back().push_back(r * n + c);
    }
    for (int c = 0; c < n; ++c) {
        units.emplace_back();
        for (int r = 0; r < n; ++r)
            units.back().push_back(r * n + c);
    }
    for (int m = 0; m < n; ++m) {
        units.emplace_back();
        for (int i = 0; i < n * n; ++i) {
            if (board.regions[static_cast<size_t>(i)] == m) units.back().push_back(i);
        }
    }
    for (int i = 0; i < n * n; ++i) {
        if (board.cells[static_cast<size_t>(i)] != T::CELL_EMPTY) continue;
        if (board.placement_violation(i).violates) {
            out.push_back(i);
            continue;
        }
        for (const auto& unit : units) {
            if (has_friend(unit) || std::find(unit.begin(), unit.end(), i) != unit.end()) continue;
            bool room = false;
            for (int u : unit) {
                const int state = board.cells[static_cast<size_t>(u)];
                if (u == i || state != T::CELL_EMPTY) continue;
                if (!board.placement_violation_with(u, {i}).violates) room = true;
            }
            if (!room) {
                out.push_back(i);
                break;
            }
        }
    }
    return out;
}

// N seed tiles grown into connected meadows, one random frontier tile at a time.
std::vector<int> grown_layout(int n, std::mt19937& rng) {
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

TEST(HintEngineElimination, MatchesTheRulesOnRandomBoards) {
    std::mt19937 rng(20240611u);
    int starved = 0;  // rounds where a tile no friend excludes is ruled out
    int spared = 0;   // rounds where some empty tile stays open
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        const int n = 4 + static_cast<int>(rng() % 4);
        const std::vector<int> regions = grown_layout(n, rng);
        PuzzleBoard board;
        ASSERT_TRUE(board.setup(n, regions));
        const int seats = static_cast<int>(rng() % 3);
        for (int k = 0; k < seats; ++k) {
            const int tile = static_cast<int>(rng() % static_cast<unsigned>(n * n));
            if (!board.placement_violation(tile).violates) {
                board.cells[static_cast<size_t>(tile)] = T::CELL_ANIMAL;
            }
        }
        const int stamps = static_cast<int>(rng() % static_cast<unsigned>(n));
        for (int k = 0; k < stamps; ++k) {
            const size_t tile = rng() % static_cast<unsigned>(n * n);
            if (board.cells[tile] == T::CELL_EMPTY) {
                board.cells[tile] = rng() % 2 ? T::CELL_MARKED : T::CELL_WRONG;
            }
        }
        SCOPED_TRACE(json(board.cells).dump() + " regions " + json(regions).dump());
        const std::vector<int> expected = reference_ruled_out(board);
        const HintRecord h = hint_for(board, 2);
        EXPECT_EQ(h.marks(), expected);
        EXPECT_EQ(h.logic, expected.empty() ? "no_local_elim" : "local_elimination");
        bool any_starved = false;
        for (int tile : expected)
            any_starved |= !board.placement_violation(tile).violates;
        starved += any_starved;
        spared += std::count(board.cells.begin(), board.cells.end(), T::CELL_EMPTY) >
                  static_cast<std::ptrdiff_t>(expected.size());
    }
    // The sample must exercise both halves of the rule and leave room to be wrong in.
    EXPECT_GT(starved, rounds / 4);
    EXPECT_GT(spared, rounds / 4);
}

}  // namespace
}  // namespace tw
