// The manual clock and scheduler that the tools and the tests share: whole seconds carried
// into the wall clock, timers run at their due times in due order, and frames that finish the
// current frame's deferred work before the next frame's.
#include "ports_std/manual_clock.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tw {
namespace {

// Drives the manual clock and scheduler by hand and checks what time they report and which
// callbacks run, in which order. The clock tests step a fresh ManualClock and compare its wall,
// monotonic and calendar readings. The scheduler tests share a fixture whose callbacks append to
// one list, most with the clock's time attached, so a single comparison covers both order and
// moment. Timers move with advance() and frame work with run_frame(), and the last test shows that
// neither drives the other.
TEST(ManualClock, WallClockCarriesWholeSecondsHoweverTimeIsStepped) {
    struct Case {
        const char* name;
        std::vector<int64_t> steps;
        int64_t seconds;
    };
    // The leftover milliseconds must survive between steps. In the last case 59,999 ms gives 59 s
    // with 999 ms over, and 60,001 ms more makes 120 s; rounding each step down by itself would
    // give 59 + 60 = 119. The ten tenths would then give 0.
    const std::vector<Case> cases = {
        {"one second at once", {1000}, 1},
        {"ten tenths", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 1},
        {"just short of a second", {500, 499}, 0},
        {"uneven steps", {333, 333, 333, 1}, 1},
        {"minutes", {59'999, 60'001}, 120},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        // Differences are taken from the starting value, so the test does not depend on where the
        // wall clock begins.
        const int64_t start = clock.unix;
        int64_t total = 0;
        for (const int64_t step : c.steps) {
            clock.advance(step);
            total += step;
        }
        EXPECT_EQ(clock.unix - start, c.seconds) << c.name;
        EXPECT_EQ(clock.monotonic_ms(), total) << c.name;
        EXPECT_EQ(clock.monotonic_us(), total * 1000) << c.name;
    }
}

std::string text_of(const DateTime& t) {
    char line[32];
    std::snprintf(line, sizeof line, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return line;
}

// Once set, the calendar walks with the wall clock across midnight, month, year and leap-day
// ends, and a local offset shifts it from UTC.
TEST(ManualClock, SetLocalTimeWalksWithTheWallClock) {
    struct Case {
        DateTime set;
        int64_t offset_s;
        int64_t advance_ms;
        std::string local;
        std::string utc;
    };
    // With an offset of 3,600 s, 00:30 local on 31 January is 23:30 UTC on the 30th, so the two
    // dates differ. The 1969 case starts 60 s before the Unix epoch and ends 60 s after it, which
    // covers negative times and the change of sign.
    const std::vector<Case> cases = {
        {{2026, 3, 2, 23, 58, 0}, 0, 240'000, "2026-03-03T00:02:00", "2026-03-03T00:02:00"},
        {{2026, 12, 31, 23, 59, 59}, 0, 1'000, "2027-01-01T00:00:00", "2027-01-01T00:00:00"},
        {{2028, 2, 28, 23, 0, 0}, 0, 3'600'000, "2028-02-29T00:00:00", "2028-02-29T00:00:00"},
        {{2026, 1, 31, 0, 30, 0}, 3'600, 0, "2026-01-31T00:30:00", "2026-01-30T23:30:00"},
        {{1969, 12, 31, 23, 59, 0}, 0, 120'000, "1970-01-01T00:01:00", "1970-01-01T00:01:00"},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        clock.local_offset_s = c.offset_s;
        clock.set_local(c.set);
        clock.advance(c.advance_ms);
        EXPECT_EQ(text_of(clock.local_now()), c.local) << text_of(c.set);
        EXPECT_EQ(text_of(clock.utc_now()), c.utc) << text_of(c.set);
    }
    ManualClock fixed;
    // Writing the field directly, without set_local(), leaves the calendar fixed: a full day of
    // 86,400,000 ms does not move it.
    fixed.local = {2026, 5, 5, 5, 5, 5};
    fixed.advance(86'400'000);
    EXPECT_EQ(text_of(fixed.local_now()), "2026-05-05T05:05:05") << "unset, it stays put";
}

class ManualSchedulerTest : public ::testing::Test {
  protected:
    ManualClock clock;
    // Declared after the clock on purpose: members are built in order, and the scheduler takes the
    // clock when it is constructed. Advancing the scheduler moves this same clock.
    ManualScheduler scheduler{clock};
    std::vector<std::string> ran;

    // The time is read when the callback runs, not when it is made, so "a@10" means that the clock
    // stood at 10 ms at that moment.
    Scheduler::Callback note(const std::string& what) {
        return [this, what] { ran.push_back(what + "@" + std::to_string(clock.ms)); };
    }
};

TEST_F(ManualSchedulerTest, TimersRunAtTheirDueTimesInDueOrder) {
    scheduler.after_ms(30, TimerMode::GAME, note("c"));
    scheduler.after_ms(10, TimerMode::ALWAYS, note("a"));
    scheduler.after_ms(10, TimerMode::GAME, note("b"));  // same time: scheduling order
    scheduler.after_ms(-5, TimerMode::GAME, note("now"));
    scheduler.after_ms(100, TimerMode::GAME, note("later"));
    // The delays are listed in scheduling order, not by due time, and the -5 has become 0.
    EXPECT_EQ(scheduler.pending_delays(), (std::vector<int64_t>{30, 10, 10, 0, 100}));

    scheduler.advance(50);
    EXPECT_EQ(ran, (std::vector<std::string>{"now@0", "a@10", "b@10", "c@30"}));
    EXPECT_EQ(clock.ms, 50);
    // The 100 ms timer has 50 ms left. The clock went on to 50, past the last timer that ran at
    // 30.
    EXPECT_EQ(scheduler.pending_delays(), std::vector<int64_t>{50});
}

TEST_F(ManualSchedulerTest, ACancelledTimerNeverRunsAndIsNoLongerPending) {
    const Scheduler::TimerId a = scheduler.after_ms(10, TimerMode::GAME, note("a"));
    const Scheduler::TimerId b = scheduler.after_ms(20, TimerMode::GAME, note("b"));
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    scheduler.cancel(a);
    EXPECT_EQ(scheduler.pending_delays(), std::vector<int64_t>{20});
    scheduler.advance(30);
    EXPECT_EQ(ran, std::vector<std::string>{"b@20"});
    scheduler.cancel(b);  // already run: nothing
    scheduler.cancel(a);  // already cancelled: nothing
    // Ids are not reused, so a stale id kept by a caller cannot cancel a newer timer. The clock
    // stands at 30 here, which makes this one due at 35.
    const Scheduler::TimerId c = scheduler.after_ms(5, TimerMode::GAME, note("c"));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    scheduler.advance(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"b@20", "c@35"}));
}

TEST_F(ManualSchedulerTest, TimersScheduledByTimersRunWithinTheSameAdvance) {
    // A chain of pulses 40 ms apart, as the haptics schedule them.
    std::function<void()> pulse = [&] {
        ran.push_back("pulse@" + std::to_string(clock.ms));
        // Each run adds one entry, so the fourth finds a size of 4 and ends the chain. The lambda
        // refers to pulse itself, which has to outlive the pending timers.
        if (ran.size() < 4) scheduler.after_ms(40, TimerMode::GAME, pulse);
    };
    scheduler.after_ms(40, TimerMode::GAME, pulse);
    // 150 ms covers the pulses at 40, 80 and 120. The fourth, due at 160, stays pending until the
    // next 10 ms.
    scheduler.advance(150);
    EXPECT_EQ(ran, (std::vector<std::string>{"pulse@40", "pulse@80", "pulse@120"}));
    EXPECT_EQ(scheduler.pending_timers(), 1u);
    scheduler.advance(10);
    EXPECT_EQ(ran.back(), "pulse@160");
    EXPECT_EQ(scheduler.pending_timers(), 0u);
}

TEST_F(ManualSchedulerTest, FrameEndsBeforeTheNextBegins) {
    // Registered before the end-of-frame work but run after it, so the order comes from the kind
    // of callback and not from the order of the calls.
    scheduler.next_frame([&] {
        ran.push_back("next");
        scheduler.next_frame(note("next of next"));
        scheduler.end_of_frame(note("end of next"));
    });
    scheduler.end_of_frame([&] {
        ran.push_back("end");
        // Work the end of a frame defers still belongs to that frame.
        scheduler.end_of_frame(note("end again"));
    });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";

    scheduler.run_frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"end", "end again@0", "next"}));
    ran.clear();
    scheduler.run_frame();
    // Both were deferred while "next" ran, which already belonged to the new frame. That frame's
    // end work therefore comes first, and "next of next" waits for the frame after.
    EXPECT_EQ(ran, (std::vector<std::string>{"end of next@0", "next of next@0"}));
    ran.clear();
    scheduler.run_frame();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ManualSchedulerTest, FramesDoNotMoveTimeAndTimersDoNotRunFrames) {
    scheduler.next_frame(note("frame"));
    scheduler.after_ms(0, TimerMode::GAME, note("timer"));
    // The timer is already due with its delay of 0, yet a frame does not run it.
    scheduler.run_frame();
    EXPECT_EQ(ran, std::vector<std::string>{"frame@0"});
    scheduler.next_frame(note("second frame"));
    scheduler.advance(1000);
    // The timer is stamped 0 although the step was 1,000 ms, because it runs at its due time.
    // "second frame" is still waiting for a run_frame().
    EXPECT_EQ(ran, (std::vector<std::string>{"frame@0", "timer@0"}));
}

}  // namespace
}  // namespace tw
