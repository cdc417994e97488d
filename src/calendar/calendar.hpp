// Calendar dates of the daily puzzle and the streak: date texts ("%04d-%02d-%02d") and day
// indices (whole days since 1970-01-01), on the proleptic Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.hpp"

namespace tw {

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 12;
};

struct Calendar {
    static std::string today_local(const Clock& clock);
    static std::string today_utc(const Clock& clock);
    static std::string format_date(int year, int month, int day);
    // Nothing unless the text splits at "-" into exactly three integer parts.
    static std::optional<CalendarDate> parse_date(const std::string& iso);
    // 0 for a text shorter than 10 characters or one that is not a date.
    static int64_t day_index(const std::string& iso);
    // The date text of a day index: the UTC date of noon on that day.
    static std::string date_of_index(int64_t index);

    static constexpr int64_t SECONDS_PER_DAY = 86400;
    // Seconds since 1970-01-01 00:00:00 of a wall-clock time read without a time zone, and
    // back; the fields are not checked (2025-02-30 is 2025-03-02).
    static int64_t seconds_of(const DateTime& time);
    static DateTime date_time_of(int64_t seconds);
};

}  // namespace tw
