// The streak calendar: advancing, restarting and bridging with a freeze across month, year
// and leap-day ends, freezes earned at 7, 14 and 30, milestone lines, pruning of old days,
// damaged stored states, and the week strip of the home screen.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "services/streak_tracker.hpp"

namespace tw {
namespace {

// Hands stored streak states and a day to StreakTracker and checks the json it returns, with
// state_of building the usual starting state. The day is passed in as text, so no test depends on
// the clock. Most tests go through apply, which takes a state and today's date and returns the
// next state together with what happened: whether the streak advanced, whether a freeze was spent
// and which line to show. The rest check milestone_text, which picks that line, and week_strip,
// which turns the stored days into seven entries for display.
json state_of(int64_t current, int64_t best, const std::string& last_date, int64_t freezes) {
    // The days map stays empty even when last_date is set, so any date a test later finds in it
    // was put there by apply.
    json state = StreakTracker::empty();
    state["current"] = current;
    state["best"] = best;
    state["last_date"] = last_date;
    state["freezes"] = freezes;
    return state;
}

// Asks contains first because operator[] on a const json is undefined for a missing key. A date
// stored as false counts as absent.
bool has_day(const json& state, const std::string& date) {
    return state["days"].contains(date) && state["days"][date] == true;
}

TEST(StreakTracker, EmptyStateHasEveryKey) {
    // Objects compare by their keys and values, whatever the order, so both a missing and an
    // additional key fail.
    EXPECT_EQ(StreakTracker::empty(), json::parse(R"({"current":0,"best":0,"last_date":"",
                                                      "days":{},"freezes":0})"));
}

TEST(StreakTracker, FirstRecordingStartsTheStreak) {
    const json out = StreakTracker::apply(StreakTracker::empty(), "2025-03-01");
    // The result holds the five stored keys plus three that report on this call: advanced,
    // used_freeze and milestone. An empty milestone means there is no line to show.
    EXPECT_EQ(out, json::parse(R"({"current":1,"best":1,"last_date":"2025-03-01",
                                   "days":{"2025-03-01":true},"freezes":0,"advanced":true,
                                   "used_freeze":false,"milestone":""})"));
}

// Rows fill these fields by position. The three counts in the middle share a type, so a row with
// best and freezes swapped would still compile.
struct ApplyCase {
    const char* name;
    json state;
    std::string today;
    int64_t current;
    int64_t best;
    int64_t freezes;
    std::string last_date;
    bool advanced;
    bool used_freeze;
    std::string milestone;
    std::vector<std::string> days_in;   // dates that must be in `days`
    std::vector<std::string> days_out;  // dates that must not be
};

// The outcome follows from the days between last_date and today. None: nothing moves. One: the
// count grows. Two with a freeze in hand: the freeze is spent, the missed day is filled in and the
// count grows. Otherwise it restarts at 1, and best is kept. If last_date lies ahead of today, the
// count stays and last_date moves back. Example: 6 days with one freeze and one day missed gives 7
// and no freezes, since a step that spends a freeze earns none, even on reaching 7.
TEST(StreakTracker, ApplyTable) {
    const std::string week = "A whole week of meadows! Streak freeze ready.";
    // Expected also when the freeze carries the count to 7, where it takes the place of the
    // whole-week line.
    const std::string saved = "Streak saved with a freeze.";
    // The calendar rows turn on real day distances: 28 February to 1 March is two days in 2024, so
    // a freeze is spent and the 29th filled in, but one day in 2025, where the freeze is kept. The
    // limit of 2 shows at 7, where a holder of two stays at two, and at 14, where one becomes two.
    const std::vector<ApplyCase> cases = {
        {"same day again moves nothing, even at 7",
         state_of(7, 7, "2025-03-01", 1),
         "2025-03-01",
         7,
         7,
         1,
         "2025-03-01",
         false,
         false,
         "",
         {"2025-03-01"},
         {}},
        {"yesterday to 7 earns a freeze",
         state_of(6, 6, "2025-03-01", 0),
         "2025-03-02",
         7,
         7,
         1,
         "2025-03-02",
         true,
         false,
         week,
         {"2025-03-02"},
         {}},
        {"freezes are held at most 2",
         state_of(6, 9, "2025-03-01", 2),
         "2025-03-02",
         7,
         9,
         2,
         "2025-03-02",
         true,
         false,
         week,
         {},
         {}},
        {"one missed day spends a freeze and earns none",
         state_of(6, 6, "2025-03-01", 1),
         "2025-03-03",
         7,
         7,
         0,
         "2025-03-03",
         true,
         true,
         saved,
         {"2025-03-02", "2025-03-03"},
         {}},
        {"one missed day without a freeze restarts",
         state_of(6, 6, "2025-03-01", 0),
         "2025-03-03",
         1,
         6,
         0,
         "2025-03-03",
         true,
         false,
         "",
         {"2025-03-03"},
         {"2025-03-02"}},
        {"two missed days restart even with freezes",
         state_of(6, 6, "2025-03-01", 2),
         "2025-03-04",
         1,
         6,
         2,
         "2025-03-04",
         true,
         false,
         "",
         {"2025-03-04"},
         {"2025-03-02", "2025-03-03"}},
        {"14 earns a freeze",
         state_of(13, 13, "2025-03-01", 1),
         "2025-03-02",
         14,
         14,
         2,
         "2025-03-02",
         true,
         false,
         "Two cozy weeks in a row!",
         {},
         {}},
        {"30 earns a freeze",
         state_of(29, 29, "2025-03-01", 0),
         "2025-03-02",
         30,
         30,
         1,
         "2025-03-02",
         true,
         false,
         "Thirty days of quiet thinking!",
         {},
         {}},
        {"31 is no milestone",
         state_of(30, 30, "2025-03-01", 1),
         "2025-03-02",
         31,
         31,
         1,
         "2025-03-02",
         true,
         false,
         "",
         {},
         {}},
        {"a last day after today keeps the count and moves to today",
         state_of(4, 8, "2025-03-05", 1),
         "2025-03-03",
         4,
         8,
         1,
         "2025-03-03",
         false,
         false,
         "",
         {"2025-03-03"},
         {"2025-03-05"}},
        {"a last day one day ahead, at 6, earns no freeze",
         state_of(6, 8, "2025-03-04", 0),
         "2025-03-03",
         6,
         8,
         0,
         "2025-03-03",
         false,
         false,
         "",
         {"2025-03-03"},
         {"2025-03-04"}},
        {"month end",
         state_of(2, 2, "2025-02-28", 0),
         "2025-03-01",
         3,
         3,
         0,
         "2025-03-01",
         true,
         false,
         "",
         {"2025-03-01"},
         {}},
        {"year end",
         state_of(2, 5, "2024-12-31", 0),
         "2025-01-01",
         3,
         5,
         0,
         "2025-01-01",
         true,
         false,
         "",
         {"2025-01-01"},
         {}},
        {"a freeze bridges new year's eve",
         state_of(3, 3, "2024-12-30", 1),
         "2025-01-01",
         4,
         4,
         0,
         "2025-01-01",
         true,
         true,
         saved,
         {"2024-12-31", "2025-01-01"},
         {}},
        {"a freeze bridges a leap day",
         state_of(3, 3, "2024-02-28", 1),
         "2024-03-01",
         4,
         4,
         0,
         "2024-03-01",
         true,
         true,
         saved,
         {"2024-02-29"},
         {}},
        {"no leap day in 2025: one day apart",
         state_of(3, 3, "2025-02-28", 1),
         "2025-03-01",
         4,
         4,
         1,
         "2025-03-01",
         true,
         false,
         "",
         {},
         {"2025-02-29"}},
        {"a freeze reaching 7 earns nothing",
         state_of(6, 6, "2025-01-30", 1),
         "2025-02-01",
         7,
         7,
         0,
         "2025-02-01",
         true,
         true,
         saved,
         {"2025-01-31"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json out = StreakTracker::apply(c.state, c.today);
        EXPECT_EQ(out["current"], c.current);
        EXPECT_EQ(out["best"], c.best);
        EXPECT_EQ(out["freezes"], c.freezes);
        EXPECT_EQ(out["last_date"], c.last_date);
        EXPECT_EQ(out["advanced"], c.advanced);
        EXPECT_EQ(out["used_freeze"], c.used_freeze);
        EXPECT_EQ(out["milestone"], c.milestone);
        for (const auto& d : c.days_in)
            EXPECT_TRUE(has_day(out, d)) << d;
        // Uses contains rather than has_day, so a date left behind with the value false fails too.
        for (const auto& d : c.days_out)
            EXPECT_FALSE(out["days"].contains(d)) << d;
    }
}

// An edited file's counters stop at the largest streak instead of overflowing at the next
// clear.
TEST(StreakTracker, HugeStoredCountsSaturate) {
    // Adding one to this value would be signed overflow, which is undefined behaviour, so the
    // count has to be limited before it is raised.
    const int64_t largest = std::numeric_limits<int64_t>::max();
    // Three ways to meet the limit: far above it and pulled down, exactly on it and staying, and
    // one below it, where the normal step lands on it.
    for (const int64_t stored :
         {largest, StreakTracker::MAX_STREAK, StreakTracker::MAX_STREAK - 1}) {
        SCOPED_TRACE(stored);
        const nlohmann::json state = {
            {"current", stored}, {"best", stored}, {"last_date", "2026-03-01"}, {"freezes", 0}};
        const nlohmann::json next = StreakTracker::apply(state, "2026-03-02");
        // The day still counts as an advance at the limit, even where the number itself can no
        // longer grow.
        EXPECT_EQ(next["advanced"], true);
        EXPECT_EQ(next["current"], StreakTracker::MAX_STREAK);
        EXPECT_EQ(next["best"], StreakTracker::MAX_STREAK);
    }
}

TEST(StreakTracker, TheGivenStateIsOnlyRead) {
    json state = state_of(2, 2, "2025-03-01", 0);
    // A filled days map makes a change inside the nested object visible, not just one to the
    // counters.
    state["days"]["2025-03-01"] = true;
    // Copying a json value copies its nested objects as well, so a later write to state could not
    // change this one.
    const json before = state;
    StreakTracker::apply(state, "2025-03-02");
    EXPECT_EQ(state, before);
}

TEST(StreakTracker, DamagedStatesReadAsEmptyValues) {
    // Not a map at all: a first recording.
    for (const json& bad : {json("x"), json::array({1, 2}), json(), json(7)}) {
        // With no usable last_date or count, each of these kinds behaves like the empty state: the
        // streak starts at 1 and today is its one day.
        const json out = StreakTracker::apply(bad, "2025-03-02");
        EXPECT_EQ(out["current"], 1) << bad.dump();
        EXPECT_EQ(out["days"], json({{"2025-03-02", true}}));
    }
    // Wrong kinds read as empty values; counts are held in range.
    json state = {{"current", "6"}, {"best", -3},   {"last_date", "2025-03-01"},
                  {"days", {1, 2}}, {"freezes", 9}, {"extra", true}};
    // The day gap is one, so the count grows from what could be read: the text "6" reads as 0 and
    // becomes 1. The best of -3 reads as 0 and is raised to 1, 9 freezes are cut to 2, and the
    // list under days is replaced by a map with today in it.
    json out = StreakTracker::apply(state, "2025-03-02");
    EXPECT_EQ(out["current"], 1);
    EXPECT_EQ(out["best"], 1);
    EXPECT_EQ(out["freezes"], 2);
    EXPECT_EQ(out["days"], json({{"2025-03-02", true}}));
    // Unknown keys are not carried over into the result.
    EXPECT_FALSE(out.contains("extra"));

    state = {{"current", -4}, {"freezes", -1}, {"last_date", "2025-03-01"}};
    // Two days apart, so a freeze would be needed to go on. The stored -1 counts as none, and the
    // streak restarts without the number of freezes going further below zero.
    out = StreakTracker::apply(state, "2025-03-03");
    EXPECT_EQ(out["current"], 1);
    EXPECT_EQ(out["freezes"], 0);
    EXPECT_EQ(out["used_freeze"], false);
    // A stored 3.0 is the integer 3.
    out = StreakTracker::apply({{"current", 3.0}, {"last_date", "2025-03-01"}}, "2025-03-02");
    EXPECT_EQ(out["current"], 4);
    // Needed beside the check above, because json compares 4 and 4.0 as equal and would not notice
    // a count that stayed a floating-point number.
    EXPECT_TRUE(out["current"].is_number_integer());
}

TEST(StreakTracker, DaysArePrunedToTheFifteenUpToToday) {
    json state = state_of(20, 20, "2025-01-19", 0);
    // Day numbers make the window plain arithmetic, even though it reaches back over the year end.
    const int64_t today = Calendar::day_index("2025-01-20");
    // Stores the twenty days before today, five more than can stay once today itself is added.
    for (int64_t i = today - 20; i < today; ++i)
        state["days"][Calendar::date_of_index(i)] = true;
    state["days"]["2025-01-25"] = true;   // a day that has not come goes
    state["days"]["2025-01-10"] = false;  // kept, as true
    // A key that is not a date has no place in the window and must go as well.
    state["days"]["garbage"] = true;
    const json out = StreakTracker::apply(state, "2025-01-20");

    // The count comes from the stored number and last_date, not from counting the days map: 20
    // plus one is 21 although only 15 days remain.
    EXPECT_EQ(out["current"], 21);
    json expected = json::object();
    // Both ends are included, so 14 days back plus today makes 15 dates.
    for (int64_t i = today - 14; i <= today; ++i)
        expected[Calendar::date_of_index(i)] = true;
    // Comparing the whole map also settles the three odd entries: the future day and the bad key
    // are gone, and the day stored as false is now true.
    EXPECT_EQ(out["days"], expected);
    EXPECT_TRUE(out["days"].contains("2025-01-06"));   // 14 days before
    EXPECT_FALSE(out["days"].contains("2025-01-05"));  // 15 days before
}

TEST(StreakTracker, MilestoneTextFirstMatchWins) {
    // Without an advance there is no line, whatever the other two arguments say.
    EXPECT_EQ(StreakTracker::milestone_text(false, true, 7), "");
    // The freeze line comes before the one for 14 days, so the order of the checks matters.
    EXPECT_EQ(StreakTracker::milestone_text(true, true, 14), "Streak saved with a freeze.");
    EXPECT_EQ(StreakTracker::milestone_text(true, false, 7),
              "A whole week of meadows! Streak freeze ready.");
    EXPECT_EQ(StreakTracker::milestone_text(true, false, 14), "Two cozy weeks in a row!");
    EXPECT_EQ(StreakTracker::milestone_text(true, false, 30), "Thirty days of quiet thinking!");
    EXPECT_EQ(StreakTracker::milestone_text(true, false, 1), "");
    // The counts are matched exactly: 21 is three full weeks but has no line of its own.
    EXPECT_EQ(StreakTracker::milestone_text(true, false, 21), "");
}

TEST(StreakTracker, WeekStripEndsWithTodayAcrossTheYearEnd) {
    json state = StreakTracker::empty();
    // The first and last dates lie one day outside the strip on either side, to catch a window
    // that is too wide or shifted.
    state["days"] = {{"2024-12-26", true}, {"2024-12-27", true}, {"2024-12-30", false},
                     {"2024-12-31", true}, {"2025-01-02", true}, {"2025-01-03", true}};
    const auto strip = StreakTracker::week_strip(state, "2025-01-02");
    const std::vector<std::string> dates = {"2024-12-27", "2024-12-28", "2024-12-29", "2024-12-30",
                                            "2024-12-31", "2025-01-01", "2025-01-02"};
    // Three of the open days have no entry and 30 December is stored as false. The strip shows
    // that one as open, whereas apply turns a stored false into true when it keeps the day.
    const std::vector<bool> done = {true, false, false, false, true, false, true};
    // Stops here on a wrong length, since the loop uses the strip's size to index two vectors of
    // seven.
    ASSERT_EQ(strip.size(), 7u);
    for (size_t i = 0; i < strip.size(); ++i) {
        EXPECT_EQ(strip[i].date, dates[i]);
        EXPECT_EQ(strip[i].done, done[i]) << dates[i];
    }
}

TEST(StreakTracker, WeekStripWithoutDaysIsAllOpen) {
    // A state that is not a map, days given as a list instead of a map, and a map without days
    // must all give a full strip rather than an error or an empty one.
    for (const json& state :
         {json("x"), json({{"days", {"2025-01-02"}}}), StreakTracker::empty()}) {
        const auto strip = StreakTracker::week_strip(state, "2025-03-01");
        // Has to hold before front and back are called, which are undefined on an empty vector.
        ASSERT_EQ(strip.size(), 7u);
        // Six days before 1 March in a year without a leap day, so the strip crosses the month
        // end.
        EXPECT_EQ(strip.front().date, "2025-02-23");
        EXPECT_EQ(strip.back().date, "2025-03-01");
        for (const auto& entry : strip)
            EXPECT_FALSE(entry.done);
    }
}

}  // namespace
}  // namespace tw
