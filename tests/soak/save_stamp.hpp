// The records the kill-loop writer stamps with one counter per write, and the test of a
// loaded save that tells whether they all come from one and the same write.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"

namespace tw::soak {

inline constexpr const char* COUNTER_KEY = "kill_counter";
inline constexpr int STAMPED_LEVELS = 6;

// Six 4x4 levels, all in the campaign, enough for the save's campaign migration.
inline nlohmann::json stamp_catalog() {
    nlohmann::json levels = nlohmann::json::array();
    for (int id = 1; id <= STAMPED_LEVELS; ++id) {
        levels.push_back({{"id", id},
                          {"size", 4},
                          {"regions", {0, 0, 0, 0, 1, 1, 1, 0, 2, 2, 3, 3, 2, 2, 3, 3}},
                          {"solution", {2, 4, 11, 13}}});
    }
    return {{"levels", levels}};
}

// Writes every stamped record from `k`: clears, leaves, streak, endless list, unfinished
// board, a daily entry and the counter itself. Each write is merged with the file, so the
// records that only grow (best times shrink) move that way with `k`. The endless list brings the
// file to a few kilobytes, the size of a well-played save, so that a write takes a while to finish.
inline void stamp(nlohmann::json& data, int64_t k) {
    for (int id = 1; id <= STAMPED_LEVELS; ++id) {
        data["completed"][std::to_string(id)] = {{"stars", 1 + (k + id) % 3},
                                                 {"best_stars", 3},
                                                 {"hints", k % 5},
                                                 {"score", k},
                                                 {"best_score", k},
                                                 {"time_ms", k * 10 + id},
                                                 {"best_time_ms", 1'000'000'000 - k + id}};
    }
    data["hint_leaves"] = k;
    data["streaks"]["current"] = k;
    data["streaks"]["best"] = k;
    data["streaks"]["last_date"] = Calendar::date_of_index(20000 + k % 1000);
    nlohmann::json fps = nlohmann::json::array();
    for (int i = 0; i < 64; ++i) {
        fps.push_back(std::to_string(k) + "-" + std::to_string(i) +
                      ":0123456789abcdef0123456789abcdef0123456789abcdef");
    }
    data["endless"]["next_index"] = k;
    data["endless"]["recent_fps"] = fps;
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < 16; ++i)
        cells.push_back((k >> (i % 8)) & 3);
    data["unfinished"] = {{"level_id", 1 + k % STAMPED_LEVELS},
                          {"cells", cells},
                          {"strikes", k % 4},
                          {"hint_tier", k % 4},
                          {"hints_used", k % 7},
                          {"elapsed_ms", k}};
    data["daily"]["2026-03-02"] = {{"level_id", 1}, {"score", k}};
    data["settings"][COUNTER_KEY] = k;
}

// The counter of the write that the data holds: 0 for a save that was never stamped, -1
// when the records do not all follow from one counter (a mix of two writes).
inline int64_t stamped_counter(const nlohmann::json& data) {
    const nlohmann::json settings = data.value("settings", nlohmann::json::object());
    if (!settings.is_object() || !settings.contains(COUNTER_KEY)) {
        return data.value("completed", nlohmann::json::object()).empty() ? 0 : -1;
    }
    const int64_t k = json_int(settings, COUNTER_KEY, -1);
    if (k <= 0) return -1;
    nlohmann::json expected = data;
    stamp(expected, k);
    return expected == data ? k : -1;
}

}  // namespace tw::soak
