// Backups the player owns: the whole save written out, then read back into a fresh or a
// different save so that every record only grows, with a summary of what it brings; damaged
// and foreign files refused without touching anything. Also the merge of the two lists the
// game only appends to (made boards, clear history).
#include "services/save_backup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/board_code.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "services/save_merge.hpp"
#include "support/board_text.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::regions_of;

std::vector<std::string> made_codes(int count) {
    std::vector<std::string> codes;
    PuzzleGenerator generator;
    for (int64_t seed = 1; static_cast<int>(codes.size()) < count; ++seed) {
        const GeneratorResult made = generator.generate_unique(5, seed, 200);
        if (made.ok) codes.push_back(BoardCode::encode(5, made.regions));
    }
    return codes;
}

// A second run of the game on its own, empty data directory: a new phone, say.
struct OtherDevice {
    test::MemoryUserFiles files;
    test::TestWorld world;
    explicit OtherDevice(const ResourceFiles& resources) : world(resources, files) {}
    SaveManager& save() { return world.save(); }
};

class Backups : public test::GameStateTest {
  protected:
    // Progress of every kind the game keeps.
    void play_a_while() {
        save().record_campaign_clear(1, 3, 0, 120, 41'000, false);
        save().record_campaign_clear(2, 2, 1, 90, 65'000, false);
        save().record_campaign_clear(3, 1, 2, 40, 99'000, true);
        save().mark_daily_completed("2026-03-01", 110, 3, 0, 52'000, 4);
        save().mark_daily_completed("2026-03-02", 80, 2, 1, 70'000, 5);
        save().record_endless_clear(0, 100, 3, 30'000, false);
        for (const std::string& code : made_codes(2))
            ASSERT_TRUE(save().save_made_board(code, "2026-03-02"));
        save().record_clear_history({{"date", "2026-03-02"}, {"mode", "campaign"}, {"size", 4}});
        save().data["streaks"]["best"] = 9;
        save().data["streaks"]["current"] = 2;
        save().save();
    }
};

TEST_F(Backups, BackUpThenRestoreOnAFreshSaveBringsBackEveryRecord) {
    play_a_while();
    const std::string backup = backup_text(save());

    OtherDevice fresh(resources);
    const RestorePlan plan = plan_restore(fresh.save(), backup);
    ASSERT_TRUE(plan.ok()) << plan.refusal;
    EXPECT_EQ(plan.summary.text(),
              "3 more levels, 6 more stars, 2 more daily puzzles, 1 more endless board, "
              "2 more made boards, 1 more clear in your stats, best streak 9");
    apply_restore(fresh.save(), plan);

    SaveManager& back = fresh.save();
    for (int64_t level : {1, 2, 3}) {
        EXPECT_EQ(back.get_stars(level), save().get_stars(level)) << level;
        EXPECT_EQ(back.get_best_score(level, false), save().get_best_score(level, false));
        EXPECT_EQ(back.get_best_score(level, true), save().get_best_score(level, true));
        EXPECT_EQ(back.get_best_time(level), save().get_best_time(level));
    }
    EXPECT_TRUE(back.is_unlocked(4));
    EXPECT_EQ(back.get_daily_best("2026-03-01"), 110);
    EXPECT_TRUE(back.daily_done("2026-03-02"));
    EXPECT_EQ(back.data["endless"]["clears"], save().data["endless"]["clears"]);
    EXPECT_EQ(back.made_boards(), save().made_boards());
    EXPECT_EQ(back.clear_history(), save().clear_history());
    EXPECT_EQ(back.data["streaks"]["best"], 9);
    // Written at once, so the next start has it.
    EXPECT_EQ(json::parse(fresh.files.files.at(SaveManager::SAVE_PATH))["completed"],
              back.data["completed"]);
}

TEST_F(Backups, RestoringOverMoreProgressOnlyAddsAndKeepsThisDevicesSettings) {
    play_a_while();
    const std::string backup = backup_text(save());

    OtherDevice other(resources);
    SaveManager& here = other.save();
    // Better here: level 1 with a higher score, level 5 only here; a setting of this device.
    here.record_campaign_clear(1, 3, 0, 150, 30'000, false);
    here.record_campaign_clear(5, 2, 0, 70, 80'000, false);
    here.set_setting("sound", false);
    const RestorePlan plan = plan_restore(here, backup);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.summary.levels, 2);  // 2 and 3; 1 was here already
    apply_restore(here, plan);
    EXPECT_EQ(here.get_best_score(1, false), 150);
    EXPECT_EQ(here.get_best_time(1), 30'000);
    EXPECT_TRUE(here.is_completed(5));
    EXPECT_TRUE(here.is_completed(3));
    EXPECT_EQ(here.data["settings"]["sound"], false);

    // The same backup again brings nothing more.
    const RestorePlan again = plan_restore(here, backup);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.summary.anything());
    EXPECT_EQ(again.summary.text(), RestoreSummary::NOTHING_NEW_TEXT);
}

TEST_F(Backups, DamagedOrForeignFilesAreRefusedAndChangeNothing) {
    play_a_while();
    const std::string backup = backup_text(save());
    struct Case {
        const char* name;
        std::string text;
        std::string refusal_starts;
    };
    const std::vector<Case> cases = {
        {"cut short", backup.substr(0, backup.size() / 2), Backup::DAMAGED_TEXT},
        {"not JSON", "hello", Backup::DAMAGED_TEXT},
        {"empty", "", Backup::DAMAGED_TEXT},
        {"a list", "[1, 2]", Backup::DAMAGED_TEXT},
        {"too deep", std::string(5000, '[') + std::string(5000, ']'), Backup::DAMAGED_TEXT},
        {"another program's settings", R"({"theme": "dark", "volume": 3})", Backup::FOREIGN_TEXT},
        {"no version", R"({"completed": {}, "settings": {}})", Backup::FOREIGN_TEXT},
        {"version as text", R"({"version": "3", "completed": {}, "settings": {}})",
         Backup::FOREIGN_TEXT},
        {"clears that are not a map", R"({"version": 3, "completed": [], "settings": {}})",
         Backup::FOREIGN_TEXT},
    };
    OtherDevice other(resources);
    other.save().record_campaign_clear(5, 2, 0, 70, 80'000, false);
    const json before = other.save().data;
    const std::string file_before = other.files.files.at(SaveManager::SAVE_PATH);
    const size_t writes_before = other.files.writes.size();
    for (const Case& c : cases) {
        const RestorePlan plan = plan_restore(other.save(), c.text);
        EXPECT_FALSE(plan.ok()) << c.name;
        EXPECT_EQ(plan.refusal.rfind(c.refusal_starts, 0), 0u) << c.name << ": " << plan.refusal;
        apply_restore(other.save(), plan);
    }
    EXPECT_EQ(other.save().data, before);
    EXPECT_EQ(other.files.files.at(SaveManager::SAVE_PATH), file_before);
    EXPECT_EQ(other.files.writes.size(), writes_before);
    // The reason reads as a sentence.
    EXPECT_EQ(plan_restore(other.save(), "hello").refusal.back(), '.');
}

TEST(BackupSummary, Wording) {
    struct Case {
        RestoreSummary summary;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{12, 0, 0, 0, 0, 0, 9}, "12 more levels, best streak 9"},
        {{1, 1, 1, 1, 1, 1, 0},
         "1 more level, 1 more star, 1 more daily puzzle, 1 more endless board, 1 more made "
         "board, 1 more clear in your stats"},
        {{0, 0, 0, 0, 0, 4, 0}, "4 more clears in your stats"},
        {{0, 0, 0, 0, 0, 0, 0}, RestoreSummary::NOTHING_NEW_TEXT},
        // A backup holding less never shows as a loss.
        {{-3, -5, 0, 0, 0, -2, 0}, RestoreSummary::NOTHING_NEW_TEXT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.summary.text(), c.text);
    EXPECT_EQ(Backup::file_name("2026-12-30"), "tumblewick-backup-2026-12-30.json");
}

TEST(SaveMerge, MadeBoardsAndClearHistoryKeepWhatEitherSideHas) {
    const json a = {{"code", "A"}, {"size", 5}, {"date", "2026-03-01"}};
    const json b = {{"code", "B"}, {"size", 5}, {"date", "2026-03-02"}};
    const json b_later = {{"code", "B"}, {"size", 5}, {"date", "2026-03-04"}};
    const json c = {{"code", "C"}, {"size", 6}, {"date", "2026-03-03"}};
    const json boards = merge_saves({{"made_boards", {a, b}}}, {{"made_boards", {c, b_later}}});
    EXPECT_EQ(boards["made_boards"], json({a, c, b_later}));

    const json day1 = {{"date", "2026-03-01"}, {"mode", "daily"}, {"time_ms", 50'000}};
    const json day2 = {{"date", "2026-03-02"}, {"mode", "campaign"}, {"time_ms", 40'000}};
    const json day3 = {{"date", "2026-03-03"}, {"mode", "endless"}, {"time_ms", 30'000}};
    // The file has the common past; this run added one clear. Two equal clears on one day
    // stay two; one each side is one.
    const json history =
        merge_saves({{"clear_history", {day1, day2, day2}}}, {{"clear_history", {day2, day3}}});
    EXPECT_EQ(history["clear_history"], json({day1, day2, day2, day3}));
    // This run dropped its oldest (as the cap does) and added one: the file's past comes
    // first, then this run's list, with nothing doubled.
    const json capped_run = merge_saves({{"clear_history", {day1, day2, day3}}},
                                        {{"clear_history", {day2, day3, day1}}});
    EXPECT_EQ(capped_run["clear_history"], json({day1, day2, day3, day1}));
    // Two copies that grew apart from a common past keep both sides' clears, by day.
    const json apart =
        merge_saves({{"clear_history", {day1, day3}}}, {{"clear_history", {day1, day2}}});
    EXPECT_EQ(apart["clear_history"], json({day1, day2, day3}));
    // The caps hold, keeping the newest.
    json long_list = json::array();
    for (size_t i = 0; i < SaveManager::CLEAR_HISTORY_CAP; ++i)
        long_list.push_back({{"date", "2026-01-01"}, {"n", i}});
    const json capped =
        merge_saves({{"clear_history", long_list}}, {{"clear_history", {day3}}})["clear_history"];
    ASSERT_EQ(capped.size(), SaveManager::CLEAR_HISTORY_CAP);
    EXPECT_EQ(capped.back(), day3);
    EXPECT_EQ(capped.front()["n"], 1);
}

}  // namespace
}  // namespace tw
