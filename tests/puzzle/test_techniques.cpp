// The technique ladder: each rung on a small board drawn to show it (its ruled-out tiles and
// the units it reasons from), the order of the rungs, and every rung's soundness against the
// solution counter along whole solves of generated layouts.
#include "puzzle/techniques.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using Grid = std::vector<std::string>;

LadderBoard ladder_of(const Grid& meadows, const Grid& states = {}) {
    PuzzleBoard board;
    EXPECT_TRUE(board.setup(static_cast<int>(meadows.size()), test::regions_of(meadows)));
    if (!states.empty()) board.cells = test::states_of(states);
    return LadderBoard::of(board);
}

const Grid QUADRANTS = {"AABB", "AABB", "CCDD", "CCDD"};

// Meadow A is (0,0) and (0,1): both in row 1.
const Grid PAIR_IN_ROW = {"AABBB", "CCBBB", "CCDDD", "EEDDD", "EEDDD"};

// Meadows A and B lie within rows 1 and 2; meadow C reaches into them from below.
const Grid TWO_IN_TWO = {"AABBCC", "ABBCCC", "DDDCEE", "DDDFEE", "DDFFEE", "DFFFEE"};

const Grid SIX_BLOCKS = {"AAABBB", "AAABBB", "CCCDDD", "CCCDDD", "EEEFFF", "EEEFFF"};

struct RungCase {
    const char* name;
    Technique technique;
    Grid meadows;
    Grid states;
    std::vector<int> seat_or_stamps;
    std::vector<Unit> from;
    std::vector<Unit> across;
};

constexpr UnitKind ROW = UnitKind::ROW;
constexpr UnitKind COL = UnitKind::COLUMN;
constexpr UnitKind MEADOW = UnitKind::MEADOW;

TEST(TechniqueRungs, EachFindsItsStepAndSaysWhy) {
    const std::vector<RungCase> cases = {
        {"last tile: the first unit, in grader order, with one safe tile",
         Technique::LAST_TILE,
         QUADRANTS,
         {"xx..", "x...", "x...", "...."},
         {12},
         {{COL, 0}},
         {}},
        {"a friend's reach: its lines, its meadow and its ring",
         Technique::FRIEND_REACH,
         QUADRANTS,
         {".@..", "....", "....", "...."},
         {0, 2, 3, 4, 5, 6, 9, 13},
         {},
         {}},
        {"a meadow within one row clears the rest of the row",
         Technique::ONE_LINE,
         PAIR_IN_ROW,
         {},
         {2, 3, 4},
         {{MEADOW, 0}},
         {{ROW, 0}}},
        {"a row within one meadow clears the rest of the meadow",
         Technique::ONE_LINE,
         {"AABBB", "AABCC", "DDBCC", "DDBEE", "DDBEE"},
         {"..xxx", ".....", ".....", ".....", "....."},
         {5, 6},
         {{ROW, 0}},
         {{MEADOW, 0}}},
        {"two meadows within two rows clear those rows elsewhere",
         Technique::MATCHED_LINES,
         TWO_IN_TWO,
         {},
         {4, 5, 9, 10, 11},
         {{MEADOW, 0}, {MEADOW, 1}},
         {{ROW, 0}, {ROW, 1}}},
        {"a tile that touches or lines up with every safe tile of row 1",
         Technique::NO_ROOM,
         QUADRANTS,
         {"x..x", "....", "....", "...."},
         {5, 6},
         {{ROW, 0}},
         {}},
        // Row 1's friend is in the right square, so row 2's is in the left one.
        {"rows 1 and 2 fit in two squares; what reaches a whole square's tiles is out",
         Technique::TWO_BY_TWO,
         SIX_BLOCKS,
         {"xxxx..", "..xx..", "......", "......", "......", "......"},
         {10, 11, 12, 13},
         {{ROW, 0}, {ROW, 1}},
         {}},
    };
    for (const RungCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Deduction> d =
            TechniqueLadder::find(c.technique, ladder_of(c.meadows, c.states));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->technique, c.technique);
        if (c.technique == Technique::LAST_TILE) {
            EXPECT_EQ(std::vector<int>{d->seat}, c.seat_or_stamps);
            EXPECT_TRUE(d->stamps.empty());
        } else {
            EXPECT_EQ(d->seat, -1);
            EXPECT_EQ(d->stamps, c.seat_or_stamps);
        }
        EXPECT_EQ(d->from, c.from);
        EXPECT_EQ(d->across, c.across);
    }
}

TEST(TechniqueRungs, FollowThroughRunsAUnitDry) {
    // The two paws leave one finish. A friend on (0,1)'s neighbour (0,2) would leave row 2
    // no safe tile; the first such seat, ascending, is the one named.
    const LadderBoard b = ladder_of(QUADRANTS, {"....", "x...", "...x", "...."});
    const std::optional<Deduction> d = TechniqueLadder::find(Technique::FOLLOW_THROUGH, b);
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->stamps, std::vector<int>{2});
    const int t = d->stamps.front();
    EXPECT_EQ(d->from, (std::vector<Unit>{{ROW, 1}}));
    EXPECT_EQ(d->tiles.front(), t) << "the chain starts at the imagined seat";
    ASSERT_EQ(d->from.size(), 1u);
    // Replaying the chain leaves the named unit without a safe tile.
    LadderBoard trial = b;
    for (int seat : d->tiles) {
        ASSERT_TRUE(trial.is_candidate(seat));
        trial.seat(seat);
    }
    EXPECT_FALSE(trial.has_friend(d->from.front()));
    EXPECT_TRUE(trial.candidates(d->from.front()).empty());
    // No finish of this board uses the tile.
    PuzzleBoard board;
    board.setup(4, test::regions_of(QUADRANTS));
    board.cells = test::states_of({"....", "x...", "...x", "...."});
    EXPECT_EQ(PuzzleSolver::count_solutions(4, board.regions, {t}, b.stamps(), 1).count, 0);
}

TEST(TechniqueRungs, NothingToFindIsNone) {
    const LadderBoard empty = ladder_of(QUADRANTS);
    for (Technique t : {Technique::LAST_TILE, Technique::FRIEND_REACH, Technique::ONE_LINE,
                        Technique::MATCHED_LINES, Technique::NO_ROOM, Technique::TWO_BY_TWO}) {
        EXPECT_FALSE(TechniqueLadder::find(t, empty).has_value()) << TechniqueLadder::id(t);
    }
}

TEST(TechniqueLadderOrder, TheEasiestRungThatAppliesWins) {
    // A seated friend: its reach is stamped before anything harder is tried, and a single
    // comes before the reach.
    const LadderBoard b = ladder_of(QUADRANTS, {".@..", "....", "....", "...."});
    const auto full = TechniqueLadder::next(b);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->technique, Technique::LAST_TILE);
    const auto stamps = TechniqueLadder::next(b, Technique::FOLLOW_THROUGH, true);
    ASSERT_TRUE(stamps.has_value());
    EXPECT_EQ(stamps->technique, Technique::FRIEND_REACH);
    // A ceiling below the rung that applies finds nothing.
    const LadderBoard pair = ladder_of(PAIR_IN_ROW);
    EXPECT_FALSE(TechniqueLadder::next(pair, Technique::FRIEND_REACH).has_value());
    ASSERT_TRUE(TechniqueLadder::next(pair, Technique::ONE_LINE).has_value());
    EXPECT_EQ(TechniqueLadder::next(pair)->technique, Technique::ONE_LINE);
}

TEST(TechniqueLadderOrder, IdsAndNamesRoundTrip) {
    std::set<std::string_view> names;
    for (int r = 0; r < TECHNIQUE_COUNT; ++r) {
        const auto t = static_cast<Technique>(r);
        EXPECT_EQ(TechniqueLadder::from_id(TechniqueLadder::id(t)), t);
        EXPECT_TRUE(names.insert(TechniqueLadder::name(t)).second);
        EXPECT_EQ(TechniqueLadder::rank(t), r);
    }
    EXPECT_FALSE(TechniqueLadder::from_id("guess").has_value());
    const char* words[TECHNIQUE_COUNT] = {"Easy", "Easy", "Medium", "Medium",
                                          "Hard", "Hard", "Expert", "Expert"};
    for (int r = 0; r < TECHNIQUE_COUNT; ++r)
        EXPECT_EQ(TechniqueLadder::difficulty(static_cast<Technique>(r)), words[r]) << r;
    EXPECT_EQ(TechniqueLadder::name(Technique::LAST_TILE), "Last safe tile");
}

// Solves generated layouts with the ladder, and at every step asks every rung on its own:
// no rung may ever seat a friend off the only finish or stamp a tile of it.
TEST(TechniqueSoundness, NoRungContradictsTheOnlyFinish) {
    PuzzleGenerator generator;
    std::vector<int> found(TECHNIQUE_COUNT, 0);
    for (int size = 5; size <= 9; ++size) {
        for (int64_t seed = 1; seed <= 12; ++seed) {
            const GeneratorResult r = generator.generate_unique(size, seed * 7919 + size, 400);
            if (!r.ok) continue;
            const std::set<int> solution(r.solution.begin(), r.solution.end());
            SCOPED_TRACE(testing::Message() << size << "x" << size << " seed " << r.seed);
            LadderBoard b(size, r.regions);
            for (int step = 0; step < size * size + size && !b.complete(); ++step) {
                for (int t = 0; t < TECHNIQUE_COUNT - 1; ++t) {
                    const auto technique = static_cast<Technique>(t);
                    const auto d = TechniqueLadder::find(technique, b);
                    if (!d) continue;
                    ++found[static_cast<size_t>(t)];
                    if (d->seat >= 0) {
                        EXPECT_TRUE(solution.count(d->seat)) << TechniqueLadder::id(technique);
                    }
                    for (int s : d->stamps) {
                        EXPECT_FALSE(solution.count(s)) << TechniqueLadder::id(technique);
                        // Only open tiles are stamped; past the reach, only safe ones.
                        EXPECT_TRUE(technique == Technique::FRIEND_REACH ? b.is_open(s)
                                                                         : b.is_candidate(s));
                    }
                }
                auto d = TechniqueLadder::next(b);
                if (!d) d = TechniqueLadder::solver_seat(b);
                ASSERT_TRUE(d.has_value());
                if (d->seat >= 0) {
                    b.seat(d->seat);
                } else {
                    for (int s : d->stamps)
                        b.stamp(s);
                }
            }
            EXPECT_TRUE(b.complete());
            EXPECT_EQ(std::set<int>(b.friends().begin(), b.friends().end()), solution);
        }
    }
    // The sample reaches every rung, so each one had the chance to be wrong.
    for (int t = 0; t < TECHNIQUE_COUNT - 1; ++t)
        EXPECT_GT(found[static_cast<size_t>(t)], 0)
            << TechniqueLadder::id(static_cast<Technique>(t));
}

}  // namespace
}  // namespace tw
