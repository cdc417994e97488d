// The clear history in the save file: what the stats view draws from. Kept from the first
// clear that records it on; older saves simply start with an empty history.
#include <algorithm>
#include <cstddef>
#include <string>

#include "puzzle/code_board.hpp"
#include "services/save_manager.hpp"

namespace tw {

using json = nlohmann::json;

// Adds clears and opened boards to lists in the save, and keeps bests made with assistance apart
// from plain ones. Writers take the tree from _root(), which puts defaults in place of a save that
// is not an object, and finish with save(); readers check shapes themselves and give back empty or
// zero. The two clear recorders wrap the plain ones, so order matters: old bests are read first,
// the plain recorder runs, and then the bests that must not change are put back.
void SaveManager::record_clear_history(const json& entry) {
    if (!entry.is_object()) return;
    json& root = _root();
    json history = root.value("clear_history", json::array());
    if (!history.is_array()) history = json::array();
    history.push_back(entry);
    // New clears go on the end, so the surplus is cut from the front and the oldest go first: two
    // entries over the cap drop the first two.
    if (history.size() > CLEAR_HISTORY_CAP) {
        const auto drop = static_cast<std::ptrdiff_t>(history.size() - CLEAR_HISTORY_CAP);
        history.erase(history.begin(), history.begin() + drop);
    }
    root["clear_history"] = std::move(history);
    save();
}

json SaveManager::clear_history() const {
    if (!data.is_object()) return json::array();
    const auto it = data.find("clear_history");
    if (it == data.end() || !it->is_array()) return json::array();
    json out = json::array();
    for (const json& entry : *it) {
        // Entries that are not objects are skipped for the caller but stay in the save, where they
        // still count towards the cap.
        if (entry.is_object()) out.push_back(entry);
    }
    return out;
}

namespace {

constexpr const char* ASSISTED_SCORE = "assisted_best_score";
constexpr const char* ASSISTED_TIME = "assisted_best_time_ms";

// Missing, non-numeric and negative values all read as 0, and fractions are cut off: 12.7 gives
// 12, -3 gives 0. A null `obj` is fine too, which lets callers pass an absent entry.
int64_t stored_int(const json& obj, const char* key) {
    if (!obj.is_object()) return 0;
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0;
    return std::max<int64_t>(
        0, it->is_number_float() ? static_cast<int64_t>(it->get<double>()) : it->get<int64_t>());
}

// Zero or less means no time is known, so it never wins: a best of 0 with 5000 gives 5000, 4000
// with 5000 stays 4000, and 4000 with 0 stays 4000.
int64_t shorter(int64_t best, int64_t elapsed_ms) {
    if (elapsed_ms <= 0) return best;
    return best <= 0 ? elapsed_ms : std::min(best, elapsed_ms);
}

}  // namespace

bool SaveManager::record_campaign_clear(int64_t level_id, int stars, int hints_used, int score,
                                        int64_t elapsed_ms, bool assisted) {
    const std::string key = std::to_string(level_id);
    const json& completed = data.value("completed", json::object());
    // Held as a copy, so the old bests can still be read whatever mark_completed does to the
    // stored entry.
    const json before = completed.is_object() && completed.contains(key) ? completed[key] : json();
    const bool had_entry = before.is_object();
    // Older entries hold only "score"; the getters read that as the best.
    const int64_t plain_score =
        !had_entry ? 0 : stored_int(before, before.contains("best_score") ? "best_score" : "score");
    const int64_t plain_time = had_entry ? stored_int(before, "best_time_ms") : 0;
    int64_t helped_score = stored_int(before, ASSISTED_SCORE);
    int64_t helped_time = stored_int(before, ASSISTED_TIME);
    const bool leaf = mark_completed(level_id, stars, hints_used, score, elapsed_ms);
    // With no assisted bests to carry over, a plain clear needs none of the extra keys. Otherwise
    // they are written back below, unchanged.
    if (!assisted && helped_score == 0 && helped_time == 0) return leaf;
    json& entry = _root()["completed"][key];
    if (assisted) {
        // The plain bests stay as they were; this clear only competes with assisted ones.
        entry["best_score"] = plain_score;
        entry["best_time_ms"] = plain_time;
        // With a plain best of 900 and an assisted best of 700, an assisted 800 leaves 900 alone
        // and raises 700 to 800.
        helped_score = std::max<int64_t>(helped_score, score);
        helped_time = shorter(helped_time, elapsed_ms);
    }
    // Describes this clear, not the bests: a plain clear that gets here stores false beside the
    // assisted bests.
    entry["assisted"] = assisted;
    entry[ASSISTED_SCORE] = helped_score;
    entry[ASSISTED_TIME] = helped_time;
    save();
    return leaf;
}

void SaveManager::record_endless_clear(int64_t index, int score, int stars, int64_t elapsed_ms,
                                       bool assisted) {
    // Must be read before mark_endless_clear runs, since an assisted clear puts this value back
    // afterwards.
    const int64_t plain_score = stored_int(data.value("endless", json()), "best_score");
    mark_endless_clear(index, score, stars, elapsed_ms);
    if (!assisted) return;
    json& endless = _root()["endless"];
    endless["best_score"] = plain_score;
    endless[ASSISTED_SCORE] = std::max<int64_t>(stored_int(endless, ASSISTED_SCORE), score);
    save();
}

bool SaveManager::save_made_board(const std::string& code, const std::string& date) {
    const CodeBoard opened = CodeBoards::open(code);
    if (!opened.ok) return false;
    json& root = _root();
    json boards = root.value("made_boards", json::array());
    if (!boards.is_array()) boards = json::array();
    json kept = json::array();
    for (const json& entry : boards) {
        // Saving a board again moves it to the end with the new date: A, B and then A leaves B, A.
        // Entries that are not objects are dropped here.
        if (!entry.is_object() || entry.value("code", json()) != opened.code) kept.push_back(entry);
    }
    kept.push_back({{"code", opened.code}, {"size", opened.size}, {"date", date}});
    if (kept.size() > MADE_BOARDS_CAP) {
        kept.erase(kept.begin(),
                   kept.begin() + static_cast<std::ptrdiff_t>(kept.size() - MADE_BOARDS_CAP));
    }
    root["made_boards"] = std::move(kept);
    save();
    return true;
}

std::vector<std::string> SaveManager::made_boards() const {
    std::vector<std::string> out;
    if (!data.is_object()) return out;
    const auto it = data.find("made_boards");
    if (it == data.end() || !it->is_array()) return out;
    for (const json& entry : *it) {
        if (!entry.is_object()) continue;
        const auto code = entry.find("code");
        if (code == entry.end() || !code->is_string()) continue;
        // Each code is opened again, so one that no longer opens is left out of the result but not
        // removed from the save.
        if (CodeBoards::open(code->get<std::string>()).ok) out.push_back(code->get<std::string>());
    }
    return out;
}

int SaveManager::get_best_score(int64_t level_id, bool assisted) const {
    if (!assisted) return get_best_score(level_id);
    const json* entry = _completion_entry(level_id);
    // The cap of 1 << 30 (1073741824) keeps the narrowing to int in range for any stored number.
    return entry ? static_cast<int>(std::min<int64_t>(stored_int(*entry, ASSISTED_SCORE), 1 << 30))
                 : 0;
}

int64_t SaveManager::get_best_time(int64_t level_id, bool assisted) const {
    if (!assisted) return get_best_time(level_id);
    const json* entry = _completion_entry(level_id);
    return entry ? stored_int(*entry, ASSISTED_TIME) : 0;
}

}  // namespace tw
