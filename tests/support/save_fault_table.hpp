// Faults while saving, played through a real writer of the user directory (the tools' and the
// game's, each test binary instantiates its own) or the in-memory port: a full file system, a
// read-only one, a file where the directory should be, the save path taken by a directory. A
// failed write is logged, loses nothing held in memory, keeps the last good file, and the next
// write that goes through puts the latest data on disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/save_manager.hpp"
#include "support/game_fixture.hpp"
#include "support/scratch_mount.hpp"

namespace tw::test {

namespace fault_fs = std::filesystem;

inline bool is_write_failure(const std::string& line) {
    return line.rfind("Could not write save", 0) == 0;
}

// The user directory a fault is played on.
struct Disk {
    fault_fs::path base;
    fault_fs::path dir;
    std::unique_ptr<UserFiles> files;
    MemoryUserFiles* memory = nullptr;
    std::unique_ptr<ScratchMount> mount;

    std::set<std::string> entries() const {
        std::set<std::string> out;
        if (memory) {
            for (const auto& [name, text] : memory->files)
                out.insert(name);
            return out;
        }
        std::error_code ec;
        for (const auto& e : fault_fs::directory_iterator(dir, ec))
            out.insert(e.path().filename().string());
        return out;
    }
};

// How a test binary makes the writer under test for a directory.
struct WriterKind {
    const char* name;
    std::function<std::unique_ptr<UserFiles>(const fault_fs::path&)> make;
};

inline void PrintTo(const WriterKind& w, std::ostream* out) {
    *out << w.name << " writer";
}

struct FaultCase {
    const char* name;
    bool on_real_dir;
    const char* mount_options;  // a scratch tmpfs at the user directory, or nullptr
    bool old_file_stays;        // the last good file can still be read during the fault
    std::function<void(Disk&)> inject;
    std::function<void(Disk&)> mend;
};

inline void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

inline const std::vector<FaultCase>& fault_cases() {
    static const std::vector<FaultCase> cases = {
        {"NoSpaceOnThePort", false, nullptr, true, [](Disk& d) { d.memory->fail_writes = true; },
         [](Disk& d) { d.memory->fail_writes = false; }},
        // A save smaller than any write buffer, on a file system with no block left.
        {"NoSpaceOnAFullFilesystem", true, "size=256k,mode=0700", true,
         [](Disk& d) { fill_up(d.dir); }, [](Disk& d) { fault_fs::remove(d.dir / "filler"); }},
        {"ReadOnlyFilesystem", true, "size=256k,mode=0700", true,
         [](Disk& d) { ASSERT_TRUE(d.mount->remount(true)); },
         [](Disk& d) { ASSERT_TRUE(d.mount->remount(false)); }},
        // The directory has been replaced by a regular file: no temporary file can be made.
        {"RegularFileWhereTheDirectoryWas", true, nullptr, false,
         [](Disk& d) {
             fault_fs::rename(d.dir, d.base / "moved");
             std::ofstream(d.dir) << "not a directory";
         },
         [](Disk& d) {
             fault_fs::remove(d.dir);
             fault_fs::rename(d.base / "moved", d.dir);
         }},
        // The final rename cannot replace a directory that holds a file.
        {"SavePathTakenByANonEmptyDirectory", true, nullptr, false,
         [](Disk& d) {
             fault_fs::remove(d.dir / SaveManager::SAVE_PATH);
             fault_fs::create_directories(d.dir / SaveManager::SAVE_PATH / "inside");
         },
         [](Disk& d) { fault_fs::remove_all(d.dir / SaveManager::SAVE_PATH); }},
    };
    return cases;
}

class SaveFaults : public ::testing::TestWithParam<std::tuple<FaultCase, WriterKind>> {
  protected:
    MapResourceFiles resources;
    RecordingLog catalog_log;
    ManualClock clock;
    std::optional<LevelCatalog> catalog;
    fault_fs::path base;
    Disk disk;

    const FaultCase& fault() const { return std::get<0>(GetParam()); }

    void SetUp() override {
        const FaultCase& c = fault();
        resources.files[LevelCatalog::LEVELS_PATH] = fixture_catalog().dump();
        catalog.emplace(resources, catalog_log);
        std::random_device entropy;
        base = fault_fs::temp_directory_path() /
               ("tumblewick-faults-" + std::to_string(entropy()) + std::to_string(entropy()));
        disk.base = base;
        disk.dir = base / "user";
        if (!c.on_real_dir) {
            auto memory = std::make_unique<MemoryUserFiles>();
            disk.memory = memory.get();
            disk.files = std::move(memory);
            return;
        }
        fault_fs::create_directories(disk.dir);
        if (c.mount_options) {
            disk.mount = std::make_unique<ScratchMount>();
            if (!disk.mount->mount(disk.dir, c.mount_options)) {
                GTEST_SKIP() << "cannot mount a scratch tmpfs here (" << disk.mount->error
                             << "); run as root for the real full and read-only file systems";
            }
        }
        disk.files = std::get<1>(GetParam()).make(disk.dir);
    }
    void TearDown() override {
        disk.files.reset();
        disk.mount.reset();
        std::error_code ec;
        fault_fs::remove_all(base, ec);
    }

    // What a new run of the game would find on disk.
    nlohmann::json reloaded() {
        RecordingLog log;
        SaveManager fresh(*disk.files, *catalog, clock, log, true);
        fresh.load_save();
        return fresh.data;
    }
};

TEST_P(SaveFaults, FailedWriteIsLoggedKeepsTheDataAndTheNextWriteCatchesUp) {
    const FaultCase& c = fault();
    RecordingLog log;
    SaveManager save(*disk.files, *catalog, clock, log, true);
    save.load_save();
    save.add_hint_leaves(2);
    save.mark_completed(1, 3, 0, 100, 5000);
    ASSERT_EQ(reloaded(), save.data);
    const std::optional<std::string> good = disk.files->read_text(SaveManager::SAVE_PATH);
    ASSERT_TRUE(good.has_value());

    c.inject(disk);
    save.set_unfinished({{"level_id", 2}, {"cells", std::vector<int>(16, 1)}});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(is_write_failure(log.lines[0])) << log.lines[0];
    EXPECT_EQ(save.get_unfinished(2)["level_id"], 2);
    if (c.old_file_stays) {
        EXPECT_EQ(disk.files->read_text(SaveManager::SAVE_PATH), good);
    }

    c.mend(disk);
    save.record_streak("2026-03-02");
    EXPECT_EQ(log.lines.size(), 1u);
    const nlohmann::json on_disk = reloaded();
    EXPECT_EQ(on_disk, save.data);
    EXPECT_EQ(on_disk["hint_leaves"], 2);
    EXPECT_TRUE(on_disk["completed"].contains("1"));
    EXPECT_EQ(on_disk["unfinished"]["level_id"], 2);
    EXPECT_EQ(on_disk["streaks"]["current"], 1);
    // No temporary file, no copy aside: only the save itself.
    EXPECT_EQ(disk.entries(), std::set<std::string>{SaveManager::SAVE_PATH});
}

TEST_P(SaveFaults, StartOnABrokenDiskPlaysOnAndWritesOnceMended) {
    const FaultCase& c = fault();
    // The cases that replace the save file need one to replace.
    const std::string players_file = SaveManager::default_data().dump();
    ASSERT_TRUE(disk.files->write_text(SaveManager::SAVE_PATH, players_file));
    c.inject(disk);
    // Some faults hide the file at start: it is the player's all the same.
    const bool seen_at_start = disk.files->exists(SaveManager::SAVE_PATH);
    RecordingLog log;
    SaveManager save(*disk.files, *catalog, clock, log, true);
    save.load_save();
    save.mark_tool_tip_shown();
    EXPECT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines)
        EXPECT_TRUE(is_write_failure(line)) << line;
    EXPECT_TRUE(save.tool_tip_shown());

    c.mend(disk);
    const bool reappeared = !seen_at_start && disk.files->exists(SaveManager::SAVE_PATH);
    save.add_hint_leaves(1);
    const nlohmann::json on_disk = reloaded();
    EXPECT_EQ(on_disk, save.data);
    EXPECT_EQ(on_disk["settings"]["tool_tip_shown"], true);
    if (!reappeared) {
        EXPECT_EQ(disk.entries(), std::set<std::string>{SaveManager::SAVE_PATH});
    } else {
        // Moved aside unread rather than overwritten by the defaults of this run.
        EXPECT_EQ(disk.entries(),
                  (std::set<std::string>{SaveManager::SAVE_PATH, SaveManager::BAD_SAVE_PATH}));
        EXPECT_EQ(disk.files->read_text(SaveManager::BAD_SAVE_PATH), players_file);
    }
}

inline std::string fault_test_name(
    const ::testing::TestParamInfo<std::tuple<FaultCase, WriterKind>>& param) {
    return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
}

}  // namespace tw::test
