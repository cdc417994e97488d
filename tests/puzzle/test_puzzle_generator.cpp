// Tests for the seeded puzzle generator: determinism, the failure record, the properties of
// every result, and the exact draw discipline checked against an independent re-implementation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "puzzle/seeded_random.hpp"

namespace tw {
namespace {

// The two-argument to_json fills a local object, so tests can compare a whole record by value and
// also see which keys are missing, not only which values differ.
nlohmann::json as_json(const GeneratorResult& r) {
    nlohmann::json j;
    to_json(j, r);
    return j;
}

nlohmann::json as_json(const ComplexityRecord& r) {
    nlohmann::json j;
    to_json(j, r);
    return j;
}

// These are EXPECT checks, so one mismatch doesn't hide the rest. Nothing here requires ok to be
// true, so two failed results can be compared as well.
void expect_same_result(const GeneratorResult& a, const GeneratorResult& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.regions, b.regions);
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_EQ(a.clues, b.clues);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.attempt, b.attempt);
    EXPECT_EQ(a.generator, b.generator);
    // The complexity records are compared through their JSON form, so this covers exactly the
    // fields that to_json writes.
    EXPECT_EQ(as_json(a.complexity), as_json(b.complexity));
}

// Everything a successful result promises, whichever method made it.
void expect_sound_success(const GeneratorResult& r, int size, int64_t seed) {
    // A failed ASSERT returns from this helper only, not from the test that called it. The caller
    // carries on with its next statement, so code placed after the call must still cope with a
    // failed result.
    ASSERT_TRUE(r.ok) << "size " << size << " seed " << seed;
    EXPECT_EQ(r.size, size);
    EXPECT_EQ(r.seed, seed);
    EXPECT_GE(r.attempt, 0);
    ASSERT_TRUE(RegionUtils::regions_are_valid(size, r.regions));
    // The limit of 2 is enough to tell apart the three cases that matter: no solution, exactly
    // one, and more than one.
    const CountResult counted = PuzzleSolver::count_solutions(size, r.regions, {}, {}, 2);
    // This has to be an ASSERT because the next line indexes solutions[0], which would be out of
    // range if the count were zero.
    ASSERT_EQ(counted.count, 1);
    EXPECT_EQ(r.solution, counted.solutions[0]);  // the counter's order, not sorted
    EXPECT_TRUE(PuzzleSolver::validate_solution(size, r.regions, r.solution));
    // The clue list has one entry per tile, each -1: a 5x5 result must carry 25 of them.
    EXPECT_EQ(r.clues, std::vector<int>(static_cast<size_t>(size * size), -1));
    EXPECT_TRUE(r.complexity.valid);
    // The stored complexity must equal a fresh estimate made from size and regions alone, so it
    // may not depend on the seed, the attempt number or the method used.
    EXPECT_EQ(as_json(r.complexity), as_json(PuzzleSolver::estimate_complexity(size, r.regions)));
}

// The generator's algorithm rebuilt from its description, sharing nothing with it but the
// seeded 32-bit source. Any slip in a shuffle bound, the neighbour order, the draw taken by
// a tile with one neighbour meadow, or the pass structure changes the layouts.
class ReferenceGrowth {
  public:
    // The cast wraps negative seeds modulo 2^64, which is well defined: -1 becomes
    // 18446744073709551615. No bits of the seed are lost.
    explicit ReferenceGrowth(int64_t seed) : _rng(static_cast<uint64_t>(seed)) {}

    // Takes exactly one draw whatever k is, even for k = 1, where the result is always 0. A plain
    // remainder is used with no rejection loop, so the number of draws never depends on the values
    // drawn. k must not be zero.
    uint32_t draw_mod(uint32_t k) { return _rng.next_u32() % k; }

    // A Fisher-Yates shuffle running from the back. A list of s items costs s - 1 draws, with
    // bounds falling from s to 2: four items use the bounds 4, 3 and 2. Running it from the front
    // would use the same number of draws but give other orders.
    void shuffle(std::vector<int>& list) {
        // Without this guard an empty list would make size() - 1 wrap round to a huge index. Lists
        // of zero or one item therefore take no draw, which the draw count elsewhere relies on.
        if (list.size() < 2) return;
        for (size_t i = list.size() - 1; i >= 1; --i) {
            // The bound is i + 1 rather than i, so an item may be swapped with itself and stay
            // where it is.
            const uint32_t j = draw_mod(static_cast<uint32_t>(i + 1));
            std::swap(list[i], list[j]);
        }
    }

    // Returns the distinct meadow ids beside a tile, in the order up, down, left, right. On a 4x4
    // board tile 5 looks at tiles 1, 9, 4 and 6; if those hold 2, -1, 2 and 0, the result is {2,
    // 0}. Callers index or shuffle this list, so its order decides what a given draw means.
    static std::vector<int> neighbour_meadows(int n, const std::vector<int>& regions, int tile) {
        const int r = tile / n;
        const int c = tile % n;
        std::vector<int> looks;
        if (r > 0) looks.push_back(tile - n);      // up
        if (r < n - 1) looks.push_back(tile + n);  // down
        // The column tests stop a look from wrapping into another row. On a 4x4 board tile 4 has
        // column 0; without the test, tile 3 at the far end of the row above would count as its
        // left neighbour.
        if (c > 0) looks.push_back(tile - 1);      // left
        if (c < n - 1) looks.push_back(tile + 1);  // right
        std::vector<int> out;
        for (int t : looks) {
            const int id = regions[t];
            // Tiles still at -1 belong to no meadow yet and are skipped. An id is kept once even
            // when it touches on several sides, so a meadow on three sides is no likelier to be
            // picked than one on a single side.
            if (id >= 0 && std::count(out.begin(), out.end(), id) == 0) out.push_back(id);
        }
        return out;
    }

    // Fills the pending tiles in passes, each tile joining a meadow it touches. pending must hold
    // every unassigned tile, and at least one tile must already be assigned. Then some pending
    // tile always borders a meadow, so each pass shrinks the list and the loop ends; with no
    // assigned tile it would run forever.
    void grow(int n, std::vector<int>& regions, std::vector<int> pending) {
        while (!pending.empty()) {
            std::vector<int> left_over;
            for (int tile : pending) {
                // regions is changed during the pass, so a tile filled a moment ago already counts
                // as a neighbour for the tiles after it. That makes the order of pending part of
                // the result.
                const std::vector<int> near = neighbour_meadows(n, regions, tile);
                if (near.empty()) {
                    left_over.push_back(tile);
                } else {
                    // A draw is taken even when near holds a single meadow and the choice is
                    // forced. Skipping it would shift the sequence for everything that follows.
                    regions[tile] = near[draw_mod(static_cast<uint32_t>(near.size()))];
                }
            }
            // The tiles that touched nothing are reordered before the next pass. Three left over
            // cost two draws; one or none costs nothing, so the final pass adds no draws here.
            shuffle(left_over);
            pending = left_over;
        }
    }

    // Draws for n = 4: 15 to shuffle the 16 tiles, 11 to shuffle the 12 pending ones, then one for
    // each of those 12 as it joins a meadow. That makes 38, plus the reshuffles of tiles left over
    // between passes.
    std::vector<int> random_layout(int n) {
        std::vector<int> tiles(static_cast<size_t>(n * n));
        std::iota(tiles.begin(), tiles.end(), 0);
        shuffle(tiles);
        std::vector<int> regions(tiles.size(), -1);
        // The first n shuffled tiles become the starting tiles of meadows 0 to n - 1. Since they
        // are distinct, no meadow can end up empty.
        for (int m = 0; m < n; ++m)
            regions[tiles[m]] = m;
        // These tiles are already in random order, but the second shuffle is part of the sequence:
        // it takes n*n - n - 1 more draws and changes the order in which growth visits them.
        std::vector<int> pending(tiles.begin() + n, tiles.end());
        shuffle(pending);
        grow(n, regions, pending);
        return regions;
    }

    // Attempt number and layout of the first unique layout, or -1.
    std::pair<int, std::vector<int>> first_unique(int n, int max_attempts) {
        // The source isn't reseeded here, so the object must be freshly built for attempt 0 to
        // match the first attempt of a generator call.
        for (int attempt = 0; attempt < max_attempts; ++attempt) {
            std::vector<int> regions = random_layout(n);
            // A rejected layout has already used its draws. The checks themselves take none, so
            // their order affects the cost but not the sequence.
            if (!RegionUtils::regions_are_valid(n, regions)) continue;
            if (PuzzleSolver::count_solutions(n, regions, {}, {}, 2).count == 1)
                return {attempt, regions};
        }
        return {-1, {}};
    }

    // Picks one friend per row and column so that no two touch, and returns their tiles in row
    // order, or an empty list if 400 shuffles give no such placement. Boards of size 2 and 3 have
    // no fitting permutation and always end empty.
    std::vector<int> place_friends(int n) {
        std::vector<int> columns(static_cast<size_t>(n));
        std::iota(columns.begin(), columns.end(), 0);
        // columns isn't put back in order between tries; each shuffle works on the previous
        // arrangement. Resetting it would give other placements from the same draws. A try costs n
        // - 1 draws whether it fits or not.
        for (int t = 0; t < 400; ++t) {
            shuffle(columns);
            bool fits = true;
            for (int r = 0; r < n && fits; ++r) {
                for (int q = 0; q < r && fits; ++q) {
                    // Since q < r, only neighbouring rows can fail, when their columns are at most
                    // 1 apart. Columns {1, 3, 0, 2} differ by 2, 3 and 2 and fit, giving tiles 1,
                    // 7, 8 and 14; {1, 2, 0, 3} fails at once because 1 and 2 touch diagonally.
                    fits = !(r - q <= 1 && std::abs(columns[r] - columns[q]) <= 1);
                }
            }
            if (!fits) continue;
            std::vector<int> friends;
            for (int r = 0; r < n; ++r)
                friends.push_back(r * n + columns[r]);
            return friends;
        }
        return {};
    }

    // Moves single tiles between meadows until one solution is left. solution is written only on
    // success, but regions may already hold accepted moves when this returns false, so the caller
    // must throw the layout away after a failure.
    bool tighten(int n, std::vector<int>& regions, std::vector<int>& solution) {
        for (int round = 0; round < 48; ++round) {
            const CountResult now = PuzzleSolver::count_solutions(n, regions, {}, {}, 2);
            // A layout that starts out unique leaves here without a draw. Later rounds begin from
            // a layout that was kept because it counted two, so success after a move comes from
            // the trial check further down.
            if (now.count == 1) {
                solution = now.solutions[0];
                return true;
            }
            if (now.count != 2) return false;
            // Holds the tiles of the second solution that the first doesn't share. Giving one of
            // them to another meadow upsets the second solution, while the first keeps its meadows
            // because none of its own tiles move. For {1, 7, 8, 14} and {2, 4, 11, 13} all four
            // tiles of the second qualify.
            std::vector<int> extra;
            for (int t : now.solutions[1]) {
                const auto& first = now.solutions[0];
                // The tiles keep the order the solver listed them in. The shuffle that follows
                // starts from that order, so the solver's output order also decides which tile is
                // tried first.
                if (std::find(first.begin(), first.end(), t) == first.end()) extra.push_back(t);
            }
            shuffle(extra);
            bool taken = false;
            for (int tile : extra) {
                std::vector<int> near = neighbour_meadows(n, regions, tile);
                // The shuffle comes before the tile's own meadow is skipped, so that meadow still
                // counts towards the draws: three neighbouring meadows cost two draws even if one
                // of them is the tile's own.
                shuffle(near);
                for (int meadow : near) {
                    if (meadow == regions[tile]) continue;
                    // The move is tried on a copy, so a rejected trial leaves regions as it was
                    // for the next meadow or tile.
                    std::vector<int> trial = regions;
                    trial[tile] = meadow;
                    if (!RegionUtils::regions_are_valid(n, trial)) continue;
                    const CountResult tried = PuzzleSolver::count_solutions(n, trial, {}, {}, 2);
                    // A trial that leaves one solution ends the whole search at once; the tiles
                    // and meadows not yet tried take no draws.
                    if (tried.count == 1) {
                        regions = trial;
                        solution = tried.solutions[0];
                        return true;
                    }
                    // A trial that still has two solutions is accepted too. The second solution
                    // may now be a different one, and the next round works on the new pair.
                    if (tried.count == 2) {
                        regions = trial;
                        taken = true;
                        break;
                    }
                }
                // The inner break leaves only the meadow loop. This one ends the tile loop too, so
                // a round makes at most one move and the remaining tiles are not shuffled against
                // stale regions.
                if (taken) break;
            }
            // With no acceptable move, another round would face the same two solutions, so the
            // attempt is given up.
            if (!taken) return false;
        }
        return false;
    }

    // A default-made value stands for failure: attempt stays -1 and both lists are empty.
    struct Built {
        int attempt = -1;
        std::vector<int> regions;
        std::vector<int> solution;
    };

    // Plants the friends first and grows meadows round them, so a layout starts with a known
    // solution, then tightens away the others. Attempts follow one another on the same source, so
    // a failed attempt moves the starting point of the next.
    Built constructive(int n, int max_attempts) {
        for (int attempt = 0; attempt < max_attempts; ++attempt) {
            const std::vector<int> friends = place_friends(n);
            // A failed placement still counts as an attempt and has used 400 * (n - 1) draws.
            if (friends.empty()) continue;
            std::vector<int> regions(static_cast<size_t>(n * n), -1);
            // Friend k stands in row k, so meadow k starts from the friend of row k. With friends
            // {1, 7, 8, 14}, tile 8 starts meadow 2.
            for (int k = 0; k < n; ++k)
                regions[friends[k]] = k;
            std::vector<int> pending;
            // The open tiles are gathered in ascending order before the shuffle. random_layout
            // starts its second shuffle from an already mixed list, so the same draws lead to
            // different orders in the two methods.
            for (int t = 0; t < n * n; ++t) {
                if (regions[t] < 0) pending.push_back(t);
            }
            shuffle(pending);
            grow(n, regions, pending);
            if (!RegionUtils::regions_are_valid(n, regions)) continue;
            std::vector<int> solution;
            if (!tighten(n, regions, solution)) continue;
            return {attempt, regions, solution};
        }
        return {};
    }

  private:
    // The one source behind every shuffle and choice. Its position is the only state kept between
    // calls, which is why the order of calls on an object matters.
    SeededRandom _rng;
};

TEST(PuzzleGenerator, SameSizeSeedAndLimitGiveIdenticalResults) {
    struct Case {
        int size;
        int64_t seed;
        int limit;
    };
    // The list mixes random growth, sizes that use the constructive method, a negative seed and
    // one wider than 32 bits. Size 3 never succeeds, so that case compares two failure records.
    const Case cases[] = {{1, 3, 800}, {4, 17, 800}, {5, -4, 800}, {6, 123456789012345, 800},
                          {7, 9, 800}, {8, 2, 800},  {9, 5, 400},  {10, 8, 50},
                          {3, 1, 20},  {6, 77, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " seed " << c.seed);
        PuzzleGenerator first;
        PuzzleGenerator second;
        const GeneratorResult a = first.generate_unique(c.size, c.seed, c.limit);
        const GeneratorResult b = second.generate_unique(c.size, c.seed, c.limit);
        expect_same_result(a, b);
        // A generator that has already been used reseeds at the start of every call.
        const GeneratorResult again = first.generate_unique(c.size, c.seed, c.limit);
        expect_same_result(a, again);
    }
}

TEST(PuzzleGenerator, ConstructiveCallsReseedToo) {
    PuzzleGenerator used;
    // These two calls leave the object after different sizes, seeds and methods. If a constructive
    // call carried on from there instead of reseeding, its board would differ from that of the
    // fresh generator.
    used.generate_unique(5, 99);
    used.generate_unique_constructive(9, 1, 30);
    PuzzleGenerator fresh;
    const GeneratorResult r = fresh.generate_unique_constructive(9, 4);
    ASSERT_TRUE(r.ok);
    expect_same_result(used.generate_unique_constructive(9, 4), r);
}

TEST(PuzzleGenerator, DifferentSeedsUsuallyGiveDifferentLayouts) {
    PuzzleGenerator gen;
    // A set keeps equal layouts once, so its size is the number of distinct boards. The bound of
    // 10 out of 12 seeds tolerates a chance repeat.
    std::set<std::vector<int>> layouts;
    for (int64_t seed = 1; seed <= 12; ++seed)
        layouts.insert(gen.generate_unique(6, seed).regions);
    EXPECT_GE(layouts.size(), 10u);

    std::set<std::vector<int>> constructive;
    for (int64_t seed = 1; seed <= 3; ++seed)
        constructive.insert(gen.generate_unique_constructive(9, seed).regions);
    EXPECT_EQ(constructive.size(), 3u);
}

TEST(PuzzleGenerator, SeedsDifferingOnlyInTheHighHalfDiffer) {
    // Both halves of the 64-bit seed feed the source.
    PuzzleGenerator gen;
    std::set<std::vector<int>> layouts;
    // The seeds are 7, 4294967303 and so on, equal in their low 32 bits. A source that dropped the
    // high half would give one layout six times and a set of size 1.
    for (int64_t high = 0; high < 6; ++high)
        layouts.insert(gen.generate_unique(6, (high << 32) | 7).regions);
    EXPECT_GE(layouts.size(), 5u);
}

// The smallest board: tile 0 is the only meadow and the only friend. The empty generator name is
// how a result of random growth shows itself.
TEST(PuzzleGenerator, OneByOneSucceedsAtOnce) {
    PuzzleGenerator gen;
    const GeneratorResult r = gen.generate_unique(1, 42);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size, 1);
    EXPECT_EQ(r.attempt, 0);
    EXPECT_EQ(r.regions, std::vector<int>{0});
    EXPECT_EQ(r.solution, std::vector<int>{0});
    EXPECT_EQ(r.clues, std::vector<int>{-1});
    EXPECT_EQ(r.seed, 42);
    EXPECT_TRUE(r.complexity.valid);
    EXPECT_EQ(r.generator, "");
}

// Friends in neighbouring rows need columns at least 2 apart. Two columns never allow that, and
// with three only columns 0 and 2 are that far apart, which leaves no place for the friend in
// column 1.
TEST(PuzzleGenerator, TwoAndThreeNeverSucceed) {
    PuzzleGenerator gen;
    for (int size : {2, 3}) {
        for (int64_t seed : {int64_t{0}, int64_t{5}, int64_t{-31}, int64_t{1} << 40}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed);
            EXPECT_FALSE(r.ok);
            const nlohmann::json j = as_json(r);
            // Comparing the whole object also shows that a failure carries no other keys. The
            // extra parentheses keep the commas inside the braces from being read as macro
            // arguments.
            EXPECT_EQ(j, (nlohmann::json{{"ok", false}, {"seed", seed}, {"size", size}}));
        }
    }
}

// With a limit of zero no attempt is made, yet both methods must still return the same short
// failure record, without a generator name for the constructive one.
TEST(PuzzleGenerator, NoAttemptsMeansFailure) {
    PuzzleGenerator gen;
    EXPECT_EQ(as_json(gen.generate_unique(5, 3, 0)),
              (nlohmann::json{{"ok", false}, {"seed", 3}, {"size", 5}}));
    EXPECT_EQ(as_json(gen.generate_unique_constructive(9, 3, 0)),
              (nlohmann::json{{"ok", false}, {"seed", 3}, {"size", 9}}));
}

TEST(PuzzleGenerator, DefaultLimitIsEightHundredAttempts) {
    // Two 8x8 seeds whose first unique layout comes at attempt 799 and at attempt 800: the
    // default limit takes the first and just misses the second.
    PuzzleGenerator gen;
    const GeneratorResult last_in = gen.generate_unique(8, 327955);
    ASSERT_TRUE(last_in.ok);
    EXPECT_EQ(last_in.attempt, 799);
    // Attempts count from 0, so a limit of 799 covers attempts 0 to 798 and stops just short of
    // the one that succeeds. In the same way 801 is the smallest limit that reaches attempt 800.
    EXPECT_FALSE(gen.generate_unique(8, 327955, 799).ok);

    EXPECT_FALSE(gen.generate_unique(8, 26866).ok);
    const GeneratorResult one_more = gen.generate_unique(8, 26866, 801);
    ASSERT_TRUE(one_more.ok);
    EXPECT_EQ(one_more.attempt, 800);
}

TEST(PuzzleGenerator, RandomGrowthResultsAreUniqueAndComplete) {
    PuzzleGenerator gen;
    for (int size = 4; size <= 8; ++size) {
        // Sizes 4 to 6 run 30 seeds each and sizes 7 and 8 run 12, which makes 114 boards.
        const int seeds = size <= 6 ? 30 : 12;
        for (int64_t seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed);
            expect_sound_success(r, size, seed);
            // The empty name and the missing JSON key go together: the key is written only for
            // results that name their method.
            EXPECT_EQ(r.generator, "");
            EXPECT_FALSE(as_json(r).contains("generator"));
        }
    }
}

TEST(PuzzleGenerator, RandomGrowthTakesItsDrawsInOrder) {
    // Whole runs, not just attempt 0: attempts share one continuous sequence, so a draw
    // too many or too few in any failed attempt moves every later layout.
    PuzzleGenerator gen;
    int first_attempt_hits = 0;
    int later_attempt_hits = 0;
    for (int size : {4, 5, 6, 7, 8}) {
        for (int64_t seed : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{11},
                             int64_t{-7}, int64_t{0x123456789}}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            // A new reference for each seed matches the reseeding at the start of each generator
            // call; reusing one would begin the next seed in the middle of the old sequence.
            ReferenceGrowth reference(seed);
            const auto [attempt, layout] = reference.first_unique(size, 800);
            const GeneratorResult r = gen.generate_unique(size, seed);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.attempt, attempt);
            EXPECT_EQ(r.regions, layout);
            (attempt == 0 ? first_attempt_hits : later_attempt_hits)++;
        }
    }
    // Both the "already unique" path and the retry path were exercised.
    EXPECT_GT(first_attempt_hits, 0);
    EXPECT_GT(later_attempt_hits, 0);
}

TEST(PuzzleGenerator, FirstFourByFourAttemptMatchesAHandRolledDraw) {
    // Attempt 0 only: the layout of the first attempt is the generator's answer exactly when
    // that layout is already unique.
    PuzzleGenerator gen;
    int unique_first = 0;
    for (int64_t seed = 0; seed < 40; ++seed) {
        ReferenceGrowth reference(seed);
        const std::vector<int> layout = reference.random_layout(4);
        const bool unique = RegionUtils::regions_are_valid(4, layout) &&
                            PuzzleSolver::count_solutions(4, layout, {}, {}, 2).count == 1;
        const GeneratorResult r = gen.generate_unique(4, seed);
        ASSERT_TRUE(r.ok);
        // Both branches check something: a unique first layout must be returned as it is, and any
        // other must be passed over, so the successful attempt has to be a later one.
        if (unique) {
            ++unique_first;
            EXPECT_EQ(r.attempt, 0) << "seed " << seed;
            EXPECT_EQ(r.regions, layout) << "seed " << seed;
        } else {
            EXPECT_GT(r.attempt, 0) << "seed " << seed;
        }
    }
    EXPECT_GT(unique_first, 0);
}

// Boards of sizes 4 to 10 that must never change: each seed's board as the generator made it
// before its growth and draws were made faster (regions one hex digit a tile). Endless boards
// and their fingerprints rest on them.
struct PinnedBoard {
    int size;
    int64_t seed;
    int attempt;
    // Tiles run row by row, size * size digits in all. "2000231123333333" is the 4x4 board with
    // rows 2000, 2311, 2333 and 3333.
    const char* regions;
    // The friends in the order the solver lists them, which is not ascending; sorting an entry
    // would break the comparison.
    std::vector<int> solution;
};

// The two ends of the signed range check that the cast to unsigned keeps extreme seeds apart; the
// minimum becomes 2^63.
constexpr int64_t INT64_MIN_SEED = std::numeric_limits<int64_t>::min();
constexpr int64_t INT64_MAX_SEED = std::numeric_limits<int64_t>::max();

// Turns '0' to '9' into 0 to 9 and 'A' onwards into 10 and up, relying on digits coming before
// capital letters in the character set. Input isn't checked, so lowercase letters would give wrong
// ids.
std::vector<int> hex_regions(const std::string& text) {
    std::vector<int> out;
    for (char c : text)
        out.push_back(c <= '9' ? c - '0' : c - 'A' + 10);
    return out;
}

TEST(PuzzleGenerator, SeedsKeepTheirBoardsOfSizesFourToTen) {
    // In the first entry the friends 7, 1, 8 and 14 stand in meadows 1, 0, 2 and 3, one each. Seed
    // 4294967296 is 2^32, so its low half matches seed 0 and only the high half sets the two
    // boards apart. The 10x10 boards are written as two adjacent literals, which the language
    // joins into one string of 100 digits.
    const std::vector<PinnedBoard> pinned = {
        {4, 0, 5, "2000231123333333", {7, 1, 8, 14}},
        {4, 1, 6, "2222222103313333", {8, 7, 1, 14}},
        {4, 2, 3, "1100110312232222", {11, 2, 4, 13}},
        {4, 7, 2, "2233023300110111", {1, 7, 14, 8}},
        {4, 42, 3, "1133133323332200", {14, 8, 1, 7}},
        {4, 613, 0, "2200200022032133", {13, 11, 2, 4}},
        {4, 1999, 0, "0000331122112211", {4, 13, 11, 2}},
        {4, -1, 1, "2210221022303330", {2, 11, 4, 13}},
        {4, -123456789, 0, "1113222320032203", {14, 1, 8, 7}},
        {4, INT64_MAX_SEED, 3, "3111311122002200", {4, 13, 11, 2}},
        {4, INT64_MIN_SEED, 2, "0033033322221122", {13, 11, 2, 4}},
        {4, 4294967296, 0, "0033203322311111", {1, 8, 7, 14}},
        {5, 0, 4, "2113322433244302443024444", {19, 1, 8, 22, 10}},
        {5, 1, 1, "0044404444022240112411113", {24, 16, 13, 2, 5}},
        {5, 2, 0, "4444244322444224002111111", {7, 16, 0, 14, 23}},
        {5, 7, 1, "3333330323100221112242222", {20, 17, 6, 14, 3}},
        {5, 42, 4, "4433340033110030000222222", {10, 1, 17, 24, 8}},
        {5, 613, 0, "0000400444024441111311113", {11, 19, 8, 0, 22}},
        {5, 1999, 0, "2220422000221011111111333", {4, 13, 22, 15, 6}},
        {5, -1, 5, "3311133331333243322200002", {14, 17, 20, 3, 6}},
        {5, -123456789, 9, "3111133211332012224422224", {13, 24, 2, 5, 16}},
        {5, INT64_MAX_SEED, 3, "4444244442341023111231112", {13, 4, 15, 22, 6}},
        {5, INT64_MIN_SEED, 5, "0444400114000130001300213", {22, 8, 19, 1, 10}},
        {5, 4294967296, 3, "2222222111024110033300333", {12, 9, 23, 15, 1}},
        {6, 0, 15, "333333113332111342111444555444004444", {30, 26, 13, 11, 3, 22}},
        {6, 1, 18, "544112554112355522335333333333033333", {30, 1, 9, 17, 20, 28}},
        {6, 2, 15, "444111334441334341333355322255222250", {35, 22, 3, 14, 25, 6}},
        {6, 7, 8, "055114555114555544533344333344223344", {0, 31, 10, 14, 27, 23}},
        {6, 42, 5, "331224331244532224555504550000550000", {2, 15, 6, 23, 34, 25}},
        {6, 613, 18, "114444114444005444005344005333055522", {35, 27, 14, 18, 1, 10}},
        {6, 1999, 5, "444444442334222333000333110353115555", {20, 12, 31, 28, 9, 5}},
        {6, -1, 7, "333222422222421112445502445000444000", {15, 26, 34, 1, 18, 11}},
        {6, -123456789, 9, "555500523000220000220000444444111114", {8, 0, 19, 16, 33, 29}},
        {6, INT64_MAX_SEED, 11, "334444331444111144115555225555000555", {24, 32, 15, 23, 4, 7}},
        {6, INT64_MIN_SEED, 7, "110000115505455555444525444422444433", {35, 22, 3, 6, 14, 25}},
        {6, 4294967296, 1, "000001500011500011533221553333443333", {21, 31, 29, 10, 12, 2}},
        {7,
         0,
         25,
         "0000666000006633306663333566442366612222261222222",
         {25, 42, 29, 16, 3, 40, 13}},
        {7,
         1,
         90,
         "1100033100000310000331555036155556642555664225666",
         {35, 1, 44, 24, 11, 20, 33}},
        {7, 2, 78, "5553300555340022544402216444221644422111111111111", {24, 4, 20, 33, 35, 44, 8}},
        {7,
         7,
         85,
         "6661141661111166110116620005666305566335556333555",
         {23, 5, 32, 10, 43, 41, 14}},
        {7,
         42,
         40,
         "5555555251055522105553200666320066632444663344466",
         {9, 24, 39, 14, 43, 34, 5}},
        {7,
         613,
         1,
         "5552222555222255566225546666556663305666330006113",
         {23, 47, 35, 34, 18, 3, 8}},
        {7,
         1999,
         75,
         "1111111555111100555510000033666623466622346666224",
         {48, 26, 14, 9, 4, 38, 29}},
        {7,
         -1,
         4,
         "5553333533343355144005214440611444066144116611111",
         {22, 35, 2, 12, 34, 17, 46}},
        {7,
         -123456789,
         124,
         "1116650666665066665504266550422655542225553325555",
         {43, 2, 38, 21, 11, 20, 33}},
        {7,
         INT64_MAX_SEED,
         61,
         "4442222444222244442625503366555336651113661111166",
         {23, 32, 35, 45, 19, 6, 8}},
        {7,
         INT64_MIN_SEED,
         5,
         "3333000333330011333321136666115565611555551115544",
         {20, 47, 4, 24, 37, 28, 8}},
        {7,
         4294967296,
         76,
         "3666312333331233331123303311334311133441113555551",
         {23, 38, 1, 47, 18, 13, 28}},
        {8,
         0,
         106,
         "7333333373333331773333317774444127744455227764550226665500666555",
         {56, 50, 44, 38, 27, 17, 15, 5}},
        {8,
         1,
         36,
         "5555111155511111664141006644440066666000667600002773330077773000",
         {48, 60, 42, 29, 17, 39, 3, 14}},
        {8,
         2,
         8,
         "4444251543222555333222553332227533333277336000770000077700000007",
         {6, 8, 42, 36, 19, 31, 53, 57}},
        {8,
         7,
         57,
         "1116666612266666122222621332222200332222000344720003455200005555",
         {46, 52, 63, 32, 26, 1, 21, 11}},
        {8,
         42,
         39,
         "2111111322211113222533332224433366444433666644447704444470000444",
         {19, 48, 60, 9, 42, 37, 6, 31}},
        {8,
         613,
         183,
         "6662222266652222665552226555527704557777044557771444373711113337",
         {32, 59, 54, 42, 31, 20, 5, 9}},
        {8,
         1999,
         604,
         "5566664455766624757222247777712277771112777000327770003377700333",
         {36, 51, 2, 15, 17, 30, 61, 40}},
        {8,
         -1,
         131,
         "4777777144447777444444444444224044466220553366005533330055553333",
         {7, 46, 29, 35, 12, 50, 56, 17}},
        {8,
         -123456789,
         57,
         "3366660033316660331166103311141033311111332771117777555177775555",
         {42, 29, 15, 19, 4, 32, 57, 54}},
        {8,
         INT64_MAX_SEED,
         36,
         "1153344461554444665544426657774267777722000772220777722207777722",
         {4, 9, 19, 30, 32, 42, 61, 55}},
        {8,
         INT64_MIN_SEED,
         13,
         "2246666624466666744444667554411170333111003333110033333300003333",
         {26, 32, 1, 59, 47, 53, 20, 14}},
        {8,
         4294967296,
         32,
         "1444466614443336144443004444400542400005224207752222777522222777",
         {8, 21, 6, 52, 35, 25, 58, 47}},
        {9,
         0,
         1,
         "300000112333000122443350122443555122444555558666655888666555788666555788666658888",
         {60, 7, 26, 77, 12, 29, 36, 49, 64}},
        {9,
         1,
         16,
         "111113330111133333122222233522223333522244433552246333755446338755588888755558888",
         {8, 59, 40, 63, 78, 46, 12, 29, 25}},
        {9,
         2,
         65,
         "000221111022222211022442233052444333555454663555556663555566666777566666788566666",
         {74, 63, 1, 16, 23, 30, 49, 44, 60}},
        {9,
         7,
         20,
         "110222222110022222110332222400032222505333322555366622555356662555556677555566877",
         {27, 78, 71, 1, 12, 40, 59, 47, 25}},
        {9,
         42,
         7,
         "211000000221000000221100003222114003225144433255764483227744888777788888777888888",
         {49, 38, 32, 26, 1, 54, 66, 15, 79}},
        {9,
         613,
         23,
         "222200000222233001222233111222223331443333333455555333455777666455577688555777888",
         {60, 71, 25, 4, 75, 47, 36, 10, 32}},
        {9,
         1999,
         5,
         "022444311222444311224443331244444531244455511666444577686888577688887777888888888",
         {0, 11, 46, 43, 60, 23, 30, 71, 76}},
        {9,
         -1,
         23,
         "221111005211111155221133555211135555664433555666667757666877757868877777888777777",
         {6, 38, 23, 10, 27, 49, 61, 66, 80}},
        {9,
         -123456789,
         29,
         "142222000442222022442222222444223222444423577444455557444655577446685577446885777",
         {0, 15, 32, 20, 57, 52, 76, 71, 37}},
        {9,
         INT64_MAX_SEED,
         138,
         "111002222311222222311222224332222244333522444535544444555566677555567677555557778",
         {80, 3, 61, 67, 42, 47, 10, 23, 27}},
        {9,
         INT64_MIN_SEED,
         12,
         "011111111011112133111111333166414333666444553666777733666777777667777777667777788",
         {14, 0, 42, 30, 19, 53, 56, 79, 67}},
        {9,
         4294967296,
         83,
         "000003333100003333100023333540226333544426333554446337544666777546666677444888877",
         {9, 46, 39, 22, 2, 78, 59, 71, 34}},
        {10,
         0,
         183,
         "22201111113221111444322121144422222144447555244664775555446677757544867777784888779988888"
         "87779888888",
         {3, 82, 10, 26, 31, 74, 55, 67, 48, 99}},
        {10,
         1,
         11,
         "11111130001111113330444125333344555533334455553335444555555544444555664485555666778899556"
         "69999955666",
         {24, 80, 72, 93, 68, 19, 5, 56, 37, 41}},
        {10,
         2,
         148,
         "02221111110002111111332221144166625511416665554441655554451166585555718888855777888899599"
         "78899999997",
         {20, 12, 33, 41, 74, 55, 67, 89, 96, 8}},
        {10,
         7,
         155,
         "00000444420301144222030004424233684442423668484442668888555276788858557777888885777887788"
         "57777777955",
         {97, 13, 0, 21, 42, 85, 59, 66, 78, 34}},
        {10,
         42,
         0,
         "00211113332021111333222211333322241533372622555377666658577766655857776688888877668888887"
         "96888888888",
         {33, 89, 0, 12, 25, 47, 68, 54, 71, 96}},
        {10,
         613,
         101,
         "02233331112222333331222223343422662334446666664444666556774466665577776688887887988888887"
         "79988888877",
         {0, 19, 91, 34, 26, 65, 52, 88, 47, 73}},
        {10,
         1999,
         19,
         "00011113330051333333025533333355553333335555533374555555537458566773778866677777888867777"
         "98888677799",
         {21, 0, 13, 49, 98, 82, 64, 56, 77, 35}},
        {10,
         -1,
         2,
         "11111022221111112222513151122255555422265555442266555554296675558429667755882966788888996"
         "67888888996",
         {5, 22, 10, 44, 71, 63, 96, 57, 38, 89}},
        {10,
         -123456789,
         96,
         "22221100002222110333222411433344444444334444443333777774443577688444457777888844979888844"
         "49998884444",
         {62, 59, 70, 91, 13, 25, 86, 7, 38, 44}},
        {10,
         INT64_MAX_SEED,
         131,
         "11110000441111302444511330044451113344445555344444555533446655574444465577774466777774466"
         "87779999988",
         {16, 4, 23, 31, 97, 89, 58, 45, 72, 60}},
        {10,
         INT64_MIN_SEED,
         70,
         "11110222221141222222444222323344225233334555533336477553386677755558669777858866999788866"
         "69977888886",
         {4, 10, 22, 35, 81, 73, 66, 47, 98, 59}},
        {10,
         4294967296,
         168,
         "22113333002213333330221133333322133366634711566633775555666677777869997778889999777888999"
         "97778899999",
         {40, 8, 11, 23, 39, 54, 66, 85, 97, 72}},
    };
    // One generator makes all the boards in turn, so a pin also fails if state leaks from one call
    // into the next.
    PuzzleGenerator gen;
    for (const PinnedBoard& pin : pinned) {
        SCOPED_TRACE(testing::Message() << "size " << pin.size << " seed " << pin.seed);
        const GeneratorResult r = gen.generate_unique(pin.size, pin.seed);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.attempt, pin.attempt);
        EXPECT_EQ(r.regions, hex_regions(pin.regions));
        EXPECT_EQ(r.solution, pin.solution);
    }
    // A seed that found nothing in 800 attempts still finds nothing.
    EXPECT_FALSE(gen.generate_unique(8, 1635).ok);
}

// From 11x11 on, the layout is repaired until only its planted friends solve it, so every
// seed finds a puzzle, and soon.
TEST(PuzzleGenerator, LargeBoardsAlwaysFindAPuzzle) {
    PuzzleGenerator gen;
    for (int size = PuzzleGenerator::REPAIR_FROM; size <= PuzzleSolver::MAX_SIZE; ++size) {
        // Counts the seeds that needed more than attempt 0. Up to half of the six may do so, while
        // the limit of 3 below means none may go past attempt 2.
        int late = 0;
        for (int64_t seed :
             {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{-5}, INT64_MAX_SEED, INT64_MIN_SEED}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed, 3);
            expect_sound_success(r, size, seed);
            EXPECT_EQ(r.generator, "constructive");
            late += r.attempt > 0 ? 1 : 0;
            // Calling the constructive method directly must give the same record, which shows that
            // generate_unique adds nothing of its own at these sizes.
            expect_same_result(gen.generate_unique_constructive(size, seed, 3), r);
        }
        EXPECT_LE(late, 3) << "size " << size;
    }
}

TEST(PuzzleGenerator, ConstructiveMethodTakesItsDrawsInOrder) {
    // Friend placement, growth from the friends and every tightening round, rebuilt.
    PuzzleGenerator gen;
    int retried = 0;
    for (int size : {6, 8, 9, 10}) {
        for (int64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            ReferenceGrowth reference(seed);
            // If the reference found nothing within 400 attempts, its attempt would stay -1 and
            // the comparison below would fail rather than pass unnoticed.
            const ReferenceGrowth::Built built = reference.constructive(size, 400);
            const GeneratorResult r = gen.generate_unique_constructive(size, seed);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.attempt, built.attempt);
            EXPECT_EQ(r.regions, built.regions);
            EXPECT_EQ(r.solution, built.solution);
            if (built.attempt > 0) ++retried;
        }
    }
    // Without at least one retried seed, the test would say nothing about how draws carry over
    // from a failed attempt to the next.
    EXPECT_GT(retried, 0);
}

TEST(PuzzleGenerator, NineAndUpUseTheConstructiveMethod) {
    PuzzleGenerator gen;
    for (int size : {9, 10}) {
        for (int64_t seed : {int64_t{1}, int64_t{2}}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed);
            expect_sound_success(r, size, seed);
            EXPECT_EQ(r.generator, "constructive");
            EXPECT_EQ(as_json(r).at("generator"), "constructive");
        }
    }
}

TEST(PuzzleGenerator, GenerateUniqueHandsItsLimitToTheConstructiveMethod) {
    PuzzleGenerator gen;
    // Spelling out 800 on one side only ties the default limit of generate_unique to the limit
    // that the constructive method receives.
    expect_same_result(gen.generate_unique(9, 3), gen.generate_unique_constructive(9, 3, 800));

    // A seed whose first constructive attempt fails shows the limit being passed on.
    int64_t seed = 1;
    // Declared outside the loop because the result of the seed that ended the search is used
    // afterwards.
    GeneratorResult r;
    for (; seed <= 40; ++seed) {
        r = gen.generate_unique_constructive(9, seed, 20);
        if (r.ok && r.attempt > 0) break;
    }
    // If no seed breaks out of the loop, seed ends at 41 and this stops the test before r is used
    // as the expected result.
    ASSERT_LE(seed, 40) << "no seed needed a second attempt";
    // A limit equal to the successful attempt number stops one short. If attempt 2 succeeds, a
    // limit of 2 tries only 0 and 1 and fails, while a limit of 3 reaches it and must return the
    // same board.
    EXPECT_FALSE(gen.generate_unique(9, seed, r.attempt).ok);
    expect_same_result(gen.generate_unique(9, seed, r.attempt + 1), r);
}

// generate_unique uses random growth at these sizes and leaves the name empty, so the name checked
// here shows that the direct call doesn't switch methods by size.
TEST(PuzzleGenerator, ConstructiveWorksBelowNineWhenCalledDirectly) {
    PuzzleGenerator gen;
    for (int size : {4, 6, 8}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        const GeneratorResult r = gen.generate_unique_constructive(size, 5);
        expect_sound_success(r, size, 5);
        EXPECT_EQ(r.generator, "constructive");
    }
}

}  // namespace
}  // namespace tw
