// Tests for the human-technique grader: hand-traced gradings, the unit order, the guess that
// follows the counter, layouts without a solution, the score formula and the bands.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/human_grade.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;

constexpr const char* NOTES =
    "Human-style deduction model (forced tiles, paw stamps, then a solver-backed guess). "
    "4x4 boards with at most one guess are tutorial. Not a player solve-rate.";

struct Expected {
    int forced_singles;
    int eliminations;
    int guesses;
    int score;
    const char* band;
};

void expect_grade(const GradeRecord& g, const Expected& e) {
    EXPECT_EQ(g.forced_singles, e.forced_singles);
    EXPECT_EQ(g.eliminations, e.eliminations);
    EXPECT_EQ(g.guesses, e.guesses);
    EXPECT_EQ(g.score, e.score);
    EXPECT_EQ(g.band, e.band);
    EXPECT_EQ(g.notes, NOTES);
}

TEST(HumanGrade, SolvedByForcedSinglesAlone) {
    // D is a one-tile meadow, so (2,0) is seated first; then column 1, row 1 and row 3 each
    // keep a single open tile in turn. No step needs a stamp sweep or a guess.
    const std::vector<int> layout = regions_of({"CCBB", "CCBB", "ADBB", "DDDD"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(4, layout));
    expect_grade(HumanGrade::grade(4, layout), {4, 0, 0, 4 * 8 + 4 * 2, "tutorial"});
}

TEST(HumanGrade, OneGuessThenSinglesOnFourByFour) {
    // No one-tile meadow and nothing to stamp on an empty board: the first step is a guess,
    // which seats (3,1), the tile the counter tries in meadow A. Rows 2, 1 and 0 follow as
    // singles.
    const std::vector<int> layout = regions_of({"CBBB", "CCBB", "CABD", "CABD"});
    ASSERT_EQ(PuzzleSolver::count_solutions(4, layout, {}, {}, 2).count, 1);
    expect_grade(HumanGrade::grade(4, layout), {3, 0, 1, 32 + 6 + 18, "tutorial"});
}

TEST(HumanGrade, GuessSeatsTheCountersFirstSeatedTile) {
    // Unique solution 5, 21, 12, 19, 3 in the counter's order. The first guess seats (1,0) in
    // the two-tile meadow C, where the counter starts; seating the lowest tile (0,3) or the
    // last-listed one instead lets singles finish the board one guess sooner (2 guesses).
    // After each of the first two guesses nothing is forced, so a sweep stamps the ruled-out
    // tiles (one elimination each, however many tiles) before the next guess.
    const std::vector<int> layout = regions_of({"CBBBB", "CEEDD", "EEEDD", "AAEED", "AAADD"});
    const CountResult counted = PuzzleSolver::count_solutions(5, layout, {}, {}, 2);
    ASSERT_EQ(counted.count, 1);
    ASSERT_EQ(counted.solutions[0], (std::vector<int>{5, 21, 12, 19, 3}));
    expect_grade(HumanGrade::grade(5, layout), {2, 2, 3, 40 + 4 + 2 + 54, "expert"});
}

// The units are row 0, column 0, row 1, column 1, ... and then the meadows, and the first unit
// with a single open tile is seated. These two layouts have no solution, so seating one
// forced tile can wipe out another unit's last tile: which single goes first changes the
// counts. Both stop at their first guess.
TEST(HumanGrade, ColumnBeforeLaterRowAndRowsColumnsBeforeMeadows) {
    // After the one-tile meadows A (2,3) and C (0,0) are seated, column 2 (only (4,2)),
    // row 3 (only (3,1)) and meadow E (only (4,1)) each have a single open tile. Column 2
    // comes before row 3 and before the meadows, so (4,2) is seated; that closes row 3,
    // meadow E and column 1 alike, and one sweep and a failed guess end the grading with
    // 3 singles. Rows before columns, or meadows first, would seat a fourth single.
    const std::vector<int> layout = regions_of({"CDDDB", "DDDBB", "DDDAB", "EDDBB", "EEBBB"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(5, layout));
    ASSERT_EQ(PuzzleSolver::count_solutions(5, layout, {}, {}, 1).count, 0);
    expect_grade(HumanGrade::grade(5, layout), {3, 1, 1, 40 + 6 + 1 + 18, "medium"});
}

TEST(HumanGrade, RowBeforeItsColumnAndBeforeMeadows) {
    // One-tile meadows B (2,2) and then D (4,4) are seated. Row 1 (only (1,0)), column 1
    // (only (0,1)) and meadow A (only (3,0)) then each have one open tile. Row 1 precedes
    // column 1 and the meadows: seating (1,0) fills meadow C and leaves no single, whereas
    // (0,1) or (3,0) first would let a fourth single follow.
    const std::vector<int> layout = regions_of({"CCCCC", "CCCCC", "EEBAA", "AAAAA", "AAAAD"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(5, layout));
    ASSERT_EQ(PuzzleSolver::count_solutions(5, layout, {}, {}, 1).count, 0);
    expect_grade(HumanGrade::grade(5, layout), {3, 1, 1, 65, "medium"});
}

TEST(HumanGrade, LayoutWithoutSolutionStopsAtItsFirstGuess) {
    // Both 4x4 arrangements put two friends in meadow A. Nothing is forced and nothing can be
    // stamped, so the first step is the guess that finds no solution.
    const std::vector<int> four = regions_of({"AAAA", "AAAA", "BBCC", "BBDD"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(4, four));
    expect_grade(HumanGrade::grade(4, four), {0, 0, 1, 32 + 18, "tutorial"});

    const std::vector<int> six =
        regions_of({"AAAAAA", "AAAAAA", "BBBCCC", "BBBCCC", "DDEEFF", "DDEEFF"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(6, six));
    ASSERT_EQ(PuzzleSolver::count_solutions(6, six, {}, {}, 1).count, 0);
    expect_grade(HumanGrade::grade(6, six), {0, 0, 1, 48 + 18, "medium"});
}

TEST(HumanGrade, OneByOneIsASingleForcedTile) {
    expect_grade(HumanGrade::grade(1, {0}), {1, 0, 0, 10, "tutorial"});
}

TEST(HumanGrade, BrokenLayoutGradesLikeOneWithoutSolution) {
    expect_grade(HumanGrade::grade(4, {0, 1, 2}), {0, 0, 1, 50, "tutorial"});
    expect_grade(HumanGrade::grade(5, regions_of({"AAAAA", "BBBBB", "AAAAA", "CCCCC", "DDDEE"})),
                 {0, 0, 1, 58, "medium"});
}

TEST(HumanGrade, RecordJsonHasTheSixKeys) {
    nlohmann::json j;
    to_json(j, HumanGrade::grade(4, regions_of({"CCBB", "CCBB", "ADBB", "DDDD"})));
    EXPECT_EQ(j, (nlohmann::json{{"forced_singles", 4},
                                 {"eliminations", 0},
                                 {"guesses", 0},
                                 {"score", 40},
                                 {"band", "tutorial"},
                                 {"notes", NOTES}}));
}

// Generated layouts of each size, graded, keyed by the number of guesses they needed; the
// first seed for each count is kept so the picks are the same on every run.
std::map<int, std::vector<int>> layouts_by_guesses(int size, int seeds) {
    std::map<int, std::vector<int>> out;
    PuzzleGenerator gen;
    for (int64_t seed = 1; seed <= seeds; ++seed) {
        const GeneratorResult r = gen.generate_unique(size, seed, 400);
        if (!r.ok) continue;
        out.try_emplace(HumanGrade::grade(size, r.regions).guesses, r.regions);
    }
    return out;
}

TEST(HumanGrade, BandFollowsSizeAndGuesses) {
    struct Case {
        int size;
        int guesses;
        const char* band;
    };
    const Case cases[] = {
        {4, 0, "tutorial"}, {4, 1, "tutorial"},  //
        {5, 0, "easy"},     {5, 1, "medium"},   {5, 2, "hard"},   {5, 3, "expert"},
        {6, 0, "easy"},     {6, 1, "medium"},   {6, 2, "hard"},   {6, 3, "expert"},
        {7, 0, "medium"},   {7, 1, "medium"},   {7, 2, "hard"},   {7, 3, "expert"},
        {8, 0, "medium"},   {8, 1, "medium"},   {8, 2, "hard"},   {9, 0, "hard"},
        {9, 1, "hard"},     {9, 2, "hard"},     {9, 3, "expert"},
    };
    std::map<int, std::map<int, std::vector<int>>> found;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << "x" << c.size << " with " << c.guesses << " guesses");
        if (!found.count(c.size)) found[c.size] = layouts_by_guesses(c.size, 60);
        const auto it = found[c.size].find(c.guesses);
        ASSERT_NE(it, found[c.size].end()) << "no generated layout needed that many guesses";
        const GradeRecord g = HumanGrade::grade(c.size, it->second);
        EXPECT_EQ(g.guesses, c.guesses);
        EXPECT_EQ(g.band, c.band);
    }
}

TEST(HumanGrade, TenByTenAndUpAreExpertHoweverFewGuesses) {
    PuzzleGenerator gen;
    int fewest = 99;
    for (int64_t seed = 1; seed <= 10; ++seed) {
        const GeneratorResult r = gen.generate_unique(10, seed);
        ASSERT_TRUE(r.ok);
        const GradeRecord g = HumanGrade::grade(10, r.regions);
        fewest = std::min(fewest, g.guesses);
        EXPECT_EQ(g.band, "expert") << "seed " << seed << ", " << g.guesses << " guesses";
    }
    EXPECT_LE(fewest, 2);  // some of them would have been "hard" on a 9x9 board

    int graded_eleven = 0;
    for (int64_t seed = 1; seed <= 6; ++seed) {
        const GeneratorResult big = gen.generate_unique(11, seed, 300);
        if (!big.ok) continue;
        ++graded_eleven;
        EXPECT_EQ(HumanGrade::grade(11, big.regions).band, "expert") << "seed " << seed;
    }
    EXPECT_GT(graded_eleven, 0);
}

TEST(HumanGrade, ScoreAndCountsHoldOnGeneratedLayouts) {
    PuzzleGenerator gen;
    for (int size = 4; size <= 9; ++size) {
        for (int64_t seed = 1; seed <= 15; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed, 400);
            ASSERT_TRUE(r.ok);
            const GradeRecord g = HumanGrade::grade(size, r.regions);
            EXPECT_EQ(g.score, size * 8 + g.forced_singles * 2 + g.eliminations + g.guesses * 18);
            // On a solvable layout every step that is not a sweep seats one friend.
            EXPECT_EQ(g.forced_singles + g.guesses, size);
            // Stamps only mark tiles that are already closed, so a sweep never uncovers a
            // single: every sweep is followed by a guess.
            EXPECT_LE(g.eliminations, g.guesses);
            EXPECT_EQ(g.notes, NOTES);
        }
    }
}

}  // namespace
}  // namespace tw
