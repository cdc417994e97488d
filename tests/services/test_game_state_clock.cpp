// The play clock, which counts only while the board is played, and the day a clear counts for
// in the streak: the day its board was started, whatever the clock does afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "services/streak_tracker.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using Hold = GameState::ClockHold;

class GameClock : public test::GameStateTest {
  protected:
    int changes = 0;
    Connection counted;

    void SetUp() override {
        GameStateTest::SetUp();
        counted = game().clock_changed.connect([this] { ++changes; });
    }
    void clear_board() {
        for (int t : test::SOLUTION4)
            ASSERT_TRUE(game().try_place_animal(t)) << t;
        ASSERT_TRUE(game().completing());
    }
    // Clears level 1 at `when`, local time.
    void clear_at(const DateTime& when) {
        world->clock.set_local(when);
        start(1);
        clear_board();
    }
    json streak() { return save().data["streaks"]; }
};

// --- the play clock ------------------------------------------------------------------------

TEST_F(GameClock, CountsOnlyWhileNothingHoldsIt) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(0));  // an edited board, so a pause writes it
    EXPECT_TRUE(game().clock_counting());
    changes = 0;
    struct Step {
        const char* what;
        void (GameState::*call)(Hold);
        Hold why;
        int64_t then_ms;  // time that passes after the call
        bool counting;    // after the call
        int64_t elapsed;  // after the time has passed
    };
    const std::vector<Step> steps = {
        {"sent to the background", &GameState::hold_clock, Hold::BACKGROUND, 30'000, false, 0},
        {"back again", &GameState::release_clock, Hold::BACKGROUND, 2'000, true, 2'000},
        {"the pause card", &GameState::hold_clock, Hold::COVERED, 5'000, false, 2'000},
        {"background under the card", &GameState::hold_clock, Hold::BACKGROUND, 9'000, false,
         2'000},
        {"back, the card still up", &GameState::release_clock, Hold::BACKGROUND, 4'000, false,
         2'000},
        {"the card closed", &GameState::release_clock, Hold::COVERED, 1'500, true, 3'500},
        {"another screen", &GameState::hold_clock, Hold::AWAY, 60'000, false, 3'500},
        {"the board again", &GameState::release_clock, Hold::AWAY, 500, true, 4'000},
        {"a second release changes nothing", &GameState::release_clock, Hold::AWAY, 500, true,
         4'500},
    };
    int expected_changes = 0;
    bool was_counting = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (game().*step.call)(step.why);
        EXPECT_EQ(game().clock_counting(), step.counting);
        if (step.counting != was_counting) ++expected_changes;
        was_counting = step.counting;
        EXPECT_EQ(changes, expected_changes) << "told only when counting starts or stops";
        tick(step.then_ms);
        EXPECT_EQ(game().elapsed_ms(), step.elapsed);
    }
    // What a pause writes is the time played, and that is what the clear keeps.
    game().hold_clock(Hold::BACKGROUND);
    game()._flush_pending_save();
    EXPECT_EQ(stored()["unfinished"]["elapsed_ms"], 4'500);
    tick(40'000);
    game().release_clock(Hold::BACKGROUND);
    tick(1'000);
    clear_board();
    EXPECT_EQ(game().last_clear().elapsed_ms, 5'500);
    EXPECT_EQ(save().get_best_time(1), 5'500);
}

TEST_F(GameClock, StopsAtTheClear) {
    start(1);
    tick(3'000);
    clear_board();
    EXPECT_FALSE(game().clock_counting());
    tick(10'000);
    EXPECT_EQ(game().elapsed_ms(), 3'000);
    game().release_clock(Hold::AWAY);
    EXPECT_FALSE(game().clock_counting()) << "a cleared board has nothing left to time";
}

TEST_F(GameClock, ABoardStartedAwayWaitsForTheScreen) {
    // The home screen starts the board before the play screen shows it.
    game().hold_clock(Hold::AWAY);
    start(1);
    EXPECT_FALSE(game().clock_counting());
    tick(8'000);
    EXPECT_EQ(game().elapsed_ms(), 0);
    game().release_clock(Hold::AWAY);
    tick(1'000);
    EXPECT_EQ(game().elapsed_ms(), 1'000);

    // A restored board carries its time and waits the same way.
    game().mark_empty_x(0);
    game().hold_clock(Hold::AWAY);
    tick(5'000);
    start(1);
    EXPECT_EQ(game().elapsed_ms(), 1'000);
    tick(5'000);
    EXPECT_EQ(game().elapsed_ms(), 1'000);
}

// --- the day a clear counts for ------------------------------------------------------------

TEST_F(GameClock, DailyBegunBeforeMidnightCountsForItsOwnDay) {
    clear_at({2026, 3, 1, 20, 0, 0});
    ASSERT_EQ(json_int(streak(), "current", 0), 1);
    save().data["streaks"]["freezes"] = 1;

    world->clock.set_local({2026, 3, 2, 23, 58, 0});
    game().start_daily();
    ASSERT_EQ(game().daily_date(), "2026-03-02");
    for (int t : test::SOLUTION4) {
        tick(60'000);
        ASSERT_TRUE(game().try_place_animal(t));
    }
    ASSERT_EQ(Calendar::today_local(world->clock), "2026-03-03");
    EXPECT_TRUE(save().daily_done("2026-03-02"));
    EXPECT_FALSE(save().daily_done("2026-03-03"));
    EXPECT_EQ(json_str(streak(), "last_date"), "2026-03-02");
    EXPECT_EQ(game().last_clear().streak, 2);
    EXPECT_EQ(json_str(save().clear_history().back(), "date"), "2026-03-02");

    // Later that day the player plays again: the streak grows, no freeze is spent.
    clear_at({2026, 3, 3, 9, 0, 0});
    EXPECT_EQ(json_int(streak(), "current", 0), 3);
    EXPECT_EQ(json_int(streak(), "freezes", 0), 1);
    EXPECT_EQ(streak()["used_freeze"], false);
}

TEST_F(GameClock, ACampaignBoardAcrossMidnightKeepsItsDay) {
    clear_at({2026, 12, 30, 12, 0, 0});
    world->clock.set_local({2026, 12, 31, 23, 59, 30});
    start(1);
    tick(60'000);
    clear_board();
    EXPECT_EQ(json_str(streak(), "last_date"), "2026-12-31");
    clear_at({2027, 1, 1, 10, 0, 0});
    EXPECT_EQ(json_int(streak(), "current", 0), 3);
}

// A clock set ahead, played on, then set right: the streak is never frozen until the real
// date passes the wrong one. The day after it is set right, a clear extends it.
TEST_F(GameClock, ClockSetAheadThenBackKeepsTheStreakGoing) {
    struct Case {
        const char* what;
        std::vector<DateTime> before;  // clears on real days, in order
        DateTime ahead;                // a clear with the clock set ahead
        DateTime back;                 // a clear with the clock set right
        DateTime next;                 // a clear the real day after
        std::vector<int> counts;       // the streak after ahead, back and next
    };
    const std::vector<Case> cases = {
        {"a day ahead over new year",
         {{2026, 12, 30, 9, 0, 0}, {2026, 12, 31, 9, 0, 0}},
         {2027, 1, 1, 9, 0, 0},
         {2026, 12, 31, 18, 0, 0},
         {2027, 1, 1, 18, 0, 0},
         {3, 3, 4}},
        {"months ahead, set right on a month's first day",
         {{2026, 1, 30, 9, 0, 0}, {2026, 1, 31, 9, 0, 0}},
         {2026, 6, 15, 9, 0, 0},
         {2026, 2, 1, 9, 0, 0},
         {2026, 2, 2, 9, 0, 0},
         {1, 1, 2}},
        {"years ahead, set right on a leap day",
         {{2028, 2, 27, 9, 0, 0}, {2028, 2, 28, 9, 0, 0}},
         {2031, 1, 1, 9, 0, 0},
         {2028, 2, 29, 9, 0, 0},
         {2028, 3, 1, 9, 0, 0},
         {1, 1, 2}},
        {"a week ahead across a year end, set right the same evening",
         {{2026, 12, 28, 9, 0, 0}},
         {2027, 1, 4, 9, 0, 0},
         {2026, 12, 28, 20, 0, 0},
         {2026, 12, 29, 9, 0, 0},
         {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.files.clear();  // a player of its own
        build(test::fixture_catalog());
        for (const DateTime& day : c.before)
            clear_at(day);
        clear_at(c.ahead);
        EXPECT_EQ(json_int(streak(), "current", 0), c.counts[0]);

        clear_at(c.back);
        const std::string back_day = Calendar::today_local(world->clock);
        EXPECT_EQ(json_int(streak(), "current", 0), c.counts[1]);
        EXPECT_EQ(json_str(streak(), "last_date"), back_day);
        EXPECT_EQ(streak()["advanced"], false);
        EXPECT_EQ(streak()["milestone"], "");
        EXPECT_TRUE(streak()["days"].contains(back_day));
        const std::string ahead_day =
            Calendar::format_date(c.ahead.year, c.ahead.month, c.ahead.day);
        EXPECT_FALSE(streak()["days"].contains(ahead_day)) << "a day that has not come is dropped";

        clear_at(c.next);
        EXPECT_EQ(json_int(streak(), "current", 0), c.counts[2]);
        const std::vector<WeekStripEntry> week =
            StreakTracker::week_strip(streak(), Calendar::today_local(world->clock));
        ASSERT_EQ(week.size(), 7u);
        EXPECT_TRUE(week[5].done) << "the day it was set right shows on the strip";
        EXPECT_TRUE(week[6].done);
    }
}

}  // namespace
}  // namespace tw
