// The streak calendar kept in the save data: consecutive days cleared, freezes, milestones
// and the week strip of the home screen. Days are date texts of calendar/calendar.hpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

struct WeekStripEntry {
    std::string date;
    bool done = false;
};

struct StreakTracker {
    static constexpr int64_t MAX_FREEZES = 2;
    // A streak stops growing here (about 2.7 million years of days) instead of overflowing
    // on an edited file.
    static constexpr int64_t MAX_STREAK = 1'000'000'000;
    static constexpr int64_t DAYS_KEPT_BEFORE_TODAY = 14;
    static constexpr int64_t WEEK_DAYS = 7;
    static constexpr const char* FREEZE_USED_TEXT = "Streak saved with a freeze.";
    static constexpr const char* WEEK_TEXT = "A whole week of meadows! Streak freeze ready.";
    static constexpr const char* TWO_WEEKS_TEXT = "Two cozy weeks in a row!";
    static constexpr const char* THIRTY_DAYS_TEXT = "Thirty days of quiet thinking!";

    // {current 0, best 0, last_date "", days {}, freezes 0}
    static nlohmann::json empty();
    // The state after a clear on `today`, with the outcome keys `advanced`, `used_freeze`
    // and `milestone` added. `state` is only read; anything but a map reads as empty.
    // A last day after `today` (the clock was set ahead, then back) keeps the count and
    // makes `today` the last day, not advanced; days after `today` are dropped.
    static nlohmann::json apply(const nlohmann::json& state, const std::string& today);
    // The line to show for one recording, or "".
    static std::string milestone_text(bool advanced, bool used_freeze, int64_t current);
    // The seven days up to `today`, oldest first.
    static std::vector<WeekStripEntry> week_strip(const nlohmann::json& state,
                                                  const std::string& today);
};

}  // namespace tw
