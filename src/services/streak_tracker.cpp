// The streak calendar: advancing, freezes, milestones and the week strip.
#include "services/streak_tracker.hpp"

#include <algorithm>
#include <vector>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"

namespace tw {
namespace {

// The state's map of cleared days, or null when it has none.
const nlohmann::json* days_in(const nlohmann::json& state) {
    if (!state.is_object()) return nullptr;
    auto it = state.find("days");
    return it != state.end() && it->is_object() ? &*it : nullptr;
}

// Days after today can only come from a clock that was set ahead; they would hide the real
// days from the week strip.
nlohmann::json days_kept(const nlohmann::json& days, int64_t today) {
    nlohmann::json kept = nlohmann::json::object();
    for (auto it = days.begin(); it != days.end(); ++it) {
        const int64_t day = Calendar::day_index(it.key());
        if (day >= today - StreakTracker::DAYS_KEPT_BEFORE_TODAY && day <= today)
            kept[it.key()] = true;
    }
    return kept;
}

}  // namespace

nlohmann::json StreakTracker::empty() {
    return {{"current", 0},
            {"best", 0},
            {"last_date", ""},
            {"days", nlohmann::json::object()},
            {"freezes", 0}};
}

std::string StreakTracker::milestone_text(bool advanced, bool used_freeze, int64_t current) {
    if (!advanced) return "";
    if (used_freeze) return FREEZE_USED_TEXT;
    if (current == 7) return WEEK_TEXT;
    if (current == 14) return TWO_WEEKS_TEXT;
    if (current == 30) return THIRTY_DAYS_TEXT;
    return "";
}

nlohmann::json StreakTracker::apply(const nlohmann::json& state, const std::string& today) {
    // Counts come from the save file, so a damaged one must not yield negative streaks or
    // a hoard of freezes.
    int64_t current = std::clamp<int64_t>(json_int(state, "current", 0), 0, MAX_STREAK);
    int64_t best = std::clamp<int64_t>(json_int(state, "best", 0), 0, MAX_STREAK);
    int64_t freezes = std::clamp<int64_t>(json_int(state, "freezes", 0), 0, MAX_FREEZES);
    const std::string last = json_str(state, "last_date");
    const nlohmann::json* stored_days = days_in(state);
    nlohmann::json days = stored_days ? *stored_days : nlohmann::json::object();

    bool advanced = false;
    bool used_freeze = false;
    bool reanchored = false;
    const int64_t t = Calendar::day_index(today);
    if (last == today) {
        // A second clear on the same day moves nothing.
    } else if (last.empty()) {
        current = 1;
        advanced = true;
    } else {
        const int64_t l = Calendar::day_index(last);
        if (l > t) {
            // No one plays on a day that has not come: the last day was written while the
            // clock was set ahead, and its clears really happened by now. The count stays and
            // today becomes the last day, so tomorrow's clear extends the streak instead of
            // nothing moving until the real date passes the wrong one.
            reanchored = true;
        } else if (l == t - 1) {
            current = std::min(MAX_STREAK, current + 1);
            advanced = true;
        } else if (l == t - 2 && freezes > 0) {
            --freezes;
            current = std::min(MAX_STREAK, current + 1);
            advanced = true;
            used_freeze = true;
            days[Calendar::date_of_index(t - 1)] = true;
        } else {
            current = 1;
            advanced = true;
        }
    }

    if (advanced || reanchored || last == today) days[today] = true;
    if (advanced) {
        const bool earns = current == 7 || current == 14 || current == 30;
        if (earns && !used_freeze) freezes = std::min(MAX_FREEZES, freezes + 1);
    }
    best = std::max(best, current);

    return {{"current", current},
            {"best", best},
            {"last_date", advanced || reanchored ? today : last},
            {"days", days_kept(days, t)},
            {"freezes", freezes},
            {"advanced", advanced},
            {"used_freeze", used_freeze},
            {"milestone", milestone_text(advanced, used_freeze, current)}};
}

std::vector<WeekStripEntry> StreakTracker::week_strip(const nlohmann::json& state,
                                                      const std::string& today) {
    const nlohmann::json* days = days_in(state);
    const int64_t t = Calendar::day_index(today);
    std::vector<WeekStripEntry> strip;
    strip.reserve(WEEK_DAYS);
    for (int64_t i = t - (WEEK_DAYS - 1); i <= t; ++i) {
        WeekStripEntry entry{Calendar::date_of_index(i), false};
        if (days) {
            auto hit = days->find(entry.date);
            entry.done = hit != days->end() && *hit == true;
        }
        strip.push_back(std::move(entry));
    }
    return strip;
}

}  // namespace tw
