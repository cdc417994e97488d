// Tests for the canonical fingerprint: the fixed text format, the eight symmetries, meadow
// renumbering, and layouts of the wrong length.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using test::regions_of;

// New list entry T(i) = old entry i.
std::vector<int> moved(const std::vector<int>& grid, int size, int kind) {
    std::vector<int> out(grid.size(), -1);
    for (int i = 0; i < static_cast<int>(grid.size()); ++i)
        out[PuzzleCanon::transform(i, size, kind)] = grid[i];
    return out;
}

TEST(PuzzleCanon, TransformTurnsAndMirrorsAsDrawn) {
    // Nine distinct letters, so every tile's destination is visible.
    const std::vector<int> board = regions_of({"ABC", "DEF", "GHI"});
    const std::vector<std::string> expected[8] = {
        {"ABC", "DEF", "GHI"},  // identity
        {"GDA", "HEB", "IFC"},  // quarter turn clockwise
        {"IHG", "FED", "CBA"},  // half turn
        {"CFI", "BEH", "ADG"},  // quarter turn counter-clockwise
        {"CBA", "FED", "IHG"},  // mirror left to right
        {"GHI", "DEF", "ABC"},  // mirror top to bottom
        {"ADG", "BEH", "CFI"},  // main diagonal
        {"IFC", "HEB", "GDA"},  // other diagonal
    };
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(moved(board, 3, kind), regions_of(expected[kind])) << "kind " << kind;
    }
}

TEST(PuzzleCanon, TransformOfOneTileOnFourByFour) {
    // Tile 1 (row 0, column 1) lands on a different tile under each kind.
    const int images[8] = {1, 7, 14, 8, 2, 13, 4, 11};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(PuzzleCanon::transform(1, 4, kind), images[kind]) << "kind " << kind;
    // Two quarter turns are the half turn; a turn each way is the identity.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(PuzzleCanon::transform(PuzzleCanon::transform(i, 4, 1), 4, 1),
                  PuzzleCanon::transform(i, 4, 2));
        EXPECT_EQ(PuzzleCanon::transform(PuzzleCanon::transform(i, 4, 1), 4, 3), i);
    }
}

TEST(PuzzleCanon, OneByOne) {
    EXPECT_EQ(PuzzleCanon::fingerprint(1, {0}, {0}), "1|[0]|[0]");
}

TEST(PuzzleCanon, RowsNumberedBackwards) {
    const std::vector<int> rows = regions_of({"DDDD", "CCCC", "BBBB", "AAAA"});
    const std::string expected = "4|[0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3]|[1, 7, 8, 14]";
    EXPECT_EQ(PuzzleCanon::fingerprint(4, rows, {14, 8, 7, 1}), expected);
    // The mirror arrangement: its smallest image comes from a mirror, while the layout's
    // smallest image is already the identity; the two minimums are taken separately.
    EXPECT_EQ(PuzzleCanon::fingerprint(4, rows, {2, 4, 11, 13}), expected);
    EXPECT_EQ(PuzzleCanon::fingerprint(4, rows, {13, 2, 11, 4}), expected);
}

TEST(PuzzleCanon, SolutionOrderDoesNotMatter) {
    const std::vector<int> layout = regions_of({"AABBB", "AABCB", "DDBCC", "DEEEC", "DDEEC"});
    std::vector<int> solution = {1, 8, 10, 17, 24};
    const std::string first = PuzzleCanon::fingerprint(5, layout, solution);
    std::reverse(solution.begin(), solution.end());
    EXPECT_EQ(PuzzleCanon::fingerprint(5, layout, solution), first);
    EXPECT_EQ(PuzzleCanon::canon_solution({24, 1, 17, 10, 8}, 5),
              PuzzleCanon::canon_solution({1, 8, 10, 17, 24}, 5));
}

TEST(PuzzleCanon, CanonicalSolutionIsAscending) {
    const std::vector<int> canon = PuzzleCanon::canon_solution({14, 8, 7, 1}, 4);
    EXPECT_TRUE(std::is_sorted(canon.begin(), canon.end()));
    EXPECT_EQ(canon, (std::vector<int>{1, 7, 8, 14}));
}

TEST(PuzzleCanon, ColumnsCanonicaliseToRows) {
    // Columns numbered 0..3 read [0, 1, 2, 3, 0, ...]; rows read [0, 0, 0, 0, 1, ...], which is
    // smaller at the second entry, so a board of columns canonicalises to rows.
    const std::vector<int> columns = regions_of({"ABCD", "ABCD", "ABCD", "ABCD"});
    EXPECT_EQ(PuzzleCanon::canon_regions(columns, 4),
              (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST(PuzzleCanon, WrongLengthGivesAnEmptyLayout) {
    EXPECT_TRUE(PuzzleCanon::canon_regions({0, 0, 0}, 4).empty());
    EXPECT_TRUE(PuzzleCanon::canon_regions(std::vector<int>(25, 0), 4).empty());
    EXPECT_TRUE(PuzzleCanon::canon_regions({}, 0).empty());
    EXPECT_EQ(PuzzleCanon::fingerprint(4, {0, 0, 0}, {14, 8, 7, 1}), "4|[]|[1, 7, 8, 14]");
    EXPECT_EQ(PuzzleCanon::fingerprint(0, {}, {}), "0|[]|[]");
}

TEST(PuzzleCanon, EmptySolutionIsWrittenAsTwoBrackets) {
    EXPECT_EQ(PuzzleCanon::fingerprint(2, {0, 0, 1, 1}, {}), "2|[0, 0, 1, 1]|[]");
}

// First-appearance labels, walked in tile order.
std::vector<int> relabelled(const std::vector<int>& grid) {
    std::vector<int> label(grid.size() + 1, -1);
    std::vector<int> out;
    int next = 0;
    for (int id : grid) {
        if (label[id] < 0) label[id] = next++;
        out.push_back(label[id]);
    }
    return out;
}

TEST(PuzzleCanon, SymmetricImagesAndRenumberingsShareTheFingerprint) {
    std::vector<GeneratorResult> puzzles;
    PuzzleGenerator gen;
    for (int size = 4; size <= 8; ++size) {
        for (int64_t seed = 1; seed <= 4; ++seed)
            puzzles.push_back(gen.generate_unique(size, seed));
    }
    puzzles.push_back(gen.generate_unique(9, 1));
    std::mt19937 rng(20240611);
    for (const GeneratorResult& p : puzzles) {
        ASSERT_TRUE(p.ok);
        const int n = p.size;
        SCOPED_TRACE(testing::Message() << "size " << n << " seed " << p.seed);
        const std::string expected = PuzzleCanon::fingerprint(n, p.regions, p.solution);
        const std::vector<int> canon = PuzzleCanon::canon_regions(p.regions, n);

        // The canonical layout is the smallest relabelled image, and canonical itself.
        std::vector<int> smallest = relabelled(p.regions);
        for (int kind = 1; kind < 8; ++kind)
            smallest = std::min(smallest, relabelled(moved(p.regions, n, kind)));
        EXPECT_EQ(canon, smallest);
        EXPECT_EQ(PuzzleCanon::canon_regions(canon, n), canon);

        for (int kind = 0; kind < 8; ++kind) {
            std::vector<int> ids(static_cast<size_t>(n));
            std::iota(ids.begin(), ids.end(), 0);
            std::shuffle(ids.begin(), ids.end(), rng);
            std::vector<int> image = moved(p.regions, n, kind);
            for (int& id : image)
                id = ids[id];
            std::vector<int> solution;
            for (int t : p.solution)
                solution.push_back(PuzzleCanon::transform(t, n, kind));
            std::shuffle(solution.begin(), solution.end(), rng);
            EXPECT_EQ(PuzzleCanon::fingerprint(n, image, solution), expected) << "kind " << kind;
        }
    }
}

TEST(PuzzleCanon, DifferentPuzzlesGetDifferentFingerprints) {
    PuzzleGenerator gen;
    std::set<std::string> prints;
    for (int64_t seed = 1; seed <= 20; ++seed) {
        const GeneratorResult p = gen.generate_unique(6, seed);
        prints.insert(PuzzleCanon::fingerprint(6, p.regions, p.solution));
    }
    EXPECT_GE(prints.size(), 18u);
    // One tile moved to the neighbouring meadow is a different puzzle.
    const std::vector<int> a = regions_of({"AABB", "AABB", "CCDD", "CCDD"});
    const std::vector<int> b = regions_of({"AABB", "ABBB", "CCDD", "CCDD"});
    EXPECT_NE(PuzzleCanon::canon_regions(a, 4), PuzzleCanon::canon_regions(b, 4));
}

}  // namespace
}  // namespace tw
