// Hint engine: the exact record of every reasoning tag (keys present and absent), the
// conflict-first rule, the take-back on a board without a finish, strength clamping, the
// nudges, the tiles phrases, trusted stamps, and every hint on random boards checked against
// the solution counter.
#include "puzzle/hint_engine.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_solver.hpp"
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

// Rows are meadows: many finishes, and every tile is in one, so nothing can be ruled out.
const Grid ROWS5 = {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"};

// Turns letter grids into a board. The side length is taken from the number of rows, so the
// meadows grid must be square. The check is an EXPECT because GoogleTest's fatal ASSERT macros
// cannot be used in a function that returns a value; a layout that setup refuses is reported, and
// the helper still returns a board.
PuzzleBoard board_of(const Grid& meadows, const Grid& states = {}) {
    PuzzleBoard board;
    EXPECT_TRUE(board.setup(static_cast<int>(meadows.size()), regions_of(meadows)));
    // The states are written straight into the cells without a placement check. That is what lets
    // the conflict tests seat two friends in one row or side by side. With no states given, the
    // cells stay as setup left them.
    if (!states.empty()) board.cells = states_of(states);
    return board;
}

// Uses the level 1 residents, whose hues give the meadow names in the expected messages, such as
// mint for meadow 0 and orange for meadow 1. A test that needs other hues calls request_hint
// itself.
HintRecord hint_for(const PuzzleBoard& board, int strength) {
    return HintEngine::request_hint(&board, strength, MeadowResidents::for_level(1, board.size));
}

// The return type triggers the record's conversion to JSON. Comparing two JSON objects then checks
// the keys that are missing as well as those present, which field-by-field checks would not do.
// Key order does not matter in the comparison.
json json_of(const HintRecord& h) {
    return h;
}

// --- no puzzle -----------------------------------------------------------------------------

TEST(HintEngineNoPuzzle, CarriesOnlyTheFourKeys) {
    // An error record carries no hint_level, logic, action or highlight lists at all; an empty
    // list under one of those keys would already fail the comparison.
    const json expected = json::parse(
        R"({"ok": false, "type": "error", "message": "No puzzle is open.", "is_reveal": false})");
    // A board object on which setup was never called. It has to give the same answer as a null
    // pointer, at each strength.
    PuzzleBoard never_built;
    for (int strength : {1, 2, 3}) {
        EXPECT_EQ(json_of(HintEngine::request_hint(nullptr, strength, {})), expected);
        EXPECT_EQ(json_of(HintEngine::request_hint(&never_built, strength, {})), expected);
    }
}

// The accessors give a caller plain values even when the record holds no such field: action_or
// returns the caller's own fallback, the previewed animal reads as -1, and the lists read as
// empty. Callers can therefore handle an error record without testing each optional first.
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
    // The strength asked for, which can differ from the hint_level in the answer: both
    // path_blocked cases ask at 2 or 3 and expect hint_level 1.
    int strength;
    // The whole record as JSON text. It is parsed before comparing, so its line breaks and spacing
    // outside the strings don't count.
    const char* expected;
};

// Three keys are optional, and their absence is tested too: technique is missing where no
// technique is named, cell appears where the player has one tile to act on or start from, and
// preview_animal appears just with a seat to place.
TEST(HintEngineRecords, EveryTagHasItsExactKeys) {
    // Tiles are numbered row by row from 0, while messages count rows and columns from 1. On a 4x4
    // board tile 7 is row 7 / 4 = 1 and column 7 % 4 = 3, which the message calls row 2, column 4.
    // Meadow numbers follow the letters, A being 0, not the order in which the letters are met:
    // LONE_TILE starts with a B, yet its A is meadow 0.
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
         LONE_TILE,
         {},
         1,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "notice",
             "logic": "unit_needs_one", "technique": "last_tile", "is_reveal": false,
             "message": "Last safe tile: The mint meadow has only one safe tile left.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [0],
             "highlight_cells": [1], "preview_marks": []})"},
        // A friend on (1,1) takes row 1's last tile (0,3), and row 3 is left with none.
        {"nudge",
         QUADRANTS,
         {},
         1,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "notice",
             "logic": "nudge", "technique": "follow_through", "is_reveal": false,
             "message": "Follow it through: imagine a friend on row 2, column 2 and follow the friends it forces.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [5], "preview_marks": []})"},
        {"no_technique",
         ROWS5,
         {},
         1,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "notice",
             "logic": "no_technique", "is_reveal": false,
             "message": "No technique settles a tile yet. Ask again for a friend's seat.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [], "preview_marks": []})"},
        {"no_local_elim",
         ROWS5,
         {},
         2,
         R"({"ok": true, "type": "preview_x", "hint_level": 2, "action": "none",
             "logic": "no_local_elim", "is_reveal": false,
             "message": "No technique settles a tile yet. Ask again for a friend's seat.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [], "preview_marks": []})"},
        {"local_elimination",
         QUADRANTS,
         {".@..", "....", "....", "...."},
         2,
         R"({"ok": true, "type": "preview_x", "hint_level": 2, "action": "mark_x",
             "logic": "local_elimination", "technique": "friend_reach", "is_reveal": false,
             "cell": 0,
             "message": "A friend's reach: These highlighted tiles share a row, column, or meadow with a seated friend, or touch one. Safe to stamp with a paw.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [0, 2, 3, 4, 5, 6, 9, 13],
             "preview_marks": [0, 2, 3, 4, 5, 6, 9, 13]})"},
        // (0,0) is in neither arrangement.
        {"path_blocked by a friend",
         QUADRANTS,
         {"@...", "....", "....", "...."},
         3,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "take_back",
             "logic": "path_blocked", "technique": "no_finish", "is_reveal": false, "cell": 0,
             "message": "No finish is left with these friends. The friend on row 1, column 1 can't stay: take it back.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [0], "preview_marks": []})"},
        // The friend keeps one arrangement, 1, 7, 8, 14, and the paw sits on its tile 8.
        {"path_blocked by a paw",
         QUADRANTS,
         {".@..", "....", "x...", "...."},
         2,
         R"({"ok": true, "type": "highlight", "hint_level": 1, "action": "take_back",
             "logic": "path_blocked", "technique": "no_finish", "is_reveal": false, "cell": 8,
             "message": "No finish is left with these paws. The paw on row 3, column 1 covers a friend's tile: take it back.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [8], "preview_marks": []})"},
        {"last_candidate",
         QUADRANTS,
         {".@..", "....", "....", "...."},
         3,
         R"({"ok": true, "type": "preview_animal", "hint_level": 3, "action": "place",
             "logic": "last_candidate", "technique": "last_tile", "is_reveal": false, "cell": 7,
             "message": "Last safe tile: Row 2 has only one safe tile (row 2, column 4). A friend belongs here.",
             "highlight_rows": [1], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [7], "preview_marks": [], "preview_animal": 7})"},
        {"follow_through",
         QUADRANTS,
         {},
         3,
         R"({"ok": true, "type": "preview_x", "hint_level": 3, "action": "mark_x",
             "logic": "follow_through", "technique": "follow_through", "is_reveal": false,
             "cell": 5,
             "message": "Follow it through: if a friend sat on row 2, column 2, then after the friend it forces, row 3 would have no safe tile left. Safe to stamp with a paw.",
             "highlight_rows": [2], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [3, 5], "preview_marks": [5]})"},
        {"solver_seat",
         ROWS5,
         {},
         3,
         R"({"ok": true, "type": "preview_animal", "hint_level": 3, "action": "place",
             "logic": "solver_seat", "technique": "solver", "is_reveal": false, "cell": 0,
             "message": "No technique settles a tile yet. Here's one friend's seat to get you going.",
             "highlight_rows": [], "highlight_cols": [], "highlight_regions": [],
             "highlight_cells": [0], "preview_marks": [], "preview_animal": 0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        // Equality covers the full record, so adding a key to the hint or rewording a message has
        // to be matched in the table above.
        EXPECT_EQ(json_of(hint_for(board, c.strength)), json::parse(c.expected));
    }
}

TEST(HintEngineRecords, LastCandidateWithSeveralFinishesLeft) {
    // Rows are meadows, so many finishes remain; the paws leave row 1 one tile, which every
    // one of them uses.
    const PuzzleBoard board = board_of(ROWS5, {".xxxx", ".....", ".....", ".....", "....."});
    // Guards the setup: the hint must come from the single open tile and not from the board having
    // one finish. With the first friend in column 0, the friends can go down the rows in columns
    // 0, 2, 4, 1, 3 or 0, 3, 1, 4, 2, so two finishes remain.
    ASSERT_EQ(PuzzleSolver::count_solutions(5, board.regions, {}, {1, 2, 3, 4}, 2).count, 2);
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "last_candidate");
    EXPECT_EQ(h.action, "place");
    EXPECT_EQ(h.cell, 0);
    EXPECT_EQ(h.highlight_rows, std::vector<int>{0});
    EXPECT_EQ(h.message,
              "Last safe tile: Row 1 has only one safe tile (row 1, column 1). A friend belongs "
              "here.");
}

// When the unit with one tile left is a meadow, the message calls it by its hue, and just the
// meadow list is filled. The tile's row and column stay out of the highlights because they are not
// the reason for the step.
TEST(HintEngineRecords, LastCandidateNamesAMeadowUnit) {
    const PuzzleBoard board = board_of(LONE_TILE);
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "last_candidate");
    EXPECT_EQ(h.message,
              "Last safe tile: The mint meadow has only one safe tile (row 1, column 2). A friend "
              "belongs here.");
    EXPECT_EQ(h.technique, "last_tile");
    EXPECT_EQ(h.highlight_rows, std::vector<int>{});
    EXPECT_EQ(h.highlight_cols, std::vector<int>{});
    EXPECT_EQ(h.highlight_regions, std::vector<int>{0});
    EXPECT_EQ(h.cell, 1);
    EXPECT_EQ(h.preview_animal, 1);
}

TEST(HintEngineRecords, StampsSayTheirRealReason) {
    // Every tile stamped here lines up with or touches the seated friend: the easiest
    // technique says so, at strength 3 as at strength 2, and never claims a starved unit.
    const PuzzleBoard board = board_of({"AAABB", "AACBB", "CCCBB", "DDCEE", "DDDEE"},
                                       {".....", ".....", ".@...", "..x..", "....."});
    // The friend on tile 11 closes column 1 (1, 6, 16, 21), row 2 (10, 12, 13, 14), its meadow (7,
    // 10, 12, 17) and the eight tiles around it. Merged, that is the expected list plus 17, which
    // drops out because it already holds a paw.
    for (int strength : {2, 3}) {
        const HintRecord h = hint_for(board, strength);
        EXPECT_EQ(h.technique, "friend_reach");
        EXPECT_EQ(h.marks(), (std::vector<int>{1, 5, 6, 7, 10, 12, 13, 14, 15, 16, 21}));
        for (int t : h.marks()) {
            // A second opinion that does not rest on the expected list: the board's own rule check
            // must agree that a friend on each stamped tile would break a rule.
            EXPECT_TRUE(board.placement_violation(t).violates) << t;
        }
        EXPECT_EQ(h.message,
                  "A friend's reach: These highlighted tiles share a row, column, or meadow with "
                  "a seated friend, or touch one. Safe to stamp with a paw.");
    }
}

// A step of each harder technique names it, shows what it reasons from and says why.
TEST(HintEngineRecords, HarderTechniquesShowTheirEvidence) {
    struct Case {
        // Compared with both technique and logic, since a stamping step of this kind uses the
        // technique's name as its tag.
        const char* technique;
        Grid meadows;
        Grid states;
        const char* message;
        // rows, cols and regions are the evidence the step reasons from; marks are the tiles it
        // rules out. Keeping them apart lets the test tell the explanation from the result.
        std::vector<int> rows, cols, regions, marks;
    };
    // Columns 3 and 4 hold just B tiles in rows 0 and 1 and D tiles below. Two columns need two
    // friends, and those must be the friends of B and D. B also owns tiles 2 and 7 in column 2, so
    // these can't seat its friend. D has no tile outside the two columns and adds no mark.
    const std::vector<Case> cases = {
        {"matched_lines",
         {"AABBB", "AABBB", "CCCDD", "CEEDD", "CEEDD"},
         {},
         "Matched groups: Columns 4 and 5 need 2 friends, and every safe tile of theirs lies in "
         "the orange meadow and the gold meadow, so the friends of the orange meadow and the "
         "gold meadow must sit in columns 4 and 5. Row 1, column 3 and row 2, column 3 can't "
         "hold a friend.",
         {},
         {3, 4},
         {1, 3},
         {2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.technique);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        const HintRecord h = hint_for(board, 3);
        EXPECT_EQ(h.technique, c.technique);
        EXPECT_EQ(h.logic, c.technique);
        EXPECT_EQ(h.action, "mark_x");
        EXPECT_EQ(h.message, c.message);
        EXPECT_EQ(h.rows(), c.rows);
        EXPECT_EQ(h.cols(), c.cols);
        EXPECT_EQ(h.regions(), c.regions);
        EXPECT_EQ(h.marks(), c.marks);
    }
}

// --- conflicts -------------------------------------------------------------------------------

struct ConflictCase {
    const char* name;
    Grid meadows;
    Grid states;
    const char* message;
    // Compared in order, not as sets, so cells fixes the sequence in which the engine lists the
    // clashing friends.
    std::vector<int> rows, cols, regions, cells;
};

// Boards with a clash can't be finished either, so these cases also show that the clash is
// reported ahead of the take-back: the action is notice, not take_back, at each strength.
TEST(HintEngineConflicts, ComeFirstAtEveryStrength) {
    // The message names one broken rule, but the lists show each unit that is shared. In the first
    // case row 3 enters 12 and 14, column 3 then adds 3 and 11, and meadow 3 holds 11 and 14,
    // which are already listed and are not repeated. That gives 12, 14, 3, 11.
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
        // Two friends in one column and one meadow: the column is named.
        {"column before meadow",
         {"ABBB", "ABCC", "ADDC", "ADDC"},
         {"@...", "....", "@...", "...."},
         "Two friends share a column. Undo or move one.",
         {},
         {0},
         {0},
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
        // Built once per case, outside the strength loop, because the record must not vary with
        // strength. It has no technique, cell or preview_animal key. The empty marks are spelled
        // json::array() because bare braces would become null, which does not equal an empty list.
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
        // Includes values on both sides of the valid range and the two ends of int, so an engine
        // that looked at strength before looking for clashes would show up here.
        for (int strength : {INT_MIN, 0, 1, 2, 3, 4, INT_MAX}) {
            SCOPED_TRACE(strength);
            EXPECT_EQ(json_of(hint_for(board, strength)), expected);
        }
    }
}

// --- strength --------------------------------------------------------------------------------

TEST(HintEngineStrength, IsClampedToOneThroughThree) {
    // The board is chosen so that strengths 1 and 3 give different tags. If they gave the same
    // record, clamping to the wrong end would go unnoticed.
    const PuzzleBoard board = board_of(QUADRANTS, {".@..", "....", "....", "...."});
    const json first = json_of(hint_for(board, 1));
    const json third = json_of(hint_for(board, 3));
    // Fatal checks, because the comparisons below prove nothing unless the two reference records
    // really are the different ones expected.
    ASSERT_EQ(first["logic"], "unit_needs_one");
    ASSERT_EQ(third["logic"], "last_candidate");
    for (int low : {0, -1, INT_MIN})
        EXPECT_EQ(json_of(hint_for(board, low)), first) << low;
    for (int high : {4, 5, INT_MAX})
        EXPECT_EQ(json_of(hint_for(board, high)), third) << high;
}

// --- strength 1: where to look ------------------------------------------------------------

struct NudgeCase {
    const char* name;
    Grid meadows;
    Grid states;
    // Set per case because the meadow's name in the message is looked up in the residents that are
    // passed in, not in the board.
    Residents residents;
    const char* logic;
    const char* message;
    std::vector<int> rows, cols, regions, cells;
};

// Works on its own copy, so the shared level1 residents keep their hues for the other cases. The
// region must be a valid index. Without a hue the message falls back to the meadow's number
// counted from 1, so region 0 reads as Meadow 1.
Residents without_hue(Residents residents, size_t region) {
    residents[region].hue.clear();
    return residents;
}

TEST(HintEngineNudge, PointsAtTheNextStepWithoutTakingIt) {
    const Residents level1 = MeadowResidents::for_level(1, 4);
    // Each case shows how much a nudge gives away. A single open tile is highlighted itself, as
    // tile 8 is when paws on 0, 4 and 12 leave column 0 nothing else. A friend's reach lights up
    // the friend and not the tiles it closes. For a meadow in one line, as B's tiles 2 and 3 are
    // in row 0, just the meadow is lit and the tiles to rule out are left for the player to find.
    const std::vector<NudgeCase> cases = {
        {"a lone meadow tile",
         LONE_TILE,
         {},
         level1,
         "unit_needs_one",
         "Last safe tile: The mint meadow has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"the meadow's own resident hue",
         LONE_TILE,
         {},
         MeadowResidents::for_level(3, 4),
         "unit_needs_one",
         "Last safe tile: The blue meadow has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"a resident without a hue",
         LONE_TILE,
         {},
         without_hue(level1, 0),
         "unit_needs_one",
         "Last safe tile: Meadow 1 has only one safe tile left.",
         {},
         {},
         {0},
         {1}},
        {"columns come before later rows",
         QUADRANTS,
         {"x...", "x...", "....", "x..."},
         level1,
         "unit_needs_one",
         "Last safe tile: Column 1 has only one safe tile left.",
         {},
         {0},
         {},
         {8}},
        {"a friend's reach points at the friends",
         ROWS5,
         {"@....", ".....", ".....", ".....", "....."},
         level1,
         "nudge",
         "A friend's reach: some empty tiles share a row, column, or meadow with a seated "
         "friend, or touch one.",
         {},
         {},
         {},
         {0}},
        {"a meadow within one line",
         {"AABB", "ACCC", "DDDC", "DDCC"},
         {},
         level1,
         "nudge",
         "Meadow in one line: look at where the safe tiles of the orange meadow lie.",
         {},
         {},
         {1},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = board_of(c.meadows, c.states);
        const HintRecord h = HintEngine::request_hint(&board, 1, c.residents);
        EXPECT_EQ(h.logic, c.logic);
        EXPECT_EQ(h.action, "notice");
        EXPECT_EQ(h.message, c.message);
        EXPECT_EQ(h.highlight_rows, c.rows);
        EXPECT_EQ(h.highlight_cols, c.cols);
        EXPECT_EQ(h.highlight_regions, c.regions);
        EXPECT_EQ(h.highlight_cells, c.cells);
        // The other half of the contract at strength 1: whatever is highlighted, nothing is
        // offered as a stamp or a seat.
        EXPECT_EQ(h.marks(), std::vector<int>{});
        EXPECT_EQ(h.preview_animal_or_none(), -1);
    }
}

TEST(HintEngineTakeBack, AUnitWithNoRoomAsksForAPawBack) {
    // No friend is seated: the paws are what closed every finish, and the hint says so.
    const PuzzleBoard board = board_of(QUADRANTS, {"x...", "x...", "x...", "xxxx"});
    // The paws hit both arrangements twice: 8 and 14 in the one, 4 and 13 in the other. The hint
    // asks for a single paw, 8, and the same one at each strength. Lifting it does not reopen the
    // board by itself, because 14 still covers the same arrangement, so further take-backs are
    // needed.
    for (int strength : {1, 2, 3}) {
        const HintRecord h = hint_for(board, strength);
        EXPECT_EQ(h.logic, "path_blocked");
        EXPECT_EQ(h.action, "take_back");
        EXPECT_EQ(h.cell, 8);
        EXPECT_EQ(h.message,
                  "No finish is left with these paws. The paw on row 3, column 1 covers a "
                  "friend's tile: take it back.");
    }
}

TEST(HintEngineTakeBack, NamesThePawOnTheFinishNotTheHarmlessOnes) {
    // The friend at (0,1) leaves 1, 7, 8, 14; the paws on (0,0) and (3,3) are harmless, the
    // one on (3,2) is not.
    const PuzzleBoard board = board_of(QUADRANTS, {"x@..", "....", "....", "..xx"});
    const HintRecord h = hint_for(board, 2);
    EXPECT_EQ(h.action, "take_back");
    EXPECT_EQ(h.cell, 14);
    // The same board after following the hint, with tile 14 cleared. The paws on 0 and 15 stay,
    // and the engine must stop asking for a take-back, which shows that the named paw was the one
    // in the way.
    const PuzzleBoard taken = board_of(QUADRANTS, {"x@..", "....", "....", "...x"});
    EXPECT_NE(hint_for(taken, 2).action, "take_back");
}

TEST(HintEngineTakeBack, AFriendInNoFinishGoesBeforeAnyPaw) {
    // (3,3) is in neither arrangement; the paw on (0,1) also blocks one of them.
    const PuzzleBoard board = board_of(QUADRANTS, {".x..", "....", "....", "...@"});
    // With a friend on 15 no arrangement fits, whichever paws are lifted, so naming the paw first
    // would not help. With the friend gone, 2, 4, 11, 13 is still open despite the paw on 1.
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.action, "take_back");
    EXPECT_EQ(h.cell, 15);
    EXPECT_EQ(h.message,
              "No finish is left with these friends. The friend on row 4, column 4 can't stay: "
              "take it back.");
}

TEST(HintEngineTakeBack, ClueTilesAreNeverTakenBack) {
    // The friend clue at (0,0) is in no finish; nothing the player placed can be taken back.
    PuzzleBoard board;
    // One entry per tile, with -1 for a tile that has no clue. The friend goes in as a clue
    // through setup, not into the cells afterwards, and that is what separates it from a friend
    // the player seated.
    std::vector<int> clues(16, -1);
    clues[0] = T::stored(T::CELL_ANIMAL);
    ASSERT_TRUE(board.setup(4, regions_of(QUADRANTS), clues));
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "path_blocked");
    // The tag is still path_blocked, but with nothing the player can undo, the action drops to
    // notice and no cell is given. Code that reacts to the tag must therefore look at the action
    // before it reads the cell.
    EXPECT_EQ(h.action, "notice");
    EXPECT_FALSE(h.cell.has_value());
    EXPECT_EQ(h.message, "This board has no finish, whatever you take back.");
}

// --- tiles phrases ---------------------------------------------------------------------------

TEST(HintEngineElimination, NamesTheTilesByHowManyThereAre) {
    struct Case {
        Grid states;
        // In rising order, since the first entry is also the expected cell. The paws in these
        // cases avoid 1, 7, 8 and 14, the finish the friend leaves open; a paw on one of those
        // would bring up a take-back in place of the stamps.
        std::vector<int> tiles;
        // The wording changes with the count: one tile takes the singular verbs, two are joined by
        // "and", three are listed with commas, and the case with eight points at the highlights
        // without naming tiles.
        const char* message;
    };
    // The friend at (0,1) reaches 0, 2, 3, 4, 5, 6, 9 and 13; paws on the rest of its reach
    // leave one, two, three or all of them to stamp.
    const std::vector<Case> cases = {
        {{"x@xx", "xxx.", ".x..", "...."},
         {13},
         "A friend's reach: row 4, column 2 shares a row, column, or meadow with a seated "
         "friend, or touches one. Safe to stamp with a paw."},
        {{"x@xx", "xxx.", "....", "...."},
         {9, 13},
         "A friend's reach: row 3, column 2 and row 4, column 2 share a row, column, or meadow "
         "with a seated friend, or touch one. Safe to stamp with a paw."},
        {{"x@xx", "xx..", "....", "...."},
         {6, 9, 13},
         "A friend's reach: row 2, column 3, row 3, column 2, and row 4, column 2 share a row, "
         "column, or meadow with a seated friend, or touch one. Safe to stamp with a paw."},
        {{".@..", "....", "....", "...."},
         {0, 2, 3, 4, 5, 6, 9, 13},
         "A friend's reach: These highlighted tiles share a row, column, or meadow with a "
         "seated friend, or touch one. Safe to stamp with a paw."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const PuzzleBoard board = board_of(QUADRANTS, c.states);
        const HintRecord h = hint_for(board, 2);
        EXPECT_EQ(h.logic, "local_elimination");
        EXPECT_EQ(h.message, c.message);
        // The cell is the first of the tiles to stamp, and the highlights and the preview marks
        // carry the same full list.
        EXPECT_EQ(h.cell, c.tiles.front());
        EXPECT_EQ(h.highlight_cells, c.tiles);
        EXPECT_EQ(h.preview_marks, c.tiles);
    }
}

TEST(HintEngineElimination, NeverOffersAStampedTile) {
    // Paw and wrong-seat stamps on tiles the friend reaches, and one off its reach.
    const PuzzleBoard board = board_of(QUADRANTS, {"x@!.", "....", "..x.", "...."});
    const HintRecord h = hint_for(board, 2);
    // The friend on 1 reaches 0, 2, 3, 4, 5, 6, 9 and 13. Tile 0 has a paw and tile 2 a wrong-seat
    // stamp, so both drop out and six remain. The paw on 10 lies outside the reach and changes
    // nothing.
    EXPECT_EQ(h.preview_marks, (std::vector<int>{3, 4, 5, 6, 9, 13}));
    EXPECT_EQ(h.cell, 3);
}

// --- trusted stamps --------------------------------------------------------------------------

TEST(HintEngineForcedMove, AWrongStampOnTheOnlyFinishIsTakenBack) {
    // The control run: without the stamp, the same friend leads to a seat at strength 3. The
    // change of answer below is then due to the stamp alone.
    ASSERT_EQ(hint_for(board_of(QUADRANTS, {".@..", "....", "....", "...."}), 3).logic,
              "last_candidate");

    // (2,0) belongs to the only finish left.
    const PuzzleBoard board = board_of(QUADRANTS, {".@..", "....", "!...", "...."});
    const HintRecord h = hint_for(board, 3);
    EXPECT_EQ(h.logic, "path_blocked");
    // A wrong-seat stamp counts as closing its tile just as a paw does. Since it closes tile 8 of
    // 1, 7, 8, 14, no finish is left, and the stamp is what the player is asked to lift.
    EXPECT_EQ(h.action, "take_back");
    EXPECT_EQ(h.cell, 8);
    EXPECT_EQ(h.highlight_cells, std::vector<int>{8});
}

// --- the board is only read ------------------------------------------------------------------

TEST(HintEngineReadOnly, NoStrengthChangesTheBoard) {
    // One board whose finish is blocked by a stamp and a paw, one with a clash and one still open,
    // so different branches of the engine run over the data.
    const std::vector<std::pair<Grid, Grid>> boards = {
        {QUADRANTS, {".@..", "....", "!...", "..x."}},
        {QUADRANTS, {"@@..", "....", "....", "...."}},
        {LONE_TILE, {}},
    };
    for (const auto& [meadows, states] : boards) {
        PuzzleBoard board = board_of(meadows, states);
        // Filled in by hand so the field has contents that an unwanted write would change.
        board.solution_set = {1, 7, 8, 14};
        // The comparison below relies on this copy being independent of the board that is handed
        // to the engine.
        const PuzzleBoard before = board.duplicate_board();
        // Runs from 0 to 4 so that the clamped strengths are covered too. The returned hint is
        // dropped on purpose; just the board's state matters here.
        for (int strength = 0; strength <= 4; ++strength) {
            hint_for(board, strength);
            EXPECT_EQ(board.cells, before.cells);
            EXPECT_EQ(board.regions, before.regions);
            EXPECT_EQ(board.solution_set, before.solution_set);
        }
    }
}

// --- every hint against the solution counter -----------------------------------------------

std::vector<int> in_state(const PuzzleBoard& board, std::initializer_list<CellState> states) {
    std::vector<int> out;
    for (int i = 0; i < board.size * board.size; ++i) {
        const CellState s = board.cells[static_cast<size_t>(i)];
        if (std::find(states.begin(), states.end(), s) != states.end()) out.push_back(i);
    }
    return out;
}

// Tells whether at least one finish holds friends on all fixed tiles and none on the blocked ones.
// Callers add a trial tile at the end of their list, so the copy is sorted first: 1, 7 with 3
// added becomes 1, 3, 7. The limit of 1 lets the count stand as a yes or no.
bool finish_with(const PuzzleBoard& board, std::vector<int> fixed, std::vector<int> blocked) {
    std::sort(fixed.begin(), fixed.end());
    return PuzzleSolver::count_solutions(board.size, board.regions, fixed, blocked, 1).count > 0;
}

// N seed tiles grown into connected meadows, one random frontier tile at a time.
std::vector<int> grown_layout(int n, std::mt19937& rng) {
    const int total = n * n;
    std::vector<int> regions(static_cast<size_t>(total), -1);
    // m moves on only when a free tile was hit, so the n seeds land on n different tiles and no
    // meadow ends up empty.
    for (int m = 0; m < n;) {
        const size_t tile = rng() % static_cast<unsigned>(total);
        if (regions[tile] < 0) regions[tile] = m++;
    }
    // Draws a tile and a direction and retries until both fit. It ends because, while any tile is
    // unowned, some unowned tile borders an owned one and can be drawn. left goes down just when a
    // tile is really assigned.
    for (int left = total - n; left > 0;) {
        const int tile = static_cast<int>(rng() % static_cast<unsigned>(total));
        if (regions[static_cast<size_t>(tile)] >= 0) continue;
        const int r = tile / n, c = tile % n;
        const int nr[] = {r - 1, r + 1, r, r};
        const int nc[] = {c, c, c - 1, c + 1};
        const int k = static_cast<int>(rng() % 4);
        // The bounds are tested on row and column, not on the tile number. For n = 4, the left
        // neighbour of tile 4 would otherwise come out as tile 3, at the far end of the row above,
        // and the meadow could be torn in two.
        if (nr[k] < 0 || nr[k] >= n || nc[k] < 0 || nc[k] >= n) continue;
        const int from = regions[static_cast<size_t>(nr[k] * n + nc[k])];
        if (from < 0) continue;
        // The tile joins the meadow of a neighbour that shares an edge with it, so each meadow
        // stays connected as it grows. Nothing here makes sure the layout has a finish; the test
        // using it handles both outcomes.
        regions[static_cast<size_t>(tile)] = from;
        --left;
    }
    return regions;
}

// Random layouts, friends and stamps. With a finish left, a stamp is on no finish and a seat
// is on every finish; without one, the hint takes back a friend or paw the player put down.
TEST(HintEngineSoundness, EveryHintAgreesWithTheSolutionCounter) {
    // A fixed seed, with draws reduced by % instead of a standard distribution: the engine's
    // output sequence is set by the C++ standard, while the results of the distributions may
    // differ between libraries.
    std::mt19937 rng(20240611u);
    std::map<std::string, int> seen;
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        // Sizes 4 to 7, with zero to two tries at seating a friend and zero to n - 1 tries at a
        // stamp. A try that hits an unsuitable tile is skipped, not repeated, so a board may hold
        // fewer pieces than were drawn.
        const int n = 4 + static_cast<int>(rng() % 4);
        const std::vector<int> regions = grown_layout(n, rng);
        PuzzleBoard board;
        ASSERT_TRUE(board.setup(n, regions));
        const int seats = static_cast<int>(rng() % 3);
        for (int k = 0; k < seats; ++k) {
            const int tile = static_cast<int>(rng() % static_cast<unsigned>(n * n));
            // Friends that would clash are not seated. The boards are then free of visible
            // conflicts, which would otherwise take over the answer and hide the steps under test.
            if (!board.placement_violation(tile).violates) {
                board.cells[static_cast<size_t>(tile)] = T::CELL_ANIMAL;
            }
        }
        const int stamps = static_cast<int>(rng() % static_cast<unsigned>(n));
        for (int k = 0; k < stamps; ++k) {
            const size_t tile = rng() % static_cast<unsigned>(n * n);
            // Stamps go just on empty tiles, so they can't overwrite a friend seated before them.
            // They may well cover a tile of the last finish, and that is how boards needing a
            // take-back arise.
            if (board.cells[tile] == T::CELL_EMPTY) {
                board.cells[tile] = rng() % 2 ? T::CELL_MARKED : T::CELL_WRONG;
            }
        }
        // Puts the cells and regions into any failure message, so that a failing round can be
        // rebuilt as a small test of its own.
        SCOPED_TRACE(json(board.cells).dump() + " regions " + json(regions).dump());
        const std::vector<int> friends = in_state(board, {T::CELL_ANIMAL});
        const std::vector<int> stamped = in_state(board, {T::CELL_MARKED, T::CELL_WRONG});
        // Worked out once per board, by the counter and not by the engine, and used as the truth
        // for all three strengths.
        const bool finish = finish_with(board, friends, stamped);
        for (int strength = 1; strength <= 3; ++strength) {
            const HintRecord h = hint_for(board, strength);
            ++seen[h.logic.value_or("?")];
            const std::string action = h.action_or("notice");
            // Without a finish a step would have nothing to lead to, so stamps and seats are
            // refused. A notice is accepted as well, since a random layout may have no finish even
            // when empty, and then there is no piece to blame.
            if (!finish) {
                ASSERT_TRUE(action == "take_back" || action == "notice") << action;
                if (action == "take_back") {
                    // The tile to take back must hold something. Reading the cell here also relies
                    // on a take_back record carrying one.
                    EXPECT_NE(board.cells[static_cast<size_t>(*h.cell)], T::CELL_EMPTY);
                }
                continue;
            }
            EXPECT_NE(action, "take_back");
            // A stamp is right if a friend on that tile, added to those already seated, leaves no
            // finish at all. Each mark is tried on its own against the unchanged lists.
            for (int t : h.marks()) {
                std::vector<int> with = friends;
                with.push_back(t);
                EXPECT_FALSE(finish_with(board, with, stamped)) << h.logic.value_or("") << " " << t;
            }
            if (action == "place") {
                std::vector<int> without = stamped;
                without.push_back(*h.cell);
                // Closing the offered tile must leave no finish, which proves that the friend has
                // to sit there. A solver seat is exempt: on a board with many finishes it belongs
                // to one of them and need not be in the others, so it only has to pass the check
                // below that seating it keeps a finish.
                const bool forced = !finish_with(board, friends, without);
                EXPECT_TRUE(forced || h.technique == "solver") << *h.cell;
                std::vector<int> with = friends;
                with.push_back(*h.cell);
                EXPECT_TRUE(finish_with(board, with, stamped));
            }
        }
    }
    // The sample reaches the take-back and both easy and harder steps.
    for (const char* logic : {"path_blocked", "local_elimination", "last_candidate", "nudge"}) {
        EXPECT_GT(seen[logic], 0) << logic;
    }
}

}  // namespace
}  // namespace tw
