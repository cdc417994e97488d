// Record by record: a value of the wrong kind on either side counts as absent.
#include "services/save_merge.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "services/endless_memory.hpp"
#include "services/save_manager.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

namespace {

using nlohmann::json;

// The larger of the two integers stored under `key`, set only when either side has one.
void keep_max(json& out, const json& a, const json& b, const char* key) {
    int64_t va = 0;
    int64_t vb = 0;
    const bool has_a = a.is_object() && a.contains(key) && json_to_int(a[key], va);
    const bool has_b = b.is_object() && b.contains(key) && json_to_int(b[key], vb);
    if (has_a || has_b) out[key] = has_a && has_b ? std::max(va, vb) : (has_a ? va : vb);
}

// Best values of a clear, older entries (only `stars` and `score`) included.
int64_t best_of(const json& entry, const char* best, const char* latest) {
    return std::max<int64_t>(0, json_int(entry, best, json_int(entry, latest, 0)));
}

json merge_clear(const json& older, const json& newer) {
    if (!newer.is_object()) return older.is_object() ? older : newer;
    if (!older.is_object()) return newer;
    json out = newer;
    out["best_stars"] =
        std::max(best_of(older, "best_stars", "stars"), best_of(newer, "best_stars", "stars"));
    out["best_score"] =
        std::max(best_of(older, "best_score", "score"), best_of(newer, "best_score", "score"));
    // The shortest measured time; 0 stands for none.
    const int64_t a = json_int(older, "best_time_ms", 0);
    const int64_t b = json_int(newer, "best_time_ms", 0);
    if (a > 0 || b > 0) out["best_time_ms"] = a <= 0 ? b : (b <= 0 ? a : std::min(a, b));
    return out;
}

bool daily_cleared(const json& entry) {
    return entry.is_object() && (entry.contains("score") || json_bool(entry, "completed", false));
}

json merge_daily_entry(const json& older, const json& newer) {
    if (!newer.is_object()) return older.is_object() ? older : newer;
    if (!older.is_object()) return newer;
    // The latest result of the day from whichever side holds one.
    json out = !daily_cleared(newer) && daily_cleared(older) ? older : newer;
    keep_max(out, older, newer, "best_score");
    // An assignment, once made, is never changed: the first one stays.
    const int64_t assigned = json_int(older, "level_id", 0);
    if (assigned > 0) out["level_id"] = assigned;
    return out;
}

// Every key of both maps; `entry` decides the keys both hold.
template <class Merge>
json merge_maps(const json& older, const json& newer, Merge entry) {
    if (!older.is_object()) return newer;
    if (!newer.is_object()) return older;
    json out = newer;
    for (auto it = older.begin(); it != older.end(); ++it) {
        auto mine = out.find(it.key());
        if (mine == out.end()) {
            out[it.key()] = it.value();
        } else {
            *mine = entry(it.value(), *mine);
        }
    }
    return out;
}

// Days with a clear from both sides, pruned as the streak calendar prunes them: the 15
// dates up to the newer side's last day (the latest date when it has none). A day after that
// one was written under a clock set ahead, which the newer side has already let go.
json merge_streaks(const json& older, const json& newer) {
    if (!newer.is_object()) return older.is_object() ? older : newer;
    if (!older.is_object()) return newer;
    json out = newer;
    keep_max(out, older, newer, "best");
    const json a = older.value("days", json());
    const json b = newer.value("days", json());
    if (!a.is_object() && !b.is_object()) return out;
    json days =
        merge_maps(a.is_object() ? a : json::object(), b.is_object() ? b : json::object(),
                   [](const json& x, const json& y) { return json(x == true || y == true); });
    int64_t latest = Calendar::day_index(json_str(newer, "last_date"));
    if (latest == 0) {
        for (auto it = days.begin(); it != days.end(); ++it)
            latest = std::max(latest, Calendar::day_index(it.key()));
    }
    json kept = json::object();
    for (auto it = days.begin(); it != days.end(); ++it) {
        const int64_t day = Calendar::day_index(it.key());
        if (day >= latest - StreakTracker::DAYS_KEPT_BEFORE_TODAY && day <= latest)
            kept[it.key()] = it.value();
    }
    out["days"] = std::move(kept);
    return out;
}

// The last `cap` entries of a list.
json last_of(json list, size_t cap) {
    if (list.size() > cap) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - cap));
    }
    return list;
}

json merge_endless(const json& older, const json& newer) {
    if (!newer.is_object()) return older.is_object() ? older : newer;
    if (!older.is_object()) return newer;
    json out = newer;
    // An index once taken is never handed out again.
    for (const char* key : {"next_index", "clears", "best_score", "best_run"})
        keep_max(out, older, newer, key);
    // A board given on either side is never given again.
    const json a = older.value("played", json());
    const json b = newer.value("played", json());
    if (a.is_string() || b.is_string()) {
        out["played"] = EndlessMemory::merge(a.is_string() ? a.get<std::string>() : "",
                                             b.is_string() ? b.get<std::string>() : "");
    }
    // A damaged index in the file must not outgrow the one this run stopped at.
    if (json_int(out, "next_index", 0) > SaveManager::MAX_ENDLESS_INDEX + 1) {
        out["next_index"] = SaveManager::MAX_ENDLESS_INDEX + 1;
    }
    return out;
}

// Boards made on either side, by code; the newer side's entry stands for a board both keep.
// Oldest first by the day it was made, capped as the maker caps it.
json merge_made_boards(const json& older, const json& newer) {
    if (!older.is_array()) return newer;
    if (!newer.is_array()) return older;
    json out = json::array();
    for (const json& entry : older) {
        const json code = entry.is_object() ? entry.value("code", json()) : json();
        const bool in_newer = std::any_of(newer.begin(), newer.end(), [&](const json& other) {
            return other.is_object() && other.value("code", json()) == code;
        });
        if (!in_newer) out.push_back(entry);
    }
    for (const json& entry : newer)
        out.push_back(entry);
    std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
        return json_str(a, "date") < json_str(b, "date");
    });
    return last_of(std::move(out), SaveManager::MADE_BOARDS_CAP);
}

// Where the longest tail of `older` that `newer` starts with begins; npos when they share
// none (the two grew apart).
size_t shared_tail(const json& older, const json& newer) {
    for (size_t start = 0; start < older.size(); ++start) {
        const size_t length = older.size() - start;
        if (length > newer.size()) continue;
        if (std::equal(older.begin() + static_cast<std::ptrdiff_t>(start), older.end(),
                       newer.begin())) {
            return start;
        }
    }
    return std::string::npos;
}

// Clears either side recorded. Usually one side is the other plus the clears since (and minus
// the oldest the cap let go): then it is the older side's past followed by the newer side.
// Two sides that grew apart keep each entry as many times as the side with more of it holds it
// (two equal clears on one day stay two), oldest first by day. Capped as the history is.
json merge_clear_history(const json& older, const json& newer) {
    if (!older.is_array() || older.empty()) return newer;
    if (!newer.is_array() || newer.empty()) return older;
    const size_t start = shared_tail(older, newer);
    if (start != std::string::npos) {
        json out(older.begin(), older.begin() + static_cast<std::ptrdiff_t>(start));
        out.insert(out.end(), newer.begin(), newer.end());
        return last_of(std::move(out), SaveManager::CLEAR_HISTORY_CAP);
    }
    std::unordered_map<std::string, int> in_newer;
    for (const json& entry : newer)
        ++in_newer[entry.dump()];
    json out = newer;
    for (const json& entry : older) {
        int& left = in_newer[entry.dump()];
        if (left > 0) {
            --left;
        } else {
            out.push_back(entry);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
        return json_str(a, "date") < json_str(b, "date");
    });
    return last_of(std::move(out), SaveManager::CLEAR_HISTORY_CAP);
}

}  // namespace

json merge_saves(const json& older, const json& newer) {
    if (!older.is_object()) return newer;
    if (!newer.is_object()) return older;
    json out = newer;
    for (auto it = older.begin(); it != older.end(); ++it) {
        if (!out.contains(it.key())) out[it.key()] = it.value();
    }
    for (const char* key : {"version", "highest_unlocked", "highest_slot"})
        keep_max(out, older, newer, key);
    out["completed"] =
        merge_maps(older.value("completed", json()), newer.value("completed", json()), merge_clear);
    out["daily"] =
        merge_maps(older.value("daily", json()), newer.value("daily", json()), merge_daily_entry);
    out["streaks"] = merge_streaks(older.value("streaks", json()), newer.value("streaks", json()));
    out["endless"] = merge_endless(older.value("endless", json()), newer.value("endless", json()));
    out["made_boards"] =
        merge_made_boards(older.value("made_boards", json()), newer.value("made_boards", json()));
    out["clear_history"] = merge_clear_history(older.value("clear_history", json()),
                                               newer.value("clear_history", json()));
    // A side without the record leaves no empty key behind.
    for (const char* key :
         {"completed", "daily", "streaks", "endless", "made_boards", "clear_history"}) {
        if (out[key].is_null()) out.erase(key);
    }
    return out;
}

}  // namespace tw
