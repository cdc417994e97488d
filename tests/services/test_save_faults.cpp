// Faults while saving: writes refused through the port (a full disk) and on a real
// directory (no space, read-only, a file where the directory should be, the temporary name
// or the save path taken by a directory). A failed write is logged, loses nothing held in
// memory, and the next write that goes through puts the latest data on disk. Also: play
// that goes on through failed writes, a clear whose writes fail one at a time, and a swipe
// cancelled after a pause wrote it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ports_std/dir_user_files.hpp"
#include "services/save_manager.hpp"
#include "support/game_fixture.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tw {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using nlohmann::json;
using test::Rows;

const char* const SAVE = SaveManager::SAVE_PATH;
const std::string TEMP = std::string(SaveManager::SAVE_PATH) + ".tmp";
const char* const WRITE_FAILED = "Could not write save";

bool running_as_superuser() {
#if defined(__unix__) || defined(__APPLE__)
    return geteuid() == 0;
#else
    return false;
#endif
}

// The user directory a fault is played on: a real one under a fresh temporary base, or the
// in-memory port when the fault can only be simulated there.
struct Disk {
    fs::path base;
    fs::path dir;
    std::unique_ptr<UserFiles> files;
    test::MemoryUserFiles* memory = nullptr;

    std::set<std::string> entries() const {
        std::set<std::string> out;
        if (memory) {
            for (const auto& [name, text] : memory->files)
                out.insert(name);
            return out;
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            out.insert(e.path().filename().string());
        return out;
    }
};

struct FaultCase {
    const char* name;  // the test's name
    bool on_real_dir;
    bool needs_permissions;  // root writes through permission bits
    bool old_file_stays;     // the last good file can still be read during the fault
    const char* needs_file;  // a device the case uses, or ""
    std::function<void(Disk&)> inject;
    std::function<void(Disk&)> mend;
};

// Named in test listings by its case name rather than its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<FaultCase>& fault_cases() {
    static const std::vector<FaultCase> cases = {
        {"NoSpaceOnThePort", false, false, true, "", [](Disk& d) { d.memory->fail_writes = true; },
         [](Disk& d) { d.memory->fail_writes = false; }},
        // Every write to /dev/full fails with ENOSPC, so the temporary file becomes a full disk.
        {"NoSpaceOnDevFull", true, false, true, "/dev/full",
         [](Disk& d) { fs::create_symlink("/dev/full", d.dir / TEMP); },
         [](Disk& d) {
             std::error_code ec;
             fs::remove(d.dir / TEMP, ec);
         }},
        {"ReadOnlyDirectory", true, true, true, "",
         [](Disk& d) { fs::permissions(d.dir, fs::perms::owner_read | fs::perms::owner_exec); },
         [](Disk& d) { fs::permissions(d.dir, fs::perms::owner_all); }},
        // The directory has been replaced by a regular file: no temporary file can be made.
        {"RegularFileWhereTheDirectoryWas", true, false, false, "",
         [](Disk& d) {
             fs::rename(d.dir, d.base / "moved");
             std::ofstream(d.dir) << "not a directory";
         },
         [](Disk& d) {
             fs::remove(d.dir);
             fs::rename(d.base / "moved", d.dir);
         }},
        {"TemporaryNameTakenByADirectory", true, false, true, "",
         [](Disk& d) { fs::create_directories(d.dir / TEMP / "inside"); },
         [](Disk& d) { fs::remove_all(d.dir / TEMP); }},
        // The final rename cannot replace a directory that holds a file.
        {"SavePathTakenByANonEmptyDirectory", true, false, false, "",
         [](Disk& d) {
             fs::remove(d.dir / SAVE);
             fs::create_directories(d.dir / SAVE / "inside");
         },
         [](Disk& d) { fs::remove_all(d.dir / SAVE); }},
    };
    return cases;
}

class SaveFaults : public ::testing::TestWithParam<FaultCase> {
  protected:
    test::MapResourceFiles resources;
    test::RecordingLog catalog_log;
    ManualClock clock;
    std::optional<LevelCatalog> catalog;
    fs::path base;

    void SetUp() override {
        const FaultCase& c = GetParam();
        if (c.needs_permissions && running_as_superuser()) {
            GTEST_SKIP() << "permission bits do not bind the superuser";
        }
        if (*c.needs_file && !fs::exists(c.needs_file)) GTEST_SKIP() << "no " << c.needs_file;
        resources.files[LevelCatalog::LEVELS_PATH] = test::fixture_catalog().dump();
        catalog.emplace(resources, catalog_log);
        std::random_device entropy;
        base = fs::temp_directory_path() /
               ("tumblewick-faults-" + std::to_string(entropy()) + std::to_string(entropy()));
    }
    void TearDown() override {
        if (base.empty()) return;  // skipped before it made anything
        std::error_code ec;
        fs::permissions(base / "user", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(base, ec);
    }

    Disk disk_for(const FaultCase& c) {
        Disk d{base, base / "user", nullptr, nullptr};
        if (c.on_real_dir) {
            fs::create_directories(d.dir);
            d.files = std::make_unique<DirUserFiles>(d.dir);
        } else {
            auto memory = std::make_unique<test::MemoryUserFiles>();
            d.memory = memory.get();
            d.files = std::move(memory);
        }
        return d;
    }

    // What a new run of the game would find on disk.
    json reloaded(UserFiles& files) {
        test::RecordingLog log;
        SaveManager fresh(files, *catalog, clock, log, true);
        fresh.load_save();
        return fresh.data;
    }
};

TEST_P(SaveFaults, FailedWriteIsLoggedKeepsTheDataAndTheNextWriteCatchesUp) {
    const FaultCase& c = GetParam();
    Disk disk = disk_for(c);
    test::RecordingLog log;
    SaveManager save(*disk.files, *catalog, clock, log, true);
    save.load_save();
    save.add_hint_leaves(2);
    save.mark_completed(1, 3, 0, 100, 5000);
    ASSERT_EQ(reloaded(*disk.files), save.data);
    const std::optional<std::string> good = disk.files->read_text(SAVE);
    ASSERT_TRUE(good.has_value());

    c.inject(disk);
    save.set_unfinished({{"level_id", 2}, {"cells", std::vector<int>(16, 1)}});
    EXPECT_EQ(log.lines, Lines{WRITE_FAILED});
    EXPECT_EQ(save.get_unfinished()["level_id"], 2);
    if (c.old_file_stays) {
        EXPECT_EQ(disk.files->read_text(SAVE), good);
    }

    c.mend(disk);
    save.record_streak("2026-03-02");
    EXPECT_EQ(log.lines, Lines{WRITE_FAILED});
    const json on_disk = reloaded(*disk.files);
    EXPECT_EQ(on_disk, save.data);
    EXPECT_EQ(on_disk["hint_leaves"], 2);
    EXPECT_TRUE(on_disk["completed"].contains("1"));
    EXPECT_EQ(on_disk["unfinished"]["level_id"], 2);
    EXPECT_EQ(on_disk["streaks"]["current"], 1);
    // No temporary file, no copy aside: only the save itself.
    EXPECT_EQ(disk.entries(), std::set<std::string>{SAVE});
}

TEST_P(SaveFaults, StartOnABrokenDiskPlaysOnAndWritesOnceMended) {
    const FaultCase& c = GetParam();
    Disk disk = disk_for(c);
    // The cases that replace the save file need one to replace.
    const std::string players_file = SaveManager::default_data().dump();
    ASSERT_TRUE(disk.files->write_text(SAVE, players_file));
    c.inject(disk);
    // Some faults hide the file at start: it is the player's all the same.
    const bool seen_at_start = disk.files->exists(SAVE);
    test::RecordingLog log;
    SaveManager save(*disk.files, *catalog, clock, log, true);
    save.load_save();
    save.mark_tool_tip_shown();
    EXPECT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines)
        EXPECT_EQ(line, WRITE_FAILED);
    EXPECT_TRUE(save.tool_tip_shown());

    c.mend(disk);
    const bool reappeared = !seen_at_start && disk.files->exists(SAVE);
    save.add_hint_leaves(1);
    const json on_disk = reloaded(*disk.files);
    EXPECT_EQ(on_disk, save.data);
    EXPECT_EQ(on_disk["settings"]["tool_tip_shown"], true);
    if (!reappeared) {
        EXPECT_EQ(disk.entries(), std::set<std::string>{SAVE});
    } else {
        // Moved aside unread rather than overwritten by the defaults of this run.
        EXPECT_EQ(disk.entries(), (std::set<std::string>{SAVE, SaveManager::BAD_SAVE_PATH}));
        EXPECT_EQ(disk.files->read_text(SaveManager::BAD_SAVE_PATH), players_file);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults, ::testing::ValuesIn(fault_cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             return std::string(param.param.name);
                         });

// --- the play state on a failing disk ----------------------------------------------------

class PlayOnAFailingDisk : public test::GameStateTest {
  protected:
    int log_count(const std::string& line) const {
        return static_cast<int>(std::count(world->log.lines.begin(), world->log.lines.end(), line));
    }
    // A new run of the game on the same files, as after the process was closed.
    void reboot() {
        rec.reset();
        world->boot();
        rec = std::make_unique<test::SignalRecorder>(world->game());
    }
};

TEST_F(PlayOnAFailingDisk, EditsStayInMemoryAndTheFirstGoodWriteSavesThemAll) {
    start(1);
    files.fail_writes = true;
    game().double_tap_tile(2);  // a seat
    game().single_tap_tile(0);  // a paw stamp
    game().double_tap_tile(5);  // a wrong seat: stamp and strike
    game().undo();              // takes the wrong seat back
    game().double_tap_tile(6);  // and a new one
    EXPECT_EQ(log_count(WRITE_FAILED), files.failed_writes);
    EXPECT_GE(files.failed_writes, 5);
    EXPECT_EQ(writes(), 0);
    const Rows board = shown();
    const int strikes = game().strikes();
    ASSERT_EQ(board, (Rows{"x.@.", "..!.", "....", "...."}));

    files.fail_writes = false;
    game().single_tap_tile(15);
    reboot();
    game().start_level(1);
    EXPECT_EQ(shown(), (Rows{"x.@.", "..!.", "....", "...x"}));
    EXPECT_EQ(game().strikes(), strikes);
}

TEST_F(PlayOnAFailingDisk, AClearWhoseWritesFailOneAtATimeLandsWithTheNextWrite) {
    // How many writes the last seat makes, counted once on a healthy disk.
    int clear_writes = 0;
    {
        start(1);
        for (int tile : {2, 4, 11})
            game().double_tap_tile(tile);
        files.writes.clear();
        game().double_tap_tile(13);
        ASSERT_TRUE(game().completing());
        clear_writes = writes();
        ASSERT_GE(clear_writes, 4);  // headline, clear, streak, unfinished slot
    }
    for (int failing = 1; failing <= clear_writes; ++failing) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        files = test::MemoryUserFiles();
        build(test::fixture_catalog());
        start(1);
        for (int tile : {2, 4, 11})
            game().double_tap_tile(tile);
        int seen = 0;
        files.fault = [&seen, failing](const std::string&) { return ++seen == failing; };
        game().double_tap_tile(13);
        files.fault = nullptr;
        ASSERT_TRUE(game().completing());
        EXPECT_EQ(world->log.lines, Lines{WRITE_FAILED});
        const std::string headline = game().last_clear().headline;

        save().mark_tool_tip_shown();  // any later write
        EXPECT_EQ(stored(), save().data);
        reboot();
        EXPECT_TRUE(save().is_completed(1));
        EXPECT_EQ(save().get_best_score(1), 100);
        EXPECT_EQ(save().data["streaks"]["current"], 1);
        EXPECT_EQ(save().data["settings"]["last_headline"], headline);
        EXPECT_EQ(save().get_unfinished(), json::object());
        game().start_level(1);
        EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    }
}

// The operating system pauses the game with a finger still down: the swipe so far is
// written, and the cancel that follows must not leave its stamps in the file.
TEST_F(PlayOnAFailingDisk, SwipeCancelledAfterAPauseLeavesTheFileAsTheBoard) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(1));
    game().begin_mark_gesture();
    game().mark_in_gesture(0);
    game().mark_in_gesture(4);
    game()._flush_pending_save();
    EXPECT_EQ(stored()["unfinished"]["cells"], json(game().board()->cells));
    game().mark_in_gesture(8);
    game().cancel_mark_gesture();
    ASSERT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
    EXPECT_EQ(stored()["unfinished"]["cells"], json(game().board()->cells));

    reboot();
    game().start_level(1);
    EXPECT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
}

}  // namespace
}  // namespace tw
