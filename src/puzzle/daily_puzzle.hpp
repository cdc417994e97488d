// Which catalog level is the daily puzzle of a local calendar day, and the countdown to
// the next one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.hpp"

namespace tw {

class LevelCatalog;

struct DailyPuzzle {
    // Consecutive days walk through level ids 1..n. `catalog_count` above 0 overrides n;
    // otherwise n = max(1, catalog.count()). An empty `iso_local` means today.
    static int64_t level_id_for_date(const LevelCatalog& catalog, const Clock& clock,
                                     const std::string& iso_local = "", int64_t catalog_count = 0);
    static bool is_unique(LevelCatalog& catalog, int64_t level_id);
    static int64_t seconds_until_next_local_midnight(const DateTime& now);
    static int64_t seconds_until_next_local_midnight(const Clock& clock);
    static std::string countdown_label(int64_t seconds);
};

}  // namespace tw
