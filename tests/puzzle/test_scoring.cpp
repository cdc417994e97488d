// Scoring of a clear: points, stars, the score line, the headline pools with `avoid`, and
// play-time texts. Headlines are drawn from a scripted source so each pick is exact.
#include "puzzle/scoring.hpp"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_ports.hpp"

namespace tw {
namespace {

// Feeds headline a scripted source holding a single value, then checks that exactly one was
// consumed. A headline that drew twice, or not at all, would make callers' later draws shift.
std::string pick(int points, uint32_t draw, const std::string& avoid = "") {
    test::ScriptedRandom random;
    random.draws = {draw};
    std::string got = Scoring::headline(points, random, avoid);
    EXPECT_EQ(random.next, 1u) << "one draw per headline";
    return got;
}

// The order of entries is part of what is checked: draw 0 must give the first entry, draw 1 the
// second, and so on. Reordering a pool in the scoring code therefore fails here even if the texts
// stay the same.
const std::vector<std::string> PERFECT_POOL = {
    "Perfect Placement!", "Meadow Marvel!", "Brilliant Bloom!", "Clever Meadow!",
    "Puzzle Pro!",        "Sunny Solve!",   "Quiet Genius!",    "Blooming Bright!",
    "Cozy Champion!",     "Sharp Whiskers!"};
const std::vector<std::string> NINETIES_POOL = {"Brilliant Bloom!", "Clever Meadow!",
                                                "Blooming Bright!", "Sharp Whiskers!",
                                                "Sunny Solve!",     "Puzzle Pro!"};
const std::vector<std::string> SEVENTIES_POOL = {"Puzzle Pro!", "Cozy Champion!", "Clever Meadow!",
                                                 "Sunny Solve!", "Blooming Bright!"};
// The last entry is the one headline that the perfect pool does not contain.
const std::vector<std::string> LOW_POOL = {"Puzzle Pro!", "Cozy Champion!",
                                           "Nice try \u2014 still a finish!"};

TEST(ScoringScore, Table) {
    struct Case {
        int strikes;
        int hints;
        int points;
    };
    // Points are 100 less 10 per strike and 5 per hint, held between 0 and 100, so 2 strikes and 1
    // hint give 100 - 20 - 5 = 75. A negative count costs nothing: -5 strikes with 2 hints is
    // still 90. The INT_MAX rows demand 0 even though ten times that count does not fit in an int.
    const std::vector<Case> table = {
        {0, 0, 100},
        {1, 0, 90},
        {0, 1, 95},
        {2, 1, 75},
        {3, 20, 0},
        {10, 0, 0},
        {0, 20, 0},
        {11, 0, 0},
        {-1, -4, 100},
        {-5, 2, 90},
        {3, -9, 70},
        {9, 1, 5},
        {INT_MAX, 0, 0},
        {0, INT_MAX, 0},
        {INT_MAX, INT_MAX, 0},
        {INT_MIN, INT_MIN, 100},
    };
    for (const Case& c : table) {
        EXPECT_EQ(Scoring::score(c.strikes, c.hints), c.points)
            << c.strikes << " strikes, " << c.hints << " hints";
    }
    EXPECT_EQ(Scoring::BASE, 100);
    EXPECT_EQ(Scoring::MISTAKE_COST, 10);
    EXPECT_EQ(Scoring::HINT_COST, 5);
}

TEST(ScoringStars, Boundaries) {
    struct Case {
        int points;
        int stars;
    };
    // The borders sit at 90 and 70, each tested with the value just below it. Results stay within
    // 1 to 3 stars even for points outside 0 to 100.
    for (const Case& c : std::vector<Case>{{150, 3},
                                           {100, 3},
                                           {90, 3},
                                           {89, 2},
                                           {70, 2},
                                           {69, 1},
                                           {0, 1},
                                           {-10, 1},
                                           {INT_MIN, 1}}) {
        EXPECT_EQ(Scoring::stars(c.points), c.stars) << c.points << " points";
    }
}

TEST(ScoringReason, Table) {
    struct Case {
        int strikes;
        int hints;
        int points;
        const char* line;
    };
    // The counts choose the wording and the points are only printed, so 0 strikes and 0 hints read
    // as a perfect 100 even when 40 is passed in. Singular and plural follow each count
    // separately.
    const std::vector<Case> table = {
        {0, 0, 100, "A perfect 100 \u2014 not a slip in sight."},
        {0, 0, 40, "A perfect 100 \u2014 not a slip in sight."},
        {-2, -1, 100, "A perfect 100 \u2014 not a slip in sight."},
        {1, 0, 90, "90 \u2014 1 slip."},
        {2, 0, 80, "80 \u2014 2 slips."},
        {0, 1, 95, "95 \u2014 1 hint."},
        {0, 4, 80, "80 \u2014 4 hints."},
        {1, 1, 85, "85 \u2014 1 slip and 1 hint."},
        {2, 3, 65, "65 \u2014 2 slips and 3 hints."},
        {12, 0, 0, "0 \u2014 12 slips."},
        // A negative count names nothing; the other one still shows.
        {-1, 2, 90, "90 \u2014 2 hints."},
        {3, -1, 70, "70 \u2014 3 slips."},
    };
    for (const Case& c : table) {
        EXPECT_EQ(Scoring::reason(c.strikes, c.hints, c.points), c.line)
            << c.strikes << " strikes, " << c.hints << " hints";
    }
}

TEST(ScoringHeadline, PerfectPoolIsTheHeadlinesInOrder) {
    // This has to be fatal: the loop below indexes HEADLINES by the length of PERFECT_POOL and
    // would run past the end of a shorter list.
    ASSERT_EQ(Scoring::HEADLINES.size(), PERFECT_POOL.size());
    for (size_t i = 0; i < PERFECT_POOL.size(); ++i) {
        EXPECT_EQ(std::string(Scoring::HEADLINES[i]), PERFECT_POOL[i]);
    }
}

TEST(ScoringHeadline, EachDrawPicksItsEntryOfThePool) {
    struct PoolCase {
        int points;
        const std::vector<std::string>* pool;
    };
    // The rows sit on both sides of the pool borders at 100, 90 and 70. Points above 100 or below
    // 0 use the top and bottom pools.
    const std::vector<PoolCase> table = {
        {100, &PERFECT_POOL}, {250, &PERFECT_POOL},  {99, &NINETIES_POOL},
        {90, &NINETIES_POOL}, {89, &SEVENTIES_POOL}, {70, &SEVENTIES_POOL},
        {69, &LOW_POOL},      {0, &LOW_POOL},        {-20, &LOW_POOL},
    };
    for (const PoolCase& c : table) {
        const std::vector<std::string>& pool = *c.pool;
        const uint32_t n = static_cast<uint32_t>(pool.size());
        for (uint32_t draw = 0; draw < n; ++draw) {
            EXPECT_EQ(pick(c.points, draw), pool[draw]) << c.points << " points, draw " << draw;
            // The draw is taken modulo the pool size.
            EXPECT_EQ(pick(c.points, draw + n), pool[draw]) << c.points << " points";
            EXPECT_EQ(pick(c.points, draw + 1000 * n), pool[draw]) << c.points << " points";
        }
        // The largest draw needs unsigned arithmetic: 4294967295 % 10 is 5, which gives "Sunny
        // Solve!" from the perfect pool, while the same bits read as a signed int would be -1.
        EXPECT_EQ(pick(c.points, UINT32_MAX), pool[UINT32_MAX % n]) << c.points << " points";
    }
}

TEST(ScoringHeadline, AvoidRemovesThatEntryAndShiftsTheRest) {
    struct AvoidCase {
        int points;
        std::string avoid;
        std::vector<std::string> remaining;
    };
    // The entries after the removed one move up by one place. At 100 points, avoiding "Puzzle
    // Pro!" makes draw 4 give "Sunny Solve!". The match is exact, including case, so "puzzle pro!"
    // removes nothing.
    const std::vector<AvoidCase> table = {
        {100,
         "Puzzle Pro!",
         {"Perfect Placement!", "Meadow Marvel!", "Brilliant Bloom!", "Clever Meadow!",
          "Sunny Solve!", "Quiet Genius!", "Blooming Bright!", "Cozy Champion!",
          "Sharp Whiskers!"}},
        {100,
         "Perfect Placement!",
         {"Meadow Marvel!", "Brilliant Bloom!", "Clever Meadow!", "Puzzle Pro!", "Sunny Solve!",
          "Quiet Genius!", "Blooming Bright!", "Cozy Champion!", "Sharp Whiskers!"}},
        {95,
         "Puzzle Pro!",
         {"Brilliant Bloom!", "Clever Meadow!", "Blooming Bright!", "Sharp Whiskers!",
          "Sunny Solve!"}},
        {75,
         "Clever Meadow!",
         {"Puzzle Pro!", "Cozy Champion!", "Sunny Solve!", "Blooming Bright!"}},
        {40, "Nice try \u2014 still a finish!", {"Puzzle Pro!", "Cozy Champion!"}},
        {40, "Puzzle Pro!", {"Cozy Champion!", "Nice try \u2014 still a finish!"}},
        // Not in the pool, or in no pool at all: nothing is removed.
        {40, "Meadow Marvel!", LOW_POOL},
        {95, "Perfect Placement!", NINETIES_POOL},
        {100, "Nice try \u2014 still a finish!", PERFECT_POOL},
        {100, "puzzle pro!", PERFECT_POOL},
        {100, "", PERFECT_POOL},
    };
    for (const AvoidCase& c : table) {
        const uint32_t n = static_cast<uint32_t>(c.remaining.size());
        for (uint32_t draw = 0; draw < n; ++draw) {
            EXPECT_EQ(pick(c.points, draw, c.avoid), c.remaining[draw])
                << c.points << " points avoiding \"" << c.avoid << "\", draw " << draw;
        }
        // A draw equal to the reduced size must wrap to the first entry, which shows that the
        // modulo uses the count after removal: 9, not 10, when one perfect headline is avoided.
        EXPECT_EQ(pick(c.points, n, c.avoid), c.remaining[0])
            << c.points << " points avoiding \"" << c.avoid << "\"";
    }
}

TEST(ScoringHeadline, DefaultAvoidRemovesNothing) {
    test::ScriptedRandom random;
    // Both calls share one source, so the first takes 4 (fifth perfect headline) and the second
    // takes 2 (third low headline).
    random.draws = {4, 2};
    EXPECT_EQ(Scoring::headline(100, random), "Puzzle Pro!");
    EXPECT_EQ(Scoring::headline(40, random), "Nice try \u2014 still a finish!");
    EXPECT_EQ(random.next, 2u);
}

TEST(ScoringTime, Table) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // Milliseconds are cut off, not rounded, so 59999 is still "59s". From one minute on the text
    // is minutes and two-digit seconds, and minutes never roll over into hours: 3725000 ms is 3725
    // s, or 62 * 60 + 5, giving "62:05". Negative times read as zero. The last row is 6000000000
    // ms, too large for 32 bits.
    const std::vector<Case> table = {
        {-5, "0s"},
        {INT64_MIN, "0s"},
        {0, "0s"},
        {999, "0s"},
        {1000, "1s"},
        {59999, "59s"},
        {60000, "1:00"},
        {61000, "1:01"},
        {605000, "10:05"},
        {3599999, "59:59"},
        {3600000, "60:00"},
        {3725000, "62:05"},
        {int64_t{6000000} * 1000, "100000:00"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(Scoring::format_time(c.ms), c.text) << c.ms << " ms";
    }
}

}  // namespace
}  // namespace tw
