// Which level is the daily puzzle of a calendar day, and the countdown to the next one.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/clock.hpp"
#include "puzzle/message.hpp"

namespace tw {

struct DailyPuzzle {
    // Consecutive days (day indices of calendar/calendar.hpp) walk through level ids 1..n,
    // n = max(1, level_count).
    static int64_t level_id_for_date(int64_t day_index, int64_t level_count);
    // A level record of the catalog that has exactly one solution; false for an empty or
    // malformed record.
    static bool is_unique(const nlohmann::json& level_record);
    static int64_t seconds_until_next_local_midnight(const DateTime& now);
    static int64_t seconds_until_next_local_midnight(const Clock& clock);
    static std::string countdown_label(int64_t seconds);
    // The sentence countdown_label words: "minutes" {minutes, at least 1} under an hour,
    // else "hours" {hours, minutes}.
    static Message countdown_message(int64_t seconds);
};

}  // namespace tw
