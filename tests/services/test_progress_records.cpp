// Progress records kept in the save data: settings, one-time flags, unlocks by slot and by
// id, clears with their best values and hint leaves, daily records, the streak recording,
// the unfinished slots and endless progress, with the writes each one makes.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/json_read.hpp"
#include "services/endless_memory.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"
#include "support/board_text.hpp"
#include "support/fake_ports.hpp"
#include "support/test_world.hpp"

namespace tw {
namespace {

// Exercises SaveManager against in-memory files, a settable clock and a small generated level
// catalog. The first fixture builds a manager directly, and its tests compare three views of a
// change: what the getters return, what the live data holds and what was written to the save path,
// often with the number of writes. The second boots a complete service world to see stored
// settings arrive in the play state and the sound service. Many tests plant wrong kinds, negative
// numbers or oversized counters in the file or the live data and check what they read as. A save
// file has to be in place before its manager or world is built, since loading happens then.
const char* const SAVE = SaveManager::SAVE_PATH;

// Twelve levels; the campaign runs over ten of them in the order 1 2 3 4 7 5 6 8 9 10.
json catalog_file() {
    // All twelve levels share one board, because these tests look at ids and slots and not at the
    // puzzles themselves.
    json levels = json::array();
    for (int id = 1; id <= 12; ++id) {
        levels.push_back({{"id", id},
                          {"size", 4},
                          {"regions", test::regions_of({"AAAA", "BBBA", "CCDD", "CCDD"})},
                          {"solution", {2, 4, 11, 13}}});
    }
    // Slots and ids part ways after slot 4: slot 5 holds id 7, slot 6 holds id 5 and slot 7 holds
    // id 6. Ids 11 and 12 have no slot, so they stand for levels outside the campaign. Many
    // expected values below depend on this order.
    return {{"levels", levels}, {"campaign", {1, 2, 3, 4, 7, 5, 6, 8, 9, 10}}};
}

// Runs a SaveManager without the rest of the game. The catalog and the manager are optionals
// because their inputs must be filled first: the catalog needs the level file in resources, and
// the manager needs the catalog and the stored save file. Tests may call load again to start over
// from another file.
class ProgressRecordsTest : public ::testing::Test {
  protected:
    test::MapResourceFiles resources;
    test::RecordingLog log;
    test::MemoryUserFiles files;
    ManualClock clock;
    std::optional<LevelCatalog> catalog;
    std::optional<SaveManager> save;

    void SetUp() override {
        resources.files[LevelCatalog::LEVELS_PATH] = catalog_file().dump();
        catalog.emplace(resources, log);
        ASSERT_EQ(catalog->count(), 12);
        // Half past midnight local time is still the evening before in UTC, so the two calendars
        // disagree about today: 2025-03-02 locally, 2025-03-01 in UTC. The daily tests rely on
        // that gap.
        clock.local = {2025, 3, 2, 0, 30, 0};
        clock.utc = {2025, 3, 1, 23, 30, 0};
        // Empty braces give a null json, so no save file is stored and the manager starts as on a
        // first run.
        load({});
    }
    // Loads `file` as the stored save file and forgets the writes so far.
    void load(const json& file) {
        // A fresh store drops whatever an earlier manager wrote, so nothing leaks into the next
        // load. The log is not reset here, which is why tests look at its last line.
        files = test::MemoryUserFiles();
        if (!file.is_null()) files.files[SAVE] = file.dump();
        save.emplace(files, *catalog, clock, log, true);
        save->load_save();
        // Loading may write on its own account. Clearing the list makes writes() count just what
        // the test does afterwards.
        files.writes.clear();
    }
    int writes() const { return files.write_count(SAVE); }
    // Parses the text that was written, so it shows what would survive a restart, while save->data
    // shows memory. The lookup throws if nothing has been stored yet.
    json stored() const { return json::parse(files.files.at(SAVE)); }
    // A reference into the live data. Assigning through it skips set_setting, so nothing is
    // written or checked; tests use it to plant values that the getters must cope with.
    json& settings() { return save->data["settings"]; }
};

// --- settings and one-time flags -----------------------------------------------------------

TEST_F(ProgressRecordsTest, SwipeSettingsCannotBeTurnedOff) {
    // Turning off either key leaves both true, in memory and for drag_mark in the written file as
    // well.
    for (const char* key : {"drag_mark", "swipe_mark"}) {
        save->set_setting(key, false);
        EXPECT_EQ(settings()["drag_mark"], true) << key;
        EXPECT_EQ(settings()["swipe_mark"], true) << key;
        EXPECT_EQ(stored()["settings"]["drag_mark"], true) << key;
    }
    // One write per call: the value is forced back to true, but the call still saves.
    EXPECT_EQ(writes(), 2);
}

TEST_F(ProgressRecordsTest, AnySettingIsStoredAndWritten) {
    save->set_setting("last_headline", "Sunny work!");
    // The value's kind is not checked on the way in. An array under "volume" is stored as given,
    // so readers have to deal with wrong kinds themselves.
    save->set_setting("volume", json::array({1, 2}));
    EXPECT_EQ(stored()["settings"]["last_headline"], "Sunny work!");
    EXPECT_EQ(stored()["settings"]["volume"], json::array({1, 2}));
    EXPECT_EQ(writes(), 2);
}

TEST_F(ProgressRecordsTest, ToolTipFlag) {
    EXPECT_FALSE(save->tool_tip_shown());
    save->mark_tool_tip_shown();
    EXPECT_TRUE(save->tool_tip_shown());
    EXPECT_EQ(writes(), 1);
    // A text is not a boolean true, so the flag reads as not shown.
    settings()["tool_tip_shown"] = "yes";
    EXPECT_FALSE(save->tool_tip_shown());
}

// Flags sit in a map keyed by the id written as text. The whole key is compared, so marking 5 sets
// "5" and leaves 50 unmarked.
TEST_F(ProgressRecordsTest, TutorialFlagsByLevelIdText) {
    EXPECT_FALSE(save->tutorial_shown(5));
    save->mark_tutorial_shown(5);
    EXPECT_TRUE(save->tutorial_shown(5));
    EXPECT_FALSE(save->tutorial_shown(50));
    EXPECT_EQ(stored()["settings"]["tutorials_shown"], json({{"5", true}}));

    // Two kinds of damage: a flag that is not a boolean, then a container that is not a map. Both
    // read as not shown.
    settings()["tutorials_shown"] = {{"6", "yes"}};
    EXPECT_FALSE(save->tutorial_shown(6));
    settings()["tutorials_shown"] = json::array({5});
    EXPECT_FALSE(save->tutorial_shown(5));
    // Marking replaces the damaged array with a new map, so the result holds "2" alone and nothing
    // of the old content.
    save->mark_tutorial_shown(2);
    EXPECT_EQ(settings()["tutorials_shown"], json({{"2", true}}));
}

TEST_F(ProgressRecordsTest, InteractiveTutorialProgress) {
    EXPECT_EQ(save->interactive_tutorial_status(), "");
    EXPECT_EQ(save->interactive_tutorial_step(), 0);
    save->set_interactive_tutorial_progress("active", 4);
    EXPECT_EQ(save->interactive_tutorial_status(), "active");
    EXPECT_EQ(save->interactive_tutorial_step(), 4);
    EXPECT_FALSE(save->interactive_tutorial_finished());
    EXPECT_EQ(writes(), 1);
    // Finished depends on the status text: "done" and "skipped" both count, while "active" at step
    // 4 did not.
    for (const char* status : {"done", "skipped"}) {
        save->set_interactive_tutorial_progress(status, 9);
        EXPECT_TRUE(save->interactive_tutorial_finished()) << status;
    }

    save->mark_tutorial_shown(1);
    save->mark_tutorial_shown(2);
    // Drops the writes made by the setup above, so the count below belongs to the reset alone.
    files.writes.clear();
    // The reset also takes back the tutorial flag of level 1 but leaves that of level 2, all in a
    // single write.
    save->reset_interactive_tutorial();
    EXPECT_EQ(save->interactive_tutorial_status(), "");
    EXPECT_EQ(save->interactive_tutorial_step(), 0);
    EXPECT_FALSE(save->tutorial_shown(1));
    EXPECT_TRUE(save->tutorial_shown(2));
    EXPECT_EQ(writes(), 1);

    // Steps are cleaned up on reading: a negative one becomes 0, and a number stored as 2.0 still
    // reads as 2.
    settings()["interactive_tutorial_step"] = -3;
    EXPECT_EQ(save->interactive_tutorial_step(), 0);
    settings()["interactive_tutorial_step"] = 2.0;
    EXPECT_EQ(save->interactive_tutorial_step(), 2);
}

// --- unlocks -------------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, UnlocksGoBySlotInTheCampaignAndByIdOutsideIt) {
    // Set after loading: the slot migration would raise the slot to the id unlock.
    save->data["highest_slot"] = 4;
    // The two limits are set far apart so that each answer shows which one decided. With equal
    // limits, ids 7 and 5 could not tell the slot rule from the id rule.
    save->data["highest_unlocked"] = 11;
    EXPECT_TRUE(save->is_slot_unlocked(4));
    EXPECT_FALSE(save->is_slot_unlocked(5));
    EXPECT_TRUE(save->is_unlocked(4));   // slot 4
    EXPECT_FALSE(save->is_unlocked(7));  // slot 5, although its id is below 11
    EXPECT_FALSE(save->is_unlocked(5));  // slot 6
    EXPECT_TRUE(save->is_unlocked(11));  // outside the campaign: by id
    EXPECT_FALSE(save->is_unlocked(12));
}

// --- clears --------------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, FirstClearWritesTheWholeEntryAndUnlocksTheNextSlot) {
    // The arguments run id, stars, hints, score, time in milliseconds. On a first clear the latest
    // values and the best values start out equal.
    save->mark_completed(4, 2, 1, 85, 30000);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(stored()["completed"]["4"],
              json::parse(R"({"stars":2,"best_stars":2,"hints":1,"score":85,"best_score":85,
                              "time_ms":30000,"best_time_ms":30000})"));
    EXPECT_TRUE(save->is_completed(4));
    EXPECT_FALSE(save->is_completed(3));
    // The id limit moves to 4 + 1 = 5 and the slot limit to 5 as well, but they open different
    // levels: slot 5 holds id 7, which is unlocked although its id is above the id limit.
    EXPECT_EQ(save->data["highest_unlocked"], 5);
    EXPECT_EQ(save->data["highest_slot"], 5);  // slot 4 cleared
    EXPECT_TRUE(save->is_unlocked(7));         // the level in slot 5
    EXPECT_EQ(save->get_stars(4), 2);
    EXPECT_EQ(save->get_best_score(4), 85);
    EXPECT_EQ(save->get_best_time(4), 30000);
}

// The plain fields always take the latest clear, while the best fields change only for a better
// one. For stars and score better means higher, for time it means lower.
TEST_F(ProgressRecordsTest, ReplaysKeepTheBestValues) {
    save->mark_completed(3, 3, 0, 100, 40000);
    // A time of 0 means not measured. It is stored as the latest time but must not count as the
    // best, or it would beat every real time for good.
    save->mark_completed(3, 1, 2, 60, 0);  // no measured time
    json entry = save->data["completed"]["3"];
    EXPECT_EQ(entry["stars"], 1);
    EXPECT_EQ(entry["score"], 60);
    EXPECT_EQ(entry["hints"], 2);
    EXPECT_EQ(entry["time_ms"], 0);
    EXPECT_EQ(entry["best_stars"], 3);
    EXPECT_EQ(entry["best_score"], 100);
    EXPECT_EQ(entry["best_time_ms"], 40000);
    // 50000 is slower than the best of 40000 and changes nothing; the 20000 that follows replaces
    // it.
    save->mark_completed(3, 2, 0, 80, 50000);
    EXPECT_EQ(save->get_best_time(3), 40000);
    save->mark_completed(3, 2, 0, 80, 20000);
    EXPECT_EQ(save->get_best_time(3), 20000);
    // get_stars answers with the best, 3 from the first clear, and not with the 2 stars of the
    // latest one.
    EXPECT_EQ(save->get_stars(3), 3);
}

TEST_F(ProgressRecordsTest, OlderEntriesReadTheirBestsFromLatestValues) {
    // None of these entries has best fields: level 2 has latest values only, level 5 is a bare
    // true, and level 6 has a time but no stars or score.
    load({{"completed",
           {{"2", {{"stars", 3}, {"score", 95}}}, {"5", true}, {"6", {{"time_ms", 9}}}}}});
    EXPECT_EQ(save->get_stars(2), 3);
    EXPECT_EQ(save->get_best_score(2), 95);
    EXPECT_EQ(save->get_best_time(2), 0);
    // An entry that is not a map still marks a clear, with zeros.
    EXPECT_TRUE(save->is_completed(5));
    EXPECT_EQ(save->get_stars(5), 0);
    EXPECT_EQ(save->get_best_score(5), 0);
    // Level 2 gives 3 stars, levels 5 and 6 give none.
    EXPECT_EQ(save->total_stars(), 3);

    // A weaker replay overwrites the latest values, so the old 3 stars and 95 points have to be
    // carried into the best fields first. Otherwise the bests would fall to 1 and 60.
    save->mark_completed(2, 1, 0, 60, 0);
    EXPECT_EQ(save->data["completed"]["2"]["best_stars"], 3);
    EXPECT_EQ(save->data["completed"]["2"]["best_score"], 95);
    EXPECT_EQ(save->data["completed"]["2"]["best_time_ms"], 0);
    save->mark_completed(2, 1, 0, 60, 7000);  // the first measured time becomes the best
    EXPECT_EQ(save->get_best_time(2), 7000);
    // A new clear turns the bare true into a full entry. The total is then 3 for level 2 plus 2
    // for level 5, which makes 5.
    save->mark_completed(5, 2, 0, 80, 0);
    EXPECT_EQ(save->get_stars(5), 2);
    EXPECT_EQ(save->total_stars(), 5);
}

TEST_F(ProgressRecordsTest, DamagedEntriesNeverReadNegative) {
    // Negative bests read as 0, and the 7 stars of level 4 are cut to the maximum of 3.
    load({{"completed",
           {{"3", {{"best_stars", -1}, {"best_score", -50}, {"best_time_ms", -5}}},
            {"4", {{"best_stars", 7}}}}}});
    EXPECT_EQ(save->get_stars(3), 0);
    EXPECT_EQ(save->get_best_score(3), 0);
    EXPECT_EQ(save->get_best_time(3), 0);
    EXPECT_EQ(save->get_stars(4), 3);
    save->mark_completed(3, 1, 0, 40, 5000);
    // The stored -5 counts as no time at all. Taken as a number it would be lower than any
    // measured time and 5000 could never replace it.
    EXPECT_EQ(save->get_best_time(3), 5000);
    EXPECT_EQ(save->get_best_score(3), 40);
}

TEST_F(ProgressRecordsTest, UnlockLimitsAtTheEndsOfCampaignAndCatalog) {
    // Starts with the whole campaign open, so that the next clears press against the upper limits.
    load({{"highest_slot", 10}, {"highest_unlocked", 10}});
    save->mark_completed(10, 3, 0, 100);  // the last slot
    // There is no slot 11, so the slot limit stays at 10, while the id limit still moves on to 11
    // because the catalog has twelve levels.
    EXPECT_EQ(save->data["highest_slot"], 10);
    EXPECT_EQ(save->data["highest_unlocked"], 11);
    save->mark_completed(12, 3, 0, 100);  // outside the campaign, the last id
    // The next id would be 13, but the catalog ends at 12. Having no slot, level 12 leaves the
    // slot limit alone.
    EXPECT_EQ(save->data["highest_unlocked"], 12);
    EXPECT_EQ(save->data["highest_slot"], 10);
    // An id past the catalog, the largest a file can hold, unlocks up to the catalog's end.
    save->mark_completed(std::numeric_limits<int64_t>::max(), 3, 0, 100);
    // Adding one to this id would overflow a signed 64-bit number, so the limit has to be applied
    // without relying on that sum.
    EXPECT_EQ(save->data["highest_unlocked"], 12);
    EXPECT_EQ(save->data["highest_slot"], 10);

    load({{"highest_slot", 6}, {"highest_unlocked", 6}});
    save->mark_completed(2, 3, 0, 100);  // earlier levels unlock nothing new
    EXPECT_EQ(save->data["highest_slot"], 6);
    EXPECT_EQ(save->data["highest_unlocked"], 6);
    save->mark_completed(7, 3, 0, 100);  // id 7 sits in slot 5
    EXPECT_EQ(save->data["highest_slot"], 6);
    // The two limits move independently: 5 + 1 gives slot 6, which was already open, while 7 + 1
    // gives id 8, which is past the old 6.
    EXPECT_EQ(save->data["highest_unlocked"], 8);
}

// Leaves follow the number of different levels cleared, not the ids or the number of plays. The
// fifth and the tenth first clear give one each.
TEST_F(ProgressRecordsTest, EveryFifthFirstClearEarnsAHintLeaf) {
    for (int64_t id : {1, 2, 3, 4})
        save->mark_completed(id, 3, 0, 100);
    EXPECT_EQ(save->hint_leaf_count(), 0);
    save->mark_completed(4, 3, 0, 100);  // a replay is no new clear
    EXPECT_EQ(save->hint_leaf_count(), 0);
    // Id 7 is the fifth different level after 1 to 4, so the leaf comes here and is written with
    // the clear.
    save->mark_completed(7, 3, 0, 100);
    EXPECT_EQ(save->hint_leaf_count(), 1);
    EXPECT_EQ(stored()["hint_leaves"], 1);
    save->mark_completed(7, 3, 0, 100);
    EXPECT_EQ(save->hint_leaf_count(), 1);
    // These are first clears six to nine, which earn nothing; level 10 below is the tenth.
    for (int64_t id : {5, 6, 8, 9})
        save->mark_completed(id, 3, 0, 100);
    EXPECT_EQ(save->hint_leaf_count(), 1);
    save->mark_completed(10, 3, 0, 100);
    EXPECT_EQ(save->hint_leaf_count(), 2);
}

// --- hint leaves ---------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, HintLeavesAreSpentAndAdded) {
    // Spending with an empty stock fails and leaves the file untouched.
    EXPECT_FALSE(save->consume_hint_leaf());
    EXPECT_EQ(writes(), 0);
    // Zero and negative amounts are ignored without a write, so adding cannot be used to take
    // leaves away.
    save->add_hint_leaves(0);
    save->add_hint_leaves(-3);
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(save->hint_leaf_count(), 0);
    save->add_hint_leaves(2);
    EXPECT_EQ(stored()["hint_leaves"], 2);
    EXPECT_TRUE(save->consume_hint_leaf());
    EXPECT_EQ(stored()["hint_leaves"], 1);
    // One write for the two added leaves and one for the leaf spent.
    EXPECT_EQ(writes(), 2);
    save->data["hint_leaves"] = -4;  // the screens may write the data directly
    // A negative stock reads as 0, so it cannot be spent either.
    EXPECT_EQ(save->hint_leaf_count(), 0);
    EXPECT_FALSE(save->consume_hint_leaf());
}

// --- daily records -------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, DailyAssignmentIsMadeOnce) {
    // Level 0 is the answer for a date that has no assignment.
    EXPECT_EQ(save->assigned_daily_level("2025-03-02"), 0);
    save->assign_daily_level("2025-03-02", 12);
    EXPECT_EQ(stored()["daily"]["2025-03-02"], json({{"level_id", 12}}));
    // The first assignment stands: 30 is dropped and the date keeps level 12, so a day's puzzle
    // cannot change once it is chosen.
    save->assign_daily_level("2025-03-02", 30);
    EXPECT_EQ(save->assigned_daily_level("2025-03-02"), 12);
    EXPECT_EQ(writes(), 2);  // written in every case

    // A level_id of 0 counts as unassigned and is filled in, while the other fields of the record
    // stay.
    save->data["daily"]["2025-03-03"] = {{"level_id", 0}, {"note", 1}};
    save->assign_daily_level("2025-03-03", 8);
    EXPECT_EQ(save->data["daily"]["2025-03-03"], json({{"level_id", 8}, {"note", 1}}));
    // A record that is not a map reads as unassigned and is replaced by a proper one on the next
    // assignment.
    save->data["daily"]["2025-03-04"] = "broken";
    EXPECT_EQ(save->assigned_daily_level("2025-03-04"), 0);
    save->assign_daily_level("2025-03-04", 9);
    EXPECT_EQ(save->assigned_daily_level("2025-03-04"), 9);
}

TEST_F(ProgressRecordsTest, DailyClearKeepsTheAssignedLevelAndTheBestScore) {
    save->assign_daily_level("2025-03-02", 12);
    // The order differs from mark_completed: date, score, stars, hints, time, level id. The 30
    // passed here loses to the 12 assigned before.
    save->mark_daily_completed("2025-03-02", 90, 3, 1, 42000, 30);
    EXPECT_EQ(stored()["daily"]["2025-03-02"],
              json::parse(R"({"score":90,"best_score":90,"stars":3,"hints":1,"time_ms":42000,
                              "level_id":12})"));
    // The latest score falls to 70 while the best stays at 90, the same rule as for campaign
    // clears.
    save->mark_daily_completed("2025-03-02", 70, 2, 0, 0, 30);
    EXPECT_EQ(save->data["daily"]["2025-03-02"]["score"], 70);
    EXPECT_EQ(save->get_daily_best("2025-03-02"), 90);
    EXPECT_EQ(save->get_daily_best(), 90);  // today's local date
    EXPECT_EQ(save->get_daily_best("2025-03-01"), 0);
    // Without an assignment the given level is recorded.
    save->mark_daily_completed("2025-02-01", 50, 1, 0, 0, 30);
    EXPECT_EQ(save->assigned_daily_level("2025-02-01"), 30);
    // A bare number in place of a record gives a best score of 0.
    save->data["daily"]["2025-02-02"] = 5;
    EXPECT_EQ(save->get_daily_best("2025-02-02"), 0);
}

// A record alone does not make the day done, since assigning a level creates one too. It takes a
// recorded clear or a completed field that is true.
TEST_F(ProgressRecordsTest, DailyDoneByLocalDate) {
    EXPECT_FALSE(save->daily_done());
    save->assign_daily_level("2025-03-02", 4);
    EXPECT_FALSE(save->daily_done());  // assigned only
    save->mark_daily_completed("2025-03-02", 80, 2, 0);
    EXPECT_TRUE(save->daily_done());
    EXPECT_TRUE(save->daily_done("2025-03-02"));
    EXPECT_FALSE(save->daily_done("2025-03-03"));

    // No score here: the completed flag is enough by itself.
    save->data["daily"]["2025-02-01"] = {{"completed", true}};
    EXPECT_TRUE(save->daily_done("2025-02-01"));
    save->data["daily"]["2025-02-02"] = {{"completed", false}, {"level_id", 3}};
    EXPECT_FALSE(save->daily_done("2025-02-02"));
    // The text happens to spell a field name, but it is no map and so holds no result.
    save->data["daily"]["2025-02-03"] = "score";
    EXPECT_FALSE(save->daily_done("2025-02-03"));
}

TEST_F(ProgressRecordsTest, ClearUnderTheUtcDateCountsOnlyUnderAUtcCalendar) {
    // Local 2025-03-02, UTC 2025-03-01.
    save->mark_daily_completed("2025-03-01", 80, 2, 0);
    // By default today is the local date, 2025-03-02, which has no record.
    EXPECT_FALSE(save->daily_done());
    settings()["daily_calendar"] = "utc";
    EXPECT_TRUE(save->daily_done());
    // Under the UTC calendar the clear recorded for today's UTC date also answers for the date
    // passed in, even for this one, which has no record of its own.
    EXPECT_TRUE(save->daily_done("2025-02-20"));
}

// --- streak --------------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, RecordStreakStoresTheWholeOutcome) {
    // The returned outcome is also what gets stored, field for field, so a caller can show the
    // result without reading the data again.
    const json first = save->record_streak();  // today's local date
    EXPECT_EQ(first["last_date"], "2025-03-02");
    EXPECT_EQ(first["current"], 1);
    EXPECT_EQ(stored()["streaks"], first);
    // The day right after the last recorded one raises the run from 1 to 2. Two days reach no
    // milestone, so that field is empty.
    const json next = save->record_streak("2025-03-03");
    EXPECT_EQ(next["current"], 2);
    EXPECT_EQ(next["advanced"], true);
    EXPECT_EQ(next["milestone"], "");
    EXPECT_EQ(save->data["streaks"], next);
    EXPECT_EQ(writes(), 2);
}

// --- unfinished boards ---------------------------------------------------------------------

// One slot per campaign level, one for endless, one for the daily; "unfinished" keeps the
// latest campaign board for older versions of the game.
TEST_F(ProgressRecordsTest, UnfinishedSlotsAreSeparate) {
    // The level id picks the slot: positive ids go to the map of campaign levels, negative ones to
    // the single endless slot. The daily board has its own call, because its level 5 could also be
    // a campaign board.
    const json level3 = {{"level_id", 3}, {"cells", {0, 1, 2}}, {"strikes", 1}};
    const json level7 = {{"level_id", 7}, {"cells", {1}}};
    const json endless = {{"level_id", -4}, {"cells", {2, 2}}};
    const json daily = {{"level_id", 5}, {"cells", {2}}, {"date", "2025-03-02"}};
    EXPECT_EQ(save->get_unfinished(3), json::object());
    save->set_unfinished(level3);
    save->set_unfinished(level7);
    save->set_unfinished(endless);
    save->set_unfinished_daily(daily);
    EXPECT_EQ(stored()["unfinished_levels"], json({{"3", level3}, {"7", level7}}));
    // Level 7 was the last campaign board stored. The endless and daily boards that came after it
    // do not touch this copy.
    EXPECT_EQ(stored()["unfinished"], level7);
    EXPECT_EQ(stored()["unfinished_endless"], endless);
    EXPECT_EQ(stored()["unfinished_daily"], daily);
    EXPECT_EQ(save->get_unfinished(3), level3);
    EXPECT_EQ(save->get_unfinished(-4), endless);
    // The endless slot holds one board and answers only for that board's id, so -5 does not get
    // the cells of -4.
    EXPECT_EQ(save->get_unfinished(-5), json::object());  // another endless board
    EXPECT_EQ(save->get_unfinished(5), json::object());   // the daily's level is not its slot

    // Emptying one slot leaves the others; the copy for older versions goes with its level.
    save->clear_unfinished(3);
    // The copy belongs to level 7, so clearing level 3 leaves it in place. It is emptied with
    // level 7 below.
    EXPECT_EQ(stored()["unfinished_levels"], json({{"7", level7}}));
    EXPECT_EQ(stored()["unfinished"], level7);
    save->clear_unfinished(7);
    EXPECT_EQ(stored()["unfinished"], json::object());
    save->clear_unfinished(-4);
    EXPECT_EQ(stored()["unfinished_endless"], json::object());
    EXPECT_EQ(save->get_unfinished_daily(), daily);
    save->clear_unfinished_daily();
    EXPECT_EQ(stored()["unfinished_daily"], json::object());
    // Four boards stored and four cleared, with one write each.
    EXPECT_EQ(writes(), 8);

    // A payload that names no board is refused, with a line in the log.
    save->set_unfinished({{"cells", {1}}});
    EXPECT_EQ(writes(), 8);
    EXPECT_EQ(log.lines.back(), "Unfinished board without a level id; not kept");
    // Damaged slots read as empty.
    save->data["unfinished_levels"] = json::array({1});
    save->data["unfinished_endless"] = {{"level_id", "x"}};
    EXPECT_EQ(save->get_unfinished(3), json::object());
    EXPECT_EQ(save->get_unfinished(-4), json::object());
    save->data["unfinished_levels"] = {{"3", json::array({1})}};
    EXPECT_EQ(save->get_unfinished(3), json::object());
}

// Older files remember only the recent fingerprints; they join the whole memory on load, and
// a damaged memory keeps its whole records, with a line in the log.
TEST_F(ProgressRecordsTest, EndlessMemoryTakesOverTheRecentFingerprints) {
    // Builds one whole record through EndlessMemory itself, so the test does not depend on how a
    // record is spelled.
    std::string kept;
    EndlessMemory::add(kept, EndlessMemory::key_of("5|kept"));
    // The good record comes first and is followed by 17 characters that form no valid record,
    // which the load counts as two damaged ones. "4|old" stands in the recent list only, so
    // finding it later shows that it was taken over.
    load({{"endless", {{"recent_fps", {"4|old"}}, {"played", kept + "not hex at all!" + "12"}}}});
    EXPECT_TRUE(save->endless_fingerprint_seen("4|old"));
    EXPECT_TRUE(save->endless_fingerprint_seen("5|kept"));
    EXPECT_FALSE(save->endless_fingerprint_seen("6|never"));
    EXPECT_EQ(log.lines.back(), "Endless memory held 2 damaged records; dropped");
    save->remember_endless_fingerprint("6|never");
    EXPECT_TRUE(save->endless_fingerprint_seen("6|never"));
    // Three records of equal length remain: the kept one, the one taken over from the recent list
    // and the one just remembered. The damaged tail is gone from the written file too.
    EXPECT_EQ(json_str(stored()["endless"], "played").size(), 3 * EndlessMemory::RECORD);
}

// Files from before the per-level slots keep their one board, which lands in its own slot;
// a slot an older version wrote over since comes back as that version left it.
TEST_F(ProgressRecordsTest, OldSingleSlotMovesToItsLevel) {
    const json board = {{"level_id", 5}, {"cells", {1, 0, 0}}, {"strikes", 2}};
    load({{"version", 3}, {"unfinished", board}});
    EXPECT_EQ(save->get_unfinished(5), board);
    EXPECT_EQ(save->data["unfinished"], board);  // still there for the older version

    const json newer = {{"level_id", 5}, {"cells", {1, 1, 0}}};
    const json other = {{"level_id", 6}, {"cells", {2}}};
    // Both places hold a board for level 5 and they differ. The single board wins for its own
    // level, and the slot of level 6 is left alone.
    load({{"unfinished", newer}, {"unfinished_levels", {{"5", board}, {"6", other}}}});
    EXPECT_EQ(save->get_unfinished(5), newer);
    EXPECT_EQ(save->get_unfinished(6), other);

    const json endless = {{"level_id", -3}, {"cells", {1}}};
    // A negative id sends the old single board to the endless slot, and the level map stays empty.
    load({{"unfinished", endless}});
    EXPECT_EQ(save->get_unfinished(-3), endless);
    EXPECT_EQ(save->data["unfinished_levels"], json::object());

    // None of these can be moved: the first is no map, the second has an id but no cells, the
    // third has cells but no id.
    for (const json& odd : {json::array({1}), json({{"level_id", 5}}), json({{"cells", {1}}})}) {
        SCOPED_TRACE(odd.dump());
        load({{"unfinished", odd}});
        EXPECT_EQ(save->data["unfinished_levels"], json::object());
        EXPECT_EQ(save->data["unfinished_endless"], json::object());
    }
}

// --- endless -------------------------------------------------------------------------------

TEST_F(ProgressRecordsTest, EndlessIndexGrowsAndSeedsFollowIt) {
    // Hands out the current index and stores the one after it, with a write per call. Two calls
    // return 0 and 1 and leave 2 in the file, so an index is not given twice after a restart.
    EXPECT_EQ(save->next_endless_index(), 0);
    EXPECT_EQ(save->next_endless_index(), 1);
    EXPECT_EQ(stored()["endless"]["next_index"], 2);
    EXPECT_EQ(writes(), 2);
    // The seed is 20261102 plus 10007 for each index: index 3 adds 30021, which gives 20291123.
    EXPECT_EQ(SaveManager::endless_seed_for(0), 20261102);
    EXPECT_EQ(SaveManager::endless_seed_for(3), 20291123);
    // 10007 times a million does not fit in 32 bits, so the product has to be formed in 64 bits.
    EXPECT_EQ(SaveManager::endless_seed_for(1000000), 20261102 + int64_t{10007} * 1000000);

    // Endless data that is not a map reads as empty, and the next index call rebuilds it with its
    // counters at zero.
    save->data["endless"] = "lost";
    EXPECT_FALSE(save->endless_fingerprint_seen("a"));
    EXPECT_EQ(save->next_endless_index(), 0);
    EXPECT_EQ(save->data["endless"]["clears"], 0);
    // A negative index counts as 0, not as a place to go on from.
    save->data["endless"]["next_index"] = -4;
    EXPECT_EQ(save->next_endless_index(), 0);
}

TEST_F(ProgressRecordsTest, EndlessCountersOfADamagedFileStopAtTheirLimits) {
    const int64_t largest = std::numeric_limits<int64_t>::max();
    load({{"endless", {{"next_index", largest}, {"clears", largest}, {"best_run", 3}}}});
    // The stored index is far above the limit, so the limit itself is handed out and limit + 1 is
    // stored. The next call is cut back in the same way and returns the same index again.
    const int64_t index = save->next_endless_index();
    EXPECT_EQ(index, SaveManager::MAX_ENDLESS_INDEX);
    EXPECT_EQ(stored()["endless"]["next_index"], SaveManager::MAX_ENDLESS_INDEX + 1);
    EXPECT_EQ(save->next_endless_index(), SaveManager::MAX_ENDLESS_INDEX);
    EXPECT_EQ(SaveManager::endless_seed_for(index),
              20261102 + SaveManager::MAX_ENDLESS_INDEX * int64_t{10007});

    save->mark_endless_clear(index, 70, 2, 9000);
    // The counter already holds the largest 64-bit value and stays there, since one more would
    // overflow.
    EXPECT_EQ(stored()["endless"]["clears"], largest);
    // A run is its index plus one, so the capped index gives limit + 1, which beats the stored 3.
    EXPECT_EQ(stored()["endless"]["best_run"], SaveManager::MAX_ENDLESS_INDEX + 1);
}

TEST_F(ProgressRecordsTest, FingerprintMemoryKeepsTheNewest64) {
    EXPECT_FALSE(save->endless_fingerprint_seen("fp0"));
    // Fills the recent list exactly, with fp0 to fp63. The next fingerprint pushes out the oldest,
    // fp0.
    for (int i = 0; i < 64; ++i)
        save->remember_endless_fingerprint("fp" + std::to_string(i));
    EXPECT_TRUE(save->endless_fingerprint_seen("fp0"));
    save->remember_endless_fingerprint("fp64");
    const json fps = stored()["endless"]["recent_fps"];
    ASSERT_EQ(fps.size(), 64u);
    EXPECT_EQ(fps.front(), "fp1");
    EXPECT_EQ(fps.back(), "fp64");
    // The recent list lets it go; the whole memory keeps it, so it is never given again.
    EXPECT_TRUE(save->endless_fingerprint_seen("fp0"));

    save->remember_endless_fingerprint("fp64");  // remembered again, not moved
    // The repeat is appended like a new entry, so fp1 drops out at the front and fp64 fills both
    // of the last two places.
    const json again = save->data["endless"]["recent_fps"];
    EXPECT_EQ(again.size(), 64u);
    EXPECT_EQ(again.front(), "fp2");
    EXPECT_EQ(again[62], "fp64");
    EXPECT_EQ(again[63], "fp64");

    // With the recent list damaged, the answer has to come from the whole memory. Remembering
    // again starts a new list holding that one entry.
    save->data["endless"]["recent_fps"] = "fp9";
    EXPECT_TRUE(save->endless_fingerprint_seen("fp9"));  // from the whole memory
    save->remember_endless_fingerprint("fp9");
    EXPECT_EQ(save->data["endless"]["recent_fps"], json::array({"fp9"}));
}

TEST_F(ProgressRecordsTest, EndlessClearKeepsBestsAndTheLatestResult) {
    // The fields of the latest result do not exist until the first endless clear.
    EXPECT_FALSE(save->data["endless"].contains("last_stars"));
    // The arguments run index, score, stars, time. Index 4 is run 5, since indexes start at 0.
    save->mark_endless_clear(4, 90, 3, 20000);
    // The weaker second clear replaces the last_ fields but leaves the best score at 90 and the
    // best run at 5.
    save->mark_endless_clear(2, 60, 1, 50000);
    const json e = stored()["endless"];
    EXPECT_EQ(e["clears"], 2);
    EXPECT_EQ(e["best_score"], 90);
    EXPECT_EQ(e["best_run"], 5);
    EXPECT_EQ(e["last_stars"], 1);
    EXPECT_EQ(e["last_time_ms"], 50000);
    EXPECT_EQ(writes(), 2);

    // Negative and non-numeric counters count as 0, so this first clear gives 1 clear and index 0
    // gives run 1.
    load({{"endless", {{"clears", -3}, {"best_score", -1}, {"best_run", "x"}}}});
    save->mark_endless_clear(0, 40, 1, 100);
    EXPECT_EQ(save->data["endless"]["clears"], 1);
    EXPECT_EQ(save->data["endless"]["best_score"], 40);
    EXPECT_EQ(save->data["endless"]["best_run"], 1);
}

// --- the running game ----------------------------------------------------------------------

// The whole service world, so that applied settings and the leaf flag land in a real play
// state and sound service.
class RuntimeSettingsTest : public ::testing::Test {
  protected:
    test::MapResourceFiles resources;
    test::MemoryUserFiles files;
    std::optional<test::TestWorld> world;

    // Only prepares the level file. A test must call boot before it uses game() or save(), because
    // the world does not exist until then.
    void SetUp() override { resources.files[LevelCatalog::LEVELS_PATH] = catalog_file().dump(); }
    // Without an argument the json is null and no save file is stored, which is a first run. The
    // file must be in place before the world is built, as the tests find its settings already
    // applied right after boot.
    void boot(const json& file = json()) {
        if (!file.is_null()) files.files[SAVE] = file.dump();
        world.emplace(resources, files);
    }
    GameState& game() { return world->game(); }
    SaveManager& save() { return world->save(); }
};

TEST_F(RuntimeSettingsTest, FirstRunTurnsSwipeSoundAndHapticsOnAtOnce) {
    boot();
    EXPECT_TRUE(game().settings().drag_mark);
    EXPECT_TRUE(game().settings().sound_enabled);
    EXPECT_TRUE(game().settings().haptics_enabled);
    EXPECT_TRUE(world->services->audio.enabled);
    EXPECT_FALSE(game().settings().relaxed_mode);
    EXPECT_EQ(game().selected_animal_id(), "pip");
}

TEST_F(RuntimeSettingsTest, StoredSettingsReachThePlayStateAndTheSoundService) {
    // drag_mark is stored as false here and still comes out true below, in line with the rule that
    // swiping cannot be turned off.
    boot({{"settings",
           {{"sound", false},
            {"haptics", false},
            {"reduced_motion", true},
            {"relaxed_mode", true},
            {"show_timer", true},
            {"auto_mark", true},
            {"auto_check", true},
            {"drag_mark", false},
            {"selected_animal", "fox"}}}});
    EXPECT_FALSE(game().settings().sound_enabled);
    EXPECT_FALSE(world->services->audio.enabled);
    EXPECT_FALSE(game().settings().haptics_enabled);
    EXPECT_TRUE(game().settings().reduced_motion);
    // Developer settings apply whether or not developer mode is on.
    EXPECT_FALSE(save().developer_mode_enabled());
    EXPECT_TRUE(game().settings().relaxed_mode);
    EXPECT_TRUE(game().settings().show_timer);
    EXPECT_TRUE(game().settings().auto_mark);
    EXPECT_TRUE(game().settings().auto_check);
    EXPECT_TRUE(game().settings().drag_mark);
    EXPECT_EQ(game().selected_animal_id(), "fox");

    // An empty choice leaves the play state's friend; wrong kinds read as defaults.
    save().set_setting("selected_animal", "");
    EXPECT_EQ(game().selected_animal_id(), "fox");
    // Sound was off, so the text "loud" turning it on shows that a wrong kind falls back to the
    // default and does not keep the previous state.
    save().set_setting("sound", "loud");
    EXPECT_TRUE(game().settings().sound_enabled);
    EXPECT_TRUE(world->services->audio.enabled);
    // Editing the data directly does not reach the play state until the settings are applied. The
    // missing key then reads as its default, false.
    save().data["settings"].erase("reduced_motion");
    save()._apply_settings_to_runtime();
    EXPECT_FALSE(game().settings().reduced_motion);

    // The reset reaches the running game too, not just the stored data: the settings turned on
    // above go back to their defaults without another call.
    save().reset_progress_for_tests();
    EXPECT_FALSE(game().settings().relaxed_mode);
    EXPECT_FALSE(game().settings().auto_check);
    EXPECT_TRUE(game().settings().haptics_enabled);
}

TEST_F(RuntimeSettingsTest, ThemeAndMeadowPaletteReadTheirNamesAndSettleUnknownOnes) {
    boot();
    EXPECT_EQ(game().settings().theme, ThemeChoice::SYSTEM);
    EXPECT_EQ(game().settings().meadow_palette, MeadowPalette::STANDARD);
    const struct {
        const char* name;
        ThemeChoice choice;
    } themes[] = {{"light", ThemeChoice::LIGHT},
                  {"dark", ThemeChoice::DARK},
                  {"system", ThemeChoice::SYSTEM}};
    for (const auto& t : themes) {
        // set_setting applies the value to the play state at once, so no separate apply call is
        // needed here.
        save().set_setting("theme", t.name);
        EXPECT_EQ(game().settings().theme, t.choice) << t.name;
    }
    save().set_setting("meadow_palette", "colour_blind");
    EXPECT_EQ(game().settings().meadow_palette, MeadowPalette::COLOUR_BLIND);
    EXPECT_TRUE(world->log.lines.empty());

    // A newer version's theme, or one of the wrong kind, follows the system and says so once.
    for (const json& odd : {json("sepia"), json(true)}) {
        world->log.lines.clear();
        // Sets a known theme first, so that SYSTEM below must come from the odd value and not from
        // what was there before.
        save().set_setting("theme", "dark");
        save().set_setting("theme", odd);
        EXPECT_EQ(game().settings().theme, ThemeChoice::SYSTEM) << odd.dump();
        // The unknown value is replaced in the data itself. That is why the notice comes once:
        // applying again finds "system", a known name, and adds no line.
        EXPECT_EQ(save().data["settings"]["theme"], "system");
        ASSERT_EQ(world->log.lines.size(), 1u) << odd.dump();
        // dump() writes the value as json, so the message shows sepia in quotes and true without
        // them.
        EXPECT_EQ(world->log.lines[0],
                  "Unknown theme " + odd.dump() + " in the settings; following the system");
        save()._apply_settings_to_runtime();
        EXPECT_EQ(world->log.lines.size(), 1u);
    }
    world->log.lines.clear();
    // An unknown palette falls back to the standard colours, again with a single line in the log.
    save().set_setting("meadow_palette", "neon");
    EXPECT_EQ(game().settings().meadow_palette, MeadowPalette::STANDARD);
    EXPECT_EQ(world->log.lines,
              std::vector<std::string>{
                  "Unknown meadow palette \"neon\" in the settings; using the standard colours"});
}

TEST_F(RuntimeSettingsTest, LanguageReadsItsNamesAndSettlesUnknownOnes) {
    boot();
    EXPECT_EQ(game().settings().language, LanguageChoice::SYSTEM);
    const struct {
        const char* name;
        LanguageChoice choice;
    } languages[] = {{"es", LanguageChoice::SPANISH},
                     {"en", LanguageChoice::ENGLISH},
                     {"system", LanguageChoice::SYSTEM}};
    for (const auto& l : languages) {
        save().set_setting("language", l.name);
        EXPECT_EQ(game().settings().language, l.choice) << l.name;
        // language_name turns the choice back into the text used in the settings, so the two
        // directions must stay in step for each language in the table.
        EXPECT_EQ(language_name(l.choice), std::string(l.name));
    }
    EXPECT_TRUE(world->log.lines.empty());

    // A language this version does not ship, or a value of the wrong kind, follows the system.
    for (const json& odd : {json("fr"), json("Español"), json(3)}) {
        world->log.lines.clear();
        // Starting from Spanish makes the fall back to the system language visible.
        save().set_setting("language", "es");
        save().set_setting("language", odd);
        EXPECT_EQ(game().settings().language, LanguageChoice::SYSTEM) << odd.dump();
        EXPECT_EQ(save().data["settings"]["language"], "system");
        EXPECT_EQ(world->log.lines,
                  std::vector<std::string>{"Unknown language " + odd.dump() +
                                           " in the settings; following the system"});
    }
}

TEST_F(RuntimeSettingsTest, AnUnknownLanguageInTheFileIsSettledAtLoad) {
    // Here the unknown name comes from the file, not from set_setting. The log must hold this one
    // line and nothing else, so the load settles the value once.
    boot({{"settings", {{"language", "klingon"}}}});
    EXPECT_EQ(game().settings().language, LanguageChoice::SYSTEM);
    EXPECT_EQ(world->log.lines,
              std::vector<std::string>{
                  "Unknown language \"klingon\" in the settings; following the system"});
}

TEST_F(RuntimeSettingsTest, AnUnknownThemeInTheFileIsSettledAtLoad) {
    // The same check for a theme that is already in the file when the game starts.
    boot({{"settings", {{"theme", "midnight"}}}});
    EXPECT_EQ(game().settings().theme, ThemeChoice::SYSTEM);
    EXPECT_EQ(world->log.lines,
              std::vector<std::string>{
                  "Unknown theme \"midnight\" in the settings; following the system"});
}

TEST_F(RuntimeSettingsTest, FifthFirstClearEarnsALeafAndNoOtherClearDoes) {
    boot();
    // mark_completed returns whether this clear earned a leaf, so a caller can announce it without
    // comparing counts. The first four clears return false, and id 7 as the fifth different level
    // returns true.
    for (int64_t id : {1, 2, 3, 4})
        EXPECT_FALSE(save().mark_completed(id, 3, 0, 100)) << id;
    EXPECT_TRUE(save().mark_completed(7, 3, 0, 100));
    EXPECT_EQ(save().hint_leaf_count(), 1);
    EXPECT_FALSE(save().mark_completed(7, 3, 0, 100));  // a replay of the fifth
    EXPECT_FALSE(save().mark_completed(5, 3, 0, 100));  // the sixth first clear
    EXPECT_EQ(save().hint_leaf_count(), 1);
}

}  // namespace
}  // namespace tw
