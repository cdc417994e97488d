// Daily level choice and countdown texts.
#include "puzzle/daily_puzzle.hpp"

#include <algorithm>
#include <cstdio>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_solver.hpp"

namespace tw {

// Maps a day number onto a level id, checks level records for a single solution, and words the
// wait until midnight. The wait is worked out in seconds, split by countdown_message into a key
// with numbers, and countdown_label turns that message into English, so both share one rounding.
int64_t DailyPuzzle::level_id_for_date(int64_t day_index, int64_t level_count) {
    const int64_t n = std::max<int64_t>(1, level_count);
    // The second remainder keeps days before 0 in range: day -1 of 5 levels gives (-1 + 5) % 5 + 1
    // = 5.
    return ((day_index % n) + n) % n + 1;
}

bool DailyPuzzle::is_unique(const json& record) {
    if (!record.is_object() || record.empty()) return false;
    std::vector<int> regions;
    if (!json_int_list(record.value("regions", json()), regions)) return false;
    const int64_t size = json_int(record, "size", 0);
    // Bounds the size before it is narrowed to int and handed to the solver.
    if (size < 1 || size > PuzzleSolver::MAX_SIZE) return false;
    return PuzzleSolver::has_unique_solution(static_cast<int>(size), regions);
}

int64_t DailyPuzzle::seconds_until_next_local_midnight(const DateTime& now) {
    // At 22:58:15 this is 3600 + 60 + 45 = 3705 seconds.
    const int64_t left = (23 - now.hour) * 3600LL + (59 - now.minute) * 60LL + (60 - now.second);
    return std::max<int64_t>(1, left);
}

int64_t DailyPuzzle::seconds_until_next_local_midnight(const Clock& clock) {
    return seconds_until_next_local_midnight(clock.local_now());
}

Message DailyPuzzle::countdown_message(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds % 3600) / 60;
    // The last minute still reads as 1, never 0.
    if (hours <= 0) return {"minutes", {std::max<int64_t>(1, minutes)}};
    return {"hours", {hours, minutes}};
}

std::string DailyPuzzle::countdown_label(int64_t seconds) {
    const Message m = countdown_message(seconds);
    char buf[64];
    if (m.key == "minutes") {
        std::snprintf(buf, sizeof buf, "Next daily in %lld min",
                      static_cast<long long>(m.number(0)));
    } else {
        // Minutes are padded to two digits: 3720 seconds reads "1h 02m".
        std::snprintf(buf, sizeof buf, "Next daily in %lldh %02lldm",
                      static_cast<long long>(m.number(0)), static_cast<long long>(m.number(1)));
    }
    return buf;
}

}  // namespace tw
