// Date arithmetic on the proleptic Gregorian calendar, without the C library's time zone
// state, so it behaves the same on every platform and in tests.
#include "services/streak_tracker.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "puzzle/json_read.hpp"

namespace tw {

namespace {

// Days from 1970-01-01 to the given civil date (era-based, exact for any year).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), 12};
}

bool parse_int(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string StreakTracker::format_date(int year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string StreakTracker::today_local(const Clock& clock) {
    const DateTime now = clock.local_now();
    return format_date(now.year, now.month, now.day);
}

std::string StreakTracker::today_utc(const Clock& clock) {
    const DateTime now = clock.utc_now();
    return format_date(now.year, now.month, now.day);
}

std::optional<CalendarDate> StreakTracker::parse_date(const std::string& iso) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t dash = iso.find('-');; dash = iso.find('-', from)) {
        parts.push_back(
            iso.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    CalendarDate date;
    if (parts.size() != 3 || !parse_int(parts[0], date.year) || !parse_int(parts[1], date.month) ||
        !parse_int(parts[2], date.day)) {
        return std::nullopt;
    }
    return date;
}

int64_t StreakTracker::day_index(const std::string& iso) {
    if (iso.size() < 10) return 0;
    const auto date = parse_date(iso);
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) return 0;
    const int64_t index = days_from_civil(date->year, date->month, date->day);
    // "2025-02-30" would otherwise count as 2025-03-02.
    const CalendarDate back = civil_from_days(index);
    if (back.month != date->month || back.day != date->day) return 0;
    return index;
}

std::string StreakTracker::date_of_index(int64_t index) {
    const CalendarDate date = civil_from_days(index);
    return format_date(date.year, date.month, date.day);
}

// --- the streak calendar ------------------------------------------------------------------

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
    int64_t current = std::max<int64_t>(0, json_int(state, "current", 0));
    int64_t best = std::max<int64_t>(0, json_int(state, "best", 0));
    int64_t freezes = std::clamp<int64_t>(json_int(state, "freezes", 0), 0, MAX_FREEZES);
    const std::string last = json_str(state, "last_date");
    nlohmann::json days = nlohmann::json::object();
    if (state.is_object()) {
        auto it = state.find("days");
        if (it != state.end() && it->is_object()) days = *it;
    }

    bool advanced = false;
    bool used_freeze = false;
    const int64_t t = day_index(today);
    if (last == today) {
        // A second clear on the same day moves nothing.
    } else if (last.empty()) {
        current = 1;
        advanced = true;
    } else {
        const int64_t l = day_index(last);
        if (l > t) {
            // The clock went back before the last recorded day; leave the streak alone.
        } else if (l == t - 1) {
            ++current;
            advanced = true;
        } else if (l == t - 2 && freezes > 0) {
            --freezes;
            ++current;
            advanced = true;
            used_freeze = true;
            days[date_of_index(t - 1)] = true;
        } else {
            current = 1;
            advanced = true;
        }
    }

    if (advanced || last == today) days[today] = true;
    if (advanced) {
        const bool earns = current == 7 || current == 14 || current == 30;
        if (earns && !used_freeze) freezes = std::min(MAX_FREEZES, freezes + 1);
    }
    best = std::max(best, current);

    nlohmann::json kept = nlohmann::json::object();
    for (auto it = days.begin(); it != days.end(); ++it) {
        if (day_index(it.key()) >= t - DAYS_KEPT_BEFORE_TODAY) kept[it.key()] = true;
    }

    return {{"current", current},
            {"best", best},
            {"last_date", advanced ? today : last},
            {"days", kept},
            {"freezes", freezes},
            {"advanced", advanced},
            {"used_freeze", used_freeze},
            {"milestone", milestone_text(advanced, used_freeze, current)}};
}

std::vector<WeekStripEntry> StreakTracker::week_strip(const nlohmann::json& state,
                                                      const std::string& today) {
    const nlohmann::json* days = nullptr;
    if (state.is_object()) {
        auto it = state.find("days");
        if (it != state.end() && it->is_object()) days = &*it;
    }
    const int64_t t = day_index(today);
    std::vector<WeekStripEntry> strip;
    strip.reserve(WEEK_DAYS);
    for (int64_t i = t - (WEEK_DAYS - 1); i <= t; ++i) {
        WeekStripEntry entry{date_of_index(i), false};
        if (days) {
            auto hit = days->find(entry.date);
            entry.done = hit != days->end() && *hit == true;
        }
        strip.push_back(std::move(entry));
    }
    return strip;
}

}  // namespace tw
