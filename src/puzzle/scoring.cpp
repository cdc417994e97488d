// Scoring rules of a clear.
#include "puzzle/scoring.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tw {

int Scoring::score(int strikes, int hints_applied) {
    // 64-bit so that absurd counts floor at 0 instead of overflowing.
    const int64_t lost = int64_t{MISTAKE_COST} * std::max(0, strikes) +
                         int64_t{HINT_COST} * std::max(0, hints_applied);
    return static_cast<int>(std::max<int64_t>(0, BASE - lost));
}

int Scoring::stars(int points) {
    if (points >= 90) return 3;
    if (points >= 70) return 2;
    return 1;
}

std::string Scoring::reason(int strikes, int hints_applied, int points) {
    if (strikes <= 0 && hints_applied <= 0) return "A perfect 100 \u2014 not a slip in sight.";
    std::string parts;
    if (strikes == 1) parts = "1 slip";
    if (strikes > 1) parts = std::to_string(strikes) + " slips";
    std::string hints;
    if (hints_applied == 1) hints = "1 hint";
    if (hints_applied > 1) hints = std::to_string(hints_applied) + " hints";
    if (!hints.empty()) parts = parts.empty() ? hints : parts + " and " + hints;
    return std::to_string(points) + " \u2014 " + parts + ".";
}

std::string Scoring::headline(int points, Random& random, const std::string& avoid) {
    std::vector<std::string_view> pool;
    if (points >= 100) {
        pool.assign(HEADLINES.begin(), HEADLINES.end());
    } else if (points >= 90) {
        pool = {"Brilliant Bloom!", "Clever Meadow!", "Blooming Bright!",
                "Sharp Whiskers!",  "Sunny Solve!",   "Puzzle Pro!"};
    } else if (points >= 70) {
        pool = {"Puzzle Pro!", "Cozy Champion!", "Clever Meadow!", "Sunny Solve!",
                "Blooming Bright!"};
    } else {
        pool = {"Puzzle Pro!", "Cozy Champion!", "Nice try \u2014 still a finish!"};
    }
    std::erase(pool, std::string_view(avoid));
    return std::string(pool[random.next_u32() % pool.size()]);
}

std::string Scoring::format_time(int64_t ms) {
    const int64_t total = std::max<int64_t>(0, ms) / 1000;
    const int64_t minutes = total / 60;
    const int64_t seconds = total % 60;
    if (minutes == 0) return std::to_string(seconds) + "s";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
    return buf;
}

}  // namespace tw
