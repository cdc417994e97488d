// Hints alone, on every shipped campaign level: asking and applying, again and again, clears
// the board within the budget and never stamps a tile of the stored solution, from an empty
// board and after one paw on a solution tile (which the first hint takes back).
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ports_std/dir_resource_files.hpp"
#include "support/hint_walk.hpp"
#include "support/test_world.hpp"

namespace tw {
namespace {

class HintWalks : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};

    std::string stamped(const test::HintWalk& walk) {
        std::string out;
        for (int t : walk.solution_marks) {
            out += ' ';
            out += std::to_string(t);
        }
        return out;
    }
};

TEST_F(HintWalks, ClearEveryLevelFromAnEmptyBoard) {
    const int64_t slots = world.catalog().campaign_count();
    ASSERT_GE(slots, 300);
    for (int64_t slot = 1; slot <= slots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const test::HintWalk walk =
            test::walk_with_hints(world.game(), world.catalog().level_id_for_slot(slot));
        EXPECT_TRUE(walk.cleared) << walk.pairs << " pairs";
        EXPECT_TRUE(walk.solution_marks.empty()) << "stamped solution tiles" << stamped(walk);
        EXPECT_EQ(walk.refused, 0);
        EXPECT_EQ(walk.take_backs, 0);
    }
}

TEST_F(HintWalks, TakeBackAWrongPawThenClearEveryLevel) {
    const int64_t slots = world.catalog().campaign_count();
    for (int64_t slot = 1; slot <= slots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const int64_t id = world.catalog().level_id_for_slot(slot);
        const auto board = world.catalog().make_board(id);
        ASSERT_TRUE(board.has_value());
        // A different solution tile from level to level.
        auto tile = board->solution_set.begin();
        std::advance(tile, slot % static_cast<int64_t>(board->solution_set.size()));
        const int paw = *tile;

        world.game().start_level(id);
        ASSERT_TRUE(world.game().mark_empty_x(paw));
        const HintRecord first = world.game().request_hint();
        EXPECT_EQ(first.action_or(""), "take_back");
        EXPECT_EQ(first.cell, paw);
        EXPECT_EQ(first.highlight_cells, std::vector<int>{paw});

        const test::HintWalk walk = test::walk_with_hints(world.game(), id, paw);
        EXPECT_TRUE(walk.cleared) << walk.pairs << " pairs";
        EXPECT_TRUE(walk.solution_marks.empty()) << "stamped solution tiles" << stamped(walk);
        EXPECT_EQ(walk.take_backs, 1);
        EXPECT_EQ(walk.refused, 0);
    }
}

}  // namespace
}  // namespace tw
