// The first level's tutorial script without a screen: every step has exactly one way on, the
// board tests finish the steps they should (and keep swipe tiles once seen), the last step's
// highlight walks the solution tiles, and a board already played skips what it shows done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/puzzle_board.hpp"
#include "puzzle/tutorial_script.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

using TS = TutorialScript;

// Level 1's shape is not needed: the script only reads tile states.
PuzzleBoard board_of(const std::vector<std::string>& states) {
    // The quadrant layout only gives setup something valid to accept. The picture then overwrites
    // the cells directly, so a test can start from any mix of stamps and friends without playing
    // the moves.
    PuzzleBoard b;
    EXPECT_TRUE(b.setup(4, test::regions_of({"AABB", "AABB", "CCDD", "CCDD"})));
    b.cells = test::states_of(states);
    return b;
}

// A row without a board test is never done, and the null check keeps the call off an empty
// pointer. `seen` goes in by reference so that a row can carry tiles over from one call to the
// next.
bool done(const TS::Row& row, const PuzzleBoard& board, TS::Seen& seen) {
    return row.done != nullptr && row.done(board, seen);
}

TEST(TutorialScript, EveryStepHasExactlyOneWayOn) {
    const auto& rows = TS::rows();
    for (size_t k = 0; k < rows.size(); ++k) {
        const TS::Row& row = rows[k];
        SCOPED_TRACE(row.speech);
        // A row's place in the table and its step number have to agree.
        EXPECT_EQ(row.step, static_cast<int>(k));
        EXPECT_FALSE(row.speech.empty());
        // Counts a button, an aim at the friend and a board test as one way each. A sum of 0 would
        // leave the player stuck on the step, and 2 would give it competing exits.
        const int ways = (row.button.empty() ? 0 : 1) + (row.aim == TS::Aim::FRIEND ? 1 : 0) +
                         (row.done != nullptr ? 1 : 0);
        EXPECT_EQ(ways, 1);
        // A step finished on the board points at the tiles to touch.
        if (row.done != nullptr) {
            EXPECT_NE(row.aim, TS::Aim::NOTHING);
        }
        // Comparing the two truth values checks both directions: an aim at tiles needs a list, and
        // any other aim must have none.
        EXPECT_EQ(row.aim == TS::Aim::TILES, !row.tiles.empty());
    }
    EXPECT_EQ(TS::row(TS::INTRO).button, "Let's go!");
    EXPECT_EQ(TS::row(TS::GOAL).button, "Got it");
    EXPECT_TRUE(TS::row(TS::INTRO).voice_on_entry);
    EXPECT_TRUE(TS::row(TS::MARK_PAW).chime_when_done);
    EXPECT_EQ(TS::row(TS::SWIPE_MARK).tiles, (std::vector<int>{5, 6, 7}));
    // Out-of-range steps read the nearest row rather than past the table.
    EXPECT_EQ(TS::row(-3).step, TS::INTRO);
    EXPECT_EQ(TS::row(TS::DONE).step, TS::FINISH);
}

TEST(TutorialScript, BoardTestsFinishTheirSteps) {
    // Tiles count row by row, so the swipe tiles 5, 6 and 7 are columns 2 to 4 of row 2. Two of
    // them are enough and a friend counts like a stamp: ".@x." covers 5 and 6. "xxx." in row 3
    // covers 8, 9 and 10, which are not swipe tiles.
    const struct {
        const char* name;
        TS::Step step;
        std::vector<std::string> states;
        bool expected;
    } cases[] = {
        {"paw on tile 0", TS::MARK_PAW, {"x...", "....", "....", "...."}, true},
        {"wrong seat on tile 0", TS::MARK_PAW, {"!...", "....", "....", "...."}, true},
        {"friend on tile 0", TS::MARK_PAW, {"@...", "....", "....", "...."}, false},
        {"paw elsewhere", TS::MARK_PAW, {".x..", "....", "....", "...."}, false},
        {"friend on tile 2", TS::PLACE_FRIEND, {"..@.", "....", "....", "...."}, true},
        {"paw on tile 2", TS::PLACE_FRIEND, {"..x.", "....", "....", "...."}, false},
        {"one swipe tile", TS::SWIPE_MARK, {"....", ".x..", "....", "...."}, false},
        {"stamp and friend", TS::SWIPE_MARK, {"....", ".@x.", "....", "...."}, true},
        {"swipe in the wrong row", TS::SWIPE_MARK, {"....", "....", "xxx.", "...."}, false},
        {"all four seated", TS::FINISH, {"..@.", "@...", "...@", ".@.."}, true},
        {"three of four", TS::FINISH, {"..@.", "@...", "...@", "...."}, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own list, or swipe tiles seen in one case would count towards the
        // next.
        TS::Seen seen;
        EXPECT_EQ(done(TS::row(c.step), board_of(c.states), seen), c.expected) << c.name;
    }
}

TEST(TutorialScript, SwipeTilesStayCountedOnceSeen) {
    const TS::Row& swipe = TS::row(TS::SWIPE_MARK);
    TS::Seen seen;
    // One tile is not enough to finish the step, but this call also records tile 6 in `seen`, and
    // the next check depends on that.
    EXPECT_FALSE(done(swipe, board_of({"....", "..x.", "....", "...."}), seen));
    // Tile 6 cleared again, tile 7 stamped: two have been seen.
    EXPECT_TRUE(done(swipe, board_of({"....", "...x", "....", "...."}), seen));
    EXPECT_EQ(seen, (TS::Seen{6, 7}));
}

TEST(TutorialScript, TheLastStepPointsAtTheNextFreeSeat) {
    const TS::Row& finish = TS::row(TS::FINISH);
    // The friends' seats are 2, 4, 11 and 13, one in each row, and the first one still free is the
    // target. With 2 and 4 taken, the next is 11, which is row 3, column 4 (2 * 4 + 3).
    const struct {
        std::vector<std::string> states;
        std::vector<int> expected;
    } cases[] = {
        {{"....", "....", "....", "...."}, {2}},  {{"..@.", "....", "....", "...."}, {4}},
        {{"..@.", "@...", "....", "...."}, {11}}, {{"..@.", "@...", "...@", "...."}, {13}},
        {{"..@.", "@...", "...@", ".@.."}, {}},
    };
    for (const auto& c : cases) {
        const PuzzleBoard b = board_of(c.states);
        EXPECT_EQ(TS::aim_tiles(finish, &b), c.expected);
    }
    const PuzzleBoard empty = board_of({"....", "....", "....", "...."});
    EXPECT_EQ(TS::aim_tiles(TS::row(TS::PLACE_FRIEND), &empty), (std::vector<int>{2}));
    EXPECT_TRUE(TS::aim_tiles(TS::row(TS::GOAL), &empty).empty());
}

TEST(TutorialScript, SnapForwardSkipsWhatTheBoardShowsDone) {
    // The solved board has no paw on tile 0 and nothing on tiles 5 to 7, yet it leads to FINISH,
    // so a later step shown done outweighs earlier ones that are not. The result never falls
    // behind the resume step: GOAL stays GOAL although only the first paw is there.
    const struct {
        const char* name;
        TS::Step resume;
        std::vector<std::string> states;
        TS::Step expected;
    } cases[] = {
        {"fresh board", TS::INTRO, {"....", "....", "....", "...."}, TS::INTRO},
        {"paw left", TS::MEET_FRIEND, {"x...", "....", "....", "...."}, TS::PLACE_FRIEND},
        {"paw and friend", TS::INTRO, {"x.@.", "....", "....", "...."}, TS::SWIPE_MARK},
        {"swiped too", TS::MARK_PAW, {"x.@.", ".xx.", "....", "...."}, TS::GOAL},
        {"solved", TS::INTRO, {"..@.", "@...", "...@", ".@.."}, TS::FINISH},
        {"later steps stay", TS::GOAL, {"x...", "....", "....", "...."}, TS::GOAL},
    };
    for (const auto& c : cases) {
        const PuzzleBoard b = board_of(c.states);
        EXPECT_EQ(TS::snap_forward(&b, c.resume), c.expected) << c.name;
    }
    // Without a board there is nothing to judge by, so the resume step comes back unchanged.
    EXPECT_EQ(TS::snap_forward(nullptr, TS::MARK_PAW), TS::MARK_PAW);
    const PuzzleBoard b = board_of({"....", "....", "....", "...."});
    // 16 is one past the last tile of a 4 × 4 board and -1 is one before the first; both must
    // answer false.
    EXPECT_FALSE(TS::stamped(&b, 16));
    EXPECT_FALSE(TS::seated(&b, -1));
}

}  // namespace
}  // namespace tw
