// Readers of save fields shared by the file's two halves: the save file itself
// (save_manager.cpp) and the progress records kept in it (save_progress.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "puzzle/json_read.hpp"

namespace tw::save_fields {

using nlohmann::json;

inline json default_endless() {
    return {{"next_index", 0},
            {"best_score", 0},
            {"best_run", 0},
            {"clears", 0},
            {"recent_fps", json::array()},
            {"played", ""}};
}

inline int to_int(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Counts and times from the file never read below zero.
inline int64_t count_of(const json& obj, const char* key) {
    return std::max<int64_t>(0, json_int(obj, key, 0));
}

// A daily entry counts as cleared once it holds a result.
inline bool daily_cleared(const json* entry) {
    return entry && (entry->contains("score") || json_bool(*entry, "completed", false));
}

}  // namespace tw::save_fields
