// Daily puzzle: the level of a day over the levels, the uniqueness check of a level record,
// the seconds left until local midnight and the countdown label.
#include "puzzle/daily_puzzle.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.hpp"
#include "services/level_catalog.hpp"
#include "support/board_text.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::regions_of;

// One friend per row, column and meadow fits only at tiles 2, 4, 11, 13.
const std::vector<std::string> UNIQUE4 = {
    "AAAA",
    "BBBA",
    "CCDD",
    "CCDD",
};
// Meadows as rows: both 4x4 placements that keep friends apart fit.
const std::vector<std::string> TWO_WAYS4 = {
    "AAAA",
    "BBBB",
    "CCCC",
    "DDDD",
};

// The size is the number of text rows, so a layout needs as many columns as rows to be a proper
// board.
json level(int64_t id, const std::vector<std::string>& meadows) {
    return {
        {"id", id}, {"size", static_cast<int>(meadows.size())}, {"regions", regions_of(meadows)}};
}

// The level of a date, as the play state asks for it.
int64_t level_of(const std::string& iso, int64_t level_count) {
    // Goes from the date text through the day index, so text that Calendar cannot read ends up as
    // day 0 and gives level 1.
    return DailyPuzzle::level_id_for_date(Calendar::day_index(iso), level_count);
}

// The id is the day's remainder by the level count, plus one, as ids start at 1. 2025-01-01 is day
// 20089, and 20089 mod 100 = 89 gives level 90. For day -1 a plain C++ remainder would be -1 and
// give id 0; made non-negative it is 99, so level 100.
TEST(DailyPuzzle, DaysWalkThroughTheLevels) {
    const std::vector<std::pair<const char*, int64_t>> cases = {
        {"2025-01-01", 90},
        {"2025-01-02", 91},
        {"1970-01-01", 1},
        {"1970-04-10", 100},  // day 99
        {"1970-04-11", 1},    // day 100 wraps
        {"1969-12-31", 100},  // day -1: the remainder is taken non-negative
        {"1969-09-23", 1},    // day -100
        {"2025-1-1", 1},      // shorter than 10 characters: day 0
        {"x", 1},
    };
    for (const auto& [day, id] : cases) {
        EXPECT_EQ(level_of(day, 100), id) << day;
    }
}

// The expected id is previous % 37 + 1: 36 leads to 37, and 37 wraps to 1. The 119 steps are
// enough to cross that wrap at least three times.
TEST(DailyPuzzle, ConsecutiveDaysGiveConsecutiveIds) {
    const int64_t first = Calendar::day_index("2024-11-20");
    int64_t previous = DailyPuzzle::level_id_for_date(first, 37);
    for (int64_t day = first + 1; day < first + 120; ++day) {
        const int64_t id = DailyPuzzle::level_id_for_date(day, 37);
        EXPECT_EQ(id, previous % 37 + 1) << day;
        previous = id;
    }
}

TEST(DailyPuzzle, LevelCountSetsTheCycleAndNoLevelsGiveLevelOne) {
    // Day 20089: 20089 mod 7 = 6.
    EXPECT_EQ(level_of("2025-01-01", 7), 7);
    // Any remainder by 1 is 0, so a single level serves every day.
    EXPECT_EQ(level_of("2025-01-01", 1), 1);
    // A count of zero or less cannot be used as a divisor, so it gives level 1 for any day, before
    // or after 1970.
    for (const int64_t count : {0, -5}) {
        for (const char* day : {"2025-01-01", "2025-01-02", "1969-12-31", "2031-07-19"}) {
            EXPECT_EQ(level_of(day, count), 1) << day << " " << count;
        }
    }
}

// The two clocks disagree on the date: local time is already 2 January while UTC is still 1
// January. Level 91 shows that the local date is used; a minute before local midnight ends the day
// before, it is still 90.
TEST(DailyPuzzle, TodayIsTheLocalCalendarDay) {
    ManualClock clock;
    clock.local = {2025, 1, 2, 0, 30, 0};
    clock.utc = {2025, 1, 1, 23, 30, 0};
    EXPECT_EQ(level_of(Calendar::today_local(clock), 100), 91);
    clock.local = {2025, 1, 1, 23, 59, 59};
    EXPECT_EQ(level_of(Calendar::today_local(clock), 100), 90);
}

TEST(DailyPuzzle, UniqueOnlyForALevelWithOneSolution) {
    // These two records are damaged one field at a time: one has no regions, the other claims size
    // 99 with regions for only 16 tiles. Both must give false, as must an empty object and a bare
    // string.
    json no_regions = level(3, UNIQUE4);
    no_regions.erase("regions");
    json too_big = level(4, UNIQUE4);
    too_big["size"] = 99;
    EXPECT_TRUE(DailyPuzzle::is_unique(level(1, UNIQUE4)));
    EXPECT_FALSE(DailyPuzzle::is_unique(level(2, TWO_WAYS4)));
    EXPECT_FALSE(DailyPuzzle::is_unique(no_regions));
    EXPECT_FALSE(DailyPuzzle::is_unique(too_big));
    EXPECT_FALSE(DailyPuzzle::is_unique(json::object()));  // a level the catalog does not know
    EXPECT_FALSE(DailyPuzzle::is_unique(json("not a record")));
}

// The record of level 12 exists only in the shard file for ids 10 to 20, so a true answer shows
// that the catalog followed its index there. Level 2 is stored in the main levels file, and id 99
// is in neither file.
TEST(DailyPuzzle, UniqueReadsTheCatalogsShards) {
    test::MapResourceFiles files;
    test::RecordingLog log;
    files.files[LevelCatalog::INDEX_PATH] =
        json{{"shards", {{{"id_start", 10}, {"id_end", 20}, {"file", "data/s.json"}}}}}.dump();
    files.files[LevelCatalog::LEVELS_PATH] = json{{"levels", {level(2, TWO_WAYS4)}}}.dump();
    files.files["data/s.json"] = json{{"levels", {level(12, UNIQUE4)}}}.dump();
    LevelCatalog catalog(files, log);
    EXPECT_TRUE(DailyPuzzle::is_unique(catalog.get_level(12)));
    EXPECT_FALSE(DailyPuzzle::is_unique(catalog.get_level(2)));
    EXPECT_FALSE(DailyPuzzle::is_unique(catalog.get_level(99)));
}

// The result is 86400 less the seconds already passed: 12:30:00 is 45000 seconds into the day,
// which leaves 41400. At 23:59:60 the subtraction would give 0, so the result is held at 1.
TEST(DailyCountdown, SecondsUntilLocalMidnight) {
    struct Case {
        int hour, minute, second;
        int64_t left;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 86400}, {23, 59, 59, 1},  {12, 30, 0, 41400}, {0, 0, 1, 86399},
        {23, 59, 0, 60},  {23, 0, 0, 3600}, {23, 59, 60, 1},  // a leap second still leaves at least
                                                              // one
    };
    for (const auto& c : cases) {
        const DateTime now{2025, 6, 1, c.hour, c.minute, c.second};
        EXPECT_EQ(DailyPuzzle::seconds_until_next_local_midnight(now), c.left)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// This form takes the clock and reads its local time. Counting from the UTC time of 03:00 would
// give 75600 instead of 41400.
TEST(DailyCountdown, MidnightFollowsTheLocalClock) {
    ManualClock clock;
    clock.local = {2025, 6, 1, 12, 30, 0};
    clock.utc = {2025, 6, 1, 3, 0, 0};
    EXPECT_EQ(DailyPuzzle::seconds_until_next_local_midnight(clock), 41400);
}

// Minutes are rounded down, but never below 1, so 0 and 119 seconds both read as 1 min. From 3600
// seconds on the label shows hours and two-digit minutes: 3661 is 1h 01m. A full day stays 24h
// 00m.
TEST(DailyCountdown, Label) {
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "Next daily in 1 min"},       {59, "Next daily in 1 min"},
        {60, "Next daily in 1 min"},      {119, "Next daily in 1 min"},
        {120, "Next daily in 2 min"},     {3599, "Next daily in 59 min"},
        {3600, "Next daily in 1h 00m"},   {3661, "Next daily in 1h 01m"},
        {7199, "Next daily in 1h 59m"},   {41400, "Next daily in 11h 30m"},
        {86400, "Next daily in 24h 00m"},
    };
    for (const auto& [seconds, label] : cases) {
        EXPECT_EQ(DailyPuzzle::countdown_label(seconds), label) << seconds;
    }
}

}  // namespace
}  // namespace tw
