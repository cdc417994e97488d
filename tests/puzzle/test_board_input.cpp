// The gesture interpreter at exact times: taps that wait out the double-tap window, double
// taps, swipes, cancels, second fingers and the settable clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/board_input.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using Log = std::vector<std::string>;

// Records every signal as text, so a test reads as the sequence the owner would see.
class BoardInputTest : public ::testing::Test {
  protected:
    // Members are built in this order, so the clock exists before the input that takes it, and
    // destroyed in reverse, so the connections go while the input and the log are still alive.
    ManualClock clock;
    BoardInput input{clock};
    Log log;
    std::vector<Connection> links;

    // Setting clock_ms makes the input read this settable time instead of the ManualClock, so
    // every test starts at 1000 ms and moves time with at().
    void SetUp() override {
        input.clock_ms = 1000;
        auto with_index = [this](const char* name) {
            return [this, name](int i) {
                log.push_back(std::string(name) + "(" + std::to_string(i) + ")");
            };
        };
        auto plain = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
        links.push_back(input.press_began.connect(with_index("press_began")));
        links.push_back(input.press_ended.connect(plain("press_ended")));
        links.push_back(input.pending_preview.connect(with_index("pending_preview")));
        links.push_back(input.toggled_mark.connect(with_index("toggled_mark")));
        links.push_back(input.place_requested.connect(with_index("place_requested")));
        links.push_back(input.swipe_began.connect(plain("swipe_began")));
        links.push_back(input.swipe_painted.connect(with_index("swipe_painted")));
        links.push_back(input.swipe_ended.connect(plain("swipe_ended")));
        links.push_back(input.swipe_cancelled.connect(plain("swipe_cancelled")));
    }

    // Moving the time emits nothing by itself; a due tap is confirmed only by a later flush_due()
    // or press.
    void at(int64_t ms) { input.clock_ms = ms; }
    // Hands over the log and leaves it empty, so each expectation covers just the signals since
    // the last take().
    Log take() { return std::exchange(log, {}); }
    // Press and release share one clock time, so the tap becomes pending at the time last given to
    // at().
    void tap(int index, BoardPoint pos = {10, 10}) {
        input.down(index, pos);
        input.up(index);
    }
};

// The window is 280 ms and runs from the release, not the press: released at 1050, the tap is
// still pending at 1329 and is marked at 1330. A later flush finds nothing left to confirm.
TEST_F(BoardInputTest, SingleTapIsConfirmedOnlyOnceTheWindowHasRunOut) {
    at(1000);
    input.down(5, {10, 10});
    EXPECT_EQ(take(), (Log{"press_began(5)"}));
    at(1050);
    input.up(5);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(5)"}));
    EXPECT_TRUE(input.has_pending());

    at(1050 + 279);
    input.flush_due();
    EXPECT_EQ(take(), Log{});
    at(1050 + 280);
    input.flush_due();
    EXPECT_EQ(take(), (Log{"toggled_mark(5)"}));
    EXPECT_FALSE(input.has_pending());
    at(5000);
    input.flush_due();
    EXPECT_EQ(take(), Log{});
}

// The gap runs from the first tap's release to the second press; seats tells whether that press
// asks for a placement.
struct SecondPressCase {
    int64_t gap_ms;
    bool seats;
};

class SecondPressTest : public BoardInputTest,
                        public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(SecondPressTest, SecondPressOnTheSameTileSeatsWithinTheWindow) {
    const auto c = GetParam();
    at(1000);
    tap(7);
    take();
    at(1000 + c.gap_ms);
    input.down(7, {10, 10});
    // The placement is requested on the press itself. consumed_place then keeps the release from
    // starting a new pending tap, so neither the release nor a much later flush adds a mark.
    if (c.seats) {
        EXPECT_EQ(take(), (Log{"press_began(7)", "place_requested(7)"}));
        EXPECT_TRUE(input.consumed_place);
        EXPECT_FALSE(input.has_pending());
        input.up(7);
        EXPECT_EQ(take(), (Log{"press_ended"}));
        at(9000);
        input.flush_due();
        EXPECT_EQ(take(), Log{});
    } else {
        // Too late for a double tap: the old tap stays pending for the next flush.
        EXPECT_EQ(take(), (Log{"press_began(7)"}));
        // The press is held and the first tap is still pending, both on tile 7. The flush marks
        // the first tap, and the release then starts a fresh pending one.
        EXPECT_TRUE(input.pressing);
        EXPECT_EQ(input.pending_index, 7);
        input.flush_due();
        EXPECT_EQ(take(), (Log{"toggled_mark(7)"}));
        input.up(7);
        EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(7)"}));
    }
}

// A second press at exactly 280 ms still seats, although a flush at 280 ms would already confirm
// the tap as a mark. At that instant whichever call comes first decides.
INSTANTIATE_TEST_SUITE_P(Gaps, SecondPressTest,
                         ::testing::Values(SecondPressCase{0, true}, SecondPressCase{279, true},
                                           SecondPressCase{280, true},
                                           SecondPressCase{281, false}));

// Only the same tile can make a double tap, so a press elsewhere need not wait: tile 2 is marked
// after 100 ms, right after press_began. The release then makes tile 3 the pending tap, timed from
// 1100.
TEST_F(BoardInputTest, PressElsewhereConfirmsThePendingTapAtOnce) {
    at(1000);
    tap(2);
    take();
    at(1100);
    input.down(3, {80, 10});
    EXPECT_EQ(take(), (Log{"press_began(3)", "toggled_mark(2)"}));
    input.up(3);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(3)"}));
    EXPECT_EQ(input.pending_index, 3);
    EXPECT_EQ(input.pending_ms, 1100);

    // A press in a gap confirms too, and the gap's own release is nothing.
    at(1200);
    // Index -1 stands for a gap between tiles. It differs from the pending tile 3, so it confirms
    // that tap, but its release has no tile to make pending.
    input.down(-1, {0, 0});
    EXPECT_EQ(take(), (Log{"press_began(-1)", "toggled_mark(3)"}));
    input.up(-1);
    EXPECT_EQ(take(), (Log{"press_ended"}));
    EXPECT_FALSE(input.has_pending());
}

// A release at -1 falls back to the tile that was pressed, while a release on a real tile takes
// that tile instead.
TEST_F(BoardInputTest, ReleaseOverAGapCountsForThePressedTile) {
    input.down(4, {10, 10});
    input.up(-1);
    EXPECT_EQ(take(), (Log{"press_began(4)", "press_ended", "pending_preview(4)"}));
    // A press that lands on another tile's release is a tap there.
    at(2000);
    // At 2000 the earlier tap on tile 4 is past its window but unflushed. The release on tile 9
    // replaces it, so tile 4 is never marked.
    input.down(4, {10, 10});
    take();
    input.up(9);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(9)"}));
}

TEST_F(BoardInputTest, SwipeStartsAtSixteenUnitsAndPaintsEveryTileCrossed) {
    input.down(0, {10, 10});
    input.move(0, {10, 25.9});
    input.move(0, {25.9, 10});
    EXPECT_EQ(take(), (Log{"press_began(0)"}));
    EXPECT_FALSE(input.swiping);

    // Starting the swipe paints the pressed tile first and then the one under the pointer, so the
    // tile where the finger went down is not lost.
    input.move(1, {26, 10});
    EXPECT_EQ(take(), (Log{"swipe_began", "swipe_painted(0)", "swipe_painted(1)"}));
    // A gap paints nothing, and two moves over tile 2 paint it twice, so whoever handles
    // swipe_painted must expect repeats.
    input.move(-1, {40, 10});
    input.move(2, {60, 10});
    input.move(2, {62, 10});
    EXPECT_EQ(take(), (Log{"swipe_painted(2)", "swipe_painted(2)"}));
    input.up(2);
    EXPECT_EQ(take(), (Log{"press_ended", "swipe_ended"}));
    EXPECT_FALSE(input.has_pending());
    EXPECT_FALSE(input.pressing);
    EXPECT_FALSE(input.swiping);
}

// The press tile is -1 here, so the start of the swipe has no first tile to paint, and painting
// begins with tile 6.
TEST_F(BoardInputTest, SwipeFromAGapPaintsOnlyTilesUnderThePointer) {
    input.down(-1, {0, 0});
    input.move(-1, {0, 20});
    input.move(6, {0, 30});
    EXPECT_EQ(take(), (Log{"press_began(-1)", "swipe_began", "swipe_painted(6)"}));
}

// With swipes off, a move of any length is ignored and only the release picks the tile; a release
// over a gap again counts for the pressed tile. The mark for tile 3 comes from the later press on
// tile 1.
TEST_F(BoardInputTest, WithSwipesOffMovementIsATapOnTheReleaseTile) {
    input.swipe_enabled = false;
    input.down(0, {0, 0});
    input.move(3, {300, 300});
    EXPECT_EQ(take(), (Log{"press_began(0)"}));
    input.up(3);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(3)"}));
    at(2000);
    input.down(1, {0, 0});
    input.move(-1, {300, 300});
    input.up(-1);
    EXPECT_EQ(take(),
              (Log{"press_began(1)", "toggled_mark(3)", "press_ended", "pending_preview(1)"}));
}

// The swipe takes over the gesture, so the old tap on tile 5 is dropped without toggled_mark. The
// flush before the release proves it, as the last take() would show a mark.
TEST_F(BoardInputTest, StartingASwipeDropsALatePendingTapUnconfirmed) {
    at(1000);
    tap(5);
    at(1400);  // past the window: the press on the same tile leaves the tap pending
    input.down(5, {10, 10});
    take();
    input.move(6, {40, 10});
    EXPECT_EQ(take(), (Log{"swipe_began", "swipe_painted(5)", "swipe_painted(6)"}));
    EXPECT_FALSE(input.has_pending());
    input.flush_due();
    input.up(6);
    EXPECT_EQ(take(), (Log{"press_ended", "swipe_ended"}));
}

// A cancelled swipe reports swipe_cancelled instead of swipe_ended. cancel() emits press_ended
// even when no finger is down, as after the completed tap on tile 4, and the pending tap goes
// without a mark.
TEST_F(BoardInputTest, CancelAbandonsPressSwipeAndPendingTap) {
    input.down(0, {0, 0});
    input.move(1, {30, 0});
    take();
    input.cancel();
    EXPECT_EQ(take(), (Log{"press_ended", "swipe_cancelled"}));
    input.up(1);
    EXPECT_EQ(take(), (Log{"press_ended"}));

    at(3000);
    tap(4);
    take();
    input.cancel();
    EXPECT_EQ(take(), (Log{"press_ended"}));
    EXPECT_FALSE(input.has_pending());
    at(9000);
    input.flush_due();
    EXPECT_EQ(take(), Log{});

    // Cancel clears a consumed double tap too: the next release emits nothing more.
    tap(8);
    // The clock still stands at 9000, so this second press has a gap of 0 and seats, which sets
    // consumed_place for cancel() to clear.
    input.down(8, {0, 0});
    input.cancel();
    take();
    EXPECT_FALSE(input.consumed_place);
    // No press is held after the cancel, so even a move of 100 units starts no swipe.
    input.move(9, {100, 100});
    input.up(8);
    EXPECT_EQ(take(), (Log{"press_ended"}));
}

// Confirmation depends on the clock alone, not on how often flush_due() runs.
TEST_F(BoardInputTest, HeldClockKeepsATapPendingUntilItMovesOn) {
    at(1000);
    tap(3);
    take();
    for (int i = 0; i < 5; ++i)
        input.flush_due();
    EXPECT_EQ(take(), Log{});
    EXPECT_TRUE(input.has_pending());
    at(1280);
    input.flush_due();
    EXPECT_EQ(take(), (Log{"toggled_mark(3)"}));
}

// Without a flush in between, the first tap on tile 3 is lost: two previews appear but no
// toggled_mark, and the pending time becomes that of the second release.
TEST_F(BoardInputTest, LatePressAndReleaseWithoutFlushReplacesThePendingTap) {
    at(1000);
    tap(3);
    at(1500);
    input.down(3, {0, 0});
    input.up(3);
    EXPECT_EQ(take(), (Log{"press_began(3)", "press_ended", "pending_preview(3)", "press_began(3)",
                           "press_ended", "pending_preview(3)"}));
    EXPECT_EQ(input.pending_ms, 1500);
}

// Same presses as in the test above, but a flush before the release saves the first tap as a mark.
TEST_F(BoardInputTest, FlushWhileTheFingerIsDownConfirmsTheLateTapFirst) {
    at(1000);
    tap(3);
    take();
    at(1500);
    input.down(3, {0, 0});
    input.flush_due();
    EXPECT_EQ(take(), (Log{"press_began(3)", "toggled_mark(3)"}));
    input.up(3);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(3)"}));
}

TEST_F(BoardInputTest, ReleaseInsideTheWindowOfTheSameTileSeats) {
    // Only a clock that steps back can bring a release inside an earlier tap's window.
    at(1000);
    tap(3);
    at(1400);
    // At 1400 the press is too late to seat and leaves the tap of 1000 pending. Back at 1100 the
    // release is only 100 ms after it, so the release seats.
    input.down(3, {0, 0});
    at(1100);
    take();
    input.up(3);
    EXPECT_EQ(take(), (Log{"press_ended", "place_requested(3)"}));
    EXPECT_FALSE(input.has_pending());
}

// A new press during a swipe emits neither swipe_ended nor swipe_cancelled. It starts over as an
// ordinary press on tile 7, whose release is a tap.
TEST_F(BoardInputTest, SecondFingerAbandonsASwipeSilently) {
    input.down(0, {0, 0});
    input.move(1, {30, 0});
    take();
    input.down(7, {100, 100});
    EXPECT_EQ(take(), (Log{"press_began(7)"}));
    EXPECT_TRUE(input.pressing);
    EXPECT_FALSE(input.swiping);
    EXPECT_EQ(input.press_index, 7);
    input.up(7);
    EXPECT_EQ(take(), (Log{"press_ended", "pending_preview(7)"}));
}

// press_ended comes even without a press, so it cannot be paired one to one with press_began.
TEST_F(BoardInputTest, UpAndMoveWhileIdleOnlyEndThePress) {
    input.move(2, {50, 50});
    input.up(2);
    EXPECT_EQ(take(), (Log{"press_ended"}));
    EXPECT_FALSE(input.has_pending());
}

TEST_F(BoardInputTest, ConfirmedTapIsClearedBeforeItsSignal) {
    // Starts as true so that the test also fails if the signal never fires.
    bool pending_seen = true;
    // A handler that asks has_pending() or starts new input must not meet the tap it is just being
    // told about.
    auto probe = input.toggled_mark.connect([&](int) { pending_seen = input.has_pending(); });
    at(1000);
    tap(1);
    at(1300);
    input.flush_due();
    EXPECT_FALSE(pending_seen);
}

TEST(BoardInputClock, ReadsTheMonotonicClockUntilASettableTimeIsGiven) {
    ManualClock clock;
    clock.ms = 40'000;
    BoardInput input(clock);
    int marks = 0;
    auto link = input.toggled_mark.connect([&](int) { ++marks; });
    EXPECT_EQ(input.now_ms(), 40'000);
    input.down(2, {0, 0});
    input.up(2);
    EXPECT_EQ(input.pending_ms, 40'000);
    clock.advance(279);
    input.flush_due();
    EXPECT_EQ(marks, 0);
    clock.advance(1);
    input.flush_due();
    EXPECT_EQ(marks, 1);
    // Zero counts as a given time, so it cannot double as the mark for "not set": now_ms() returns
    // 0 and no longer 40280.
    input.clock_ms = 0;
    EXPECT_EQ(input.now_ms(), 0);
}

}  // namespace
}  // namespace tw
