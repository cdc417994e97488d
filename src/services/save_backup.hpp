// Progress the player owns: the whole save written out as a backup file, and a backup read
// back, checked like the save file itself and merged so that records only grow. Nothing is
// applied before the player has seen what it brings.
//
// Usage:
//   write_file(path, backup_text(save));
//   RestorePlan plan = plan_restore(save, read_file(path));
//   if (!plan.ok()) tell(plan.refusal);
//   else if (player_agrees(plan.summary.text())) apply_restore(save, plan);
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

class SaveManager;

// What a restore adds to the progress held now; every count is how much it grows.
struct RestoreSummary {
    int64_t levels = 0;
    int64_t stars = 0;
    int64_t dailies = 0;
    int64_t endless_boards = 0;
    int64_t made_boards = 0;
    int64_t history = 0;      // clears the stats view draws from
    int64_t best_streak = 0;  // the new best streak, or 0 when it does not grow

    static constexpr const char* NOTHING_NEW_TEXT =
        "Nothing new: your progress already holds everything in this backup.";

    bool anything() const;
    // "12 more levels, 30 more stars, best streak 9", or NOTHING_NEW_TEXT.
    std::string text() const;
};

// nlohmann::json's move is noexcept; tidy follows it into a throw its null case never reaches.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct RestorePlan {
    std::string refusal;  // empty when the backup can be applied
    nlohmann::json merged;
    RestoreSummary summary;

    bool ok() const { return refusal.empty(); }
};

namespace Backup {

// Shown (with the reason after it) when a file is refused.
inline constexpr const char* DAMAGED_TEXT = "This backup is damaged and can't be restored";
inline constexpr const char* FOREIGN_TEXT = "This file is not a Tumblewick backup.";

// "tumblewick-backup-2026-12-30.json"
std::string file_name(const std::string& date);

}  // namespace Backup

// The whole save as it would be written now.
std::string backup_text(const SaveManager& save);

// Reads `text` like a save file and merges it under the progress held now. A damaged file, or
// one that is not a save of this game, gets a refusal and nothing else.
RestorePlan plan_restore(const SaveManager& save, const std::string& text);

// Takes the merged progress and writes it; the settings of this run stay.
void apply_restore(SaveManager& save, const RestorePlan& plan);

// The counts behind a summary, from one save's data.
RestoreSummary summary_between(const nlohmann::json& now, const nlohmann::json& merged);

}  // namespace tw
