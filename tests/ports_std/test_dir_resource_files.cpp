// Directory-backed resources on a real temporary directory: files inside the root are read
// byte for byte, and absolute paths or ".." parts never reach anything, even existing files.
#include "ports_std/dir_resource_files.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace tw {
namespace {

namespace fs = std::filesystem;

class DirResourceFilesTest : public ::testing::Test {
  protected:
    fs::path base;
    fs::path root;

    void SetUp() override {
        std::random_device entropy;
        base = fs::temp_directory_path() /
               ("tumblewick-resources-" + std::to_string(entropy()) + std::to_string(entropy()));
        root = base / "root";
        fs::create_directories(root / "data" / "sub");
        write(root / "data" / "levels.json", std::string("{\"a\":1}\r\n\0tail", 14));
        write(root / "notes.txt", "notes");
        write(root / "..dots.txt", "dots");
        write(root / "empty.txt", "");
        write(base / "secret.txt", "outside the root");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
};

TEST_F(DirResourceFilesTest, ReadsFilesInsideTheRootExactly) {
    const DirResourceFiles files(root);
    EXPECT_TRUE(files.exists("data/levels.json"));
    EXPECT_EQ(files.read_text("data/levels.json"), std::string("{\"a\":1}\r\n\0tail", 14));
    EXPECT_EQ(files.read_text("notes.txt"), "notes");
    EXPECT_EQ(files.read_text("./notes.txt"), "notes");
    // A name that merely starts with two dots is not a parent step.
    EXPECT_EQ(files.read_text("..dots.txt"), "dots");
    EXPECT_TRUE(files.exists("empty.txt"));
    EXPECT_EQ(files.read_text("empty.txt"), "");
}

TEST_F(DirResourceFilesTest, MissingFilesAndDirectoriesAreNotResources) {
    const DirResourceFiles files(root);
    for (const char* path : {"missing.json", "data/missing.json", "data", "data/sub", ""}) {
        EXPECT_FALSE(files.exists(path)) << path;
        EXPECT_FALSE(files.read_text(path).has_value()) << path;
    }
}

TEST_F(DirResourceFilesTest, PathsLeavingTheRootAreRefused) {
    const DirResourceFiles files(root);
    ASSERT_TRUE(fs::exists(base / "secret.txt"));
    const std::string refused[] = {
        (root / "notes.txt").string(),  // absolute, though inside the root
        (base / "secret.txt").string(),
        "../secret.txt",
        "./../secret.txt",
        "data/../../secret.txt",
        "data/../notes.txt",  // stays inside, but any ".." part is refused
        "data/..",
        "..",
    };
    for (const auto& path : refused) {
        EXPECT_FALSE(files.exists(path)) << path;
        EXPECT_FALSE(files.read_text(path).has_value()) << path;
    }
}

}  // namespace
}  // namespace tw
