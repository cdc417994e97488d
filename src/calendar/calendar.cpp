// Date arithmetic on the proleptic Gregorian calendar, without the C library's time zone
// state, so it behaves the same on every platform and in tests.
#include "calendar/calendar.hpp"

#include <charconv>
#include <cstdio>
#include <vector>

namespace tw {

namespace {

// Days from 1970-01-01 to the given civil date (era-based, exact for any year).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so a leap day falls at the very end of its year and January
    // and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, which keeps yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, and 29 February gives (153 * 11 + 2) /
    // 5 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of days_from_civil, through the same March-based eras; the hour is a fixed 12, not
// derived from the input.
CalendarDate civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), 12};
}

bool parse_int(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "12x" fails, as does a number too large for an int.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Calendar::format_date(int year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string Calendar::today_local(const Clock& clock) {
    const DateTime now = clock.local_now();
    return format_date(now.year, now.month, now.day);
}

std::string Calendar::today_utc(const Clock& clock) {
    const DateTime now = clock.utc_now();
    return format_date(now.year, now.month, now.day);
}

std::optional<CalendarDate> Calendar::parse_date(const std::string& iso) {
    std::vector<std::string> parts;
    size_t from = 0;
    // The exit sits after the push so that the text behind the last dash is kept too. A leading
    // dash yields an empty first part, so negative years are refused.
    for (size_t dash = iso.find('-');; dash = iso.find('-', from)) {
        parts.push_back(
            iso.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    CalendarDate date;
    // Only the shape is tested here; "2025-99-99" passes, and day_index does the range checks.
    if (parts.size() != 3 || !parse_int(parts[0], date.year) || !parse_int(parts[1], date.month) ||
        !parse_int(parts[2], date.day)) {
        return std::nullopt;
    }
    return date;
}

int64_t Calendar::day_index(const std::string& iso) {
    if (iso.size() < 10) return 0;
    const auto date = parse_date(iso);
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) return 0;
    const int64_t index = days_from_civil(date->year, date->month, date->day);
    // "2025-02-30" would otherwise count as 2025-03-02.
    const CalendarDate back = civil_from_days(index);
    // The year needs no comparison: an overlong day spills at most into the next month, and
    // December has all 31 days.
    if (back.month != date->month || back.day != date->day) return 0;
    return index;
}

std::string Calendar::date_of_index(int64_t index) {
    const CalendarDate date = civil_from_days(index);
    return format_date(date.year, date.month, date.day);
}

int64_t Calendar::seconds_of(const DateTime& time) {
    return days_from_civil(time.year, time.month, time.day) * SECONDS_PER_DAY +
           int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
}

DateTime Calendar::date_time_of(int64_t seconds) {
    // Rounds down so that times before 1970 keep a non-negative in_day: -1 second gives day -1 and
    // 86399, which is 1969-12-31 23:59:59.
    const int64_t days =
        (seconds >= 0 ? seconds : seconds - (SECONDS_PER_DAY - 1)) / SECONDS_PER_DAY;
    const int64_t in_day = seconds - days * SECONDS_PER_DAY;
    const CalendarDate date = civil_from_days(days);
    return {date.year,
            date.month,
            date.day,
            static_cast<int>(in_day / 3600),
            static_cast<int>(in_day / 60 % 60),
            static_cast<int>(in_day % 60)};
}

}  // namespace tw
