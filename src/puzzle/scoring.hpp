// Points, stars, the score line, the completion headline and play-time texts of a clear.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random.hpp"
#include "puzzle/message.hpp"

namespace tw {

struct Scoring {
    static constexpr int BASE = 100;
    static constexpr int MISTAKE_COST = 10;
    static constexpr int HINT_COST = 5;
    static constexpr std::array<std::string_view, 10> HEADLINES = {
        "Perfect Placement!", "Meadow Marvel!", "Brilliant Bloom!", "Clever Meadow!",
        "Puzzle Pro!",        "Sunny Solve!",   "Quiet Genius!",    "Blooming Bright!",
        "Cozy Champion!",     "Sharp Whiskers!"};

    static int score(int strikes, int hints_applied);
    static int stars(int points);
    static std::string reason(int strikes, int hints_applied, int points);
    // The sentence `reason` words: "perfect" {}, "slips" {points, strikes}, "hints"
    // {points, hints} or "slips_and_hints" {points, strikes, hints}.
    static Message reason_message(int strikes, int hints_applied, int points);
    // Draws from `random` (the program's unseeded source) so headlines vary between runs.
    static std::string headline(int points, Random& random, const std::string& avoid = "");
    static std::string format_time(int64_t ms);
    // The sentence `format_time` words: "seconds" {seconds} under a minute, else
    // "minutes" {minutes, seconds}.
    static Message time_message(int64_t ms);
};

}  // namespace tw
