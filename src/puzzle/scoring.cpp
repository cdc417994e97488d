// Scoring rules of a clear.
#include "puzzle/scoring.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tw {

// Turns strikes and hints into points, then points into stars, a score line and a headline, and
// separately words a play time. The message functions pick a key and its numbers, and the English
// text functions build on those messages, so both forms agree on the case. Nothing is kept between
// calls, and points are taken as passed, not recomputed from the counts.
int Scoring::score(int strikes, int hints_applied) {
    // 64-bit so that absurd counts floor at 0 instead of overflowing.
    const int64_t lost = int64_t{MISTAKE_COST} * std::max(0, strikes) +
                         int64_t{HINT_COST} * std::max(0, hints_applied);
    // Three strikes and two hints lose 40 and leave 60; twelve strikes lose 120 and stop at 0.
    return static_cast<int>(std::max<int64_t>(0, BASE - lost));
}

int Scoring::stars(int points) {
    if (points >= 90) return 3;
    if (points >= 70) return 2;
    return 1;
}

namespace {

std::string counted(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

}  // namespace

// The English words of reason_message, the ones the tools print.
std::string Scoring::reason(int strikes, int hints_applied, int points) {
    const Message m = reason_message(strikes, hints_applied, points);
    if (m.key == "perfect") return "A perfect 100 \u2014 not a slip in sight.";
    std::string parts;
    // Number 0 holds the points, so the counts start at index 1.
    if (m.key == "slips") parts = counted(m.number(1), " slip", " slips");
    if (m.key == "hints") parts = counted(m.number(1), " hint", " hints");
    if (m.key == "slips_and_hints")
        parts = counted(m.number(1), " slip", " slips") + " and " +
                counted(m.number(2), " hint", " hints");
    return std::to_string(points) + " \u2014 " + parts + ".";
}

Message Scoring::reason_message(int strikes, int hints_applied, int points) {
    // Negative counts become zero, as in score, so they can't select a slip or hint sentence.
    const int64_t slips = std::max(0, strikes);
    const int64_t hints = std::max(0, hints_applied);
    if (slips == 0 && hints == 0) return {"perfect", {}};
    if (hints == 0) return {"slips", {points, slips}};
    if (slips == 0) return {"hints", {points, hints}};
    return {"slips_and_hints", {points, slips, hints}};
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
    // Each pool has at least three different headlines and this removes at most one, so the modulo
    // below never divides by zero.
    std::erase(pool, std::string_view(avoid));
    return std::string(pool[random.next_u32() % pool.size()]);
}

Message Scoring::time_message(int64_t ms) {
    // Whole seconds, rounded down: 59999 ms stays "seconds" {59}, while 60000 ms becomes "minutes"
    // {1, 0}.
    const int64_t total = std::max<int64_t>(0, ms) / 1000;
    if (total < 60) return {"seconds", {total}};
    return {"minutes", {total / 60, total % 60}};
}

std::string Scoring::format_time(int64_t ms) {
    const Message m = time_message(ms);
    if (m.key == "seconds") return std::to_string(m.number(0)) + "s";
    char buf[32];
    // Seconds are padded to two digits and minutes never roll into hours: 125000 ms gives 2:05,
    // 3725000 ms gives 62:05.
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(m.number(0)),
                  static_cast<long long>(m.number(1)));
    return buf;
}

}  // namespace tw
