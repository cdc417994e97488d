// The player's own numbers, worked out from the save file: clears per size and mode, best
// and median times, hints and slips board by board, the streak calendar month by month and
// the times of the latest clears of a size. Pure functions of the save data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

// Times of one board size. Clears with an assist on are kept apart, so a best is always
// compared with its like. Times are 0 where no clear had a measured time.
struct SizeTimes {
    int size = 0;
    int clears = 0;  // without assists, with a measured time
    int64_t best_ms = 0;
    int64_t median_ms = 0;
    int assisted_clears = 0;
    int64_t best_assisted_ms = 0;
};

struct BoardEffort {
    std::string date;
    std::string mode;
    int size = 0;
    int hints = 0;
    int slips = 0;
};

// One month of the streak calendar. Weekdays count from Monday = 0.
struct CalendarMonth {
    int year = 0;
    int month = 0;
    int days_in_month = 0;
    int first_weekday = 0;
    std::vector<int> played;  // days of the month with a clear, ascending
    std::vector<int> frozen;  // days a streak freeze covered, ascending
};

struct PlayStats {
    std::map<int, std::map<std::string, int>> clears;  // size -> mode -> clears
    std::vector<SizeTimes> times;                      // ascending size
    std::vector<BoardEffort> effort;                   // oldest first
    std::vector<CalendarMonth> months;                 // oldest first
    int total_clears = 0;

    static PlayStats from_save(const nlohmann::json& data);
    // Elapsed times of the latest `count` clears of that size with a measured time, oldest
    // first.
    static std::vector<int64_t> recent_times(const nlohmann::json& data, int size,
                                             size_t count = 30);
    // Sizes that have at least one clear in the history, ascending.
    static std::vector<int> sizes_played(const nlohmann::json& data);
};

}  // namespace tw
