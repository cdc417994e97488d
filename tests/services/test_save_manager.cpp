// The save file: first run, adoption of the old file name, the merge into the defaults, the
// four load-time migrations and when they write, developer mode, failed writes, keeping every
// unreadable file aside instead of overwriting it, a newer version's file, the writes that
// wait for the next frame, and a set-aside save merged back.
#include "services/save_manager.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/json_read.hpp"
#include "services/audio_manager.hpp"
#include "services/haptics.hpp"
#include "services/level_catalog.hpp"
#include "services/streak_tracker.hpp"
#include "support/board_text.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

const char* const SAVE = SaveManager::SAVE_PATH;
const char* const LEGACY = SaveManager::LEGACY_SAVE_PATH;
const char* const BAD = SaveManager::BAD_SAVE_PATH;
// The whole log line as the manager writes it when parsing fails. The other reasons (not an
// object, unreadable, too deep) are put together from the same parts in the unreadable-file table
// below.
const char* const UNREADABLE_LINE =
    "Save file unreadable (not valid JSON); kept as tumblewick_save.json.bad";

// Twelve levels; the campaign runs over ten of them and puts level 7 in slot 5.
json catalog_file() {
    // Every level shares one board, since these tests look at ids and slots only. The solution
    // holds tile indexes counted row by row on the 4-wide board: 2 is row 0 column 2, 4 is row 1
    // column 0, 11 is row 2 column 3 and 13 is row 3 column 1, one tile in each of the regions A,
    // B, D and C.
    json levels = json::array();
    for (int id = 1; id <= 12; ++id) {
        levels.push_back({{"id", id},
                          {"size", 4},
                          {"regions", test::regions_of({"AAAA", "BBBA", "CCDD", "CCDD"})},
                          {"solution", {2, 4, 11, 13}}});
    }
    // Levels 11 and 12 are left out of the order on purpose, so the slot migration can meet a
    // clear that has no slot. Putting 7 fifth pushes 5 and 6 to slots 6 and 7, so a test that
    // mixes up id and slot fails.
    return {{"levels", levels}, {"campaign", {1, 2, 3, 4, 7, 5, 6, 8, 9, 10}}};
}

// Holds everything a SaveManager is built on, so several managers made in one test work on the
// same files, as successive runs of the game would. Tests preset the file through put(), load a
// manager, then compare its data with stored() and the number of writes.
class SaveFileTest : public ::testing::Test {
  protected:
    test::MapResourceFiles resources;
    // Kept apart from the other log, so that whatever the catalog reports cannot upset the exact
    // line lists the tests expect from the save manager.
    test::RecordingLog catalog_log;
    test::RecordingLog log;
    test::MemoryUserFiles files;
    ManualClock clock;
    // Optional because the catalog is built from the resource file, which exists only once SetUp
    // has put it there.
    std::optional<LevelCatalog> catalog;

    void SetUp() override {
        resources.files[LevelCatalog::LEVELS_PATH] = catalog_file().dump();
        catalog.emplace(resources, catalog_log);
        // These two checks stop the test at once if the catalog was not read as intended; the slot
        // numbers expected further down depend on them.
        ASSERT_EQ(catalog->campaign_count(), 10);
        ASSERT_EQ(catalog->slot_for_level(7), 5);
        // Half past midnight local time is still 23:30 of the day before in UTC, so the local and
        // the UTC date differ: 2 March against 1 March.
        clock.local = {2025, 3, 2, 0, 30, 0};
        clock.utc = {2025, 3, 1, 23, 30, 0};
    }

    // Builds a manager without loading, for tests that must do something before load_save(), such
    // as connecting to a signal.
    SaveManager make(bool debug_build = true) {
        return SaveManager(files, *catalog, clock, log, debug_build);
    }
    SaveManager loaded(bool debug_build = true) {
        SaveManager save = make(debug_build);
        save.load_save();
        return save;
    }
    // Goes straight into the map and past the write call, so it replaces the whole file without
    // adding to save_writes().
    void put(const json& value) { files.files[SAVE] = value.dump(); }
    // Throws when there is no save file or it is not JSON, which fails the test, so it also checks
    // that a readable file was written.
    json stored() const { return json::parse(files.files.at(SAVE)); }
    // A running total over all managers in the test, not per manager. It starts again only when
    // files is replaced or its list of writes is cleared.
    int save_writes() const { return files.write_count(SAVE); }
};

// --- first run and adoption ---------------------------------------------------------------

TEST_F(SaveFileTest, FirstRunWritesTheDefaults) {
    SaveManager save = loaded();
    EXPECT_EQ(save_writes(), 1);
    EXPECT_EQ(stored(), SaveManager::default_data());
    EXPECT_EQ(save.data, SaveManager::default_data());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFileTest, DefaultsHoldEveryDocumentedKey) {
    const json d = SaveManager::default_data();
    EXPECT_EQ(d["version"], 3);
    EXPECT_EQ(d["highest_unlocked"], 1);
    EXPECT_EQ(d["highest_slot"], 1);
    EXPECT_EQ(d["hint_leaves"], 0);
    for (const char* key : {"completed", "unfinished", "unfinished_levels", "unfinished_endless",
                            "unfinished_daily", "daily"}) {
        EXPECT_EQ(d[key], json::object()) << key;
    }
    EXPECT_EQ(d["streaks"], StreakTracker::empty());
    EXPECT_EQ(d["ads"], json::parse(R"({"lifetime_clears":0,"clears_since_interstitial":0,
                                        "last_interstitial_unix":0})"));
    EXPECT_EQ(d["endless"], json::parse(R"({"next_index":0,"best_score":0,"best_run":0,
                                            "clears":0,"recent_fps":[],"played":""})"));
    // Compared as a whole object, so a setting added, dropped or given another default fails here
    // until this text is changed with it.
    EXPECT_EQ(d["settings"], json::parse(R"({
        "sound":true,"haptics":true,"reduced_motion":false,"relaxed_mode":false,
        "selected_animal":"","tutorials_shown":{},"last_headline":"","show_timer":false,
        "drag_mark":true,"swipe_mark":true,"auto_mark":false,"auto_check":false,
        "tool_tip_shown":false,"daily_calendar":"local","developer_mode":false,
        "public_settings_v22":true,"interactive_tutorial_status":"",
        "interactive_tutorial_step":0,"theme":"system","meadow_palette":"standard",
        "language":"system"})"));
    // Four numbers, six empty maps, then streaks, ads, endless and settings make 14. The count
    // catches a new top-level key that the checks above do not name.
    EXPECT_EQ(d.size(), 14u);
}

TEST_F(SaveFileTest, LegacyFileIsCopiedUnchangedThenLoaded) {
    // The odd spacing and the line break are there on purpose: a copy that had been parsed and
    // written out again would lose them and differ from this text.
    const std::string legacy = "{ \"highest_slot\": 3,\n  \"hint_leaves\": 2, \"old\": 1 }";
    files.files[LEGACY] = legacy;
    SaveManager save = loaded();
    EXPECT_EQ(files.files.at(SAVE), legacy);  // no migration needed to write, so still verbatim
    EXPECT_EQ(files.files.at(LEGACY), legacy);
    // That single write is the copy itself. Loading it afterwards reads the file under its new
    // name and adds no write.
    EXPECT_EQ(save_writes(), 1);
    EXPECT_EQ(save.data["highest_slot"], 3);
    EXPECT_EQ(save.hint_leaf_count(), 2);
    // Keys this version does not know are kept, as a newer version may need them.
    EXPECT_EQ(save.data["old"], 1);
}

TEST_F(SaveFileTest, LegacyFileIsIgnoredOnceTheNewFileExists) {
    files.files[LEGACY] = R"({"hint_leaves": 9})";
    put({{"hint_leaves", 1}});
    SaveManager save = loaded();
    EXPECT_EQ(save.hint_leaf_count(), 1);
    EXPECT_EQ(save_writes(), 0);
}

TEST_F(SaveFileTest, UnreadableLegacyFileAdoptsNothing) {
    files.files[LEGACY] = R"({"hint_leaves": 9})";
    // The old file exists but cannot be read. It must neither stop the first run nor be altered,
    // so the defaults are written and the old text stays for a later try.
    files.unreadable = {LEGACY};
    SaveManager save = loaded();
    EXPECT_EQ(stored(), SaveManager::default_data());
    EXPECT_EQ(files.files.at(LEGACY), R"({"hint_leaves": 9})");
    EXPECT_EQ(save.hint_leaf_count(), 0);
}

TEST_F(SaveFileTest, LegacyFileThatCannotBeCopiedLeavesTheDefaults) {
    files.files[LEGACY] = R"({"hint_leaves": 9})";
    files.fail_writes = true;
    SaveManager save = loaded();
    EXPECT_FALSE(files.exists(SAVE));
    // The 9 leaves do not show up in memory either: the old file counts only once its copy is in
    // place under the new name.
    EXPECT_EQ(save.data, SaveManager::default_data());
    EXPECT_EQ(log.lines, Lines{"Could not write save"});
}

// --- merge ---------------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    json file;        // the stored top-level object
    const char* key;  // top-level key to check after loading
    json expected;
};

TEST_F(SaveFileTest, MergeTable) {
    // The expected objects start from the defaults and change only what the file holds, so the
    // rows stay right if an unrelated default changes.
    json endless = SaveManager::default_data()["endless"];
    endless["next_index"] = 9;
    endless["mystery"] = "kept";
    json streaks = StreakTracker::empty();
    streaks["current"] = 4;
    streaks["milestone"] = "x";
    json settings = SaveManager::default_data()["settings"];
    settings["sound"] = false;
    settings["volume"] = 5;

    // Numbers count when they are whole, even if written as 5.0; text and bools fall back to the
    // default, and values below the floor are raised to it. The maps differ in how they merge:
    // completed, daily and ads take the file's map as it is, so ads with only lifetime_clears
    // gains no other keys, while endless, streaks and settings are laid over their defaults key by
    // key.
    const std::vector<MergeCase> cases = {
        {"unlocked as text keeps 1", {{"highest_unlocked", "7"}}, "highest_unlocked", 1},
        {"unlocked 5.0 reads 5", {{"highest_unlocked", 5.0}}, "highest_unlocked", 5},
        {"unlocked below 1 reads 1", {{"highest_unlocked", -3}}, "highest_unlocked", 1},
        {"unlocked 0 reads 1", {{"highest_unlocked", 0}}, "highest_unlocked", 1},
        {"leaves 3.0 reads 3", {{"hint_leaves", 3.0}}, "hint_leaves", 3},
        {"negative leaves read 0", {{"hint_leaves", -2}}, "hint_leaves", 0},
        {"leaves as bool keep 0", {{"hint_leaves", true}}, "hint_leaves", 0},
        {"completed as list keeps {}", {{"completed", {1, 2}}}, "completed", json::object()},
        {"completed keys taken with values",
         {{"completed", {{"3", {{"stars", 2}}}, {"4", true}}}},
         "completed",
         {{"3", {{"stars", 2}}}, {"4", true}}},
        {"daily as text keeps {}", {{"daily", "x"}}, "daily", json::object()},
        {"daily replaced whole",
         {{"daily", {{"2025-01-01", {{"level_id", 3}}}}}},
         "daily",
         {{"2025-01-01", {{"level_id", 3}}}}},
        {"unfinished as list keeps {}", {{"unfinished", {1}}}, "unfinished", json::object()},
        {"unfinished_daily replaced",
         {{"unfinished_daily", {{"level_id", 2}}}},
         "unfinished_daily",
         {{"level_id", 2}}},
        {"ads replaced whole",
         {{"ads", {{"lifetime_clears", 4}}}},
         "ads",
         {{"lifetime_clears", 4}}},
        {"ads as number keeps defaults", {{"ads", 4}}, "ads", SaveManager::default_data()["ads"]},
        {"endless keys added to defaults",
         {{"endless", {{"next_index", 9}, {"mystery", "kept"}}}},
         "endless",
         endless},
        {"endless as list keeps defaults",
         {{"endless", json::array()}},
         "endless",
         SaveManager::default_data()["endless"]},
        {"streaks keys added to the empty state",
         {{"streaks", {{"current", 4}, {"milestone", "x"}}}},
         "streaks",
         streaks},
        {"settings keys replace and add",
         {{"settings", {{"sound", false}, {"volume", 5}}}},
         "settings",
         settings},
        {"settings as text keep defaults",
         {{"settings", "loud"}},
         "settings",
         SaveManager::default_data()["settings"]},
        {"an older version reads 3", {{"version", 1}}, "version", 3},
        {"version text is 3", {{"version", "2.0"}}, "version", 3},
        {"a newer version is kept", {{"version", 7}}, "version", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file store for each row, so no file or write count carries over from the row
        // before.
        files = test::MemoryUserFiles();
        put(c.file);
        SaveManager save = loaded();
        EXPECT_EQ(save.data[c.key], c.expected);
        // Still 14 because the rows use only known top-level keys; an unknown one would be kept
        // and raise the count.
        EXPECT_EQ(save.data.size(), 14u);
    }
}

// A file from a newer version of the game is never downgraded or stripped.
TEST_F(SaveFileTest, UnknownKeysAndANewerVersionSurviveWrites) {
    // Nested on purpose: an unknown record must come back whole at every depth, not just as a key.
    const json newer_record = {{"shape", {{"nested", {1, 2, 3}}}}};
    put({{"version", 9}, {"mystery", newer_record}, {"settings", {{"volume", 5}}}});
    SaveManager save = loaded();
    // A higher version number is no reason to write, so just opening the file leaves it untouched.
    EXPECT_EQ(save_writes(), 0);
    EXPECT_EQ(save.data["mystery"], newer_record);
    save.mark_tool_tip_shown();
    EXPECT_EQ(stored()["mystery"], newer_record);
    EXPECT_EQ(stored()["version"], 9);
    EXPECT_EQ(stored()["settings"]["volume"], 5);
    EXPECT_EQ(stored()["settings"]["tool_tip_shown"], true);
    EXPECT_TRUE(log.lines.empty());
}

// --- migrations ----------------------------------------------------------------------------

TEST_F(SaveFileTest, DailyCalendarIsForcedLocalAndWrittenAtOnce) {
    put({{"settings", {{"daily_calendar", "utc"}}}});
    SaveManager save = loaded();
    EXPECT_EQ(save.data["settings"]["daily_calendar"], "local");
    EXPECT_EQ(save_writes(), 1);
    EXPECT_EQ(stored()["settings"]["daily_calendar"], "local");
    // Idempotent: the next load finds nothing to do and writes nothing.
    SaveManager again = loaded();
    EXPECT_EQ(save_writes(), 1);
    // A calendar of the wrong kind is not "local" either.
    put({{"settings", {{"daily_calendar", 0}}}});
    SaveManager odd = loaded();
    // The wrong kind is repaired like a wrong text, and that repair is written too, which takes
    // the total from 1 to 2.
    EXPECT_EQ(odd.data["settings"]["daily_calendar"], "local");
    EXPECT_EQ(save_writes(), 2);
}

// A stored file and the campaign slot that must come out of loading it.
struct SlotCase {
    const char* name;
    json file;
    int64_t highest_slot;
};

TEST_F(SaveFileTest, CampaignSlotMigrationTable) {
    const json entry = {{"stars", 3}};
    // A clear opens the slot after its own: level 7 sits in slot 5, so slot 6 opens, while level
    // 10 in slot 10 would give 11 and is held at 10. The key "07x" shows that the whole key must
    // be a number; reading just its leading digits would find level 7 and open slot 6.
    const std::vector<SlotCase> cases = {
        {"a clear in slot 5 unlocks slot 6",
         {{"highest_slot", 2}, {"completed", {{"7", entry}}}},
         6},
        {"the last slot caps at the campaign count",
         {{"highest_slot", 2}, {"completed", {{"10", entry}}}},
         10},
        {"a level outside the campaign moves nothing",
         {{"highest_slot", 2}, {"completed", {{"11", entry}, {"abc", entry}, {"07x", entry}}}},
         2},
        {"the id unlock counts as a slot", {{"highest_slot", 1}, {"highest_unlocked", 4}}, 4},
        {"a stored slot beyond the campaign is capped", {{"highest_slot", 50}}, 10},
        {"a stored slot below 1 reads 1", {{"highest_slot", -2}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files = test::MemoryUserFiles();
        put(c.file);
        SaveManager save = loaded();
        EXPECT_EQ(save.data["highest_slot"], c.highest_slot);
        EXPECT_EQ(save_writes(), 0);  // reaches the file with the next write
    }
}

TEST_F(SaveFileTest, SwipeStampingIsAlwaysOnWithoutAWrite) {
    put({{"settings", {{"drag_mark", false}, {"swipe_mark", "no"}}}});
    SaveManager save = loaded();
    // Both a false and a value of the wrong kind turn into true. The correction lives in memory
    // until some other change writes, and since it is made again at each load, a stale file does
    // no harm.
    EXPECT_EQ(save.data["settings"]["drag_mark"], true);
    EXPECT_EQ(save.data["settings"]["swipe_mark"], true);
    EXPECT_EQ(save_writes(), 0);
}

TEST_F(SaveFileTest, DeveloperSettingsResetRunsOnceForOldFiles) {
    const json dev = {{"relaxed_mode", true}, {"auto_check", true},     {"auto_mark", true},
                      {"show_timer", true},   {"developer_mode", true}, {"sound", false}};
    json old_settings = dev;
    // False marks a file whose developer settings have not been reset yet. The reset sets the mark
    // to true, and that keeps it from running again.
    old_settings["public_settings_v22"] = false;
    put({{"settings", old_settings}});
    SaveManager save = loaded();
    const json& s = save.data["settings"];
    for (const char* key :
         {"relaxed_mode", "auto_check", "auto_mark", "show_timer", "developer_mode"}) {
        EXPECT_EQ(s[key], false) << key;
    }
    EXPECT_EQ(s["public_settings_v22"], true);
    EXPECT_EQ(s["sound"], false);  // not a developer setting
    EXPECT_EQ(save_writes(), 1);
    EXPECT_EQ(stored()["settings"]["auto_mark"], false);
    // Only the effect on the file matters here, so the manager is dropped. The count staying at 1
    // shows the stored mark was honoured.
    loaded();
    EXPECT_EQ(save_writes(), 1);

    // Any value other than true runs the reset.
    old_settings["public_settings_v22"] = "yes";
    put({{"settings", old_settings}});
    EXPECT_EQ(loaded().data["settings"]["auto_mark"], false);

    // Without the key the default (true) holds, and the developer settings stay.
    put({{"settings", dev}});
    // The "yes" case above wrote once more, so the list is emptied to let the count below start
    // from 0.
    files.writes.clear();
    SaveManager kept = loaded();
    EXPECT_EQ(kept.data["settings"]["auto_mark"], true);
    EXPECT_EQ(kept.data["settings"]["developer_mode"], true);
    EXPECT_EQ(save_writes(), 0);
}

TEST_F(SaveFileTest, EveryApplyOfTheSettingsIsAnnounced) {
    put({{"settings", {{"sound", false}}}});
    // Not loaded(), because the listener has to be connected before load_save() to hear the
    // announcement made by the load.
    SaveManager save = make();
    std::vector<bool> sound;
    const Connection link = save.settings_changed.connect(
        [&](const PlaySettings& settings) { sound.push_back(settings.sound_enabled); });
    save.load_save();
    save.set_setting("sound", true);
    save.set_setting("sound", "off");  // not a bool: the default, on
    save.set_setting("sound", false);
    save.reset_progress_for_tests();
    // In order: the load gives false, then true, true for the text that is not a bool, false, and
    // true from the reset to defaults. The second true shows that an apply is announced even when
    // the value stays the same.
    EXPECT_EQ(sound, (std::vector<bool>{false, true, true, false, true}));
}

// --- developer mode ------------------------------------------------------------------------

TEST_F(SaveFileTest, DeveloperModeExistsOnlyInDebugBuilds) {
    put({{"settings", {{"developer_mode", true}}}});
    EXPECT_TRUE(loaded(true).developer_mode_enabled());
    // The file still says true; the build kind alone decides, so a save from a debug build does
    // not switch the mode on in a release build.
    EXPECT_FALSE(loaded(false).developer_mode_enabled());

    files = test::MemoryUserFiles();
    SaveManager release = loaded(false);
    release.unlock_developer_mode();
    EXPECT_EQ(save_writes(), 1);  // only the first-run write
    EXPECT_EQ(release.data["settings"]["developer_mode"], false);

    // Loads the file the release manager left, so it starts with the mode off, and the unlock that
    // did nothing there now takes hold and is stored.
    SaveManager debug = loaded(true);
    EXPECT_FALSE(debug.developer_mode_enabled());
    debug.unlock_developer_mode();
    EXPECT_TRUE(debug.developer_mode_enabled());
    EXPECT_EQ(stored()["settings"]["developer_mode"], true);
}

// --- failed writes and unreadable files ----------------------------------------------------

TEST_F(SaveFileTest, FailedWriteKeepsTheDataAndTheNextWriteSucceeds) {
    SaveManager save = loaded();
    const std::string before = files.files.at(SAVE);
    files.fail_writes = true;
    save.add_hint_leaves(2);
    EXPECT_EQ(log.lines, Lines{"Could not write save"});
    EXPECT_EQ(files.failed_writes, 1);
    // A refused write must leave the earlier file complete, because it is all the next start would
    // have.
    EXPECT_EQ(files.files.at(SAVE), before);
    EXPECT_EQ(save.hint_leaf_count(), 2);

    files.fail_writes = false;
    save.mark_tool_tip_shown();
    // Each write carries the whole data, so the leaves from the failed one go out with this
    // unrelated change, without any retry list.
    EXPECT_EQ(stored()["hint_leaves"], 2);
    EXPECT_EQ(stored()["settings"]["tool_tip_shown"], true);
    EXPECT_EQ(log.lines.size(), 1u);
}

// A write held back for one change that throws as the change ends reaches no further than a
// refused write would: a log line, the notice, and the data kept for the next write.
TEST_F(SaveFileTest, HeldWriteThatThrowsIsToldLikeAFailedWrite) {
    SaveManager save = loaded();
    // Throws where fail_writes would only refuse, to reach the path where the file port itself
    // breaks.
    files.fault = [](const std::string&) -> bool { throw std::runtime_error("disk gone"); };
    {
        // The write is held until this object goes out of scope, so the exception arises while it
        // is being destroyed. It must be caught there, as one leaving a destructor ends the
        // process by default.
        SaveManager::OneWrite one_write(save);
        save.add_hint_leaves(2);
        // Nothing was tried yet inside the scope; the log line may appear only after the closing
        // brace.
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(log.lines, Lines{"Could not write save: disk gone"});
    EXPECT_TRUE(save.last_write_failed());
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::CANNOT_WRITE);

    files.fault = nullptr;
    save.mark_tool_tip_shown();
    // One good write clears the failed state, and the leaves added under the held write go out
    // with it.
    EXPECT_FALSE(save.last_write_failed());
    EXPECT_EQ(stored()["hint_leaves"], 2);
}

TEST_F(SaveFileTest, FirstRunThatCannotWriteStillPlays) {
    files.fail_writes = true;
    SaveManager save = loaded();
    EXPECT_EQ(log.lines, Lines{"Could not write save"});
    // The game can be played from the defaults in memory, and the notice tells the player that
    // progress is not being stored.
    EXPECT_EQ(save.data, SaveManager::default_data());
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::CANNOT_WRITE);
}

// One kind of file that cannot be used. With read_fails the text is fine but reading it fails, and
// why is the reason expected between the brackets of the log line.
struct UnreadableCase {
    const char* name;
    std::string text;
    bool read_fails;
    const char* why;
};

// Set aside at load, byte for byte, and a fresh save written at once.
TEST_F(SaveFileTest, UnreadableFileIsSetAsideAndAFreshSaveWritten) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "{\"a\":";
    // Every brace is closed again, so the text is valid JSON and only its depth can be the reason
    // for refusing it.
    const std::string nested =
        "{\"settings\":{\"tutorials_shown\":" + deep + "1" + std::string(100000, '}') + "}}";
    // The empty file belongs here and not with the first run: it exists, so it counts as damaged
    // and is kept like the others.
    const std::vector<UnreadableCase> cases = {
        {"not JSON", "{\"hint_leaves\": 4,", false, "not valid JSON"},
        {"a list instead of an object", "[{\"hint_leaves\": 4}]", false, "not a JSON object"},
        {"a bare number", "42", false, "not a JSON object"},
        {"the read fails", "{\"hint_leaves\": 4}", true, "cannot be read"},
        {"nested a hundred thousand deep", nested, false, "nested deeper than 64 levels"},
        {"empty", "", false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files = test::MemoryUserFiles();
        log.lines.clear();
        files.files[SAVE] = c.text;
        if (c.read_fails) files.unreadable = {SAVE};
        SaveManager save = loaded();
        EXPECT_EQ(save.data, SaveManager::default_data());
        // Holds for the failed read too, so keeping the file must not depend on having read its
        // text.
        EXPECT_EQ(files.files.at(BAD), c.text);
        EXPECT_EQ(stored(), SaveManager::default_data());
        EXPECT_EQ(log.lines, Lines{std::string("Save file unreadable (") + c.why +
                                   "); kept as tumblewick_save.json.bad"});
        EXPECT_EQ(save.pending_notice(), SaveManager::Notice::SET_ASIDE);

        save.add_hint_leaves(1);  // later writes leave the kept file alone
        EXPECT_EQ(files.files.at(BAD), c.text);
        EXPECT_EQ(stored()["hint_leaves"], 1);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// Every damaged file is kept under its own number; none is ever replaced by a later one.
TEST_F(SaveFileTest, EachDamagedFileIsKeptUnderTheNextFreeNumber) {
    // One run more than the cap. The files are not reset between runs, so the kept copies pile up
    // and the last run finds no free number.
    for (int run = 1; run <= SaveManager::MAX_SET_ASIDE + 1; ++run) {
        SCOPED_TRACE(run);
        const std::string damage = "damage " + std::to_string(run);
        files.files[SAVE] = damage;
        SaveManager save = loaded();
        if (run <= SaveManager::MAX_SET_ASIDE) {
            EXPECT_EQ(files.files.at(SaveManager::set_aside_name(run)), damage);
        }
        // Grows by one each run and stops at the cap: run 11 still gives 10.
        EXPECT_EQ(save.set_aside_saves().size(),
                  static_cast<size_t>(std::min(run, SaveManager::MAX_SET_ASIDE)));
    }
    EXPECT_EQ(SaveManager::set_aside_name(2), "tumblewick_save.json.bad.2");
    // Looked at again after the last run, to show that the eleventh file took the place of none of
    // the ten.
    for (int n = 1; n <= SaveManager::MAX_SET_ASIDE; ++n) {
        EXPECT_EQ(files.files.at(SaveManager::set_aside_name(n)), "damage " + std::to_string(n));
    }
    // Past the cap the newest damage is not kept, and the player is still told.
    EXPECT_EQ(log.lines.back(),
              "Save file unreadable (not valid JSON); 10 damaged copies are kept already, so "
              "this one is replaced");
    EXPECT_EQ(stored(), SaveManager::default_data());
}

TEST_F(SaveFileTest, UnreadableFileIsNeverOverwrittenWhenItCannotBeKept) {
    files.files[SAVE] = "garbage";
    files.fail_writes = true;
    SaveManager save = loaded();
    // Writing has to set the damaged file aside first. While that fails, the save is not written
    // either, or the only copy of the player's data would be lost; hence one log line for the load
    // and one for this change.
    save.mark_tool_tip_shown();
    EXPECT_EQ(files.files.at(SAVE), "garbage");
    EXPECT_FALSE(files.exists(BAD));
    EXPECT_EQ(log.lines, (Lines{"Could not write save", "Could not write save"}));
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::CANNOT_WRITE);

    files.fail_writes = false;
    // The first change after the disk recovers finishes the postponed work: the damaged file is
    // kept, then everything collected in memory is written, including the tip marked while writes
    // failed.
    save.add_hint_leaves(1);
    EXPECT_EQ(files.files.at(BAD), "garbage");
    EXPECT_EQ(stored()["settings"]["tool_tip_shown"], true);
    EXPECT_EQ(stored()["hint_leaves"], 1);
    EXPECT_EQ(log.lines.back(), UNREADABLE_LINE);
    // The news that a file was set aside replaces the earlier notice, as that is now what the
    // player needs to know.
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::SET_ASIDE);
}

// The player hears of a failing disk once; later failures stay quiet until a write has gone
// through and the disk fails again.
TEST_F(SaveFileTest, CannotWriteIsToldOnceUntilAWriteGoesThrough) {
    SaveManager save = loaded();
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::NONE);
    files.fail_writes = true;
    save.add_hint_leaves(1);
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::CANNOT_WRITE);
    // Marks the notice as seen. The next failure then stays quiet, although its leaf is still
    // counted in memory.
    save.notice_shown();
    save.add_hint_leaves(1);
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::NONE);
    files.fail_writes = false;
    save.add_hint_leaves(1);
    // Three leaves from three calls: two made while writes failed and one that went through. That
    // success is what allows the notice below to appear again.
    EXPECT_EQ(stored()["hint_leaves"], 3);
    files.fail_writes = true;
    save.add_hint_leaves(1);
    EXPECT_EQ(save.pending_notice(), SaveManager::Notice::CANNOT_WRITE);
}

// What another writer put in the file since the last write is merged in, not overwritten.
TEST_F(SaveFileTest, EveryWriteMergesWithTheFile) {
    SaveManager save = loaded();
    save.mark_completed(1, 2, 0, 80, 9000);
    // Starts from this run's own file, so the edits below look like another writer that loaded it
    // and then went further.
    json other = stored();
    other["completed"]["2"] = {{"stars", 3}, {"best_stars", 3}, {"score", 100}};
    other["completed"]["1"]["best_time_ms"] = 4000;
    other["highest_slot"] = 4;
    other["settings"]["sound"] = false;  // settings follow the newest write
    put(other);
    save.mark_tool_tip_shown();
    EXPECT_TRUE(stored()["completed"].contains("2"));
    // The records merge field by field and the better value wins: the file's 4000 is a faster time
    // than this run's 9000.
    EXPECT_EQ(stored()["completed"]["1"]["best_time_ms"], 4000);
    EXPECT_EQ(stored()["highest_slot"], 4);
    EXPECT_EQ(stored()["settings"]["sound"], true);
    // The merged result also goes back into memory, so this run knows of the clear of level 2 and
    // not just the file.
    EXPECT_EQ(save.data, stored());
}

TEST_F(SaveFileTest, DeferredWritesWaitForTheNextFrameAndBecomeOne) {
    // Declared before the manager, which is handed a pointer to it, so it is destroyed after the
    // manager.
    ManualScheduler scheduler(clock);
    // Loaded before writes are deferred, so the first-run write goes out at once and is already
    // part of the count taken next.
    SaveManager save = loaded();
    const int before = save_writes();
    save.defer_writes(&scheduler);
    save.add_hint_leaves(1);
    save.mark_tool_tip_shown();
    save.add_hint_leaves(2);
    EXPECT_EQ(save_writes(), before);
    scheduler.run_frame();
    EXPECT_EQ(save_writes(), before + 1);
    EXPECT_EQ(stored()["hint_leaves"], 3);
    EXPECT_EQ(stored()["settings"]["tool_tip_shown"], true);

    save.add_hint_leaves(1);
    // Writes what is waiting without a frame, since none may come once the app is in the
    // background. It also settles the waiting write, so the frame run afterwards adds nothing.
    save.flush();  // the app goes to the background
    EXPECT_EQ(save_writes(), before + 2);
    EXPECT_EQ(stored()["hint_leaves"], 4);
    scheduler.run_frame();
    EXPECT_EQ(save_writes(), before + 2);
}

// One set-aside file; restored is both the result expected from the call and the choice of which
// checks follow.
struct RestoreCase {
    const char* name;
    std::string kept;  // the set-aside file's text
    bool restored;
};

TEST_F(SaveFileTest, RestoreMergesASetAsideSaveBackWhenItReads) {
    // The leaves and the sound setting differ from this run's values on purpose, to show which
    // side wins. Clears and the highest slot should come from the kept file; these two should not.
    const json kept = {{"completed", {{"3", {{"stars", 3}, {"score", 100}}}}},
                       {"highest_slot", 4},
                       {"hint_leaves", 2},
                       {"settings", {{"sound", false}}}};
    const std::vector<RestoreCase> cases = {
        {"a save that was out of reach", kept.dump(), true},
        {"still damaged", "{\"completed\":", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files = test::MemoryUserFiles();
        log.lines.clear();
        // Only the set-aside file exists, so loading is a first run with defaults, and the clear
        // of level 1 is this run's own progress that the restore must keep.
        files.files[BAD] = c.kept;
        SaveManager save = loaded();
        save.mark_completed(1, 2, 0, 80, 9000);
        std::string why;
        EXPECT_EQ(save.restore_set_aside(&why), c.restored);
        if (c.restored) {
            EXPECT_TRUE(save.is_completed(1));
            EXPECT_TRUE(save.is_completed(3));
            EXPECT_EQ(save.data["highest_slot"], 4);
            // What follows the newest write stays this run's.
            EXPECT_EQ(save.hint_leaf_count(), 0);
            EXPECT_EQ(save.data["settings"]["sound"], true);
            EXPECT_EQ(stored(), save.data);
            // After a restore the file is moved to another name with its text unchanged: it is no
            // longer offered, yet nothing is thrown away.
            EXPECT_TRUE(save.set_aside_saves().empty());
            EXPECT_EQ(files.files.at(SaveManager::RESTORED_SAVE_PATH), c.kept);
        } else {
            EXPECT_EQ(why, "tumblewick_save.json.bad is not valid JSON");
            // A failed attempt changes neither the kept file nor the progress, so it can be tried
            // again later.
            EXPECT_EQ(files.files.at(BAD), c.kept);
            EXPECT_FALSE(save.is_completed(3));
        }
    }
}

TEST_F(SaveFileTest, ProgressResetWritesAndAppliesTheDefaults) {
    put({{"hint_leaves", 4}, {"highest_slot", 3}, {"settings", {{"volume", 2}}}});
    SaveManager save = loaded();
    save.reset_progress_for_tests();
    EXPECT_EQ(save.data, SaveManager::default_data());
    // An ordinary write merges with the file and would bring slot 3 back from it, so the reset has
    // to replace the file outright. The unknown volume setting goes too.
    EXPECT_EQ(stored(), SaveManager::default_data());
}

TEST_F(SaveFileTest, WrittenFileIsCompactJsonOfTheData) {
    SaveManager save = loaded();
    save.mark_completed(3, 2, 0, 90, 1000);
    const std::string text = files.files.at(SAVE);
    // A line break would mean indented output. Breaks inside stored texts are escaped in JSON, so
    // they cannot cause a false alarm here.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(json::parse(text), save.data);
    EXPECT_TRUE(stored()["completed"].contains("3"));
}

}  // namespace
}  // namespace tw
