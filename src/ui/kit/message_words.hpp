// The words of the core's messages in the player's language: score lines, play times, refused
// seats, the check's finding, the daily countdown, headlines, milestones and technique names. Under
// English they read exactly as the core's own English.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

#include "puzzle/message.hpp"

namespace tw {

struct MessageWords {
    Q_DECLARE_TR_FUNCTIONS(MessageWords)

  public:
    // Scoring::reason_message; an unknown key gives an empty text.
    static QString score_reason(const Message& message);
    // Scoring::time_message: "45s", "1:05" in English.
    static QString time(int64_t ms);
    // LastError::message; empty for an empty message.
    static QString refused_seat(const Message& message);
    // GameState::last_check; empty for an empty message.
    static QString check(const Message& message);
    // DailyPuzzle::countdown_message: "Next daily in 5 min", "Next daily in 3h 07m".
    static QString countdown(int64_t seconds);
    // A headline, a streak milestone, a technique's name or grade, or a friend's meadow or
    // blurb, by its English words;
    // any other text is shown as it is.
    static QString fixed(const std::string& english);
};

}  // namespace tw
