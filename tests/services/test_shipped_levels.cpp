// Checks on the campaign files we ship: every level loads through the catalog, is a valid
// layout with exactly one solution equal to the stored one, and no two are the same puzzle.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/human_grade.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"
#include "puzzle/techniques.hpp"
#include "services/level_catalog.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

class ShippedLevels : public ::testing::Test {
  protected:
    DirResourceFiles files{TUMBLEWICK_SOURCE_DIR};
    test::RecordingLog log;
    LevelCatalog catalog{files, log};
};

TEST_F(ShippedLevels, CampaignLoadsWithoutErrors) {
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GE(catalog.campaign_count(), 300);
    EXPECT_GE(catalog.catalog_version(), 1);
    // Level 53 lives in a shard, which is read at start.
    EXPECT_FALSE(catalog.get_level(53).empty());
}

TEST_F(ShippedLevels, EveryLevelIsUniqueAndStoresItsSolution) {
    std::set<std::string> fingerprints;
    int previous_size = 0;
    for (int64_t slot = 1; slot <= catalog.campaign_count(); ++slot) {
        const int64_t id = catalog.level_id_for_slot(slot);
        SCOPED_TRACE("slot " + std::to_string(slot) + " level " + std::to_string(id));
        const auto board = catalog.make_board(id);
        ASSERT_TRUE(board.has_value());
        ASSERT_TRUE(RegionUtils::regions_are_valid(board->size, board->regions));
        const CountResult counted = PuzzleSolver::count_solutions(board->size, board->regions);
        ASSERT_EQ(counted.count, 1);
        const std::set<int> found(counted.solutions[0].begin(), counted.solutions[0].end());
        EXPECT_EQ(found, board->solution_set);
        EXPECT_GE(board->size, previous_size) << "sizes only grow along the campaign";
        previous_size = board->size;
        const std::string print =
            PuzzleCanon::fingerprint(board->size, board->regions, counted.solutions[0]);
        EXPECT_TRUE(fingerprints.insert(print).second) << "repeats an earlier level";
        EXPECT_FALSE(json_str(catalog.get_level(id), "animal").empty());
    }
    EXPECT_EQ(previous_size, 10);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ShippedLevels, FirstLevelsAreTheLessonBoards) {
    const auto first = catalog.make_board(catalog.level_id_for_slot(1));
    const auto second = catalog.make_board(catalog.level_id_for_slot(2));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->size, 4);
    EXPECT_EQ(first->solution_set, (std::set<int>{2, 4, 11, 13}));
    // The other 4x4 arrangement, so the second level is not the first one again.
    EXPECT_EQ(second->size, 4);
    EXPECT_EQ(second->solution_set, (std::set<int>{1, 7, 8, 14}));
    for (int64_t slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(catalog.level_id_for_slot(slot), slot);
}

TEST_F(ShippedLevels, EarlyLevelsNeedNoGuessAndGrowGentlyWithinASize) {
    int previous_size = 0;
    std::pair<bool, int> previous{false, 0};
    for (int64_t slot = 1; slot <= catalog.campaign_count(); ++slot) {
        const int64_t id = catalog.level_id_for_slot(slot);
        const auto board = catalog.make_board(id);
        ASSERT_TRUE(board.has_value());
        if (board->size > 8 && slot >= 40) break;  // grading large boards is slow in debug
        SCOPED_TRACE("slot " + std::to_string(slot));
        const GradeRecord classic =
            HumanGrade::grade(board->size, board->regions, Technique::FRIEND_REACH);
        const GradeRecord grade = HumanGrade::grade(board->size, board->regions);
        if (slot < 40) {
            EXPECT_EQ(classic.guesses, 0);
        }
        EXPECT_EQ(grade.guesses, 0) << "the techniques finish every shipped level";
        // The level names the hardest technique it needs, for the level select.
        EXPECT_EQ(json_str(catalog.get_level(id), "technique"), grade.hardest);
        // Within a size: boards the classic steps finish first, each part by the ladder's score.
        const std::pair<bool, int> key{classic.guesses > 0, grade.score};
        if (slot > 3 && board->size == previous_size) {
            EXPECT_GE(key, previous);
        }
        previous_size = board->size;
        previous = key;
    }
}

}  // namespace
}  // namespace tw
