// Calendar dates of the daily puzzle and the streak: date texts ("%04d-%02d-%02d"), day
// indices (whole days since 1970-01-01), and the streak calendar kept in the save data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.hpp"

namespace tw {

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 12;
};

struct WeekStripEntry {
    std::string date;
    bool done = false;
};

struct StreakTracker {
    static constexpr int64_t MAX_FREEZES = 2;
    static constexpr int64_t DAYS_KEPT_BEFORE_TODAY = 14;
    static constexpr int64_t WEEK_DAYS = 7;
    static constexpr const char* FREEZE_USED_TEXT = "Streak saved with a freeze.";
    static constexpr const char* WEEK_TEXT = "A whole week of meadows! Streak freeze ready.";
    static constexpr const char* TWO_WEEKS_TEXT = "Two cozy weeks in a row!";
    static constexpr const char* THIRTY_DAYS_TEXT = "Thirty days of quiet thinking!";

    static std::string today_local(const Clock& clock);
    static std::string today_utc(const Clock& clock);
    static std::string format_date(int year, int month, int day);
    // Nothing unless the text splits at "-" into exactly three integer parts.
    static std::optional<CalendarDate> parse_date(const std::string& iso);
    // 0 for a text shorter than 10 characters or one that is not a date.
    static int64_t day_index(const std::string& iso);
    // The date text of a day index: the UTC date of noon on that day.
    static std::string date_of_index(int64_t index);

    // {current 0, best 0, last_date "", days {}, freezes 0}
    static nlohmann::json empty();
    // The state after a clear on `today`, with the outcome keys `advanced`, `used_freeze`
    // and `milestone` added. `state` is only read; anything but a map reads as empty.
    static nlohmann::json apply(const nlohmann::json& state, const std::string& today);
    // The line to show for one recording, or "".
    static std::string milestone_text(bool advanced, bool used_freeze, int64_t current);
    // The seven days up to `today`, oldest first.
    static std::vector<WeekStripEntry> week_strip(const nlohmann::json& state,
                                                  const std::string& today);
};

}  // namespace tw
