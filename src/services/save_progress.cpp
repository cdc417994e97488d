// The progress records kept in the save file, read and changed through the SaveManager:
// unlocks and clears, hint leaves, daily records and the streak, unfinished boards and endless
// progress.
#include "services/save_manager.hpp"

#include <algorithm>
#include <string>

#include "calendar/calendar.hpp"
#include "services/endless_memory.hpp"
#include "services/level_catalog.hpp"
#include "services/save_fields.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

using save_fields::count_of;
using save_fields::daily_cleared;
using save_fields::default_endless;
using save_fields::to_int;

// --- unlocks and clears ------------------------------------------------------------------

bool SaveManager::is_slot_unlocked(int64_t slot) const {
    return slot <= _highest("highest_slot");
}

// A level with a campaign slot is judged by its slot alone; "highest_unlocked" decides only for a
// level the catalog gives no slot above 0. mark_completed moves both marks, so either path sees a
// new clear.
bool SaveManager::is_unlocked(int64_t level_id) const {
    const int64_t slot = _catalog.slot_for_level(level_id);
    if (slot > 0) return slot <= _highest("highest_slot");
    return level_id <= _highest("highest_unlocked");
}

// The pointer leads into `data` and holds only while that entry stays in place, so callers read
// from it at once. It is null when the map or the key is absent. The entry itself may be of any
// kind, unlike in _daily_entry, which is why the best_*_of helpers have to cope with one that is
// not a map.
const json* SaveManager::_completion_entry(int64_t level_id) const {
    if (!data.is_object()) return nullptr;
    auto completed = data.find("completed");
    if (completed == data.end() || !completed->is_object()) return nullptr;
    auto it = completed->find(std::to_string(level_id));
    return it == completed->end() ? nullptr : &*it;
}

// The key's presence is enough: an entry with zero stars still counts as a clear.
bool SaveManager::is_completed(int64_t level_id) const {
    return _completion_entry(level_id) != nullptr;
}

namespace {

// Best values of a completion entry, older entries without the best_* keys included; an
// entry that is not a map reads as zeros.
int64_t best_stars_of(const json& entry) {
    // The clamp bounds what a damaged file can add to the star total: a stored 7 reads as 3 and a
    // stored -1 as 0.
    return std::clamp<int64_t>(json_int(entry, "best_stars", json_int(entry, "stars", 0)), 0, 3);
}
int64_t best_score_of(const json& entry) {
    return std::max<int64_t>(0, json_int(entry, "best_score", json_int(entry, "score", 0)));
}

}  // namespace

int SaveManager::get_stars(int64_t level_id) const {
    const json* entry = _completion_entry(level_id);
    return entry ? to_int(best_stars_of(*entry)) : 0;
}

int SaveManager::total_stars() const {
    if (!data.is_object()) return 0;
    auto completed = data.find("completed");
    if (completed == data.end() || !completed->is_object()) return 0;
    // Summed in 64 bits and narrowed once at the end. Every entry of the map counts, whether or
    // not the catalog still has its level.
    int64_t total = 0;
    for (const auto& entry : *completed)
        total += best_stars_of(entry);
    return to_int(total);
}

int SaveManager::get_best_score(int64_t level_id) const {
    const json* entry = _completion_entry(level_id);
    return entry ? to_int(best_score_of(*entry)) : 0;
}

int64_t SaveManager::get_best_time(int64_t level_id) const {
    const json* entry = _completion_entry(level_id);
    return entry ? count_of(*entry, "best_time_ms") : 0;
}

// Stores the latest result beside the best ones, moves the unlock marks on, grants a leaf where
// one is due and saves once at the end. The entry is replaced whole, so a key not written here
// does not carry over from the previous clear.
bool SaveManager::mark_completed(int64_t level_id, int stars, int hints_used, int score,
                                 int64_t elapsed_ms) {
    json& completed = _map("completed");
    const std::string key = std::to_string(level_id);
    auto it = completed.find(key);
    const bool first_clear = it == completed.end();
    // A copy, because the assignment to completed[key] below overwrites the entry the bests are
    // taken from. On a first clear it is null and the bests start from zero.
    const json previous = first_clear ? json() : *it;

    int64_t best_time = count_of(previous, "best_time_ms");
    // Zero means no measured time on both sides, so it must not win as the minimum. With 0 stored,
    // a clear of 42000 gives 42000; a later 38000 gives 38000; an unmeasured clear (0) then leaves
    // 38000.
    if (elapsed_ms > 0) best_time = best_time <= 0 ? elapsed_ms : std::min(best_time, elapsed_ms);
    completed[key] = {{"stars", stars},
                      {"best_stars", std::max<int64_t>(best_stars_of(previous), stars)},
                      {"hints", hints_used},
                      {"score", score},
                      {"best_score", std::max<int64_t>(best_score_of(previous), score)},
                      {"time_ms", elapsed_ms},
                      {"best_time_ms", best_time}};

    // Only a clear at or past the mark moves it; replaying level 4 with the mark at 9 changes
    // nothing. With 40 levels, clearing 9 gives 10, and clearing 40 leaves 40.
    if (level_id >= _highest("highest_unlocked")) {
        // Compared before adding, so that the largest id a level file may hold cannot overflow.
        const int64_t count = _catalog.count();
        _root()["highest_unlocked"] = level_id < count ? level_id + 1 : count;
    }
    const int64_t slot = _catalog.slot_for_level(level_id);
    if (slot > 0) {
        // The inner max keeps a replay from lowering the mark: slot 3 with the mark at 8 gives
        // max(8, 4) = 8. The outer min stops it at the last slot: clearing slot 50 of 50 gives
        // min(50, 51) = 50.
        _root()["highest_slot"] =
            std::min(_catalog.campaign_count(), std::max(_highest("highest_slot"), slot + 1));
    }

    // The size already includes this clear, so the fifth different level gives 5 % 5 == 0 and
    // earns a leaf. Without the first_clear test, every replay while the map holds five entries
    // would earn another.
    const bool leaf = first_clear && completed.size() % LEAF_INTERVAL == 0;
    if (leaf) _root()["hint_leaves"] = to_int(static_cast<int64_t>(hint_leaf_count()) + 1);
    save();
    return leaf;
}

// --- hint leaves -------------------------------------------------------------------------

int SaveManager::hint_leaf_count() const {
    return to_int(count_of(data, "hint_leaves"));
}

bool SaveManager::consume_hint_leaf() {
    const int leaves = hint_leaf_count();
    if (leaves <= 0) return false;
    _root()["hint_leaves"] = leaves - 1;
    save();
    return true;
}

void SaveManager::add_hint_leaves(int count) {
    if (count <= 0) return;
    // Widened before adding, so that a count near the top of int cannot overflow in the sum.
    _root()["hint_leaves"] = to_int(static_cast<int64_t>(hint_leaf_count()) + count);
    save();
}

// --- daily records and the streak --------------------------------------------------------

const json* SaveManager::_daily_entry(const std::string& date) const {
    // An entry that is not a map is treated as absent, so callers may read fields from a non-null
    // result without checking its kind. Like _completion_entry, it points into `data`.
    if (!data.is_object()) return nullptr;
    auto daily = data.find("daily");
    if (daily == data.end() || !daily->is_object()) return nullptr;
    auto it = daily->find(date);
    return it == daily->end() || !it->is_object() ? nullptr : &*it;
}

void SaveManager::mark_daily_completed(const std::string& date, int score, int stars,
                                       int hints_used, int64_t elapsed_ms, int64_t level_id) {
    // This points at the entry that is replaced below, so the best score and the assigned level
    // are copied out of it first.
    const json* previous = _daily_entry(date);
    const int64_t best = std::max<int64_t>(previous ? count_of(*previous, "best_score") : 0, score);
    // A level already assigned to the day outranks the one passed in: with 12 assigned, a clear
    // reporting 15 still stores 12. merge_daily_entry keeps the same rule between two saves.
    const int64_t assigned = previous ? json_int(*previous, "level_id", 0) : 0;
    _map("daily")[date] = {
        {"score", score},        {"best_score", best},
        {"stars", stars},        {"hints", hints_used},
        {"time_ms", elapsed_ms}, {"level_id", assigned > 0 ? assigned : level_id}};
    save();
}

bool SaveManager::daily_done(const std::string& date) const {
    const std::string key = date.empty() ? Calendar::today_local(_clock) : date;
    if (daily_cleared(_daily_entry(key))) return true;
    const std::string utc = Calendar::today_utc(_clock);
    // Older builds kept the daily under the UTC date; that only counts under a UTC calendar,
    // and loading always switches the calendar to local.
    if (key != utc && daily_cleared(_daily_entry(utc))) {
        // A missing calendar setting differs from "local" too, so the clear under the UTC date
        // then counts.
        return _settings_view().value("daily_calendar", json()) != "local";
    }
    return false;
}

int SaveManager::get_daily_best(const std::string& date) const {
    const json* entry = _daily_entry(date.empty() ? Calendar::today_local(_clock) : date);
    return entry ? to_int(count_of(*entry, "best_score")) : 0;
}

int64_t SaveManager::assigned_daily_level(const std::string& date) const {
    const json* entry = _daily_entry(date);
    return entry ? count_of(*entry, "level_id") : 0;
}

void SaveManager::assign_daily_level(const std::string& date, int64_t level_id) {
    // Indexing creates a null entry for a new day, which the first branch turns into a map holding
    // just the assignment. An existing entry keeps its other fields, and a level id above 0 is
    // left as it is.
    json& entry = _map("daily")[date];
    if (!entry.is_object()) {
        entry = {{"level_id", level_id}};
    } else if (json_int(entry, "level_id", 0) <= 0) {
        entry["level_id"] = level_id;
    }
    save();
}

json SaveManager::record_streak(const std::string& today) {
    const std::string day = today.empty() ? Calendar::today_local(_clock) : today;
    const json state = data.is_object() ? data.value("streaks", json()) : json();
    _root()["streaks"] = StreakTracker::apply(state, day);
    save();
    return _root()["streaks"];
}

// --- unfinished boards -------------------------------------------------------------------

void SaveManager::set_unfinished(const json& payload) {
    // A missing id reads as 0, which names no slot, so such a payload is logged and nothing is
    // written.
    const int64_t id = json_int(payload, "level_id", 0);
    if (id > 0) {
        _map("unfinished_levels")[std::to_string(id)] = payload;
        _root()["unfinished"] = payload;
    } else if (id < 0) {
        _root()["unfinished_endless"] = payload;
    } else {
        _log.error("Unfinished board without a level id; not kept");
        return;
    }
    save();
}

json SaveManager::get_unfinished(int64_t level_id) const {
    json value;
    if (data.is_object() && level_id > 0) {
        const json levels = data.value("unfinished_levels", json());
        if (levels.is_object()) value = levels.value(std::to_string(level_id), json());
    } else if (data.is_object() && level_id < 0) {
        value = data.value("unfinished_endless", json());
    }
    // The payload must name the level asked for. The endless slot holds one board for all negative
    // ids, so with -7 stored, asking for -5 gives an empty map. Id 0 fills no value above and ends
    // here as well.
    if (!value.is_object() || json_int(value, "level_id", 0) != level_id) return json::object();
    return value;
}

void SaveManager::clear_unfinished(int64_t level_id) {
    if (level_id > 0) {
        _map("unfinished_levels").erase(std::to_string(level_id));
        // The shared copy may belong to another level: clearing level 4 while it holds level 6
        // must leave it alone.
        if (json_int(_root().value("unfinished", json()), "level_id", 0) == level_id) {
            _root()["unfinished"] = json::object();
        }
    } else {
        // Emptied rather than erased, because merge_saves copies back any top-level key that only
        // the older side holds, and the finished board would return from the file. The slot is
        // emptied whichever endless id is passed.
        _root()["unfinished_endless"] = json::object();
    }
    save();
}

void SaveManager::set_unfinished_daily(const json& payload) {
    _root()["unfinished_daily"] = payload;
    save();
}

json SaveManager::get_unfinished_daily() const {
    const json value = data.is_object() ? data.value("unfinished_daily", json()) : json();
    return value.is_object() ? value : json::object();
}

void SaveManager::clear_unfinished_daily() {
    set_unfinished_daily(json::object());
}

// --- endless progress --------------------------------------------------------------------

json& SaveManager::_endless() {
    json& endless = _root()["endless"];
    // Covers both a key just created as null and a damaged value, so callers can index the result
    // as a map.
    if (!endless.is_object()) endless = default_endless();
    return endless;
}

int64_t SaveManager::next_endless_index() {
    json& endless = _endless();
    // With 41 stored, this returns 41 and leaves 42, so the index is used up even if its board is
    // never finished. At the cap it stores MAX_ENDLESS_INDEX + 1, the bound merge_endless also
    // applies, and later calls return the cap again.
    const int64_t index = std::min(count_of(endless, "next_index"), MAX_ENDLESS_INDEX);
    endless["next_index"] = index + 1;
    save();
    return index;
}

int64_t SaveManager::endless_seed_for(int64_t index) {
    // Index 2 gives 20261102 + 2 * 10007 = 20281116. At MAX_ENDLESS_INDEX the product is about
    // 10^16, well within 64 bits.
    return ENDLESS_SEED_BASE + index * ENDLESS_SEED_STEP;
}

bool SaveManager::endless_fingerprint_seen(const std::string& fp) const {
    if (!data.is_object()) return false;
    auto endless = data.find("endless");
    if (endless == data.end() || !endless->is_object()) return false;
    // The compact record is asked first because it outlasts the text list, which is trimmed to
    // FINGERPRINT_MEMORY. The list still answers for a board that only it holds.
    if (EndlessMemory::holds(json_str(*endless, "played"), EndlessMemory::key_of(fp))) return true;
    auto fps = endless->find("recent_fps");
    if (fps == endless->end() || !fps->is_array()) return false;
    return std::find(fps->begin(), fps->end(), json(fp)) != fps->end();
}

void SaveManager::remember_endless_fingerprint(const std::string& fp) {
    json& endless = _endless();
    json fps = endless.value("recent_fps", json::array());
    if (!fps.is_array()) fps = json::array();
    fps.push_back(fp);
    if (fps.size() > FINGERPRINT_MEMORY) {
        // New fingerprints go to the back, so the oldest leave from the front: 65 entries drop
        // one. A longer list from the file is cut to size in one go.
        const auto drop = static_cast<std::ptrdiff_t>(fps.size() - FINGERPRINT_MEMORY);
        fps.erase(fps.begin(), fps.begin() + drop);
    }
    endless["recent_fps"] = std::move(fps);
    std::string played = json_str(endless, "played");
    EndlessMemory::add(played, EndlessMemory::key_of(fp));
    endless["played"] = std::move(played);
    save();
}

void SaveManager::mark_endless_clear(int64_t index, int score, int stars, int64_t elapsed_ms) {
    json& endless = _endless();
    // Counters read from the file stop at the largest value rather than wrap.
    const int64_t clears = count_of(endless, "clears");
    endless["clears"] = clears < std::numeric_limits<int64_t>::max() ? clears + 1 : clears;
    endless["best_score"] = std::max<int64_t>(count_of(endless, "best_score"), score);
    // Index 0 counts as a run of 1. This is the furthest index cleared, so a later clear of a
    // lower index does not reduce it.
    endless["best_run"] = std::max(count_of(endless, "best_run"), index + 1);
    endless["last_stars"] = stars;
    endless["last_time_ms"] = elapsed_ms;
    save();
}

}  // namespace tw
