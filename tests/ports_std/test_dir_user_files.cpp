// The per-user data directory on a real temporary directory: whole-text round trips,
// replacement by rename (never by rewriting the old file in place), failed writes that
// leave the old file, and names with a directory part refused before touching the disk.
#include "ports_std/dir_user_files.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_mount.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tw {
namespace {

namespace fs = std::filesystem;

class DirUserFilesTest : public ::testing::Test {
  protected:
    fs::path base;
    fs::path dir;

    void SetUp() override {
        std::random_device entropy;
        base = fs::temp_directory_path() /
               ("tumblewick-user-" + std::to_string(entropy()) + std::to_string(entropy()));
        dir = base / "user";
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(base, ec);
    }
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
};

TEST_F(DirUserFilesTest, WritesAndReadsWholeTextsExactly) {
    DirUserFiles files(dir);
    const std::string text("{\"a\":1}\r\n\0tail", 14);
    EXPECT_FALSE(files.exists("save.json"));
    EXPECT_EQ(files.read_text("save.json"), std::nullopt);
    ASSERT_TRUE(files.write_text("save.json", text));
    EXPECT_TRUE(files.exists("save.json"));
    EXPECT_EQ(files.read_text("save.json"), text);
    EXPECT_EQ(slurp(dir / "save.json"), text);
    ASSERT_TRUE(files.write_text("save.json", "short"));
    EXPECT_EQ(files.read_text("save.json"), "short");
    ASSERT_TRUE(files.write_text("empty.json", ""));
    EXPECT_EQ(files.read_text("empty.json"), "");
    EXPECT_EQ(entries(), 2u);  // no temporary file left behind
}

TEST_F(DirUserFilesTest, ReplacesTheFileByRenameNotInPlace) {
    DirUserFiles files(dir);
    ASSERT_TRUE(files.write_text("save.json", "old"));
    // A second link to the old file keeps its content only if the write put a new file in
    // its place instead of truncating and rewriting the old one.
    fs::create_hard_link(dir / "save.json", base / "old-link");
    ASSERT_TRUE(files.write_text("save.json", "new"));
    EXPECT_EQ(slurp(dir / "save.json"), "new");
    EXPECT_EQ(slurp(base / "old-link"), "old");
}

TEST_F(DirUserFilesTest, FailedWriteLeavesTheOldFile) {
    DirUserFiles files(dir);
    ASSERT_TRUE(files.write_text("save.json", "old"));
    // The file system is full (the kernel's own answer, on a scratch tmpfs when the tests
    // may mount one), so the new text cannot be written.
    const fs::path full = base / "full";
    fs::create_directories(full);
    test::ScratchMount mount;
    if (mount.mount(full, "size=64k")) {
        DirUserFiles on_full(full);
        ASSERT_TRUE(on_full.write_text("save.json", "old"));
        test::fill_up(full);
        EXPECT_FALSE(on_full.write_text("save.json", std::string(5000, 'n')));
        EXPECT_EQ(on_full.last_error(), "cannot write save.json: No space left on device");
        EXPECT_EQ(on_full.read_text("save.json"), "old");
    }

    // The target is a directory that holds a file: the final rename fails.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(files.write_text("taken", "new"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
}

TEST_F(DirUserFilesTest, MissingDirectoryFailsEveryWrite) {
    DirUserFiles files(base / "nowhere");
    EXPECT_FALSE(files.write_text("save.json", "x"));
    EXPECT_FALSE(files.exists("save.json"));
    EXPECT_FALSE(fs::exists(base / "nowhere"));
}

TEST_F(DirUserFilesTest, ReadOnlyDirectoryFailsTheWrite) {
#if defined(__unix__) || defined(__APPLE__)
    // The superuser writes through permission bits; the other failure tests cover it.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
#endif
    DirUserFiles files(dir);
    ASSERT_TRUE(files.write_text("save.json", "old"));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files.write_text("save.json", "new"));
    EXPECT_FALSE(files.write_text("other.json", "new"));
    EXPECT_EQ(files.read_text("save.json"), "old");
    EXPECT_FALSE(files.rename("save.json", "save.json.bad"));
}

TEST_F(DirUserFilesTest, NamesWithADirectoryPartAreRefused) {
    DirUserFiles files(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(base / "outside.json") << "secret";
    std::ofstream(dir / "sub" / "inner.json") << "inner";
    const std::vector<std::string> names = {"",
                                            ".",
                                            "..",
                                            "../outside.json",
                                            "sub/inner.json",
                                            "sub\\inner.json",
                                            "a..b",
                                            "/tmp/x.json",
                                            std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(files.read_text(name), std::nullopt);
        EXPECT_FALSE(files.write_text(name, "overwritten"));
        EXPECT_FALSE(files.rename(name, "moved.json"));
    }
    EXPECT_FALSE(files.rename("sub", "moved.json"));  // a directory is no user file
    EXPECT_EQ(slurp(base / "outside.json"), "secret");
    EXPECT_EQ(slurp(dir / "sub" / "inner.json"), "inner");
    EXPECT_EQ(entries(), 1u);                        // only "sub"
    EXPECT_TRUE(files.write_text(".hidden", "ok"));  // a leading dot is still a plain name
}

TEST_F(DirUserFilesTest, RenameReplacesTheTarget) {
    DirUserFiles files(dir);
    ASSERT_TRUE(files.write_text("save.json", "garbage"));
    ASSERT_TRUE(files.write_text("save.json.bad", "older garbage"));
    EXPECT_TRUE(files.rename("save.json", "save.json.bad"));
    EXPECT_FALSE(files.exists("save.json"));
    EXPECT_EQ(files.read_text("save.json.bad"), "garbage");
    EXPECT_FALSE(files.rename("save.json", "save.json.bad"));  // nothing to move
    EXPECT_FALSE(files.rename("save.json.bad", "../escaped"));
    EXPECT_EQ(files.read_text("save.json.bad"), "garbage");
}

}  // namespace
}  // namespace tw
