// The game's own writer of the user directory (QtUserFiles) against real faults: the fault
// table shared with the tools' writer, a really full file system (a small tmpfs, mounted by
// the superuser), links at the save path, the mode of new files, and the temporary files a
// killed write leaves behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QString>

#include "qt/qt_user_files.hpp"
#include "services/save_manager.hpp"
#include "support/save_fault_table.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::SaveFaults;

// Matches the factory that WriterKind holds beside its name: the shared suite hands over a
// directory and sees the writer as a plain UserFiles, so no fault case can lean on anything
// peculiar to Qt.
std::unique_ptr<UserFiles> game_writer(const fs::path& dir) {
    return std::make_unique<QtUserFiles>(QString::fromStdString(dir.string()));
}

// Rows without on_real_dir are dropped here, because this writer works on a directory on disk.
std::vector<test::FaultCase> real_dir_cases() {
    std::vector<test::FaultCase> out;
    for (const test::FaultCase& c : test::fault_cases())
        if (c.on_real_dir) out.push_back(c);
    return out;
}

// Combine pairs each kept row with the one writer kind, so a new row in the table that sets
// on_real_dir runs here with no change to this code.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults,
                         ::testing::Combine(::testing::ValuesIn(real_dir_cases()),
                                            ::testing::Values(test::WriterKind{"game",
                                                                               game_writer})),
                         test::fault_test_name);

// The user directory sits one level below the scratch root, so a test can place files beside it,
// outside the writer's reach, and still have them cleared away with the rest.
class GameWriter : public ::testing::Test {
  protected:
    fs::path base;
    fs::path dir;

    void SetUp() override {
        // Two random numbers in the name keep runs at the same time on one machine out of each
        // other's directories.
        std::random_device entropy;
        base = fs::temp_directory_path() /
               ("tumblewick-writer-" + std::to_string(entropy()) + std::to_string(entropy()));
        dir = base / "user";
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // scratch directory does not fail a test that passed.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    // Lists one level, directories included. Comparing whole sets catches a stray temporary file
    // as well as a missing one, whatever order the file system lists them in.
    std::set<std::string> entries(const fs::path& where) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(where))
            out.insert(e.path().filename().string());
        return out;
    }
    // A file that cannot be opened reads as an empty string, so comparing with a text that is not
    // empty also proves that the file exists.
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The fault the game met in the field: a save of a few hundred bytes on a full disk used to
// come out empty while the write reported success.
TEST_F(GameWriter, AFullFileSystemKeepsTheOldSaveAndTheFailureIsLogged) {
    test::ScratchMount mount;
    // The tmpfs goes over the existing user directory, so the paths stay as they were while the
    // space shrinks to 128 KiB. Mounting needs privileges, hence a skip and not a failure.
    if (!mount.mount(dir, "size=128k,mode=0700")) {
        GTEST_SKIP() << "cannot mount a scratch tmpfs here (" << mount.error
                     << "); run as root for the real full file system";
    }
    test::MapResourceFiles resources;
    resources.files[LevelCatalog::LEVELS_PATH] = test::fixture_catalog().dump();
    test::RecordingLog log;
    ManualClock clock;
    LevelCatalog catalog(resources, log);
    QtUserFiles files(QString::fromStdString(dir.string()));
    SaveManager save(files, catalog, clock, log, true);
    save.load_save();
    save.mark_completed(1, 3, 0, 100, 5000);
    save.mark_completed(2, 2, 1, 90, 7000);
    // These bytes, written while there was room, are what must still be on disk after the failed
    // write.
    const std::string good = slurp(dir / SaveManager::SAVE_PATH);
    // Guards the comparison below: if the save were empty here, an emptied file would pass for an
    // intact one.
    ASSERT_GT(good.size(), 100u);
    // A text this small can wait whole in a buffer, so the disk error may show at the flush or
    // close and not at the write itself.
    ASSERT_LT(good.size(), 16u * 1024u);  // under every write buffer
    ASSERT_TRUE(log.lines.empty());

    test::fill_up(dir);
    // The clear is taken into memory although its write fails; the reload at the end relies on
    // that.
    save.mark_completed(3, 1, 2, 80, 9000);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "Could not write save: cannot write tumblewick_save.json: No space left on device");
    EXPECT_EQ(slurp(dir / SaveManager::SAVE_PATH), good);
    // The exact listing shows that the failed write left no temporary file of its own.
    EXPECT_EQ(entries(dir), (std::set<std::string>{"filler", SaveManager::SAVE_PATH}));
    std::printf("full file system: %s; the old save (%zu bytes) is intact\n", log.lines[0].c_str(),
                good.size());

    fs::remove(dir / "filler");
    // An unrelated change writes the whole state again, so the clear of level 3 that missed the
    // disk gets there with it. The log staying at one line shows that this write succeeded.
    save.add_hint_leaves(1);
    EXPECT_EQ(log.lines.size(), 1u);
    test::RecordingLog reload_log;
    SaveManager fresh(files, catalog, clock, reload_log, true);
    fresh.load_save();
    EXPECT_EQ(fresh.data, save.data);
    EXPECT_TRUE(fresh.is_completed(3));
}

TEST_F(GameWriter, NewFilesAreTheOwnersAloneAndReplaceWhole) {
    QtUserFiles files(QString::fromStdString((dir / "made").string()));
    // The constructor alone has made the directory. The mask keeps the nine permission bits, so
    // the comparison is with exactly 0700.
    EXPECT_EQ(fs::status(dir / "made").permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(files.write_text("a.json", "first"));
    // The second write meets an existing file: its text must replace the first, and the mode must
    // still be 0600.
    ASSERT_TRUE(files.write_text("a.json", "second"));
    EXPECT_EQ(fs::status(dir / "made" / "a.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files.read_text("a.json"), std::string("second"));
    EXPECT_EQ(entries(dir / "made"), std::set<std::string>{"a.json"});
}

// A link at the save path is written through only when it names a file in the directory.
TEST_F(GameWriter, ALinkOutOfTheDirectoryIsRefusedAndOneInsideIsWrittenThrough) {
    const fs::path outside = base / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim") << "not the game's";
    struct LinkCase {
        const char* name;
        // Stored in the link as given; a relative target is resolved from the directory that holds
        // the link, so "../outside/victim" leads to the sibling of the user directory.
        fs::path target;
        bool refused;
        fs::path written;  // the file that must hold the new text
    };
    const std::vector<LinkCase> cases = {
        {"to a file outside", outside / "victim", true, {}},
        {"dangling, outside", outside / "made_by_the_game", true, {}},
        {"relative, leaving", fs::path("..") / "outside" / "victim", true, {}},
        {"to a file inside", "real.json", false, dir / "real.json"},
        {"dangling, inside", "later.json", false, dir / "later.json"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link and not what it points to. On the first pass there is nothing to
        // remove, which is not an error.
        fs::remove(dir / "save.json");
        fs::create_symlink(c.target, dir / "save.json");
        QtUserFiles files(QString::fromStdString(dir.string()));
        const bool written = files.write_text("save.json", "{\"new\":1}");
        EXPECT_EQ(written, !c.refused);
        if (c.refused) {
            EXPECT_NE(files.last_error().find("leads out of"), std::string::npos)
                << files.last_error();
            // A refusal must leave the link as it was, not swap it for a regular file.
            EXPECT_TRUE(fs::is_symlink(dir / "save.json"));
        } else {
            // Reads the target by its own path: a writer that put a regular file in place of the
            // link would leave no text here.
            EXPECT_EQ(slurp(c.written), "{\"new\":1}");
        }
    }
    EXPECT_EQ(slurp(outside / "victim"), "not the game's");
    // Had the dangling link been followed, made_by_the_game would be listed here.
    EXPECT_EQ(entries(outside), std::set<std::string>{"victim"});
}

TEST_F(GameWriter, LeftoversOfKilledWritesGoAndNothingElse) {
    // Three shapes count as leftovers: the save's name with ".tmp-" and six characters, with a
    // bare ".tmp", or with a dot and six characters.
    const std::set<std::string> leftovers = {"tumblewick_save.json.tmp-a1B2c3",
                                             "tumblewick_save.json.tmp",
                                             "tumblewick_save.json.Xy12Zq"};
    // Near misses: ".bad" and ".bad.2" have three and five characters after the first added dot,
    // ".tmp-a1" has two after the dash, and the last two names belong to other files.
    const std::set<std::string> kept = {"tumblewick_save.json",       "tumblewick_save.json.bad",
                                        "tumblewick_save.json.bad.2", "tumblewick_save.json.tmp-a1",
                                        "other.json.tmp-a1B2c3",      "snoodle_save.json"};
    for (const auto* set : {&leftovers, &kept})
        for (const std::string& name : *set)
            std::ofstream(dir / name) << name;
    // A directory with a leftover's name is not a leftover.
    fs::create_directory(dir / "tumblewick_save.json.tmp-dir123");
    QtUserFiles files(QString::fromStdString(dir.string()));
    // The sweep goes by the name it is given, so the leftover of other.json stays.
    files.remove_leftovers(SaveManager::SAVE_PATH);
    std::set<std::string> expected = kept;
    // "dir123" has the six characters of a leftover, so it is the entry's type alone that keeps
    // it.
    expected.insert("tumblewick_save.json.tmp-dir123");
    EXPECT_EQ(entries(dir), expected);
}

}  // namespace
}  // namespace tw
