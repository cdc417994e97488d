// Meadow layout checks: which layouts count as N connected meadows, and a meadow's tiles.
#include "puzzle/puzzle_types.hpp"
#include "puzzle/region_utils.hpp"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;

struct LayoutCase {
    const char* what;
    int size;
    std::vector<int> regions;
    bool valid;
};

std::vector<int> with(std::vector<int> regions, int index, int id) {
    regions[static_cast<size_t>(index)] = id;
    return regions;
}

const std::vector<int> QUARTERS = regions_of({
    "AABB",
    "AABB",
    "CCDD",
    "CCDD",
});

TEST(RegionUtilsValid, Table) {
    const std::vector<LayoutCase> table = {
        {"1x1 with id 0", 1, {0}, true},
        {"1x1 with id 1", 1, {1}, false},
        {"1x1 with no tiles", 1, {}, false},
        {"size 0", 0, {}, false},
        {"size 0 with a tile", 0, {0}, false},
        {"negative size", -2, {0, 0, 0, 0}, false},
        {"quarters", 4, QUARTERS, true},
        {"one tile short", 4, std::vector<int>(QUARTERS.begin(), QUARTERS.end() - 1), false},
        {"list of another board's length", 3, QUARTERS, false},
        {"id below 0", 4, with(QUARTERS, 15, -1), false},
        {"id equal to N", 4, with(QUARTERS, 15, 4), false},
        {"huge id", 4, with(QUARTERS, 15, INT_MAX), false},
        {"most negative id", 4, with(QUARTERS, 0, INT_MIN), false},
        {"an id missing", 4, regions_of({"AABB", "AABB", "CCCC", "CCCC"}), false},
        {"meadow in two pieces", 4, regions_of({"AABB", "CCDD", "AABB", "CCDD"}), false},
        {"stray tile of a meadow", 4, regions_of({"AABB", "AABB", "CCDD", "CDDA"}), false},
        {"corners do not join", 4, regions_of({"ABCC", "BACC", "DDDD", "DDDD"}), false},
        {"no wrap from row end to next row start", 4, regions_of({"AAAB", "BCCC", "BCDD", "BCDD"}),
         false},
        {"winding meadows", 4, regions_of({"AAAB", "CDAB", "CDAB", "CDBB"}), true},
        {"ring around a meadow", 5, regions_of({"AAAAA", "ABBBA", "ABCBA", "ADDDA", "AEEEA"}),
         true},
        {"two-wide stripes", 2, regions_of({"AB", "AB"}), true},
        {"one meadow takes all", 2, regions_of({"AA", "AA"}), false},
    };
    for (const LayoutCase& c : table) {
        EXPECT_EQ(RegionUtils::regions_are_valid(c.size, c.regions), c.valid) << c.what;
    }
}

TEST(RegionUtilsValid, LongListIsInvalid) {
    std::vector<int> regions = QUARTERS;
    regions.push_back(3);
    EXPECT_FALSE(RegionUtils::regions_are_valid(4, regions));
}

// Row r is meadow r.
std::vector<int> stripes(int n) {
    std::vector<int> regions;
    for (int r = 0; r < n; ++r) {
        regions.insert(regions.end(), static_cast<size_t>(n), r);
    }
    return regions;
}

// Meadow 0 runs down column 0, turns right in row 2 and comes back up to (1,2), which is
// joined to it only at a corner unless `closed` also gives it (2,2).
std::vector<int> hook(int n, bool mirrored, bool closed = false) {
    std::vector<int> regions = stripes(n);
    auto set = [&](int r, int c, int id) {
        regions[static_cast<size_t>(r * n + (mirrored ? n - 1 - c : c))] = id;
    };
    for (int c = 0; c < n; ++c) {
        set(0, c, c == 0 ? 0 : 1);
        set(1, c, c == 0 || c == 2 ? 0 : 1);
        set(2, c, c <= (closed ? 2 : 1) ? 0 : 2);
    }
    return regions;
}

struct Fault {
    const char* what;
    bool valid;
    std::vector<int> (*make)(int n);
};

// The same faults on boards of several sides, so that small and large boards (which may be
// checked by different means) agree.
const std::vector<Fault> FAULTS = {
    {"stripes", true, [](int n) { return stripes(n); }},
    {"last tile joins the top meadow", false, [](int n) { return with(stripes(n), n * n - 1, 0); }},
    {"id equal to N", false, [](int n) { return with(stripes(n), n * n / 2, n); }},
    {"id below 0", false, [](int n) { return with(stripes(n), 0, -1); }},
    {"bottom meadow missing", false,
     [](int n) {
         std::vector<int> regions = stripes(n);
         for (int c = 0; c < n; ++c) {
             regions[static_cast<size_t>((n - 1) * n + c)] = n - 2;
         }
         return regions;
     }},
    {"meadow joined only across the row end", false,
     [](int n) {
         // Rows 0, 1, 2, 3, ... are meadows 0, 2, 3, 3, 4, ...; meadow 1 is tile (0, n-1) and
         // tile (1, 0), next to each other only by index.
         std::vector<int> regions;
         for (int r = 0; r < n; ++r) {
             const int id = r == 0 ? 0 : r == 1 ? 2 : r == 2 ? 3 : r;
             regions.insert(regions.end(), static_cast<size_t>(n), id);
         }
         regions[static_cast<size_t>(n - 1)] = 1;
         regions[static_cast<size_t>(n)] = 1;
         return regions;
     }},
    // In each of the next four, one meadow has a tile that meets the rest only at a corner;
    // the tile beside it moves to the neighbouring meadow so nothing else breaks.
    {"corner join down-right", false, [](int n) { return with(with(stripes(n), 0, 1), n, 2); }},
    {"corner join down-left", false,
     [](int n) { return with(with(stripes(n), n - 1, 1), 2 * n - 1, 2); }},
    {"corner join up-right", false,
     [](int n) { return with(with(stripes(n), (n - 1) * n, n - 2), (n - 2) * n, n - 3); }},
    {"corner join up-left", false,
     [](int n) { return with(with(stripes(n), n * n - 1, n - 2), (n - 1) * n - 1, n - 3); }},
    {"corner join back up a row", false, [](int n) { return hook(n, false); }},
    {"corner join back up a row, mirrored", false, [](int n) { return hook(n, true); }},
    {"meadow that turns back up", true, [](int n) { return hook(n, false, true); }},
    {"meadow that turns back up, mirrored", true, [](int n) { return hook(n, true, true); }},
    {"winding meadow", true,
     [](int n) {
         // Meadow 0 runs along the top row and down the last column, ending beside the bottom row.
         std::vector<int> regions = stripes(n);
         for (int r = 1; r < n - 1; ++r) {
             regions[static_cast<size_t>(r * n + n - 1)] = 0;
         }
         return regions;
     }},
};

TEST(RegionUtilsValid, SameFaultsOnSmallAndLargestBoards) {
    for (int n : {4, 15, PuzzleTypes::MAX_SIZE}) {
        for (const Fault& f : FAULTS) {
            EXPECT_EQ(RegionUtils::regions_are_valid(n, f.make(n)), f.valid)
                << f.what << " on " << n << "x" << n;
        }
    }
}

TEST(RegionUtilsValid, NoLayoutAboveTheSizeLimit) {
    // One size limit for the whole game: a layout the counter could not search is no layout.
    for (int n : {PuzzleTypes::MAX_SIZE + 1, 24, 1000}) {
        for (const Fault& f : FAULTS) {
            if (!f.valid) continue;
            EXPECT_FALSE(RegionUtils::regions_are_valid(n, f.make(n)))
                << f.what << " on " << n << "x" << n;
        }
    }
}

TEST(RegionUtilsCells, AscendingTilesOfOneMeadow) {
    const std::vector<int> winding = regions_of({"AAAB", "CDAB", "CDAB", "CDBB"});
    EXPECT_EQ(RegionUtils::region_cells(4, winding, 0), (std::vector<int>{0, 1, 2, 6, 10}));
    EXPECT_EQ(RegionUtils::region_cells(4, winding, 1), (std::vector<int>{3, 7, 11, 14, 15}));
    EXPECT_EQ(RegionUtils::region_cells(4, winding, 3), (std::vector<int>{5, 9, 13}));
    EXPECT_TRUE(RegionUtils::region_cells(4, winding, 4).empty());
    EXPECT_TRUE(RegionUtils::region_cells(4, winding, -1).empty());
}

TEST(RegionUtilsCells, NeverReadsPastAShortListOrTheBoard) {
    EXPECT_EQ(RegionUtils::region_cells(4, {0, 1, 0}, 0), (std::vector<int>{0, 2}));
    EXPECT_EQ(RegionUtils::region_cells(2, QUARTERS, 0), (std::vector<int>{0, 1}));
    EXPECT_TRUE(RegionUtils::region_cells(0, QUARTERS, 0).empty());
    EXPECT_TRUE(RegionUtils::region_cells(-3, QUARTERS, 0).empty());
}

}  // namespace
}  // namespace tw
