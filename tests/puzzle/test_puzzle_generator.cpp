// Tests for the seeded puzzle generator: determinism, the failure record, the properties of
// every result, and the exact draw discipline checked against an independent re-implementation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "puzzle/seeded_random.hpp"

namespace tw {
namespace {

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

void expect_same_result(const GeneratorResult& a, const GeneratorResult& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.regions, b.regions);
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_EQ(a.clues, b.clues);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.attempt, b.attempt);
    EXPECT_EQ(a.generator, b.generator);
    EXPECT_EQ(as_json(a.complexity), as_json(b.complexity));
}

// Everything a successful result promises, whichever method made it.
void expect_sound_success(const GeneratorResult& r, int size, int64_t seed) {
    ASSERT_TRUE(r.ok) << "size " << size << " seed " << seed;
    EXPECT_EQ(r.size, size);
    EXPECT_EQ(r.seed, seed);
    EXPECT_GE(r.attempt, 0);
    ASSERT_TRUE(RegionUtils::regions_are_valid(size, r.regions));
    const CountResult counted = PuzzleSolver::count_solutions(size, r.regions, {}, {}, 2);
    ASSERT_EQ(counted.count, 1);
    EXPECT_EQ(r.solution, counted.solutions[0]);  // the counter's order, not sorted
    EXPECT_TRUE(PuzzleSolver::validate_solution(size, r.regions, r.solution));
    EXPECT_EQ(r.clues, std::vector<int>(static_cast<size_t>(size * size), -1));
    EXPECT_TRUE(r.complexity.valid);
    EXPECT_EQ(as_json(r.complexity), as_json(PuzzleSolver::estimate_complexity(size, r.regions)));
}

// The generator's algorithm rebuilt from its description, sharing nothing with it but the
// seeded 32-bit source. Any slip in a shuffle bound, the neighbour order, the draw taken by
// a tile with one neighbour meadow, or the pass structure changes the layouts.
class ReferenceGrowth {
  public:
    explicit ReferenceGrowth(int64_t seed) : _rng(static_cast<uint64_t>(seed)) {}

    uint32_t draw_mod(uint32_t k) { return _rng.next_u32() % k; }

    void shuffle(std::vector<int>& list) {
        if (list.size() < 2) return;
        for (size_t i = list.size() - 1; i >= 1; --i) {
            const uint32_t j = draw_mod(static_cast<uint32_t>(i + 1));
            std::swap(list[i], list[j]);
        }
    }

    static std::vector<int> neighbour_meadows(int n, const std::vector<int>& regions, int tile) {
        const int r = tile / n;
        const int c = tile % n;
        std::vector<int> looks;
        if (r > 0) looks.push_back(tile - n);      // up
        if (r < n - 1) looks.push_back(tile + n);  // down
        if (c > 0) looks.push_back(tile - 1);      // left
        if (c < n - 1) looks.push_back(tile + 1);  // right
        std::vector<int> out;
        for (int t : looks) {
            const int id = regions[t];
            if (id >= 0 && std::count(out.begin(), out.end(), id) == 0) out.push_back(id);
        }
        return out;
    }

    void grow(int n, std::vector<int>& regions, std::vector<int> pending) {
        while (!pending.empty()) {
            std::vector<int> left_over;
            for (int tile : pending) {
                const std::vector<int> near = neighbour_meadows(n, regions, tile);
                if (near.empty()) {
                    left_over.push_back(tile);
                } else {
                    regions[tile] = near[draw_mod(static_cast<uint32_t>(near.size()))];
                }
            }
            shuffle(left_over);
            pending = left_over;
        }
    }

    std::vector<int> random_layout(int n) {
        std::vector<int> tiles(static_cast<size_t>(n * n));
        std::iota(tiles.begin(), tiles.end(), 0);
        shuffle(tiles);
        std::vector<int> regions(tiles.size(), -1);
        for (int m = 0; m < n; ++m)
            regions[tiles[m]] = m;
        std::vector<int> pending(tiles.begin() + n, tiles.end());
        shuffle(pending);
        grow(n, regions, pending);
        return regions;
    }

    // Attempt number and layout of the first unique layout, or -1.
    std::pair<int, std::vector<int>> first_unique(int n, int max_attempts) {
        for (int attempt = 0; attempt < max_attempts; ++attempt) {
            std::vector<int> regions = random_layout(n);
            if (!RegionUtils::regions_are_valid(n, regions)) continue;
            if (PuzzleSolver::count_solutions(n, regions, {}, {}, 2).count == 1)
                return {attempt, regions};
        }
        return {-1, {}};
    }

    std::vector<int> place_friends(int n) {
        std::vector<int> columns(static_cast<size_t>(n));
        std::iota(columns.begin(), columns.end(), 0);
        for (int t = 0; t < 400; ++t) {
            shuffle(columns);
            bool fits = true;
            for (int r = 0; r < n && fits; ++r) {
                for (int q = 0; q < r && fits; ++q) {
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

    bool tighten(int n, std::vector<int>& regions, std::vector<int>& solution) {
        for (int round = 0; round < 48; ++round) {
            const CountResult now = PuzzleSolver::count_solutions(n, regions, {}, {}, 2);
            if (now.count == 1) {
                solution = now.solutions[0];
                return true;
            }
            if (now.count != 2) return false;
            std::vector<int> extra;
            for (int t : now.solutions[1]) {
                const auto& first = now.solutions[0];
                if (std::find(first.begin(), first.end(), t) == first.end()) extra.push_back(t);
            }
            shuffle(extra);
            bool taken = false;
            for (int tile : extra) {
                std::vector<int> near = neighbour_meadows(n, regions, tile);
                shuffle(near);
                for (int meadow : near) {
                    if (meadow == regions[tile]) continue;
                    std::vector<int> trial = regions;
                    trial[tile] = meadow;
                    if (!RegionUtils::regions_are_valid(n, trial)) continue;
                    const CountResult tried = PuzzleSolver::count_solutions(n, trial, {}, {}, 2);
                    if (tried.count == 1) {
                        regions = trial;
                        solution = tried.solutions[0];
                        return true;
                    }
                    if (tried.count == 2) {
                        regions = trial;
                        taken = true;
                        break;
                    }
                }
                if (taken) break;
            }
            if (!taken) return false;
        }
        return false;
    }

    struct Built {
        int attempt = -1;
        std::vector<int> regions;
        std::vector<int> solution;
    };

    Built constructive(int n, int max_attempts) {
        for (int attempt = 0; attempt < max_attempts; ++attempt) {
            const std::vector<int> friends = place_friends(n);
            if (friends.empty()) continue;
            std::vector<int> regions(static_cast<size_t>(n * n), -1);
            for (int k = 0; k < n; ++k)
                regions[friends[k]] = k;
            std::vector<int> pending;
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
    SeededRandom _rng;
};

TEST(PuzzleGenerator, SameSizeSeedAndLimitGiveIdenticalResults) {
    struct Case {
        int size;
        int64_t seed;
        int limit;
    };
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
    used.generate_unique(5, 99);
    used.generate_unique_constructive(9, 1, 30);
    PuzzleGenerator fresh;
    const GeneratorResult r = fresh.generate_unique_constructive(9, 4);
    ASSERT_TRUE(r.ok);
    expect_same_result(used.generate_unique_constructive(9, 4), r);
}

TEST(PuzzleGenerator, DifferentSeedsUsuallyGiveDifferentLayouts) {
    PuzzleGenerator gen;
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
    for (int64_t high = 0; high < 6; ++high)
        layouts.insert(gen.generate_unique(6, (high << 32) | 7).regions);
    EXPECT_GE(layouts.size(), 5u);
}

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

TEST(PuzzleGenerator, TwoAndThreeNeverSucceed) {
    PuzzleGenerator gen;
    for (int size : {2, 3}) {
        for (int64_t seed : {int64_t{0}, int64_t{5}, int64_t{-31}, int64_t{1} << 40}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed);
            EXPECT_FALSE(r.ok);
            const nlohmann::json j = as_json(r);
            EXPECT_EQ(j, (nlohmann::json{{"ok", false}, {"seed", seed}, {"size", size}}));
        }
    }
}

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
    EXPECT_FALSE(gen.generate_unique(8, 327955, 799).ok);

    EXPECT_FALSE(gen.generate_unique(8, 26866).ok);
    const GeneratorResult one_more = gen.generate_unique(8, 26866, 801);
    ASSERT_TRUE(one_more.ok);
    EXPECT_EQ(one_more.attempt, 800);
}

TEST(PuzzleGenerator, RandomGrowthResultsAreUniqueAndComplete) {
    PuzzleGenerator gen;
    for (int size = 4; size <= 8; ++size) {
        const int seeds = size <= 6 ? 30 : 12;
        for (int64_t seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            const GeneratorResult r = gen.generate_unique(size, seed);
            expect_sound_success(r, size, seed);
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

TEST(PuzzleGenerator, ConstructiveMethodTakesItsDrawsInOrder) {
    // Friend placement, growth from the friends and every tightening round, rebuilt.
    PuzzleGenerator gen;
    int retried = 0;
    for (int size : {6, 8, 9, 10}) {
        for (int64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << size << " seed " << seed);
            ReferenceGrowth reference(seed);
            const ReferenceGrowth::Built built = reference.constructive(size, 400);
            const GeneratorResult r = gen.generate_unique_constructive(size, seed);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.attempt, built.attempt);
            EXPECT_EQ(r.regions, built.regions);
            EXPECT_EQ(r.solution, built.solution);
            if (built.attempt > 0) ++retried;
        }
    }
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
    expect_same_result(gen.generate_unique(9, 3), gen.generate_unique_constructive(9, 3, 800));

    // A seed whose first constructive attempt fails shows the limit being passed on.
    int64_t seed = 1;
    GeneratorResult r;
    for (; seed <= 40; ++seed) {
        r = gen.generate_unique_constructive(9, seed, 20);
        if (r.ok && r.attempt > 0) break;
    }
    ASSERT_LE(seed, 40) << "no seed needed a second attempt";
    EXPECT_FALSE(gen.generate_unique(9, seed, r.attempt).ok);
    expect_same_result(gen.generate_unique(9, seed, r.attempt + 1), r);
}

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
