// Board model: setup and its refusals, tile cycling, the placement check, the conflict scan,
// the solved test, restart, copies and the save form, plus range safety of every operation.
#include "puzzle/puzzle_board.hpp"

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/puzzle_types.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::clues_of;
using test::friends_of;
using test::regions_of;
using test::states_of;
using T = PuzzleTypes;
using json = nlohmann::json;

// A number forced into a tile state, as a damaged undo snapshot or save could hold.
CellState raw_state(int n) {
    // The cast checks nothing, so 4 or -2 becomes a CellState that equals none of the four tile
    // states. set_cell() refuses such values, so tests write them straight into `cells`.
    return static_cast<CellState>(n);
}

// (1,1) is meadow B; (0,0) is A and (1,4) is C, so both lie outside the meadow of (1,1).
const std::vector<std::string> MEADOWS5 = {
    "AAAAA", "BBCCC", "BBCCC", "DDDEE", "DDDEE",
};

// Each letter is one meadow, and they number from A = 0. Tiles count row by row, so meadow B holds
// tiles 2, 3, 6 and 7.
const std::vector<std::string> MEADOWS4 = {
    "AABB",
    "CABB",
    "CADD",
    "CADD",
};

// Builds a board without clues or a stored solution. The states go straight into `cells`, so a
// test can start from any position without going through set_cell(). The setup check is an EXPECT
// because a fatal ASSERT can't be used in a function that returns a value.
PuzzleBoard board_of(const std::vector<std::string>& meadows,
                     const std::vector<std::string>& states = {}) {
    PuzzleBoard board;
    EXPECT_TRUE(board.setup(static_cast<int>(meadows.size()), regions_of(meadows)));
    if (!states.empty()) board.cells = states_of(states);
    return board;
}

// --- setup ---------------------------------------------------------------------------------

TEST(PuzzleBoardSetup, FillsEveryField) {
    PuzzleBoard board;
    // In a clue drawing '-' means no clue, stored as -1. The other signs are tile states: '.'
    // empty, 'x' paw stamp, '@' friend, '!' wrong seat. So '.' is a real clue that fixes a tile as
    // empty.
    const std::vector<int> clues = clues_of({
        "x---",
        "-@--",
        "----",
        "----",
    });
    // The solution is given unsorted and with tile 1 twice; the set below holds each tile once, in
    // ascending order.
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues, 42, -7, {14, 1, 8, 7, 1}));

    EXPECT_EQ(board.size, 4);
    EXPECT_EQ(board.regions, regions_of(MEADOWS4));
    EXPECT_EQ(board.level_id, 42);
    EXPECT_EQ(board.seed_value, -7);
    EXPECT_EQ(board.clues, clues);
    EXPECT_EQ(board.solution_set, (std::set<int>{1, 7, 8, 14}));
    // setup() also copies the clues into the tiles, so a fresh board already shows them.
    EXPECT_EQ(board.cells, states_of({
                               "x...",
                               ".@..",
                               "....",
                               "....",
                           }));
    EXPECT_TRUE(board.is_clue(0));
    EXPECT_TRUE(board.is_clue(5));
    EXPECT_FALSE(board.is_clue(1));
}

TEST(PuzzleBoardSetup, TakesTheLargestSizeTheGamePlays) {
    const int n = PuzzleTypes::MAX_SIZE;
    PuzzleBoard board;
    // All tiles share meadow 0 here. setup() accepts that: it doesn't require as many meadows as
    // rows.
    ASSERT_TRUE(board.setup(n, std::vector<int>(static_cast<size_t>(n * n), 0)));
    EXPECT_EQ(board.size, n);
    EXPECT_EQ(board.cells.size(), static_cast<size_t>(n * n));
}

TEST(PuzzleBoardSetup, KeepsSixtyFourBitIds) {
    PuzzleBoard board;
    // Both values need more than 32 bits, so a narrowing anywhere on the way in or out to the save
    // form would change them.
    ASSERT_TRUE(board.setup(1, {0}, {}, -(int64_t{1} << 40), int64_t{1} << 50));
    EXPECT_EQ(board.level_id, -(int64_t{1} << 40));
    EXPECT_EQ(board.seed_value, int64_t{1} << 50);
    EXPECT_EQ(board.to_save_dict()["level_id"].get<int64_t>(), -(int64_t{1} << 40));
}

TEST(PuzzleBoardSetup, ClueListOfWrongLengthGivesNoClueTiles) {
    // The board has 16 tiles, and the lengths are none, one short and one too many. Such a list is
    // dropped as a whole, with no attempt to use the part that fits, while setup() itself still
    // succeeds.
    for (size_t length : {size_t{0}, size_t{15}, size_t{17}}) {
        PuzzleBoard board;
        ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4),
                                std::vector<int>(length, T::stored(T::CELL_ANIMAL))));
        EXPECT_EQ(board.clues, std::vector<int>(16, -1)) << "clue list of " << length;
        EXPECT_EQ(board.cells, std::vector<CellState>(16, T::CELL_EMPTY))
            << "clue list of " << length;
    }
}

TEST(PuzzleBoardSetup, IgnoresClueValuesOutsideTileStates) {
    PuzzleBoard board;
    // Tiles 2 to 5 get the four valid states 0 to 3, and 4 is the first value above them. Each bad
    // value becomes -1 on its own, so the good clues beside it survive.
    const std::vector<int> clues = {-5,      -1,      0,  1,  2,  3,  4,  99,
                                    INT_MAX, INT_MIN, -1, -1, -1, -1, -1, -1};
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    const std::vector<int> kept = {-1, -1, 0, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(board.clues, kept);
    for (int i = 0; i < 16; ++i) {
        // Tile 2 holds clue 0: its tile looks empty, yet it is a clue. Code that took an empty
        // tile for a free one would get this wrong.
        EXPECT_EQ(board.is_clue(i), i >= 2 && i <= 5) << "tile " << i;
        EXPECT_EQ(board.cells[i], kept[i] >= 0 ? raw_state(kept[i]) : T::CELL_EMPTY)
            << "tile " << i;
    }
}

TEST(PuzzleBoardSetup, IgnoresSolutionTilesOutsideTheBoard) {
    PuzzleBoard board;
    // Tile 16 is the first one past a 4 by 4 board. Bad entries are dropped one by one, and 7
    // remains once.
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), {}, 0, 0, {-1, 16, 1000, INT_MIN, 7, 7}));
    EXPECT_EQ(board.solution_set, std::set<int>{7});
    EXPECT_TRUE(board.is_solution_cell(7));
    EXPECT_FALSE(board.is_solution_cell(8));
    EXPECT_FALSE(board.is_solution_cell(16));
}

// An empty set means that no solution is stored, not that no tile belongs to one. Callers can
// therefore ask is_solution_cell() without first checking whether the level has a solution.
TEST(PuzzleBoardSetup, EmptySolutionMakesEveryTileASolutionTile) {
    PuzzleBoard board = board_of(MEADOWS4);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(board.is_solution_cell(i)) << "tile " << i;
    }
}

TEST(PuzzleBoardSetup, SecondSetupForgetsTheFirst) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "---@-",
        "-----",
        "-----",
        "-----",
        "-----",
    });
    ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5), clues, 9, 9, {3}));
    board.cells = states_of({".....", ".....", "x....", ".....", "....."});
    // The second call leaves out clues, ids and solution. They must return to their defaults, and
    // the tiles must shrink from 25 to 16.
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4)));
    EXPECT_EQ(board.cells, std::vector<CellState>(16, T::CELL_EMPTY));
    EXPECT_EQ(board.clues, std::vector<int>(16, -1));
    EXPECT_TRUE(board.solution_set.empty());
    EXPECT_EQ(board.level_id, 0);
}

struct RefusedSetup {
    const char* name;
    int size;
    // Used as the length of both the region list and the clue list.
    size_t region_count;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const RefusedSetup& c, std::ostream* os) {
    *os << c.name;
}

class PuzzleBoardRefusedSetup : public testing::TestWithParam<RefusedSetup> {};

TEST_P(PuzzleBoardRefusedSetup, LeavesAnEmptyBoardThatEveryOperationTolerates) {
    const RefusedSetup& c = GetParam();
    PuzzleBoard board;
    // The board first holds a full, valid level with every tile a clue. Anything the refused setup
    // fails to clear would show up in the checks below.
    ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5),
                            std::vector<int>(25, T::stored(T::CELL_MARKED)), 3, 4, {0, 7}));
    EXPECT_FALSE(board.setup(c.size, std::vector<int>(c.region_count, 0),
                             std::vector<int>(c.region_count, T::stored(T::CELL_ANIMAL)), 1, 2,
                             {0}));

    EXPECT_EQ(board.size, 0);
    EXPECT_TRUE(board.regions.empty());
    EXPECT_TRUE(board.cells.empty());
    EXPECT_TRUE(board.clues.empty());
    EXPECT_TRUE(board.solution_set.empty());

    // Tiles 0, 1 and 24 were valid on the earlier board, so an operation still relying on the old
    // size would answer differently for them.
    for (int i : {-1, 0, 1, 24, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(board.in_board(i));
        EXPECT_FALSE(board.is_clue(i));
        EXPECT_FALSE(board.is_blocked_mark(i));
        EXPECT_EQ(board.peek_cycle(i), T::CELL_EMPTY);
        EXPECT_EQ(board.peek_cycle(i, true), T::CELL_EMPTY);
        EXPECT_FALSE(board.cycle_cell(i));
        EXPECT_FALSE(board.set_cell(i, T::CELL_ANIMAL));
        EXPECT_FALSE(board.placement_violation(i).violates);
        EXPECT_FALSE(board.placement_violation_with(i, {0, 1, i}).violates);
        // A row is found by dividing by the size, which is 0 here, so row_of() and col_of() need
        // an answer that involves no division.
        EXPECT_EQ(board.row_of(i), 0);
        EXPECT_EQ(board.col_of(i), 0);
    }
    EXPECT_TRUE(board.get_animal_positions().empty());
    EXPECT_FALSE(board.find_conflicts().has_conflict);
    EXPECT_FALSE(board.is_complete_and_valid());
    board.restart();
    board.apply_clues();
    // The first list matches the board's zero tiles and the second doesn't; in both cases no tile
    // may appear.
    board.load_save_dict(json{{"cells", json::array()}});
    board.load_save_dict(json{{"cells", {2, 2}}});
    EXPECT_TRUE(board.cells.empty());
    EXPECT_EQ(board.to_save_dict()["cells"], json::array());
    const PuzzleBoard copy = board.duplicate_board();
    EXPECT_EQ(copy.size, 0);
    EXPECT_TRUE(copy.cells.empty());
}

// Some cases pass the length check and must fail on the size alone: 0 tiles for size 0, 9 for size
// -3 (whose square is also 9), and a full list for one above the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleBoardRefusedSetup,
    testing::Values(RefusedSetup{"SizeZero", 0, 0}, RefusedSetup{"SizeZeroWithTiles", 0, 1},
                    RefusedSetup{"NegativeSize", -3, 9}, RefusedSetup{"RegionsShort", 4, 15},
                    RefusedSetup{"RegionsLong", 4, 17}, RefusedSetup{"RegionsEmpty", 3, 0},
                    RefusedSetup{"AboveTheSizeLimit", PuzzleTypes::MAX_SIZE + 1,
                                 size_t{PuzzleTypes::MAX_SIZE + 1} * (PuzzleTypes::MAX_SIZE + 1)}),
    [](const testing::TestParamInfo<RefusedSetup>& param_info) {
        // GoogleTest builds test names from this text and accepts only letters, digits and
        // underscores, so the case names have no spaces.
        return std::string(param_info.param.name);
    });

// --- index arithmetic and simple queries ---------------------------------------------------

TEST(PuzzleBoardIndex, RowsFromTopColumnsFromLeft) {
    const PuzzleBoard board = board_of(MEADOWS5);
    // An index is row * size + column: on a 5 by 5 board, row 1 and column 4 give 9, and row 4 and
    // column 2 give 22.
    EXPECT_EQ(board.index(0, 0), 0);
    EXPECT_EQ(board.index(1, 4), 9);
    EXPECT_EQ(board.index(4, 2), 22);
    EXPECT_EQ(board.row_of(9), 1);
    EXPECT_EQ(board.col_of(9), 4);
    EXPECT_EQ(board.row_of(22), 4);
    EXPECT_EQ(board.col_of(22), 2);
}

TEST(PuzzleBoardQueries, AnimalPositionsAscendingIncludingClueFriends) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "-----",
        "-----",
        "---@-",
        "-----",
        "-----",
    });
    ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5), clues));
    // Tile 20 is seated before tile 2, and tile 13 comes from the clue. The result must follow
    // tile order, not seating order; the placement check and the conflict lists depend on that.
    ASSERT_TRUE(board.set_cell(20, T::CELL_ANIMAL));
    ASSERT_TRUE(board.set_cell(2, T::CELL_ANIMAL));
    ASSERT_TRUE(board.set_cell(7, T::CELL_MARKED));
    ASSERT_TRUE(board.set_cell(8, T::CELL_WRONG));
    EXPECT_EQ(board.get_animal_positions(), (std::vector<int>{2, 13, 20}));
}

TEST(PuzzleBoardQueries, StampedTilesArePawAndWrongSeat) {
    const PuzzleBoard board = board_of(MEADOWS4, {".x@!", "....", "....", "...."});
    EXPECT_FALSE(board.is_blocked_mark(0));
    // Both the player's paw stamp and a wrong seat count as stamped; an empty tile and a friend do
    // not.
    EXPECT_TRUE(board.is_blocked_mark(1));
    EXPECT_FALSE(board.is_blocked_mark(2));
    EXPECT_TRUE(board.is_blocked_mark(3));
}

// --- set_cell ------------------------------------------------------------------------------

TEST(PuzzleBoardSetCell, WritesTileStatesAndRefusesOthers) {
    PuzzleBoard board = board_of(MEADOWS4);
    for (CellState state : {T::CELL_EMPTY, T::CELL_MARKED, T::CELL_ANIMAL, T::CELL_WRONG}) {
        EXPECT_TRUE(board.set_cell(6, state));
        EXPECT_EQ(board.cells[6], state);
    }
    // The loop above ends on CELL_WRONG, so each refused write must leave that state in place. 4
    // is the first number above the valid states.
    for (int state : {-1, 4, 99, INT_MIN}) {
        EXPECT_FALSE(board.set_cell(6, raw_state(state))) << "state " << state;
        EXPECT_EQ(board.cells[6], T::CELL_WRONG);
    }
}

TEST(PuzzleBoardSetCell, RefusesClueTilesIncludingAnEmptyClue) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        ".@--",
        "----",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    // A clue is protected by its entry in `clues`, not by what its tile shows, so the empty clue
    // on tile 0 refuses a stamp as well.
    EXPECT_FALSE(board.set_cell(0, T::CELL_MARKED));
    EXPECT_FALSE(board.set_cell(1, T::CELL_EMPTY));
    EXPECT_EQ(board.cells[0], T::CELL_EMPTY);
    EXPECT_EQ(board.cells[1], T::CELL_ANIMAL);
}

// --- cycling -------------------------------------------------------------------------------

struct CycleCase {
    // One row of the table gives a state and the states that one step forward and one step in
    // reverse lead to.
    CellState from;
    CellState forward;
    CellState reverse;
};

// Forward goes empty, paw stamp, friend and back to empty. A wrong seat steps like a paw stamp in
// both directions but is not itself reached by cycling. A number that is no tile state goes to
// empty either way, which repairs the tile.
TEST(PuzzleBoardCycle, FollowsTheCycleTableBothWays) {
    const std::vector<CycleCase> table = {
        {T::CELL_EMPTY, T::CELL_MARKED, T::CELL_ANIMAL},
        {T::CELL_MARKED, T::CELL_ANIMAL, T::CELL_EMPTY},
        {T::CELL_WRONG, T::CELL_ANIMAL, T::CELL_EMPTY},
        {T::CELL_ANIMAL, T::CELL_EMPTY, T::CELL_MARKED},
        // Not a tile state, e.g. from a damaged undo snapshot written straight into `cells`.
        {raw_state(4), T::CELL_EMPTY, T::CELL_EMPTY},
        {raw_state(-2), T::CELL_EMPTY, T::CELL_EMPTY},
    };
    for (const CycleCase& c : table) {
        for (bool reverse : {false, true}) {
            const CellState expected = reverse ? c.reverse : c.forward;
            PuzzleBoard board = board_of(MEADOWS4);
            // Written directly, because set_cell() would refuse the two values that are no tile
            // states.
            board.cells[9] = c.from;
            // peek_cycle() is asked first and must leave the tile as it was; cycle_cell() then has
            // to reach the state that was foretold. The neighbours on tiles 8 and 10 catch a write
            // to the wrong index.
            EXPECT_EQ(board.peek_cycle(9, reverse), expected)
                << "from " << T::stored(c.from) << (reverse ? " reverse" : " forward");
            EXPECT_EQ(board.cells[9], c.from) << "peek_cycle must not change the tile";
            EXPECT_TRUE(board.cycle_cell(9, reverse));
            EXPECT_EQ(board.cells[9], expected)
                << "from " << T::stored(c.from) << (reverse ? " reverse" : " forward");
            EXPECT_EQ(board.cells[8], T::CELL_EMPTY);
            EXPECT_EQ(board.cells[10], T::CELL_EMPTY);
        }
    }
}

TEST(PuzzleBoardCycle, ClueTilesKeepTheirState) {
    PuzzleBoard board;
    // Tiles 0..3 are clues of every state in turn: empty, paw stamp, friend, wrong seat.
    const std::vector<int> clues = clues_of({
        ".x@!",
        "----",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    for (int i = 0; i <= 3; ++i) {
        for (bool reverse : {false, true}) {
            // For a clue, peek_cycle() returns the present state, because the tile has no next
            // one. The clue on tile i has state number i, so raw_state(i) is the expected value.
            EXPECT_EQ(board.peek_cycle(i, reverse), raw_state(i)) << "clue " << i;
            EXPECT_FALSE(board.cycle_cell(i, reverse)) << "clue " << i;
            EXPECT_EQ(board.cells[i], raw_state(i)) << "clue " << i;
        }
    }
}

TEST(PuzzleBoardCycle, ForwardRoundTripAndReverseUndoesForward) {
    PuzzleBoard board = board_of(MEADOWS4);
    const std::vector<CellState> forward = {T::CELL_MARKED, T::CELL_ANIMAL, T::CELL_EMPTY};
    for (CellState expected : forward) {
        ASSERT_TRUE(board.cycle_cell(5));
        EXPECT_EQ(board.cells[5], expected);
    }
    // Starting again from empty, the reverse steps pass through the same states backwards, so one
    // reverse step undoes one forward step.
    for (CellState expected : {T::CELL_ANIMAL, T::CELL_MARKED, T::CELL_EMPTY}) {
        ASSERT_TRUE(board.cycle_cell(5, true));
        EXPECT_EQ(board.cells[5], expected);
    }
}

// --- out-of-range indices ------------------------------------------------------------------

TEST(PuzzleBoardRange, IndicesOutsideTheBoardTouchNothing) {
    PuzzleBoard board = board_of(MEADOWS5, {
                                               "@....",
                                               "..x..",
                                               ".....",
                                               "...!.",
                                               ".....",
                                           });
    const std::vector<CellState> before = board.cells;
    // Tile 25 is the first past the 25 tiles. INT_MAX and INT_MIN would overflow if an index were
    // used in sums before its range is checked.
    for (int i : {-1, -6, -25, 25, 26, 30, 1000, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(board.in_board(i)) << i;
        EXPECT_FALSE(board.set_cell(i, T::CELL_MARKED)) << i;
        EXPECT_FALSE(board.cycle_cell(i)) << i;
        EXPECT_FALSE(board.cycle_cell(i, true)) << i;
        EXPECT_EQ(board.peek_cycle(i), T::CELL_EMPTY) << i;
        EXPECT_EQ(board.peek_cycle(i, true), T::CELL_EMPTY) << i;
        EXPECT_FALSE(board.is_blocked_mark(i)) << i;
        EXPECT_FALSE(board.is_clue(i)) << i;
        // An index outside the board gives the empty answer, with no rule and no message, rather
        // than a refusal reason.
        const Violation v = board.placement_violation(i);
        EXPECT_FALSE(v.violates) << i;
        EXPECT_EQ(v.rule, "") << i;
        EXPECT_EQ(v.message, "") << i;
        // The imagined friends are valid tiles here; the seat alone is outside, and that is enough
        // for no violation.
        EXPECT_FALSE(board.placement_violation_with(i, {1, 5, 6}).violates) << i;
    }
    EXPECT_EQ(board.cells, before);
}

// `cells` is a public list that may be shorter than size * size. A tile then counts only when it
// lies both on the board and in the list: with ten states, tile 9 is in and tile 10 is out.
TEST(PuzzleBoardRange, ShortCellsListIsNeverReadPast) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "--x-",
        "----",
        "----",
        "---@",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    // A bad undo snapshot: only the first ten tiles, with a friend on tile 1.
    board.cells = std::vector<CellState>(10, T::CELL_EMPTY);
    // The new list also wiped the paw stamp of the clue on tile 2, which apply_clues() puts back
    // further down.
    board.cells[1] = T::CELL_ANIMAL;

    for (int i : {10, 12, 15}) {
        EXPECT_FALSE(board.in_board(i)) << i;
        EXPECT_FALSE(board.set_cell(i, T::CELL_MARKED)) << i;
        EXPECT_FALSE(board.cycle_cell(i)) << i;
        EXPECT_EQ(board.peek_cycle(i), T::CELL_EMPTY) << i;
        EXPECT_FALSE(board.is_blocked_mark(i)) << i;
        // Tile 15 does have a clue entry, but it isn't reported as one, since there is no stored
        // tile behind it.
        EXPECT_FALSE(board.is_clue(i)) << i;
        EXPECT_FALSE(board.placement_violation(i).violates) << i;
    }
    EXPECT_TRUE(board.in_board(9));
    EXPECT_EQ(board.get_animal_positions(), std::vector<int>{1});
    // Tile 1 shares row 0 with tile 2 and also touches it; the row rule is tested first.
    EXPECT_EQ(board.placement_violation(2).rule, "row");
    // Tile 12 would share column 0 with the seat if it were read.
    EXPECT_FALSE(board.placement_violation_with(8, {12, 15}).violates);
    EXPECT_FALSE(board.find_conflicts().has_conflict);
    EXPECT_FALSE(board.is_complete_and_valid());
    // Writes the clue on tile 2 and has to skip the one on tile 15, which would land past the end
    // of the ten states.
    board.apply_clues();
    EXPECT_EQ(board.cells[2], T::CELL_MARKED);
    // restart() resets the tiles that are there and doesn't lengthen the list.
    board.restart();
    std::vector<CellState> restarted_ten(10, T::CELL_EMPTY);
    restarted_ten[2] = T::CELL_MARKED;
    EXPECT_EQ(board.cells, restarted_ten);
    const PuzzleBoard copy = board.duplicate_board();
    EXPECT_EQ(copy.cells, board.cells);
    EXPECT_TRUE(copy.is_clue(2));

    // A save must fit the board's 16 tiles, not the 10 stored states; one that fits repairs it.
    const std::vector<CellState> restarted = board.cells;
    // Ten states match the damaged list but not the 4 by 4 board, so this record is refused.
    board.load_save_dict(json{{"cells", std::vector<CellState>(10, T::CELL_ANIMAL)}});
    EXPECT_EQ(board.cells, restarted);
    // Sixteen states fit the board, so the list regains its full length. The clues are then
    // written over the loaded states, which is why tiles 2 and 15 don't hold the wrong seat from
    // the record.
    board.load_save_dict(json{{"cells", std::vector<CellState>(16, T::CELL_WRONG)}});
    std::vector<CellState> repaired(16, T::CELL_WRONG);
    repaired[2] = T::CELL_MARKED;
    repaired[15] = T::CELL_ANIMAL;
    EXPECT_EQ(board.cells, repaired);
}

TEST(PuzzleBoardRange, LongCellsListOnlyTheBoardTilesCount) {
    PuzzleBoard board = board_of(MEADOWS4);
    // Only the four added entries become friends. Read as a tile, 16 would lie in column 0 and
    // clash with the seat on tile 0 below.
    board.cells.resize(20, T::CELL_ANIMAL);  // tiles 16..19 do not exist
    EXPECT_TRUE(board.get_animal_positions().empty());
    EXPECT_FALSE(board.placement_violation(0).violates);
    EXPECT_FALSE(board.set_cell(17, T::CELL_EMPTY));
    EXPECT_FALSE(board.is_blocked_mark(16));
    EXPECT_FALSE(board.find_conflicts().has_conflict);
}

// --- placement check -----------------------------------------------------------------------

const char* const ROW_MESSAGE = "This row already has a friend.";
const char* const COLUMN_MESSAGE = "This column already has a friend.";
const char* const MEADOW_MESSAGE = "This meadow already has a friend.";
const char* const TOUCH_MESSAGE = "Friends can't touch \u2014 even at the corners.";

// A seat to test, the friends already on the board, and the rule expected to be reported; an empty
// rule means that the seat is allowed.
struct SeatCase {
    const char* what;
    int seat;
    std::vector<int> friends;
    std::string rule;
};

// Friends are visited in tile order, and for each one the rules are tried as row, column, meadow,
// touch. The first hit ends the search. With friends on 0 and 9 the answer is touch, because tile
// 0 breaks that rule before tile 9 is looked at.
TEST(PuzzleBoardPlacement, ReportsTheFirstRuleOfTheFirstFriend) {
    // Seats on (1,1), meadow B, unless stated.
    const std::vector<SeatCase> table = {
        {"same row only", 6, {9}, "row"},
        {"row beats meadow and touch", 6, {5}, "row"},
        {"same column only", 6, {16}, "column"},
        {"column beats touch", 6, {1}, "column"},
        {"column beats meadow and touch", 6, {11}, "column"},
        {"meadow beats touch", 6, {10}, "region"},
        {"same meadow only", 7, {14}, "region"},
        {"diagonal touch", 6, {0}, "touch"},
        {"other diagonal", 6, {12}, "touch"},
        {"two away", 6, {14}, ""},
        {"far away", 6, {24}, ""},
        // Friends are visited in ascending order: (0,0) touches before (1,4) shares the row.
        {"corner friend before row mate", 6, {0, 9}, "touch"},
        {"first friend clean, second breaks", 6, {14, 21}, "column"},
        {"the seat itself is skipped", 6, {6}, ""},
        {"the seat itself and a row mate", 6, {6, 9}, "row"},
    };
    for (const SeatCase& c : table) {
        PuzzleBoard board = board_of(MEADOWS5);
        // set_cell() doesn't check the rules, so friends that clash with each other or with the
        // seat can be placed.
        for (int f : c.friends) {
            ASSERT_TRUE(board.set_cell(f, T::CELL_ANIMAL));
        }
        const Violation v = board.placement_violation(c.seat);
        EXPECT_EQ(v.rule, c.rule) << c.what;
        EXPECT_EQ(v.violates, !c.rule.empty()) << c.what;
        // The message must be the one violation_for() gives for that rule, so both ways to it stay
        // in step.
        EXPECT_EQ(v.message, c.rule.empty() ? "" : PuzzleBoard::violation_for(c.rule).message)
            << c.what;
    }
}

TEST(PuzzleBoardPlacement, ExactMessages) {
    PuzzleBoard board = board_of(MEADOWS5);
    const std::vector<std::pair<SeatCase, const char*>> table = {
        {{"row", 6, {9}, "row"}, ROW_MESSAGE},
        {{"column", 6, {16}, "column"}, COLUMN_MESSAGE},
        {{"meadow", 7, {14}, "region"}, MEADOW_MESSAGE},
        {{"touch", 6, {0}, "touch"}, TOUCH_MESSAGE},
    };
    for (const auto& [c, message] : table) {
        // One board serves all rows. It has no clues, so restart() empties it and the friends of
        // the last row can't affect the next.
        board.restart();
        for (int f : c.friends) {
            ASSERT_TRUE(board.set_cell(f, T::CELL_ANIMAL));
        }
        const Violation v = board.placement_violation(c.seat);
        EXPECT_TRUE(v.violates) << c.what;
        EXPECT_EQ(v.rule, c.rule) << c.what;
        EXPECT_EQ(v.message, message) << c.what;
    }
    // Only the four placement rules have a violation. Any other name, even one that reads like a
    // rule, gives an empty answer that doesn't violate.
    EXPECT_FALSE(PuzzleBoard::violation_for("solution").violates);
    EXPECT_EQ(PuzzleBoard::violation_for("").message, "");
}

TEST(PuzzleBoardPlacement, StateOfTheSeatTileDoesNotMatter) {
    // Tile 6 in every state, with a friend on tile 9 in its row.
    for (const char* row : {"....@", ".@..@", ".x..@", ".!..@"}) {
        const PuzzleBoard board = board_of(MEADOWS5, {".....", row, ".....", ".....", "....."});
        EXPECT_EQ(board.placement_violation(6).rule, "row") << row;
    }
}

TEST(PuzzleBoardPlacement, StampedTilesAreNotFriends) {
    const PuzzleBoard board = board_of(MEADOWS5, {
                                                     "xxxxx",
                                                     "!.!!!",
                                                     "xxxxx",
                                                     ".!...",
                                                     ".....",
                                                 });
    // Stamps fill the seat's row and all eight tiles around it, so a single stamp counted as a
    // friend would give a violation.
    EXPECT_FALSE(board.placement_violation(6).violates);
}

TEST(PuzzleBoardPlacement, ClueFriendCountsAsSeated) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "-----",
        "----@",
        "-----",
        "-x---",
        "-----",
    });
    ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5), clues));
    EXPECT_EQ(board.placement_violation(6).rule, "row");
    // Tile 21 shares column 1 with the paw stamp clue on tile 16. A clue that is no friend puts no
    // limit on a seat.
    EXPECT_FALSE(board.placement_violation(21).violates);
}

// The walk covers the seated friends in tile order first and then the imagined ones as listed,
// without sorting them. Swapping {12, 9} to {9, 12} therefore changes the answer from touch to
// row.
TEST(PuzzleBoardPlacement, ImaginedFriendsComeAfterSeatedOnesInGivenOrder) {
    struct ExtraCase {
        const char* what;
        std::vector<int> seated;
        std::vector<int> extra;
        std::string rule;
    };
    const std::vector<ExtraCase> table = {
        {"imagined alone", {}, {9}, "row"},
        // Tile 9 has the lower index, but seated friends are walked first.
        {"seated before imagined", {21}, {9}, "column"},
        {"imagined in given order, touch first", {}, {12, 9}, "touch"},
        {"imagined in given order, row first", {}, {9, 12}, "row"},
        {"imagined on the seat is ignored", {}, {6}, ""},
        {"imagined on the seat, then a touch", {}, {6, 0}, "touch"},
        {"imagined on a seated friend counts once", {14}, {14, 14}, ""},
        {"imagined outside the board are ignored", {}, {-1, 25, 26, 1000, INT_MAX, INT_MIN}, ""},
        {"outside ignored, inside still counts", {}, {-1, 25, 16}, "column"},
    };
    for (const ExtraCase& c : table) {
        PuzzleBoard board = board_of(MEADOWS5);
        for (int f : c.seated) {
            ASSERT_TRUE(board.set_cell(f, T::CELL_ANIMAL));
        }
        const std::vector<CellState> before = board.cells;
        // Imagined friends are passed as an argument and do not go through `cells`, so trying out
        // a seat needs no undo.
        const Violation v = board.placement_violation_with(6, c.extra);
        EXPECT_EQ(v.rule, c.rule) << c.what;
        EXPECT_EQ(v.violates, !c.rule.empty()) << c.what;
        EXPECT_EQ(board.cells, before) << "imagined friends must not be written: " << c.what;
    }
}

TEST(PuzzleBoardPlacement, OnlyFriendOnTheBoardHasNoViolation) {
    PuzzleBoard board = board_of(MEADOWS5);
    ASSERT_TRUE(board.set_cell(12, T::CELL_ANIMAL));
    // Tile 12 holds the only friend. Without skipping the seat itself, it would share a row, a
    // column and a meadow with itself.
    EXPECT_FALSE(board.placement_violation(12).violates);
    EXPECT_EQ(board.placement_violation(12).rule, "");
}

// --- conflict scan -------------------------------------------------------------------------

struct ConflictCase {
    const char* what;
    std::vector<std::string> states;
    // The expected lists are compared in order and not as sets, so a change in the order of the
    // scan fails the test.
    std::vector<int> cells;
    std::vector<int> row_dupes;
    std::vector<int> col_dupes;
    std::vector<int> region_dupes;
    // Holds each touching pair with the lower tile first. Despite the name, it includes neighbours
    // side by side, such as 11 and 12.
    std::vector<std::pair<int, int>> diagonal_pairs;
};

// The scan records rows, then columns, then meadows, then touching pairs, and adds a tile to
// `cells` only the first time it is met.
TEST(PuzzleBoardConflicts, RecordsEveryConflictInTheStatedOrders) {
    const std::vector<ConflictCase> table = {
        {"no friends", {".....", ".....", ".....", ".....", "....."}, {}, {}, {}, {}, {}},
        {"clean partial board", {"..@..", ".....", "@....", ".....", "....."}, {}, {}, {}, {}, {}},
        {"side by side in one row",
         {".....", ".....", ".@@..", ".....", "....."},
         {11, 12},
         {2},
         {},
         {},
         {{11, 12}}},
        // Rows enter 20,21,24; columns 1 then 5 (column 1 is met first); meadows 18;
        // touching pairs 12. Columns and meadows are listed in order of their first friend.
        {"every kind at once",
         {".@...", "@....", "..@..", "...@.", "@@..@"},
         {20, 21, 24, 1, 5, 18, 12},
         {4},
         {1, 0},
         {4, 3},
         {{1, 5}, {12, 18}, {18, 24}, {20, 21}}},
        {"pairs ordered by first then second tile",
         {"...@.", "..@@.", ".@...", "..@..", "@...."},
         {7, 8, 3, 17, 20, 11},
         {1},
         {3, 2},
         {2, 3},
         {{3, 7}, {3, 8}, {7, 8}, {7, 11}, {11, 17}}},
    };
    for (const ConflictCase& c : table) {
        const PuzzleBoard board = board_of(MEADOWS5, c.states);
        const Conflicts got = board.find_conflicts();
        // In the last case row 1 gives 7 and 8, column 3 adds 3, column 2 adds 17, meadow D adds
        // 20, and the pair 7 and 11 adds 11. Column 3 comes before column 2 because its first
        // friend, tile 3, precedes tile 7.
        EXPECT_EQ(got.cells, c.cells) << c.what;
        EXPECT_EQ(got.has_conflict, !c.cells.empty()) << c.what;
        EXPECT_EQ(got.row_dupes, c.row_dupes) << c.what;
        EXPECT_EQ(got.col_dupes, c.col_dupes) << c.what;
        EXPECT_EQ(got.region_dupes, c.region_dupes) << c.what;
        EXPECT_EQ(got.diagonal_pairs, c.diagonal_pairs) << c.what;
        for (int i = 0; i < 25; ++i) {
            // contains() must agree with the list for each of the 25 tiles, the ones without a
            // conflict included.
            const bool listed = std::find(c.cells.begin(), c.cells.end(), i) != c.cells.end();
            EXPECT_EQ(got.contains(i), listed) << c.what << " tile " << i;
        }
    }
}

TEST(PuzzleBoardConflicts, ClueFriendTakesPart) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "@----",
        "-----",
        "-----",
        "-----",
        "-----",
    });
    ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5), clues));
    // Tile 6 touches the clue friend on tile 0 at a corner. The seat is still accepted, because
    // set_cell() leaves the rules to the checks; the clue is then listed as part of the conflict.
    ASSERT_TRUE(board.set_cell(6, T::CELL_ANIMAL));
    const Conflicts got = board.find_conflicts();
    EXPECT_EQ(got.cells, (std::vector<int>{0, 6}));
    EXPECT_EQ(got.diagonal_pairs, (std::vector<std::pair<int, int>>{{0, 6}}));
    EXPECT_TRUE(got.row_dupes.empty());
}

// --- solved test ---------------------------------------------------------------------------

TEST(PuzzleBoardSolved, AnyValidArrangementOfNFriendsCounts) {
    // A board counts as solved when it has as many friends as rows and none of them clash. Both
    // conditions are needed: four friends that break rules fail, and so do three that break none.
    struct SolvedCase {
        const char* what;
        std::vector<std::string> states;
        bool solved;
    };
    // MEADOWS4 has exactly two arrangements: tiles 1,7,8,14 and 2,4,11,13.
    const std::vector<SolvedCase> table = {
        {"stored solution", {".@..", "...@", "@...", "..@."}, true},
        {"the other arrangement", {"..@.", "@...", "...@", ".@.."}, true},
        {"one friend short", {".@..", "...@", "@...", "...."}, false},
        {"one friend too many", {".@..", "...@", "@...", "@.@."}, false},
        {"four friends breaking rules", {"@@..", "..@@", "....", "...."}, false},
        {"stamps do not count", {"x@xx", "xx!@", "@xxx", "xx@x"}, true},
        {"empty board", {"....", "....", "....", "...."}, false},
    };
    for (const SolvedCase& c : table) {
        PuzzleBoard board;
        // The stored solution is 1, 7, 8, 14, yet the second arrangement passes too, so the solved
        // test doesn't compare with the stored tiles.
        ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), {}, 1, 0, {1, 7, 8, 14}));
        board.cells = states_of(c.states);
        EXPECT_EQ(board.is_complete_and_valid(), c.solved) << c.what;
    }
}

TEST(PuzzleBoardSolved, ClueFriendCompletesTheBoard) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "-@--",
        "----",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    // With the clue on tile 1 this makes three friends. Tile 14 adds the fourth, which is exactly
    // the number the 4 by 4 board needs.
    for (int f : {7, 8}) {
        ASSERT_TRUE(board.set_cell(f, T::CELL_ANIMAL));
    }
    EXPECT_FALSE(board.is_complete_and_valid());
    ASSERT_TRUE(board.set_cell(14, T::CELL_ANIMAL));
    EXPECT_TRUE(board.is_complete_and_valid());
}

TEST(PuzzleBoardSolved, OneByOneBoard) {
    PuzzleBoard board;
    ASSERT_TRUE(board.setup(1, {0}));
    // No friend means no conflict, but the count of one is still missing, so the empty board isn't
    // solved.
    EXPECT_FALSE(board.is_complete_and_valid());
    EXPECT_FALSE(board.placement_violation(0).violates);
    ASSERT_TRUE(board.set_cell(0, T::CELL_ANIMAL));
    EXPECT_TRUE(board.is_complete_and_valid());
}

// --- restart, apply_clues, duplicate -------------------------------------------------------

TEST(PuzzleBoardRestart, ClueTilesBackToClueOthersEmpty) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "---@",
        "----",
        "--x-",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    // The friend clue on tile 3 now reads empty and the paw clue on tile 10 reads empty as well,
    // so restart() has to rebuild them from `clues` and can't just keep the tiles.
    board.cells = states_of({"@x!.", "x@..", "!!.@", "@@@@"});  // clue tiles overwritten too
    board.restart();
    std::vector<CellState> expected(16, T::CELL_EMPTY);
    expected[3] = T::CELL_ANIMAL;
    expected[10] = T::CELL_MARKED;
    EXPECT_EQ(board.cells, expected);
}

// Unlike restart(), apply_clues() leaves the other tiles alone. The clue on tile 0 is an empty
// one, so it must wipe the paw stamp there and not be passed over as no clue.
TEST(PuzzleBoardRestart, ApplyCluesRewritesOnlyClueTiles) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        ".---",
        "-@--",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    board.cells = std::vector<CellState>(16, T::CELL_MARKED);
    board.apply_clues();
    std::vector<CellState> expected(16, T::CELL_MARKED);
    expected[0] = T::CELL_EMPTY;
    expected[5] = T::CELL_ANIMAL;
    EXPECT_EQ(board.cells, expected);
}

TEST(PuzzleBoardDuplicate, CopiesEverythingAndStaysIndependent) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "x@--",
        "----",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues, -12, 777, {1, 7, 8, 14}));
    board.cells = states_of({"x@..", "...@", "!...", "x..."});

    PuzzleBoard copy = board.duplicate_board();
    EXPECT_EQ(copy.size, 4);
    EXPECT_EQ(copy.regions, board.regions);
    EXPECT_EQ(copy.clues, board.clues);
    EXPECT_EQ(copy.cells, board.cells);
    EXPECT_EQ(copy.level_id, -12);
    EXPECT_EQ(copy.seed_value, 777);
    EXPECT_EQ(copy.solution_set, board.solution_set);
    EXPECT_TRUE(copy.is_clue(1));
    // The copy carries the clues along, so the friend on tile 1 is locked there too.
    EXPECT_FALSE(copy.cycle_cell(1));

    const std::vector<CellState> original_cells = board.cells;
    // Changes the copy's tiles, solution and regions in turn. If any of these lists were shared,
    // the original would change with it.
    ASSERT_TRUE(copy.set_cell(8, T::CELL_ANIMAL));
    ASSERT_TRUE(copy.set_cell(14, T::CELL_ANIMAL));
    copy.solution_set.clear();
    copy.regions[15] = 0;
    EXPECT_EQ(board.cells, original_cells);
    EXPECT_EQ(board.solution_set, (std::set<int>{1, 7, 8, 14}));
    EXPECT_EQ(board.regions, regions_of(MEADOWS4));

    // The same check in the other direction: a move on the original must not reach the copy.
    ASSERT_TRUE(board.set_cell(2, T::CELL_MARKED));
    EXPECT_EQ(copy.cells[2], T::CELL_EMPTY);
}

// --- save form -----------------------------------------------------------------------------

TEST(PuzzleBoardSave, RoundTripRestoresTileStates) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "-@--",
        "----",
        "----",
        "----",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues, 31));
    board.cells = states_of({"x@.!", "...@", "....", "..x."});
    // The record holds the level id and all tiles, clue tiles included. Regions, clues and
    // solution aren't restored from it, so a restore needs a board already set up for that level.
    const json saved = board.to_save_dict();
    EXPECT_EQ(saved["level_id"], 31);
    // Save files hold each tile as its number: 0 empty, 1 paw stamp, 2 friend, 3 wrong seat.
    EXPECT_EQ(saved["cells"].dump(), "[1,2,0,3,0,0,0,2,0,0,0,0,0,0,1,0]");

    PuzzleBoard restored = board.duplicate_board();
    // Empties the copy first, so that equal tiles afterwards can only come from the loaded record.
    restored.restart();
    restored.load_save_dict(saved);
    EXPECT_EQ(restored.cells, board.cells);

    // The play state adds keys of its own; they must not disturb the restore.
    json extended = saved;
    extended["strikes"] = 2;
    // load_save_dict() reads the tiles and does not compare the level id, so matching a record to
    // its level is up to the caller.
    extended["level_id"] = 999;
    restored.restart();
    restored.load_save_dict(extended);
    EXPECT_EQ(restored.cells, board.cells);
}

// The record is checked as a whole before a tile is written: it must be an object with a `cells`
// list of exactly 16 entries. Until that holds, the board keeps its state and isn't emptied.
TEST(PuzzleBoardSave, RefusedRecordsChangeNothing) {
    const std::vector<std::pair<const char*, json>> table = {
        {"not an object", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"null", json()},
        {"no cells", json{{"level_id", 1}}},
        {"cells not a list", json{{"cells", "................"}}},
        {"cells an object", json{{"cells", json{{"0", 1}}}}},
        {"one tile short", json{{"cells", std::vector<CellState>(15, T::CELL_MARKED)}}},
        {"one tile too many", json{{"cells", std::vector<CellState>(17, T::CELL_MARKED)}}},
        {"empty list", json{{"cells", json::array()}}},
    };
    for (const auto& [what, data] : table) {
        // The board has stamps and friends on it, so a refusal that cleared the tiles would be
        // noticed.
        PuzzleBoard board = board_of(MEADOWS4, {"x@..", "...@", "!...", "...."});
        const std::vector<CellState> before = board.cells;
        board.load_save_dict(data);
        EXPECT_EQ(board.cells, before) << what;
    }
}

// Once the list has the right length, a bad entry costs only its own tile: it becomes empty while
// its neighbours load normally.
TEST(PuzzleBoardSave, DamagedEntriesReadAsEmptyAndCluesWin) {
    PuzzleBoard board;
    const std::vector<int> clues = clues_of({
        "----",
        "----",
        "----",
        "--@.",
    });
    ASSERT_TRUE(board.setup(4, regions_of(MEADOWS4), clues));
    // All tiles start as paw stamps, which shows that a damaged entry is set to empty and doesn't
    // keep what was there.
    board.cells = std::vector<CellState>(16, T::CELL_MARKED);

    // 2.9 is cut to 2 and seats a friend on tile 4. The text "2" and the value true are not
    // converted, although both could be read as numbers. For 1e30 the range has to be known before
    // the conversion, since C++ leaves a cast of so large a double to int undefined. The last two
    // entries fall on clue tiles, whose clues replace them.
    json cells = json::array({1, 2, 3, 0,                            // plain states
                              2.9, -1, 4, 99,                        // real truncated; out of range
                              "2", nullptr, true, json::array({2}),  // not numbers
                              json{{"s", 2}}, 1e30, 3, 3});          // object; huge; clue tiles
    board.load_save_dict(json{{"cells", cells}});
    EXPECT_EQ(board.cells, states_of({"x@!.", "@...", "....", "..@."}));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// --- a board read back from a file ---------------------------------------------------------

struct ReachableCase {
    const char* name;
    std::vector<std::string> states;
    std::vector<int> solution;  // empty: the level stores none
    bool reachable;
};

// friends_obey_rules() judges a position that need not be finished: no friends at all is fine, and
// the count isn't tested. Friends must not clash with each other and, when a solution is stored,
// each must sit on one of its tiles.
TEST(PuzzleBoardReadBack, FriendsObeyTheRulesOnlyWhenPlayCouldHaveSeatedThem) {
    const std::vector<ReachableCase> cases = {
        {"no friends", {"x!..", ".....", ".....", ".....", "....."}, {}, true},
        {"apart in rows, columns and meadows",
         {"@....", "..@..", ".....", ".....", "....."},
         {},
         true},
        {"one row", {"@.@..", ".....", ".....", ".....", "....."}, {}, false},
        {"one column", {"@....", ".....", "@....", ".....", "....."}, {}, false},
        {"one meadow", {".....", "@....", ".....", ".....", "....."}, {}, true},
        {"one meadow twice", {".....", "..@..", "....@", ".....", "....."}, {}, false},
        {"touching at a corner", {"@....", ".@...", ".....", ".....", "....."}, {}, false},
        {"on the stored solution", {"@....", ".....", ".....", ".....", "....."}, {0}, true},
        {"off the stored solution", {".@...", ".....", ".....", ".....", "....."}, {0}, false},
    };
    for (const ReachableCase& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleBoard board;
        // With the solution {0}, a friend on tile 0 passes and one on tile 1 fails, although a
        // lone friend breaks no placement rule. With an empty list every tile counts as a solution
        // tile, so only the rules decide.
        ASSERT_TRUE(board.setup(5, regions_of(MEADOWS5), {}, 1, 0, c.solution));
        std::vector<std::string> rows = c.states;
        // Fills the drawing up to five rows of five with empty tiles, so a case may be drawn
        // shorter. The top row "x!.." of the first case gains its fifth tile this way.
        rows.resize(5, ".....");
        for (auto& row : rows)
            row.resize(5, '.');
        // Assigned directly, as if read from a file, so the position has passed none of the checks
        // made during play.
        board.cells = states_of(rows);
        EXPECT_EQ(board.friends_obey_rules(), c.reachable);
    }
}

}  // namespace
}  // namespace tw
