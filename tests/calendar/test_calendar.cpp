// Calendar dates of the daily puzzle and the streak: today's date texts, formatting, parsing,
// day indices across month, year and leap-day boundaries, and the date of a day index.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

// Independent of the calendar's own arithmetic: the standard library's civil calendar.
std::string chrono_date(int64_t index) {
    // Index 0 is 1970-01-01, where sys_days starts counting. The text still goes through
    // Calendar::format_date, so only the day arithmetic is independent. Month and day convert to
    // unsigned first, as the library offers no direct conversion to int.
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{index}}};
    return Calendar::format_date(static_cast<int>(ymd.year()),
                                 static_cast<int>(static_cast<unsigned>(ymd.month())),
                                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

TEST(CalendarDates, TodayReadsTheLocalOrUtcCalendar) {
    ManualClock clock;
    // The two calendars differ in year, month and day, so reading the wrong one cannot pass
    // unnoticed.
    clock.local = {2025, 1, 2, 0, 30, 0};
    clock.utc = {2024, 12, 31, 23, 30, 0};
    EXPECT_EQ(Calendar::today_local(clock), "2025-01-02");
    EXPECT_EQ(Calendar::today_utc(clock), "2024-12-31");
}

TEST(CalendarDates, FormatPadsEveryPart) {
    // Padding is a minimum width, not a limit: year 5 becomes "0005", while 12345 keeps its five
    // digits.
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{2025, 1, 2}, "2025-01-02"},  {{2025, 12, 31}, "2025-12-31"}, {{5, 3, 7}, "0005-03-07"},
        {{1970, 10, 1}, "1970-10-01"}, {{12345, 6, 9}, "12345-06-09"},
    };
    for (const auto& [ymd, text] : cases) {
        EXPECT_EQ(Calendar::format_date(ymd[0], ymd[1], ymd[2]), text);
    }
}

TEST(CalendarDates, ParseNeedsExactlyThreeParts) {
    // Parts without leading zeros are accepted here, although day_index turns the same "2025-1-2"
    // down.
    const std::vector<std::pair<std::string, std::vector<int>>> parsed = {
        {"2025-01-02", {2025, 1, 2}},
        {"2025-1-2", {2025, 1, 2}},
        {"0005-03-07", {5, 3, 7}},
        {"1969-12-31", {1969, 12, 31}},
    };
    for (const auto& [text, ymd] : parsed) {
        SCOPED_TRACE(text);
        const auto date = Calendar::parse_date(text);
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->year, ymd[0]);
        EXPECT_EQ(date->month, ymd[1]);
        EXPECT_EQ(date->day, ymd[2]);
        // The texts carry no time, so noon is what parse_date fills in itself.
        EXPECT_EQ(date->hour, 12);
    }
    // Besides too few or too many parts, empty ones are refused: "2025--02" has a gap in the
    // middle, "2025-01-" one at the end, and a leading minus leaves one at the front.
    for (const char* text :
         {"", "2025", "2025-01", "a-b-c", "2025-01-02-03", "2025--02", "-2025-01-02", "2025-01-"}) {
        EXPECT_FALSE(Calendar::parse_date(text).has_value()) << text;
    }
}

TEST(CalendarDates, DayIndexOfKnownDates) {
    // 2025-01-01 is 55 years of 365 days plus 14 leap days, 20075 + 14 = 20089. Zero stands both
    // for 1970-01-01 and for a refused text, so the result alone cannot tell them apart.
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"1970-01-01", 0},     {"1970-01-02", 1},     {"1969-12-31", -1},
        {"2000-03-01", 11017}, {"2025-01-01", 20089}, {"2025-01-02", 20090},
        {"2025-1-2", 0},       {"2025-01-1", 0},      {"", 0},
    };
    for (const auto& [text, index] : cases) {
        EXPECT_EQ(Calendar::day_index(text), index) << text;
    }
}

TEST(CalendarDates, DayIndexIsZeroForTextsThatAreNoDate) {
    // Covers months and days out of range, 29 February in a common year, ten characters that are
    // no digits, and a valid date with a time behind it.
    for (const char* text : {"2025-13-01", "2025-00-10", "2025-02-30", "2023-02-29", "2025-04-31",
                             "2025-01-00", "abcdefghij", "2025-01-02T10:00"}) {
        EXPECT_EQ(Calendar::day_index(text), 0) << text;
    }
    // A real leap day must not be refused along with the false ones.
    EXPECT_EQ(Calendar::day_index("2024-02-29"), Calendar::day_index("2024-02-28") + 1);
}

TEST(CalendarDates, NeighbouringDaysAcrossBoundariesDifferByOne) {
    // The century years test both sides of the leap rule: 1900 has no 29 February, 2000 has one.
    // The last pair steps from index -1 to 0.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"2024-12-31", "2025-01-01"}, {"2024-02-28", "2024-02-29"}, {"2024-02-29", "2024-03-01"},
        {"2023-02-28", "2023-03-01"}, {"1900-02-28", "1900-03-01"}, {"2000-02-28", "2000-02-29"},
        {"2000-02-29", "2000-03-01"}, {"2025-04-30", "2025-05-01"}, {"1969-12-31", "1970-01-01"},
    };
    for (const auto& [before, after] : pairs) {
        EXPECT_EQ(Calendar::day_index(after) - Calendar::day_index(before), 1)
            << before << " -> " << after;
    }
}

TEST(CalendarDates, DateOfIndexRoundTrips) {
    // Every day from 1887 to 2189, then a sparse sweep out to years 1 and 9999.
    std::vector<int64_t> indices;
    for (int64_t i = -30000; i <= 80000; ++i)
        indices.push_back(i);
    for (int64_t i = -719162; i <= 2932896; i += 997)
        indices.push_back(i);
    // The sweep steps over its own end: 3663 steps of 997 from -719162 reach 2932849, 47 days
    // short, so the last day is added by hand.
    indices.push_back(2932896);  // 9999-12-31
    for (int64_t i : indices) {
        const std::string iso = Calendar::date_of_index(i);
        // ASSERT ends the test at the first bad day; EXPECT could print a failure for each of more
        // than 110,000 indices.
        ASSERT_EQ(iso, chrono_date(i)) << i;
        ASSERT_EQ(Calendar::day_index(iso), i) << iso;
    }
    EXPECT_EQ(Calendar::date_of_index(0), "1970-01-01");
    EXPECT_EQ(Calendar::date_of_index(-1), "1969-12-31");
    EXPECT_EQ(Calendar::date_of_index(20089), "2025-01-01");
    EXPECT_EQ(Calendar::date_of_index(-719162), "0001-01-01");
}

}  // namespace
}  // namespace tw
