// The bit-set solution counter against the plain reference counter: thousands of seeded random
// layouts with friends and stamps, compared count by count and solution by solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "support/board_text.hpp"
#include "support/reference_solver.hpp"

namespace {

using tw::CountResult;
using tw::PuzzleSolver;
using tw::test::ReferenceSolver;
using tw::test::regions_of;
using Tiles = std::vector<int>;

// Case i is built from BASE_SEED + i alone, so the seed printed with a failure is enough to
// rebuild that case through make_case.
constexpr uint32_t BASE_SEED = 20240611u;
constexpr int CASES = 10000;

// Gives 0 to k - 1, and k must be positive because it is the divisor. The standard fixes the
// output of mt19937 but not that of its distributions, so a plain modulo keeps cases the same
// across libraries.
int draw(std::mt19937& rng, int k) {
    return static_cast<int>(rng() % static_cast<uint32_t>(k));
}
bool chance(std::mt19937& rng, int percent) {
    return draw(rng, 100) < percent;
}

// Our own shuffle, not std::shuffle, so a seed replays the same cases on every library.
void shuffle(std::mt19937& rng, Tiles& list) {
    // Walks down from the last place and swaps with any place up to and including i, so a tile may
    // stay where it is. An empty list starts at -1 and skips the loop.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        std::swap(list[static_cast<std::size_t>(i)],
                  list[static_cast<std::size_t>(draw(rng, i + 1))]);
    }
}

// One friend per row, columns chosen at random with no two friends touching; empty when
// the side has no arrangement (2 and 3) or the search gives up.
Tiles random_arrangement(std::mt19937& rng, int size) {
    // A backtracking search without recursion: cols[r] is the column chosen for row r, and
    // options[r] holds the columns of that row not tried yet.
    Tiles cols;
    std::vector<Tiles> options(static_cast<std::size_t>(size));
    int steps = 0;
    auto fill_options = [&](int row) {
        Tiles& opt = options[static_cast<std::size_t>(row)];
        opt.clear();
        for (int c = 0; c < size; ++c) {
            const bool col_taken = std::find(cols.begin(), cols.end(), c) != cols.end();
            // Checking only the row above is enough, since friends two rows apart cannot touch.
            // The row > 0 test must come first because cols is empty for row 0.
            const bool touches = row > 0 && std::abs(cols.back() - c) <= 1;
            if (!col_taken && !touches) opt.push_back(c);
        }
        shuffle(rng, opt);
    };
    fill_options(0);
    while (static_cast<int>(cols.size()) < size && ++steps < 20000) {
        const int row = static_cast<int>(cols.size());
        Tiles& opt = options[static_cast<std::size_t>(row)];
        // Nothing is left for this row, so the row above gives up its column and tries its next
        // option. When cols is already empty, row 0 has run out too and no arrangement exists, as
        // on side 2.
        if (opt.empty()) {
            if (cols.empty()) return {};
            cols.pop_back();
            continue;
        }
        cols.push_back(opt.back());
        opt.pop_back();
        // Runs after the push because fill_options reads cols.back() as the row above. It also
        // rebuilds options that an earlier attempt at that row had used up.
        if (static_cast<int>(cols.size()) < size) fill_options(row + 1);
    }
    if (static_cast<int>(cols.size()) < size) return {};
    Tiles tiles;
    for (int r = 0; r < size; ++r)
        tiles.push_back(r * size + cols[static_cast<std::size_t>(r)]);
    return tiles;
}

// Grows meadow k from seeds[k] until every tile belongs to one. Style 0 joins a random
// neighbour meadow, style 1 the smallest one (even meadows), style 2 the lowest id (lopsided).
Tiles grow_layout(std::mt19937& rng, int size, const Tiles& seeds, int style) {
    // The seeds must be one distinct tile per meadow; with a repeat, the later id would overwrite
    // the earlier and leave a meadow without its seed. Since a tile only joins a meadow it
    // borders, each meadow stays in one piece.
    const int total = size * size;
    Tiles regions(static_cast<std::size_t>(total), -1);
    Tiles area(static_cast<std::size_t>(size), 1);
    for (int k = 0; k < size; ++k)
        regions[static_cast<std::size_t>(seeds[k])] = k;
    Tiles pending;
    for (int t = 0; t < total; ++t) {
        if (regions[static_cast<std::size_t>(t)] < 0) pending.push_back(t);
    }
    while (!pending.empty()) {
        const int idx = draw(rng, static_cast<int>(pending.size()));
        const int t = pending[static_cast<std::size_t>(idx)];
        const int r = t / size;
        const int c = t % size;
        Tiles near;
        const int next[4] = {r > 0 ? t - size : -1, r + 1 < size ? t + size : -1,
                             c > 0 ? t - 1 : -1, c + 1 < size ? t + 1 : -1};
        for (int n : next) {
            if (n >= 0 && regions[static_cast<std::size_t>(n)] >= 0) {
                near.push_back(regions[static_cast<std::size_t>(n)]);
            }
        }
        // The tile stays pending and may be drawn again later. The loop can still finish, because
        // while tiles are pending at least one of them borders a meadow.
        if (near.empty()) continue;
        // near can hold the same id more than once, so a meadow touching on three sides out of
        // four is picked three times in four. The draw happens for all styles, and in style 1 it
        // decides ties, as only a strictly smaller area replaces it.
        int id = near[static_cast<std::size_t>(draw(rng, static_cast<int>(near.size())))];
        if (style == 1) {
            for (int m : near) {
                if (area[static_cast<std::size_t>(m)] < area[static_cast<std::size_t>(id)]) id = m;
            }
        } else if (style == 2) {
            id = *std::min_element(near.begin(), near.end());
        }
        regions[static_cast<std::size_t>(t)] = id;
        ++area[static_cast<std::size_t>(id)];
        // Overwrites the used slot with the last entry to remove it without shifting the rest; the
        // order of pending does not matter.
        pending[static_cast<std::size_t>(idx)] = pending.back();
        pending.pop_back();
    }
    return regions;
}

// Breaks a layout in one of the ways regions_are_valid must catch (or, now and then, a way
// that happens to leave it valid, which is fine: both counters must still agree).
void spoil_layout(std::mt19937& rng, int size, Tiles& regions) {
    const int total = size * size;
    switch (draw(rng, 4)) {
        case 0:  // one tile to another meadow, usually cutting one off or in two
            // The new id is drawn before the tile, since C++17 evaluates the right side of an
            // assignment first. It may equal the old id, which leaves the layout as it was.
            regions[static_cast<std::size_t>(draw(rng, total))] = draw(rng, size);
            break;
        case 1: {  // one id disappears into another
            const int gone = draw(rng, size);
            // The next id up, wrapping to 0. On side 1 this is the same id, so nothing changes.
            const int into = (gone + 1) % size;
            for (int& id : regions) {
                if (id == gone) id = into;
            }
            break;
        }
        case 2:  // an id out of range
            regions[static_cast<std::size_t>(draw(rng, total))] = chance(rng, 50) ? size : -1;
            break;
        default:  // the wrong number of tiles
            if (chance(rng, 50)) {
                regions.pop_back();
            } else {
                regions.push_back(0);
            }
            break;
    }
}

// One input for the counters. regions holds a meadow id per tile, row by row, while fixed and
// blocked hold tile numbers, row * size + column.
struct Case {
    int size = 0;
    Tiles regions;
    Tiles fixed;
    Tiles blocked;
    int cap = 2;
};

// One generator feeds all the choices in turn, so adding, removing or moving a draw changes
// everything after it for the same seed.
Case make_case(uint32_t seed) {
    std::mt19937 rng(seed);
    // Repeats act as weights: of the 27 entries four are 7 and one is 1, so side 7 comes up four
    // times as often as side 1.
    static const int SIZES[] = {1, 2, 3, 4, 4, 5, 5, 5, 6,  6,  6,  7,  7, 7,
                                7, 8, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11};
    Case k;
    k.size = SIZES[draw(rng, static_cast<int>(std::size(SIZES)))];
    const int n = k.size;
    const int total = n * n;

    // Most layouts grow around a placed arrangement, so they have at least one solution.
    Tiles arrangement = chance(rng, 75) ? random_arrangement(rng, n) : Tiles{};
    Tiles seeds = arrangement;
    // Reached when no arrangement was wanted or none was found, as on sides 2 and 3. Shuffling all
    // tiles and keeping n gives distinct seeds, which separate draws would not ensure.
    if (seeds.empty()) {
        seeds.resize(static_cast<std::size_t>(total));
        std::iota(seeds.begin(), seeds.end(), 0);
        shuffle(rng, seeds);
        seeds.resize(static_cast<std::size_t>(n));
    }
    // With an arrangement as seeds, friend k lies in meadow k, so the arrangement solves the
    // layout however the meadows grow.
    k.regions = grow_layout(rng, n, seeds, draw(rng, 3));
    if (chance(rng, 6)) spoil_layout(rng, n, k.regions);

    const int fixed_kind = draw(rng, 100);
    // Without an arrangement, values below 25 fall through to the random tiles of the next branch.
    if (fixed_kind < 25 && !arrangement.empty()) {
        // A legal partial arrangement, in any order, sometimes with a tile listed twice.
        Tiles part = arrangement;
        shuffle(rng, part);
        part.resize(static_cast<std::size_t>(1 + draw(rng, n)));
        if (chance(rng, 20)) part.push_back(part.front());
        k.fixed = part;
    } else if (fixed_kind < 40) {
        const int count = 1 + draw(rng, 3);
        for (int i = 0; i < count; ++i)
            k.fixed.push_back(draw(rng, total));
    } else if (fixed_kind < 46 && n >= 2) {
        // Two friends that cannot both stand: one row, or touching.
        const int a = draw(rng, total);
        // The first form is the next column in the same row, the second the next column in the
        // next row, both wrapping at the edge. On side 4, a = 5 gives 6 or 10. Side 1 is excluded
        // because b would equal a.
        const int b = chance(rng, 50) ? (a / n) * n + (a % n + 1) % n
                                      : ((a / n + 1) % n) * n + (a % n + 1) % n;
        k.fixed = {a, b};
    } else if (fixed_kind < 49) {
        // -1 and total are the nearest numbers off either end of the board. Half the time a tile
        // on the board goes in front, so the bad one is not the first entry.
        k.fixed = {chance(rng, 50) ? -1 : total};
        if (chance(rng, 50)) k.fixed.insert(k.fixed.begin(), draw(rng, total));
    }

    const int blocked_kind = draw(rng, 100);
    if (blocked_kind < 30) {
        const int count = 1 + draw(rng, n + 1);
        for (int i = 0; i < count; ++i)
            k.blocked.push_back(draw(rng, total));
    } else if (blocked_kind < 42) {
        // Stamps over the tiles of a second solution, which often leaves just one.
        const CountResult two = ReferenceSolver::count_solutions(n, k.regions, k.fixed, {}, 2);
        if (two.count == 2) {
            for (int t : two.solutions[1]) {
                const Tiles& first = two.solutions[0];
                // Only tiles missing from the first solution are stamped, so that solution
                // survives while the second loses its place if at least one stamp lands.
                if (std::find(first.begin(), first.end(), t) == first.end() && chance(rng, 70)) {
                    k.blocked.push_back(t);
                }
            }
        }
    } else if (blocked_kind < 48 && !k.fixed.empty()) {
        // The second stamp lies on a fixed friend, which must bring the count to zero.
        k.blocked = {
            draw(rng, total),
            k.fixed[static_cast<std::size_t>(draw(rng, static_cast<int>(k.fixed.size())))]};
    } else if (blocked_kind < 56) {
        k.blocked = {-1 - draw(rng, 5), total + draw(rng, 5), draw(rng, total)};
        shuffle(rng, k.blocked);
    }

    // Out of 40 values, 12 each give caps 1, 2 and 5, one gives a cap of zero or less, and three
    // give a high cap that lets many solutions be listed. The high cap is lower above side 8,
    // which ends the listing sooner.
    const int cap_kind = draw(rng, 40);
    if (cap_kind < 12) {
        k.cap = 1;
    } else if (cap_kind < 24) {
        k.cap = 2;
    } else if (cap_kind < 36) {
        k.cap = 5;
    } else if (cap_kind == 36) {
        k.cap = chance(rng, 50) ? 0 : -3;
    } else {
        k.cap = n <= 8 ? 200 : 30;
    }
    return k;
}

std::string tiles_text(const Tiles& tiles) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < tiles.size(); ++i)
        out << (i ? "," : "") << tiles[i];
    out << ']';
    return out.str();
}

std::string describe(uint32_t seed, int index, const Case& k) {
    std::ostringstream out;
    out << "case " << index << " (seed " << seed << "): size " << k.size << ", cap " << k.cap
        << ", fixed " << tiles_text(k.fixed) << ", blocked " << tiles_text(k.blocked)
        << ", regions:";
    for (std::size_t i = 0; i < k.regions.size(); ++i) {
        // Starts a new line for each row; the size check avoids a modulo by zero.
        if (k.size > 0 && i % static_cast<std::size_t>(k.size) == 0) out << "\n  ";
        const int id = k.regions[i];
        // An id of -1 prints as '#', while an id equal to the size shows as the next letter, such
        // as E on a 4x4 board.
        out << (id >= 0 && id < 26 ? static_cast<char>('A' + id) : '#');
    }
    return out.str();
}

std::string solutions_text(const CountResult& r) {
    std::ostringstream out;
    out << "count " << r.count << ":";
    for (const Tiles& s : r.solutions)
        out << " " << tiles_text(s);
    return out.str();
}

TEST(SolverCrossCheck, FastCounterMatchesReferenceOnRandomLayouts) {
    std::map<std::string, int> spread;
    int failures = 0;
    int invalid = 0;
    int run = 0;
    for (int i = 0; i < CASES; ++i) {
        ++run;
        const uint32_t seed = BASE_SEED + static_cast<uint32_t>(i);
        const Case k = make_case(seed);
        const CountResult fast =
            PuzzleSolver::count_solutions(k.size, k.regions, k.fixed, k.blocked, k.cap);
        const CountResult ref =
            ReferenceSolver::count_solutions(k.size, k.regions, k.fixed, k.blocked, k.cap);
        // The vectors are compared element by element, so both counters must list the same
        // solutions in the same order, with the tiles inside each in the same order too.
        if (fast.count != ref.count || fast.solutions != ref.solutions) {
            ADD_FAILURE() << describe(seed, i, k) << "\n  fast      " << solutions_text(fast)
                          << "\n  reference " << solutions_text(ref);
            // ADD_FAILURE lets the loop go on, so up to five differing cases are printed before it
            // stops.
            if (++failures >= 5) break;
        }
        if (!tw::RegionUtils::regions_are_valid(k.size, k.regions)) ++invalid;
        ASSERT_EQ(ref.count, static_cast<int>(ref.solutions.size()));
        // A negative cap must behave as zero, because a count cannot go below that.
        ASSERT_LE(ref.count, std::max(k.cap, 0));
        for (const Tiles& s : ref.solutions) {
            // Agreement alone would also pass if both counters made the same mistake, so each
            // solution is checked against the rules separately.
            ASSERT_TRUE(PuzzleSolver::validate_solution(k.size, k.regions, s))
                << describe(seed, i, k) << "\n  reference " << solutions_text(ref);
        }
        const int c = ref.count;
        // A count of 1 under a cap of 1 does not show that the solution is unique, so it gets its
        // own bucket.
        const bool capped_one = c == 1 && k.cap == 1;
        ++spread[c == 0       ? "0"
                 : capped_one ? "1_at_cap_1"
                 : c == 1     ? "1_unique"
                 : c == 2     ? "2"
                 : c <= 5     ? "3-5"
                              : "6+"];
    }
    std::ostringstream summary;
    summary << run << " cases, " << invalid << " invalid layouts; counts";
    for (const auto& [bucket, n] : spread) {
        summary << "  " << bucket << ": " << n;
        RecordProperty("count_" + bucket, n);
    }
    std::cout << "[ crosscheck ] " << summary.str() << "\n";

    // The comparison only means something if the cases reach past the empty answer.
    EXPECT_GE(spread["1_unique"], CASES / 20) << summary.str();
    EXPECT_GE(spread["1_at_cap_1"], CASES / 20) << summary.str();
    EXPECT_GE(spread["2"], CASES / 10) << summary.str();
    // A bucket that never came up is created as 0 by the map lookup, so it fails the minimum. With
    // 10000 cases this line asks for 500.
    EXPECT_GE(spread["3-5"] + spread["6+"], CASES / 20) << summary.str();
    EXPECT_GE(invalid, CASES / 50) << summary.str();
}

// The count for a layout known to be valid skips the connectivity test and nothing else: on
// every valid layout of the random cases it finds what the checked count finds, in order.
TEST(SolverCrossCheck, CountOfAKnownValidLayoutMatchesTheCheckedCount) {
    int compared = 0;
    for (int i = 0; i < CASES; ++i) {
        const uint32_t seed = BASE_SEED + static_cast<uint32_t>(i);
        const Case k = make_case(seed);
        // count_up_to_two does not test connectivity itself, so spoiled layouts have to be left
        // out here.
        if (!tw::RegionUtils::regions_are_valid(k.size, k.regions)) continue;
        ++compared;
        const CountResult checked = PuzzleSolver::count_solutions(k.size, k.regions, {}, {}, 2);
        const PuzzleSolver::TwoSolutions held = PuzzleSolver::count_up_to_two(k.size, k.regions);
        // Must be fatal, because the loop below uses held.count to index the checked solutions.
        ASSERT_EQ(held.count, checked.count) << describe(seed, i, k);
        for (int s = 0; s < held.count; ++s)
            ASSERT_EQ(held.solution(s), checked.solutions[static_cast<size_t>(s)])
                << describe(seed, i, k);
    }
    EXPECT_GE(compared, CASES / 2);
}

// The counter's expected behaviour, held against both counters so that neither can drift alone.
using Counter = CountResult (*)(int, const std::vector<int>&, const std::vector<int>&,
                                const std::vector<int>&, int);

struct NamedCounter {
    const char* name;
    Counter count;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of NamedCounter.
// Without it, parameters would be printed as raw bytes.
void PrintTo(const NamedCounter& counter, std::ostream* out) {
    *out << counter.name;
}

class CounterEdgeCases : public ::testing::TestWithParam<NamedCounter> {
  protected:
    // Calls through a function pointer cannot use default arguments, so the defaults are given
    // here.
    CountResult count(int size, const Tiles& regions, const Tiles& fixed = {},
                      const Tiles& blocked = {}, int cap = 2) const {
        return GetParam().count(size, regions, fixed, blocked, cap);
    }
};

// Two meadows each hold one friend of either 4x4 arrangement, so both solve it.
const Tiles TWO_WAY_4 = regions_of({"AAAB", "CAAB", "CCDB", "CDDB"});
// The digits in the name are the columns of rows 0 to 3: columns 2, 0, 3, 1 give tiles 2, 4, 11,
// 13. Both constants are ascending, so results in search order are sorted before comparing.
const Tiles SOLUTION_2031 = {2, 4, 11, 13};
const Tiles SOLUTION_1302 = {1, 7, 8, 14};

// Every layout of a side, by brute force over all id assignments.
std::vector<Tiles> all_layouts(int size) {
    std::vector<Tiles> out;
    const int total = size * size;
    Tiles ids(static_cast<std::size_t>(total), 0);
    while (true) {
        if (tw::RegionUtils::regions_are_valid(size, ids)) out.push_back(ids);
        int pos = 0;
        // Counts like an odometer with tile 0 as the fastest digit: a digit that reaches size
        // returns to 0 and carries on to the next tile. When all digits have wrapped, pos equals
        // total and the listing ends. Side 3 already means 3^9 = 19683 assignments.
        while (pos < total && ++ids[static_cast<std::size_t>(pos)] == size) {
            ids[static_cast<std::size_t>(pos)] = 0;
            ++pos;
        }
        if (pos == total) break;
    }
    return out;
}

TEST_P(CounterEdgeCases, SingleTileBoardHasOneSolution) {
    const CountResult r = count(1, {0});
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.solutions, std::vector<Tiles>{{0}});
}

TEST_P(CounterEdgeCases, NoLayoutOfSideTwoOrThreeHasASolution) {
    for (int size : {2, 3}) {
        const std::vector<Tiles> layouts = all_layouts(size);
        // Without this, an empty list would let the loop below pass with nothing tested.
        ASSERT_FALSE(layouts.empty());
        for (const Tiles& regions : layouts) {
            const CountResult r = count(size, regions, {}, {}, 5);
            ASSERT_EQ(r.count, 0) << "size " << size << " " << tiles_text(regions);
            ASSERT_TRUE(r.solutions.empty());
        }
    }
}

TEST_P(CounterEdgeCases, SideFourHasAtMostTheTwoColumnOrders) {
    // The cap of 5 is above the two possible column orders, so a wrong third solution would show
    // up instead of being cut off.
    const CountResult two = count(4, TWO_WAY_4, {}, {}, 5);
    ASSERT_EQ(two.count, 2);
    // Meadow D has the fewest candidates, 10, 13 and 14, so 13's arrangement comes first.
    Tiles first = two.solutions[0];
    Tiles second = two.solutions[1];
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, SOLUTION_2031);
    EXPECT_EQ(second, SOLUTION_1302);
    // Solutions start with the friend of the meadow searched first. Tile 10 is in neither
    // arrangement, so 13 and then 14 lead the two results.
    EXPECT_EQ(two.solutions[0].front(), 13);
    EXPECT_EQ(two.solutions[1].front(), 14);

    std::mt19937 rng(BASE_SEED);
    int solved = 0;
    for (int i = 0; i < 300; ++i) {
        Tiles seeds(16);
        std::iota(seeds.begin(), seeds.end(), 0);
        shuffle(rng, seeds);
        seeds.resize(4);
        const Tiles regions = grow_layout(rng, 4, seeds, i % 3);
        const CountResult r = count(4, regions, {}, {}, 5);
        ASSERT_LE(r.count, 2) << tiles_text(regions);
        // Taken by value because the sort changes it.
        for (Tiles s : r.solutions) {
            std::sort(s.begin(), s.end());
            EXPECT_TRUE(s == SOLUTION_2031 || s == SOLUTION_1302) << tiles_text(s);
        }
        solved += r.count > 0;
    }
    EXPECT_GT(solved, 0);
}

TEST_P(CounterEdgeCases, CapOfZeroOrLessFindsNothing) {
    for (int cap : {0, -1}) {
        const CountResult r = count(4, TWO_WAY_4, {}, {}, cap);
        EXPECT_EQ(r.count, 0) << "cap " << cap;
        EXPECT_TRUE(r.solutions.empty()) << "cap " << cap;
    }
}

TEST_P(CounterEdgeCases, CapOfOneStopsAtTheFirstSolution) {
    const CountResult r = count(4, TWO_WAY_4, {}, {}, 1);
    ASSERT_EQ(r.count, 1);
    Tiles s = r.solutions.at(0);
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, SOLUTION_2031);
}

TEST_P(CounterEdgeCases, AllFriendsFixedGiveOneSolutionAscending) {
    // The fixed list is unsorted and names tile 1 twice. The repeat must count as the same friend,
    // not as a clash.
    const CountResult r = count(4, TWO_WAY_4, {14, 1, 8, 7, 1});
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.solutions, std::vector<Tiles>{SOLUTION_1302});
}

TEST_P(CounterEdgeCases, FixedFriendsComeFirstThenTheSearchedOnes) {
    // Only the first two places are checked: the fixed tiles sorted to 1, 8, ahead of the searched
    // 7 and 14, whose order is left open.
    const CountResult r = count(4, TWO_WAY_4, {8, 1});
    ASSERT_EQ(r.count, 1);
    ASSERT_EQ(r.solutions.at(0).size(), 4u);
    EXPECT_EQ(r.solutions[0][0], 1);
    EXPECT_EQ(r.solutions[0][1], 8);
}

TEST_P(CounterEdgeCases, BlockedTilesOutsideTheBoardAreIgnored) {
    const CountResult plain = count(4, TWO_WAY_4, {}, {}, 5);
    const CountResult outside = count(4, TWO_WAY_4, {}, {-1, 16, 99}, 5);
    EXPECT_EQ(outside.count, 2);
    EXPECT_EQ(outside.solutions, plain.solutions);
    // A stamp on the board still counts next to the ignored ones.
    const CountResult one = count(4, TWO_WAY_4, {}, {16, 13, -7}, 5);
    // Tile 13 belongs only to the first arrangement, so stamping it leaves the other.
    ASSERT_EQ(one.count, 1);
    Tiles s = one.solutions[0];
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, SOLUTION_1302);
}

TEST_P(CounterEdgeCases, ImpossibleGivensEndTheCountAtZero) {
    struct Given {
        const char* what;
        Tiles fixed;
        Tiles blocked;
    };
    // Each fixed pair that stays on the board breaks a single rule, so one missing check cannot
    // hide behind another. For example, 0 and 6 share meadow A but differ in row and column and do
    // not touch.
    const Given givens[] = {
        {"fixed and blocked on one tile", {1}, {5, 1}},
        {"fixed below the board", {1, -1}, {}},
        {"fixed past the board", {16}, {}},
        {"two fixed in one row", {4, 7}, {}},
        {"two fixed in one column", {1, 13}, {}},
        {"two fixed in one meadow", {0, 6}, {}},
        {"two fixed touching at a corner", {2, 7}, {}},
    };
    for (const Given& g : givens) {
        const CountResult r = count(4, TWO_WAY_4, g.fixed, g.blocked, 5);
        EXPECT_EQ(r.count, 0) << g.what;
        EXPECT_TRUE(r.solutions.empty()) << g.what;
    }
}

TEST_P(CounterEdgeCases, InvalidLayoutsHaveNoSolutions) {
    const std::vector<Tiles> layouts = {
        regions_of({"AAAB", "CAAB", "CCDB", "CDDB"}) /* valid, for contrast */,
        regions_of({"AAAB", "CAAB", "CCDB", "CDDA"}),  // A in two pieces
        regions_of({"AAAB", "CAAB", "CCCB", "CCCB"}),  // no meadow D
        regions_of({"AAAB", "CAAB", "CCEB", "CDDB"}),  // an id of 4 on a 4x4 board
        Tiles(15, 0),
    };
    // Confirms that the unchanged layout is solvable, so the zeros below come from the changes
    // made to it.
    EXPECT_EQ(count(4, layouts[0]).count, 2);
    for (std::size_t i = 1; i < layouts.size(); ++i) {
        const CountResult r = count(4, layouts[i]);
        EXPECT_EQ(r.count, 0) << "layout " << i;
        EXPECT_TRUE(r.solutions.empty()) << "layout " << i;
    }
    EXPECT_EQ(count(0, {}).count, 0);
}

// Runs the whole suite once per counter. Both functions must match the Counter signature for this
// to compile, and the names become part of the test names, so they must be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BothCounters, CounterEdgeCases,
                         ::testing::Values(NamedCounter{"fast", &PuzzleSolver::count_solutions},
                                           NamedCounter{"reference",
                                                        &ReferenceSolver::count_solutions}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
