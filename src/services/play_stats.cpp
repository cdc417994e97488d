// The stats view's numbers from the save file's clear history and streak calendar. Entries
// of the wrong shape are skipped; nothing here writes.
#include "services/play_stats.hpp"

#include <algorithm>
#include <set>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

namespace {

using json = nlohmann::json;

// One usable entry of the clear history with its defaults filled in. Entries kept by clears_of()
// have a size of at least 1, and a time_ms of 0 means no measured time.
struct Clear {
    std::string date;
    std::string mode;
    int size = 0;
    int64_t time_ms = 0;
    int hints = 0;
    int slips = 0;
    bool assisted = false;
    std::string freeze_day;
};

// Clamping to 0 through 1,000,000 before the cast keeps the value within int. A missing or
// negative number becomes 0, which for "size" makes clears_of() drop the entry.
int small_int(const json& obj, const char* key) {
    return static_cast<int>(std::clamp<int64_t>(json_int(obj, key, 0), 0, 1'000'000));
}

// Keeps the order of the save file, which recent_times() relies on to find the latest clears.
std::vector<Clear> clears_of(const json& data) {
    std::vector<Clear> out;
    if (!data.is_object()) return out;
    const auto it = data.find("clear_history");
    if (it == data.end() || !it->is_array()) return out;
    for (const json& entry : *it) {
        if (!entry.is_object()) continue;
        Clear c;
        c.size = small_int(entry, "size");
        if (c.size < 1) continue;
        c.date = json_str(entry, "date");
        c.mode = json_str(entry, "mode", "campaign");
        c.time_ms = std::max<int64_t>(0, json_int(entry, "time_ms", 0));
        c.hints = small_int(entry, "hints");
        c.slips = small_int(entry, "slips");
        const auto assists = entry.find("assists");
        // Only a non-empty array counts as assisted; an entry without the key is treated as played
        // without help.
        c.assisted = assists != entry.end() && assists->is_array() && !assists->empty();
        c.freeze_day = json_str(entry, "freeze_day");
        out.push_back(std::move(c));
    }
    return out;
}

// Takes its own copy, so sorting leaves the caller's list alone. An even count averages the middle
// two in whole milliseconds: 10, 20, 30, 41 gives 25. An empty list gives 0.
int64_t median_of(std::vector<int64_t> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t mid = times.size() / 2;
    if (times.size() % 2 == 1) return times[mid];
    return (times[mid - 1] + times[mid]) / 2;
}

std::vector<SizeTimes> times_of(const std::vector<Clear>& clears) {
    std::map<int, std::vector<int64_t>> plain;
    std::map<int, std::vector<int64_t>> assisted;
    std::set<int> sizes;
    for (const Clear& c : clears) {
        // The size is noted before the time is checked, so a size with only unmeasured clears
        // still gets a row, with zero counts and times.
        sizes.insert(c.size);
        if (c.time_ms <= 0) continue;
        (c.assisted ? assisted : plain)[c.size].push_back(c.time_ms);
    }
    std::vector<SizeTimes> out;
    for (const int size : sizes) {
        SizeTimes t;
        t.size = size;
        const std::vector<int64_t>& own = plain[size];
        const std::vector<int64_t>& helped = assisted[size];
        t.clears = static_cast<int>(own.size());
        t.assisted_clears = static_cast<int>(helped.size());
        if (!own.empty()) t.best_ms = *std::min_element(own.begin(), own.end());
        t.median_ms = median_of(own);
        if (!helped.empty()) t.best_assisted_ms = *std::min_element(helped.begin(), helped.end());
        out.push_back(t);
    }
    return out;
}

// Subtracts the first of this month from the first of the next, which leaves leap years to
// Calendar: 1 March 2024 minus 1 February 2024 is 29. December rolls over to January of the next
// year.
int days_in(int year, int month) {
    const int64_t first = Calendar::day_index(Calendar::format_date(year, month, 1));
    const int next_year = month == 12 ? year + 1 : year;
    const int next_month = month == 12 ? 1 : month + 1;
    return static_cast<int>(Calendar::day_index(Calendar::format_date(next_year, next_month, 1)) -
                            first);
}

// 1970-01-01, day 0, was a Thursday.
int weekday_of(int64_t day) {
    // Adding 3 puts day 0 on 3, Thursday when Monday is 0. The extra + 7 handles the negative
    // remainder of earlier days: day -4 gives -1, then 6, a Sunday.
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

std::vector<CalendarMonth> months_of(const json& data, const std::vector<Clear>& clears) {
    // Sets of day numbers join the streak calendar with the clear history, so a day found in both,
    // or cleared several times, appears once and in ascending order.
    std::set<int64_t> played;
    std::set<int64_t> frozen;
    const json& streaks = data.is_object() ? data.value("streaks", json()) : json();
    if (streaks.is_object()) {
        const auto days = streaks.find("days");
        if (days != streaks.end() && days->is_object()) {
            for (auto it = days->begin(); it != days->end(); ++it) {
                const int64_t day = Calendar::day_index(it.key());
                // Only a JSON true marks a played day; a number such as 1 does not compare equal
                // to it.
                if (day > 0 && it.value() == true) played.insert(day);
            }
        }
    }
    for (const Clear& c : clears) {
        if (const int64_t day = Calendar::day_index(c.date); day > 0) played.insert(day);
        if (const int64_t day = Calendar::day_index(c.freeze_day); day > 0) {
            frozen.insert(day);
        }
    }
    // A frozen day was kept by the freeze, not played.
    for (const int64_t day : frozen)
        played.erase(day);

    std::map<std::pair<int, int>, CalendarMonth> months;
    // Creates a month when its first day turns up; a year of 0 marks an entry not filled in yet.
    // Months without a played or frozen day never appear.
    auto month_of = [&](int64_t day) -> CalendarMonth& {
        const auto date = Calendar::parse_date(Calendar::date_of_index(day));
        CalendarMonth& m = months[{date->year, date->month}];
        if (m.year == 0) {
            m.year = date->year;
            m.month = date->month;
            m.days_in_month = days_in(m.year, m.month);
            // Steps back to the first of the month: for a day on the 15th, 14 days earlier.
            m.first_weekday = weekday_of(day - (date->day - 1));
        }
        return m;
    };
    for (const int64_t day : played) {
        CalendarMonth& m = month_of(day);
        m.played.push_back(Calendar::parse_date(Calendar::date_of_index(day))->day);
    }
    for (const int64_t day : frozen) {
        CalendarMonth& m = month_of(day);
        m.frozen.push_back(Calendar::parse_date(Calendar::date_of_index(day))->day);
    }
    std::vector<CalendarMonth> out;
    out.reserve(months.size());
    // The map is ordered by year and then month, so the result runs from oldest to newest.
    for (auto& [key, m] : months)
        out.push_back(std::move(m));
    return out;
}

}  // namespace

PlayStats PlayStats::from_save(const json& data) {
    PlayStats stats;
    const std::vector<Clear> clears = clears_of(data);
    for (const Clear& c : clears) {
        // Counts every usable clear, timed or not, so these totals can exceed the clears in
        // `times`.
        ++stats.clears[c.size][c.mode];
        stats.effort.push_back({c.date, c.mode, c.size, c.hints, c.slips});
    }
    stats.total_clears = static_cast<int>(clears.size());
    stats.times = times_of(clears);
    stats.months = months_of(data, clears);
    return stats;
}

std::vector<int64_t> PlayStats::recent_times(const json& data, int size, size_t count) {
    std::vector<int64_t> out;
    for (const Clear& c : clears_of(data)) {
        if (c.size == size && c.time_ms > 0) out.push_back(c.time_ms);
    }
    // Drops the oldest from the front: 35 times with a count of 30 lose the first five. The size
    // test also keeps the iterator arithmetic inside the vector. Assisted clears are included
    // here.
    if (out.size() > count) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(count));
    return out;
}

std::vector<int> PlayStats::sizes_played(const json& data) {
    std::set<int> sizes;
    for (const Clear& c : clears_of(data))
        sizes.insert(c.size);
    return {sizes.begin(), sizes.end()};
}

}  // namespace tw
