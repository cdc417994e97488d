// Solution counter edge cases through the public operations: the finished-arrangement test,
// caps, fixed and blocked tiles, the uniqueness helpers and the complexity record.
#include "puzzle/puzzle_solver.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/puzzle_types.hpp"
#include "puzzle/region_utils.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;
using Solution = std::vector<int>;

// The solution lists below come from a separate exhaustive enumeration, not from this solver.

// Two solutions: tiles 1,7,8,14 and 2,4,11,13 (the only two arrangements a 4x4 board allows).
const std::vector<int> TWO4 = regions_of({
    "AABB",
    "CABB",
    "CADD",
    "CADD",
});

// Only 1,7,8,14.
const std::vector<int> UNIQUE4 = regions_of({
    "AAAB",
    "CAAB",
    "CCDB",
    "CCDD",
});

// Only 1,9,12,15,23. Meadow sizes 8, 2, 4, 4, 7.
const std::vector<int> UNIQUE5 = regions_of({
    "AAAEE",
    "AAAEE",
    "AABBE",
    "CDDDE",
    "CCCDE",
});

// Five solutions, so more than the default cap of 2. That lets the tests tell a capped count from
// a full one, and shows that a count of 2 can mean "at least 2".
const std::vector<int> FIVE5 = regions_of({
    "ABBBB",
    "ABCCC",
    "ABCDD",
    "AECDD",
    "EEEEE",
});
// Each inner list must be ascending, because as_sets() sorts the solver's tiles before comparing;
// an entry written in another order would never match.
const std::set<Solution> FIVE5_SOLUTIONS = {{0, 8, 11, 19, 22},
                                            {1, 8, 10, 19, 22},
                                            {2, 9, 10, 18, 21},
                                            {3, 5, 12, 19, 21},
                                            {4, 7, 10, 18, 21}};

// Takes the solution by value, so the caller's copy keeps the solver's own order. That order need
// not be ascending: fixed friends come first, whatever their tile numbers.
Solution sorted(Solution s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Drops both the order of the solutions and the order of tiles inside each one, so tests using it
// don't depend on the search order. A solution reported twice would collapse into one entry here,
// which is why callers check the count as well.
std::set<Solution> as_sets(const std::vector<Solution>& solutions) {
    std::set<Solution> out;
    for (const Solution& s : solutions) {
        out.insert(sorted(s));
    }
    return out;
}

// Row r is meadow r, stored row by row so that tile (r, c) is at index r * n + c. The meadow rule
// then only repeats the row rule, so any arrangement that satisfies the row, column and touching
// rules is a solution.
std::vector<int> stripes(int n) {
    std::vector<int> regions;
    for (int r = 0; r < n; ++r) {
        regions.insert(regions.end(), static_cast<size_t>(n), r);
    }
    return regions;
}

// --- validate_solution ---------------------------------------------------------------------

TEST(PuzzleSolverValidate, Table) {
    struct Case {
        const char* what;
        int size;
        std::vector<int> regions;
        std::vector<int> friends;
        bool valid;
    };
    // The one-rule rows are built so the other three rules hold. For example {0, 9, 12, 18, 21}
    // uses rows 0 to 4, columns 0, 4, 2, 3, 1 and meadows A, E, B, D, C, and fails only because
    // (2,2) and (3,3) meet at a corner. A new row of this kind needs the same check, or it may
    // pass for the wrong reason.
    const std::vector<Case> table = {
        {"the solution", 5, UNIQUE5, {1, 9, 12, 15, 23}, true},
        {"order does not matter", 5, UNIQUE5, {23, 15, 12, 9, 1}, true},
        {"two arrangements of one 4x4 layout", 4, TWO4, {2, 4, 11, 13}, true},
        {"1x1", 1, {0}, {0}, true},
        {"1x1 without a friend", 1, {0}, {}, false},
        {"one short", 5, UNIQUE5, {1, 9, 12, 15}, false},
        {"one too many", 5, UNIQUE5, {1, 9, 12, 15, 23, 5}, false},
        {"a tile listed twice", 5, UNIQUE5, {1, 9, 12, 15, 15}, false},
        {"empty", 5, UNIQUE5, {}, false},
        {"tile below the board", 5, UNIQUE5, {-1, 9, 12, 15, 23}, false},
        {"tile past the board", 5, UNIQUE5, {25, 9, 12, 15, 23}, false},
        {"huge tile", 5, UNIQUE5, {INT_MAX, 9, 12, 15, 23}, false},
        {"most negative tile", 5, UNIQUE5, {INT_MIN, 9, 12, 15, 23}, false},
        // Each of the next four breaks exactly one rule.
        {"shared row only", 5, UNIQUE5, {0, 4, 12, 21, 23}, false},
        {"shared column only", 5, UNIQUE5, {0, 9, 12, 15, 23}, false},
        {"shared meadow only", 5, UNIQUE5, {0, 7, 14, 16, 23}, false},
        {"touching only", 5, UNIQUE5, {0, 9, 12, 18, 21}, false},
        {"size 0", 0, {}, {}, false},
        {"regions list shorter than a friend's tile", 5, {0, 1, 2}, {1, 9, 12, 15, 23}, false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(PuzzleSolver::validate_solution(c.size, c.regions, c.friends), c.valid) << c.what;
    }
}

// --- counting and caps ---------------------------------------------------------------------

TEST(PuzzleSolverCount, SmallBoards) {
    // A single tile has no neighbour to clash with, so the smallest board is solvable.
    const CountResult one = PuzzleSolver::count_solutions(1, {0});
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.solutions, (std::vector<Solution>{{0}}));

    // On a 2x2 board every tile touches the other three, so no layout of this side can work.
    EXPECT_EQ(PuzzleSolver::count_solutions(2, regions_of({"AB", "AB"})).count, 0);
    EXPECT_EQ(PuzzleSolver::count_solutions(2, regions_of({"AA", "BB"})).count, 0);
    // On a 3x3 board friends in neighbouring rows must be two columns apart, so row 0 in column 0
    // forces column 2 and then column 0 again. No layout of this side has a solution.
    EXPECT_EQ(PuzzleSolver::count_solutions(3, regions_of({"AAB", "ACB", "CCB"})).count, 0);
    EXPECT_EQ(
        PuzzleSolver::count_solutions(3, regions_of({"AAA", "BBB", "CCC"}), {}, {}, 100).count, 0);

    // The cap of 100 is well above the two possible arrangements, so the count shows that the
    // search ran out of solutions and did not just reach its limit.
    const CountResult two = PuzzleSolver::count_solutions(4, TWO4, {}, {}, 100);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(as_sets(two.solutions), (std::set<Solution>{{1, 7, 8, 14}, {2, 4, 11, 13}}));
}

TEST(PuzzleSolverCount, InvalidLayoutGivesZero) {
    // The shortened TWO4 lacks only tile 15, which neither of its arrangements uses. Both would
    // still fit the tiles that are left, so a count of 0 has to come from refusing the list's
    // length.
    const std::vector<std::pair<int, std::vector<int>>> layouts = {
        {4, regions_of({"AABB", "CCDD", "AABB", "CCDD"})},  // meadows in two pieces
        {4, std::vector<int>(TWO4.begin(), TWO4.end() - 1)},
        {4, regions_of({"AABB", "AABB", "CCCC", "CCCC"})},
        {0, {}},
        {-1, {0}},
    };
    // The uniqueness helpers are checked on the same layouts, so a bad layout reads as "not
    // unique" and "no tiles" instead of being an error.
    for (const auto& [size, regions] : layouts) {
        const CountResult r = PuzzleSolver::count_solutions(size, regions, {}, {}, 100);
        EXPECT_EQ(r.count, 0);
        EXPECT_TRUE(r.solutions.empty());
        EXPECT_FALSE(PuzzleSolver::has_unique_solution(size, regions));
        EXPECT_TRUE(PuzzleSolver::get_unique_solution(size, regions).empty());
    }
}

// Changes its own copy, so calls can be nested to move several tiles without touching the source
// layout. The index is not checked and must lie in the list; the id may be out of range, since
// some cases need exactly that.
std::vector<int> with(std::vector<int> regions, int index, int id) {
    regions[static_cast<size_t>(index)] = id;
    return regions;
}

// Rows are meadows 0, 2, 3, 3, 4, 5, ...; meadow 1 is tiles (0, n-1) and (1, 0), next to each
// other only by index.
std::vector<int> joined_across_row_end(int n) {
    std::vector<int> regions;
    for (int r = 0; r < n; ++r) {
        // For n = 4 the rows end up as 0001, 1222, 3333, 3333. All ids 0 to 3 are present and only
        // meadow 1 is split, at indices 3 and 4, so a check that treats index + 1 as a neighbour
        // without looking at the row end would accept it.
        regions.insert(regions.end(), static_cast<size_t>(n), r == 0 ? 0 : r <= 2 ? r + 1 : r);
    }
    return with(with(regions, n - 1, 1), n, 1);
}

// Meadow 0 is column 0 of rows 0..2 plus tile (1, n-1), which follows (2, 0) only by index.
std::vector<int> joined_back_across_row_end(int n) {
    std::vector<int> regions;
    for (int r = 0; r < n; ++r) {
        // Rows 0 to 2 start as meadows 1 to 3, which keeps id 0 free for the column laid over them
        // next. For n = 4 the result is 0111, 0220, 0333, 3333, where tile 7 belongs to meadow 0
        // but its real neighbours 3, 6 and 11 do not.
        regions.insert(regions.end(), static_cast<size_t>(n), r <= 2 ? r + 1 : r);
    }
    for (int r = 0; r <= 2; ++r) {
        regions[static_cast<size_t>(r * n)] = 0;
    }
    return with(regions, 2 * n - 1, 0);
}

// The last row joins the meadow above it, so for n = 4 the rows are 0, 1, 2, 2. Every id is in
// range and every meadow present is connected; the only fault is that id n - 1 has no tile.
std::vector<int> bottom_meadow_missing(int n) {
    std::vector<int> regions = stripes(n);
    for (int c = 0; c < n; ++c) {
        regions[static_cast<size_t>((n - 1) * n + c)] = n - 2;
    }
    return regions;
}

// The counter refuses every layout the meadow check refuses, at every side the search
// handles, including layouts that are only wrong across a row end or at a corner.
TEST(PuzzleSolverCount, RefusesBrokenLayoutsOfEverySide) {
    for (int n : {4, 7, 8, 9, 12, 13, 16}) {
        const std::vector<int> striped = stripes(n);
        // Each corner case moves two tiles: one goes to a meadow it meets only diagonally, and the
        // tile between them goes to a meadow it really borders. For n = 4, "down-right" gives
        // 1000, 2111, 2222, 3333, where only meadow 1 is in two pieces.
        const std::vector<std::pair<const char*, std::vector<int>>> broken = {
            {"tile joins the top meadow", with(stripes(n), n * n - 1, 0)},
            {"id equal to N", with(stripes(n), n * n / 2, n)},
            {"id below 0", with(stripes(n), n, -1)},
            {"bottom meadow missing", bottom_meadow_missing(n)},
            {"joined only across a row end", joined_across_row_end(n)},
            {"joined only back across a row end", joined_back_across_row_end(n)},
            {"corner join down-right", with(with(stripes(n), 0, 1), n, 2)},
            {"corner join down-left", with(with(stripes(n), n - 1, 1), 2 * n - 1, 2)},
            {"corner join across the bottom rows",
             with(with(stripes(n), (n - 1) * n, n - 2), (n - 2) * n, n - 3)},
            {"one tile short", std::vector<int>(striped.begin(), striped.end() - 1)},
        };
        // The unbroken stripes must be solvable first; otherwise the zeros below could come from
        // the board side and not from the edit.
        ASSERT_EQ(PuzzleSolver::count_solutions(n, striped, {}, {}, 1).count, 1) << n;
        for (const auto& [what, regions] : broken) {
            // Confirms that the layout check refuses the case too, so the next line really
            // compares the two. A cap of 1 is enough there, as a single solution would already be
            // wrong.
            ASSERT_FALSE(RegionUtils::regions_are_valid(n, regions)) << what << " on " << n;
            EXPECT_EQ(PuzzleSolver::count_solutions(n, regions, {}, {}, 1).count, 0)
                << what << " on " << n << "x" << n;
        }
    }
}

TEST(PuzzleSolverCount, CapLimitsCountAndSolutions) {
    const CountResult all = PuzzleSolver::count_solutions(5, FIVE5, {}, {}, 100);
    // These are ASSERTs because the loop below slices all.solutions up to its fifth entry and
    // needs that many to exist.
    ASSERT_EQ(all.count, 5);
    ASSERT_EQ(all.solutions.size(), 5u);
    EXPECT_EQ(as_sets(all.solutions), FIVE5_SOLUTIONS);

    struct CapCase {
        int cap;
        int count;
    };
    // The expected count is the cap held between 0 and 5: negative caps and 0 find nothing, and
    // caps above 5 add nothing.
    for (const CapCase& c : std::vector<CapCase>{
             {INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 5}, {INT_MAX, 5}}) {
        const CountResult r = PuzzleSolver::count_solutions(5, FIVE5, {}, {}, c.cap);
        EXPECT_EQ(r.count, c.count) << "cap " << c.cap;
        // A capped search finds the same solutions as a full one, in the same order, and stops.
        EXPECT_EQ(r.solutions,
                  std::vector<Solution>(all.solutions.begin(), all.solutions.begin() + c.count))
            << "cap " << c.cap;
    }
    EXPECT_EQ(PuzzleSolver::count_solutions(5, FIVE5).count, 2);  // the default cap
}

TEST(PuzzleSolverCount, EverySolutionIsAValidArrangementOfNTiles) {
    for (const Solution& s : PuzzleSolver::count_solutions(5, FIVE5, {}, {}, 100).solutions) {
        EXPECT_EQ(s.size(), 5u);
        EXPECT_TRUE(PuzzleSolver::validate_solution(5, FIVE5, s));
    }
}

TEST(PuzzleSolverCount, WidestBoardTheSearchHandles) {
    const int n = PuzzleSolver::MAX_SIZE;
    // The cap of 2 keeps this quick, since striped boards of this side have far too many
    // arrangements to list.
    const CountResult r = PuzzleSolver::count_solutions(n, stripes(n), {}, {}, 2);
    ASSERT_EQ(r.count, 2);
    for (const Solution& s : r.solutions) {
        EXPECT_TRUE(PuzzleSolver::validate_solution(n, stripes(n), s));
    }
    // Compared after sorting, so the same tiles in a different order do not pass as a second
    // solution.
    EXPECT_NE(sorted(r.solutions[0]), sorted(r.solutions[1]));
}

// Column 2k+1 in row k, then column 2k-n (or 2k-n+1) further down: no two touch for n >= 4.
Solution spread_arrangement(int n) {
    Solution tiles;
    std::vector<int> cols;
    // For n = 5 the columns are 1, 3, 0, 2, 4, giving tiles 1, 8, 10, 17, 24. Steps inside each
    // run are two columns wide, and the step from the last odd column back to 0 is at least n - 2,
    // which is why n = 3 would touch.
    for (int c = 1; c < n; c += 2)
        cols.push_back(c);
    for (int c = 0; c < n; c += 2)
        cols.push_back(c);
    for (int r = 0; r < n; ++r)
        tiles.push_back(r * n + cols[static_cast<size_t>(r)]);
    return tiles;
}

// Every meadow holds one tile of spread_arrangement(n), so the layout has a solution. Rows 3 and
// 4 are split into meadow A, which runs (3,0)-(3,1), down to row 4, along it to column 8 and back
// up to (3,7)-(3,8); the tiles (3,2)..(3,6) it goes around join row 2's meadow, and the rest of
// rows 3 and 4 is meadow C.
std::vector<int> winding_layout(int n) {
    std::vector<int> regions;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int id = r;
            if (r == 3 || r == 4) {
                // The arrangement puts rows 2, 3 and 4 at columns 5, 7 and 9, so (3,7) falls in A
                // and (4,9) in C. This needs n of at least 10; on a narrower board tile (4,9) does
                // not exist and C would lose its friend.
                const bool in_a = r == 4 ? c <= 8 : (c <= 1 || c == 7 || c == 8);
                id = in_a ? 3 : (r == 3 && c <= 6) ? 2 : 4;
            }
            regions.push_back(id);
        }
    }
    return regions;
}

TEST(PuzzleSolverCount, MeadowsThatWindThroughManyRowsOnLargeBoards) {
    for (int n : {12, 16}) {
        const std::vector<int> winding = winding_layout(n);
        ASSERT_TRUE(RegionUtils::regions_are_valid(n, winding)) << n;
        // Proves by hand-built tiles that a solution exists, so a count of 0 on the next line is a
        // fault of the search and not of the layout.
        ASSERT_TRUE(PuzzleSolver::validate_solution(n, winding, spread_arrangement(n))) << n;
        EXPECT_EQ(PuzzleSolver::count_solutions(n, winding, {}, {}, 1).count, 1) << n;

        // Column c is meadow c: every meadow runs the full height.
        std::vector<int> columns;
        // The arrangement uses each column once, so it also places one friend in each of these
        // column meadows.
        for (int i = 0; i < n * n; ++i)
            columns.push_back(i % n);
        ASSERT_TRUE(PuzzleSolver::validate_solution(n, columns, spread_arrangement(n))) << n;
        EXPECT_EQ(PuzzleSolver::count_solutions(n, columns, {}, {}, 1).count, 1) << n;
    }
}

TEST(PuzzleSolverCount, LayoutsWiderThanTheSearchCountAsUnsolvable) {
    // One size limit for the game: the layout check refuses these boards as well.
    const int n = PuzzleSolver::MAX_SIZE + 1;
    EXPECT_EQ(PuzzleSolver::MAX_SIZE, PuzzleTypes::MAX_SIZE);
    // Stripes of this side are otherwise well formed and spread_arrangement() would solve them, so
    // the size limit alone explains the refusals here.
    EXPECT_FALSE(RegionUtils::regions_are_valid(n, stripes(n)));
    EXPECT_EQ(PuzzleSolver::count_solutions(n, stripes(n), {}, {}, 1).count, 0);
    EXPECT_FALSE(PuzzleSolver::estimate_complexity(n, stripes(n)).valid);
}

// --- fixed and blocked tiles ---------------------------------------------------------------

TEST(PuzzleSolverClues, FixedAndBlockedTiles) {
    struct Case {
        const char* what;
        std::vector<int> fixed;
        std::vector<int> blocked;
        std::set<Solution> solutions;
    };
    const std::set<Solution> both = {{1, 7, 8, 14}, {2, 4, 11, 13}};
    // Tiles off the board are treated differently by list: a blocked one is skipped while the
    // valid entries still apply, but a fixed one can never be seated and gives 0. The fixed pairs
    // each break a single rule, such as {2, 14}, which share column 2 but lie in meadows B and D.
    const std::vector<Case> table = {
        {"no clues", {}, {}, both},
        {"fixed picks the first", {1}, {}, {{1, 7, 8, 14}}},
        {"fixed picks the second", {13}, {}, {{2, 4, 11, 13}}},
        {"blocked rules out the first", {}, {1}, {{2, 4, 11, 13}}},
        {"blocked off-solution changes nothing", {}, {0, 15}, both},
        {"blocked outside the board ignored", {}, {-1, 16, 1000, INT_MIN, 1}, {{2, 4, 11, 13}}},
        {"fixed tile listed twice", {1, 1}, {}, {{1, 7, 8, 14}}},
        {"fixed in no solution", {0}, {}, {}},
        {"both solutions blocked", {}, {1, 2}, {}},
        {"fixed and blocked agree", {1}, {2}, {{1, 7, 8, 14}}},
        {"fixed tile outside the board", {16}, {}, {}},
        {"fixed tile below the board", {-1}, {}, {}},
        {"fixed pair in one row", {0, 2}, {}, {}},
        {"fixed pair in one column", {2, 14}, {}, {}},
        {"fixed pair in one meadow", {0, 9}, {}, {}},
        {"fixed pair touching", {1, 4}, {}, {}},
        {"fixed and blocked on one tile", {1}, {1}, {}},
        {"fixed twice and blocked on it", {1, 1}, {1}, {}},
    };
    for (const Case& c : table) {
        const CountResult r = PuzzleSolver::count_solutions(4, TWO4, c.fixed, c.blocked, 100);
        EXPECT_EQ(r.count, static_cast<int>(c.solutions.size())) << c.what;
        EXPECT_EQ(as_sets(r.solutions), c.solutions) << c.what;
        // A fixed tile listed twice must still be seated once: {1, 1} gives four tiles, not five.
        for (const Solution& s : r.solutions) {
            EXPECT_EQ(s.size(), 4u) << c.what;
        }
        // Uniqueness must be false for zero solutions as well as for two, so it is compared with a
        // count of exactly one.
        EXPECT_EQ(PuzzleSolver::has_unique_solution(4, TWO4, c.fixed, c.blocked),
                  c.solutions.size() == 1)
            << c.what;
    }
}

TEST(PuzzleSolverClues, ClashingFixedPairsEndTheCountEvenWhenTheRestWouldFit) {
    // On UNIQUE5 each pair leaves room for the other meadows' friends, so only the check of
    // the fixed friends against each other can give 0.
    const std::vector<std::pair<const char*, std::vector<int>>> table = {
        {"one row", {1, 4}},
        {"one column", {0, 15}},
        {"touching", {6, 12}},
    };
    for (const auto& [what, fixed] : table) {
        const CountResult r = PuzzleSolver::count_solutions(5, UNIQUE5, fixed, {}, 100);
        EXPECT_EQ(r.count, 0) << what;
        EXPECT_TRUE(r.solutions.empty()) << what;
    }
}

TEST(PuzzleSolverClues, FixedFriendsComeFirstInAscendingOrder) {
    // All four friends are given out of order, leaving nothing to search; the result must still
    // count as one solution and come back ascending.
    const CountResult all_fixed = PuzzleSolver::count_solutions(4, TWO4, {14, 8, 1, 7});
    EXPECT_EQ(all_fixed.count, 1);
    EXPECT_EQ(all_fixed.solutions, (std::vector<Solution>{{1, 7, 8, 14}}));

    const CountResult some_fixed = PuzzleSolver::count_solutions(5, UNIQUE5, {23, 9});
    ASSERT_EQ(some_fixed.count, 1);
    ASSERT_EQ(some_fixed.solutions[0].size(), 5u);
    // Only the places of the fixed friends are pinned here. The other three follow in whatever
    // order the search seats them, so the full comparison sorts first.
    EXPECT_EQ(some_fixed.solutions[0][0], 9);
    EXPECT_EQ(some_fixed.solutions[0][1], 23);
    EXPECT_EQ(sorted(some_fixed.solutions[0]), (Solution{1, 9, 12, 15, 23}));
}

// --- uniqueness helpers --------------------------------------------------------------------

TEST(PuzzleSolverUnique, OneSolutionOrNone) {
    EXPECT_TRUE(PuzzleSolver::has_unique_solution(4, UNIQUE4));
    EXPECT_EQ(sorted(PuzzleSolver::get_unique_solution(4, UNIQUE4)), (Solution{1, 7, 8, 14}));
    EXPECT_TRUE(PuzzleSolver::has_unique_solution(5, UNIQUE5));
    EXPECT_EQ(sorted(PuzzleSolver::get_unique_solution(5, UNIQUE5)), (Solution{1, 9, 12, 15, 23}));
    EXPECT_TRUE(PuzzleSolver::has_unique_solution(1, {0}));
    EXPECT_EQ(PuzzleSolver::get_unique_solution(1, {0}), Solution{0});

    // An empty result stands for several solutions as well as for none, so a caller who must tell
    // them apart needs the count.
    EXPECT_FALSE(PuzzleSolver::has_unique_solution(4, TWO4));
    EXPECT_TRUE(PuzzleSolver::get_unique_solution(4, TWO4).empty());
    EXPECT_FALSE(PuzzleSolver::has_unique_solution(5, FIVE5));
    EXPECT_TRUE(PuzzleSolver::get_unique_solution(5, FIVE5).empty());
    EXPECT_FALSE(PuzzleSolver::has_unique_solution(3, regions_of({"AAB", "ACB", "CCB"})));
    EXPECT_TRUE(PuzzleSolver::get_unique_solution(3, regions_of({"AAB", "ACB", "CCB"})).empty());
}

TEST(PuzzleSolverUnique, CluesCanMakeALayoutUnique) {
    // Tiles 2 and 4 belong only to the arrangement 2, 4, 11, 13, so blocking 2 leaves the other
    // one and fixing 4 picks this one.
    EXPECT_EQ(sorted(PuzzleSolver::get_unique_solution(4, TWO4, {}, {2})), (Solution{1, 7, 8, 14}));
    EXPECT_EQ(sorted(PuzzleSolver::get_unique_solution(4, TWO4, {4})), (Solution{2, 4, 11, 13}));
    EXPECT_EQ(PuzzleSolver::get_unique_solution(4, TWO4, {1}, {}).front(), 1);
    EXPECT_TRUE(PuzzleSolver::get_unique_solution(4, TWO4, {1}, {1}).empty());
}

// --- complexity estimate -------------------------------------------------------------------

const char* const HEURISTIC_NOTE =
    "Heuristic only: candidate density + size \u2212 clues. Not real player difficulty.";
// Shared by all rejected records, whether the layout is invalid, has no solution or has several;
// solution_count gives the detail.
const char* const REJECTED_NOTE = "Rejected: not uniquely solvable";

TEST(PuzzleSolverComplexity, UniqueLayoutWithoutClues) {
    const ComplexityRecord rec = PuzzleSolver::estimate_complexity(5, UNIQUE5);
    // The sum of the natural logs of the meadow sizes, about 7.491 for 8 * 2 * 4 * 4 * 7 = 1792.
    const double log_branch =
        std::log(8.0) + std::log(2.0) + std::log(4.0) + std::log(4.0) + std::log(7.0);
    EXPECT_TRUE(rec.valid);
    EXPECT_EQ(rec.size, 5);
    EXPECT_DOUBLE_EQ(rec.avg_region_size, 5.0);
    EXPECT_NEAR(rec.log_branch, log_branch, 1e-12);
    EXPECT_EQ(rec.clue_count, 0);
    // With the test below, the expected values fit 10 * size + 3 * log_branch + 2 *
    // avg_region_size - 4 * clue_count, here about 82.47. N meadows on N * N tiles average N
    // tiles, so the 10 grows with the side too.
    EXPECT_NEAR(rec.score, 50 + 3 * log_branch + 10, 1e-9);
    EXPECT_EQ(rec.solution, PuzzleSolver::get_unique_solution(5, UNIQUE5));
    // The comparison is exact, and the note contains the Unicode minus sign, not an ASCII hyphen;
    // retyping it with a hyphen on one side breaks the match.
    EXPECT_EQ(rec.notes, HEURISTIC_NOTE);
}

TEST(PuzzleSolverComplexity, CluesCountEveryListedEntry) {
    // Out-of-board and duplicate blocked entries still count: the clue count is the list lengths.
    const ComplexityRecord rec = PuzzleSolver::estimate_complexity(4, TWO4, {1}, {3, 99, 3});
    // Full meadow sizes, not the tiles left open: A still counts 5 with tile 1 fixed in it, and B
    // still counts 4 with tile 3 blocked.
    const double log_branch = std::log(5.0) + std::log(4.0) + std::log(3.0) + std::log(4.0);
    ASSERT_TRUE(rec.valid);
    EXPECT_EQ(rec.size, 4);
    EXPECT_DOUBLE_EQ(rec.avg_region_size, 4.0);
    EXPECT_NEAR(rec.log_branch, log_branch, 1e-12);
    // One fixed entry plus three blocked entries, which takes 4 * 4 = 16 off the score.
    EXPECT_EQ(rec.clue_count, 4);
    EXPECT_NEAR(rec.score, 40 + 3 * log_branch + 8 - 16, 1e-9);
    EXPECT_EQ(sorted(rec.solution), (Solution{1, 7, 8, 14}));
    EXPECT_EQ(rec.solution.front(), 1);
    EXPECT_EQ(rec.notes, HEURISTIC_NOTE);
}

TEST(PuzzleSolverComplexity, OneByOne) {
    const ComplexityRecord rec = PuzzleSolver::estimate_complexity(1, {0});
    ASSERT_TRUE(rec.valid);
    EXPECT_DOUBLE_EQ(rec.log_branch, 0.0);
    EXPECT_DOUBLE_EQ(rec.avg_region_size, 1.0);
    // One meadow of one tile has log 0, so only the size part, 10, and the average part, 2,
    // remain.
    EXPECT_DOUBLE_EQ(rec.score, 12.0);
    EXPECT_EQ(rec.solution, Solution{0});
}

TEST(PuzzleSolverComplexity, RejectedRecords) {
    struct Case {
        const char* what;
        int size;
        std::vector<int> regions;
        std::vector<int> fixed;
        int solution_count;
    };
    // The count stops at 2, which is enough to reject a layout, so FIVE5 reports 2 and not 5. Read
    // a solution_count of 2 as "more than one".
    const std::vector<Case> table = {
        {"two solutions", 4, TWO4, {}, 2},
        {"five solutions, counted with cap 2", 5, FIVE5, {}, 2},
        {"no solution", 3, regions_of({"AAB", "ACB", "CCB"}), {}, 0},
        {"clue rules out both", 4, TWO4, {0}, 0},
        {"invalid layout", 4, regions_of({"AABB", "CCDD", "AABB", "CCDD"}), {}, 0},
    };
    for (const Case& c : table) {
        const ComplexityRecord rec = PuzzleSolver::estimate_complexity(c.size, c.regions, c.fixed);
        EXPECT_FALSE(rec.valid) << c.what;
        EXPECT_EQ(rec.score, -1) << c.what;
        EXPECT_EQ(rec.size, c.size) << c.what;
        EXPECT_EQ(rec.solution_count, c.solution_count) << c.what;
        EXPECT_EQ(rec.notes, REJECTED_NOTE) << c.what;
        EXPECT_TRUE(rec.solution.empty()) << c.what;
    }
}

TEST(PuzzleSolverComplexity, RecordsAsJsonCarryTheirOwnKeys) {
    const nlohmann::json valid = PuzzleSolver::estimate_complexity(5, UNIQUE5);
    std::set<std::string> keys;
    for (const auto& item : valid.items()) {
        keys.insert(item.key());
    }
    // Compared as a whole set, so a missing key and an extra one both fail. An accepted record has
    // no solution_count, and a rejected one leaves out the averages, clue count and solution; a
    // field added to either form has to be added here.
    EXPECT_EQ(keys, (std::set<std::string>{"valid", "score", "size", "avg_region_size",
                                           "log_branch", "clue_count", "solution", "notes"}));
    EXPECT_EQ(valid["valid"], true);
    EXPECT_EQ(valid["size"], 5);
    EXPECT_EQ(valid["clue_count"], 0);
    EXPECT_EQ(valid["solution"], nlohmann::json(PuzzleSolver::get_unique_solution(5, UNIQUE5)));
    EXPECT_EQ(valid["notes"], HEURISTIC_NOTE);

    const nlohmann::json rejected = PuzzleSolver::estimate_complexity(4, TWO4);
    // The set is reused, and without clearing it the accepted record's keys would still be in it.
    keys.clear();
    for (const auto& item : rejected.items()) {
        keys.insert(item.key());
    }
    EXPECT_EQ(keys, (std::set<std::string>{"valid", "score", "size", "solution_count", "notes"}));
    EXPECT_EQ(rejected["valid"], false);
    EXPECT_EQ(rejected["score"], -1);
    EXPECT_EQ(rejected["size"], 4);
    EXPECT_EQ(rejected["solution_count"], 2);
    EXPECT_EQ(rejected["notes"], REJECTED_NOTE);

    const CountResult counted = PuzzleSolver::count_solutions(4, TWO4);
    const nlohmann::json j = counted;
    EXPECT_EQ(j["count"], 2);
    // Compared unsorted, so the JSON must keep the order of the solutions and of the tiles in
    // each.
    EXPECT_EQ(j["solutions"], nlohmann::json(counted.solutions));
    EXPECT_EQ(j.size(), 2u);
}

}  // namespace
}  // namespace tw
