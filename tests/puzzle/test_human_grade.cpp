// Tests for the human-technique grader: hand-traced classic gradings (singles, stamp sweeps,
// guesses), the unit order, the guess that follows the counter, layouts without a solution,
// the score formula, the bands, and the full ladder against the classic grading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/human_grade.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "puzzle/techniques.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;

constexpr const char* NOTES =
    "Human-style deduction model (the hint techniques, easiest first, then a solver-backed "
    "guess). 4x4 boards with at most one guess are tutorial. Not a player solve-rate.";

// The classic grading: only the two easiest rungs before a guess.
GradeRecord classic(int size, const std::vector<int>& layout) {
    return HumanGrade::grade(size, layout, Technique::FRIEND_REACH);
}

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
    expect_grade(classic(4, layout), {4, 0, 0, 4 * 8 + 4 * 2, "tutorial"});
}

TEST(HumanGrade, OneGuessThenSinglesOnFourByFour) {
    // No one-tile meadow and nothing to stamp on an empty board: the first step is a guess,
    // which seats (3,1), the tile the counter tries in meadow A. Rows 2, 1 and 0 follow as
    // singles.
    const std::vector<int> layout = regions_of({"CBBB", "CCBB", "CABD", "CABD"});
    ASSERT_EQ(PuzzleSolver::count_solutions(4, layout, {}, {}, 2).count, 1);
    expect_grade(classic(4, layout), {3, 0, 1, 32 + 6 + 18, "tutorial"});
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
    expect_grade(classic(5, layout), {2, 2, 3, 40 + 4 + 2 + 54, "expert"});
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
    expect_grade(classic(5, layout), {3, 1, 1, 40 + 6 + 1 + 18, "medium"});
}

TEST(HumanGrade, RowBeforeItsColumnAndBeforeMeadows) {
    // One-tile meadows B (2,2) and then D (4,4) are seated. Row 1 (only (1,0)), column 1
    // (only (0,1)) and meadow A (only (3,0)) then each have one open tile. Row 1 precedes
    // column 1 and the meadows: seating (1,0) fills meadow C and leaves no single, whereas
    // (0,1) or (3,0) first would let a fourth single follow.
    const std::vector<int> layout = regions_of({"CCCCC", "CCCCC", "EEBAA", "AAAAA", "AAAAD"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(5, layout));
    ASSERT_EQ(PuzzleSolver::count_solutions(5, layout, {}, {}, 1).count, 0);
    expect_grade(classic(5, layout), {3, 1, 1, 65, "medium"});
}

TEST(HumanGrade, LayoutWithoutSolutionStopsAtItsFirstGuess) {
    // Both 4x4 arrangements put two friends in meadow A. Nothing is forced and nothing can be
    // stamped, so the first step is the guess that finds no solution.
    const std::vector<int> four = regions_of({"AAAA", "AAAA", "BBCC", "BBDD"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(4, four));
    expect_grade(classic(4, four), {0, 0, 1, 32 + 18, "tutorial"});

    const std::vector<int> six =
        regions_of({"AAAAAA", "AAAAAA", "BBBCCC", "BBBCCC", "DDEEFF", "DDEEFF"});
    ASSERT_TRUE(RegionUtils::regions_are_valid(6, six));
    ASSERT_EQ(PuzzleSolver::count_solutions(6, six, {}, {}, 1).count, 0);
    expect_grade(classic(6, six), {0, 0, 1, 48 + 18, "medium"});
}

TEST(HumanGrade, OneByOneIsASingleForcedTile) {
    expect_grade(classic(1, {0}), {1, 0, 0, 10, "tutorial"});
}

TEST(HumanGrade, BrokenLayoutGradesLikeOneWithoutSolution) {
    expect_grade(classic(4, {0, 1, 2}), {0, 0, 1, 50, "tutorial"});
    expect_grade(classic(5, regions_of({"AAAAA", "BBBBB", "AAAAA", "CCCCC", "DDDEE"})),
                 {0, 0, 1, 58, "medium"});
}

TEST(HumanGrade, RecordJsonHasTheClassicKeysAndTheTechniques) {
    nlohmann::json j;
    to_json(j, HumanGrade::grade(4, regions_of({"CCBB", "CCBB", "ADBB", "DDDD"})));
    EXPECT_EQ(j, (nlohmann::json{{"forced_singles", 4},
                                 {"eliminations", 0},
                                 {"guesses", 0},
                                 {"score", 40},
                                 {"band", "tutorial"},
                                 {"notes", NOTES},
                                 {"techniques", {{"last_tile", 4}}},
                                 {"hardest", "last_tile"}}));
    to_json(j, classic(4, regions_of({"CBBB", "CCBB", "CABD", "CABD"})));
    EXPECT_EQ(j["techniques"], (nlohmann::json{{"last_tile", 3}, {"solver", 1}}));
    EXPECT_EQ(j["hardest"], "solver");
}

TEST(HumanGrade, BandFollowsTheHardestTechniqueOrSizeAndGuesses) {
    struct Case {
        int size;
        int guesses;
        Technique hardest;
        const char* band;
    };
    const Technique SINGLE = Technique::LAST_TILE;
    const Technique GUESS = Technique::SOLVER;
    const Case cases[] = {
        {4, 0, SINGLE, "tutorial"},
        {4, 1, GUESS, "tutorial"},
        {4, 0, Technique::FOLLOW_THROUGH, "tutorial"},
        {4, 2, GUESS, "hard"},
        {5, 0, SINGLE, "easy"},
        {10, 0, Technique::FRIEND_REACH, "easy"},
        {6, 0, Technique::ONE_LINE, "medium"},
        {9, 0, Technique::MATCHED_LINES, "medium"},
        {7, 0, Technique::NO_ROOM, "hard"},
        {8, 0, Technique::TWO_BY_TWO, "hard"},
        {5, 0, Technique::FOLLOW_THROUGH, "expert"},
        {5, 1, GUESS, "medium"},
        {8, 1, GUESS, "medium"},
        {9, 1, GUESS, "hard"},
        {7, 2, GUESS, "hard"},
        {9, 2, GUESS, "hard"},
        {7, 3, GUESS, "expert"},
        {10, 1, GUESS, "expert"},
        {11, 1, GUESS, "expert"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HumanGrade::band(c.size, c.guesses, c.hardest), c.band)
            << c.size << "x" << c.size << ", " << c.guesses << " guesses, hardest "
            << TechniqueLadder::id(c.hardest);
    }
}

TEST(HumanGrade, ScoreAndCountsHoldOnGeneratedLayouts) {
    PuzzleGenerator gen;
    for (int size = 4; size <= 9; ++size) {
        for (int64_t seed = 1; seed <= 15; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed, 400);
            ASSERT_TRUE(r.ok);
            const GradeRecord c = classic(size, r.regions);
            EXPECT_EQ(c.score, size * 8 + c.forced_singles * 2 + c.eliminations + c.guesses * 18);
            // On a solvable layout every step that is not a sweep seats one friend.
            EXPECT_EQ(c.forced_singles + c.guesses, size);
            // Stamps only mark tiles that are already closed, so a sweep never uncovers a
            // single: every sweep is followed by a guess.
            EXPECT_LE(c.eliminations, c.guesses);
            EXPECT_EQ(c.notes, NOTES);

            const GradeRecord g = HumanGrade::grade(size, r.regions);
            int score = size * 8;
            int steps = 0;
            for (int t = 0; t < TECHNIQUE_COUNT; ++t) {
                score +=
                    g.uses[static_cast<size_t>(t)] * HumanGrade::weight(static_cast<Technique>(t));
                steps += g.uses[static_cast<size_t>(t)];
            }
            EXPECT_EQ(g.score, score);
            EXPECT_EQ(steps, g.forced_singles + g.eliminations + g.guesses);
            EXPECT_EQ(g.forced_singles + g.guesses, size);
            EXPECT_EQ(g.uses_of(Technique::SOLVER), g.guesses);
            // More techniques never need more guesses.
            EXPECT_LE(g.guesses, c.guesses);
            EXPECT_EQ(g.band,
                      HumanGrade::band(size, g.guesses, *TechniqueLadder::from_id(g.hardest)));
        }
    }
}

TEST(HumanGrade, TheLadderNamesWhatALevelNeeds) {
    // Layouts that the classic grading can only finish with guesses: the ladder finishes
    // them by reasoning, and its hardest technique is the highest rung it used, within the
    // ceiling it was given.
    PuzzleGenerator gen;
    int rescued = 0;
    for (int64_t seed = 1; seed <= 20; ++seed) {
        const GeneratorResult r = gen.generate_unique(7, seed, 400);
        ASSERT_TRUE(r.ok);
        if (classic(7, r.regions).guesses == 0) continue;
        const GradeRecord g = HumanGrade::grade(7, r.regions);
        if (g.guesses > 0) continue;
        ++rescued;
        const auto hardest = TechniqueLadder::from_id(g.hardest);
        ASSERT_TRUE(hardest.has_value());
        EXPECT_GT(TechniqueLadder::rank(*hardest), TechniqueLadder::rank(Technique::FRIEND_REACH));
        EXPECT_GT(g.uses_of(*hardest), 0);
        for (int t = TechniqueLadder::rank(*hardest) + 1; t < TECHNIQUE_COUNT; ++t)
            EXPECT_EQ(g.uses[static_cast<size_t>(t)], 0);
        // Capped one rung lower, the grading runs the same way up to the step that needed
        // that rung, and has to guess there.
        const Technique below = static_cast<Technique>(TechniqueLadder::rank(*hardest) - 1);
        const GradeRecord capped = HumanGrade::grade(7, r.regions, below);
        for (int t = TechniqueLadder::rank(below) + 1; t < TECHNIQUE_COUNT - 1; ++t)
            EXPECT_EQ(capped.uses[static_cast<size_t>(t)], 0);
        EXPECT_GT(capped.guesses, 0);
    }
    EXPECT_GT(rescued, 3);
}

}  // namespace
}  // namespace tw
