// The roster's seats: one per solution tile in tile order, each with its meadow's resident
// and whether a friend sits there, read from the board in play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/roster_progress.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;
using Ids = std::vector<std::string>;

std::vector<int> cells_of(const std::vector<SeatRecord>& seats) {
    std::vector<int> out;
    for (const SeatRecord& s : seats)
        out.push_back(s.cell);
    return out;
}

std::vector<bool> placed_of(const std::vector<SeatRecord>& seats) {
    std::vector<bool> out;
    for (const SeatRecord& s : seats)
        out.push_back(s.placed);
    return out;
}

// Level 1 lists its solution backwards; level 2 forwards; level 3 stores none.
nlohmann::json roster_catalog() {
    nlohmann::json first = test::fixture_level(1);
    first["solution"] = {13, 11, 4, 2};
    nlohmann::json bare = test::fixture_level(3);
    bare.erase("solution");
    return {{"levels", {first, test::fixture_level(2), bare}}};
}

class RosterProgressTest : public test::GameStateTest {
  protected:
    void SetUp() override { build(roster_catalog()); }
};

TEST_F(RosterProgressTest, SeatsFollowTileOrderAndTheLevelsResidents) {
    // MEADOWS4: tile 2 lies in meadow A (0), 4 in B (1), 11 in D (3), 13 in C (2).
    struct Case {
        int64_t level;
        Ids ids;
    };
    const std::vector<Case> cases = {
        {1, {"puddle", "finn", "pip", "olive"}},  // mint, orange, blue, gold
        {2, {"finn", "olive", "maple", "pip"}},   // orange, blue, gold, cocoa
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        const std::vector<SeatRecord> seats =
            RosterProgress::seats(board_in_play(), game().region_residents());
        EXPECT_EQ(cells_of(seats), (std::vector<int>{2, 4, 11, 13}));
        EXPECT_EQ(RosterProgress::animal_ids(board_in_play(), game().region_residents()), c.ids);
        EXPECT_EQ(placed_of(seats), (std::vector<bool>{false, false, false, false}));
        EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 0);
    }
}

TEST_F(RosterProgressTest, PlacedMeansAFriendSitsOnTheSeat) {
    start(1);
    game().double_tap_tile(11);
    game().double_tap_tile(2);
    EXPECT_EQ(placed_of(RosterProgress::seats(board_in_play(), game().region_residents())),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 2);

    // A wrong seat elsewhere and a paw stamp on a seat fill nothing.
    tick(1000);
    game().double_tap_tile(0);
    ASSERT_EQ(game().board()->cells[0], T::CELL_WRONG);
    game().single_tap_tile(4);
    ASSERT_EQ(game().board()->cells[4], T::CELL_MARKED);
    EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 2);
    EXPECT_EQ(RosterProgress::seats(board_in_play(), game().region_residents()).size(), 4u);

    // Taking a friend off empties its seat again.
    game().cycle_tile(2);
    ASSERT_NE(game().board()->cells[2], T::CELL_ANIMAL);
    EXPECT_EQ(placed_of(RosterProgress::seats(board_in_play(), game().region_residents())),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 1);
}

TEST_F(RosterProgressTest, NoSeatsWithoutABoardOrAStoredSolution) {
    start(3);
    EXPECT_TRUE(RosterProgress::seats(board_in_play(), game().region_residents()).empty());
    EXPECT_TRUE(RosterProgress::animal_ids(board_in_play(), game().region_residents()).empty());
    EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 0);

    start(1);
    test::edit(game()).board.reset();
    EXPECT_TRUE(RosterProgress::seats(board_in_play(), game().region_residents()).empty());
    EXPECT_TRUE(RosterProgress::animal_ids(board_in_play(), game().region_residents()).empty());
    EXPECT_EQ(RosterProgress::placed_count(board_in_play(), game().region_residents()), 0);
}

}  // namespace
}  // namespace tw
