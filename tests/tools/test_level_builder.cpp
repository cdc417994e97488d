// End-to-end tests of tumblewick-levels: the shipped level files must be exactly what the
// builder writes for its default seed, so nobody edits them by hand.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_tool.hpp"

namespace {

namespace fs = std::filesystem;
using tw::test::run_program;
using tw::test::TempDir;
using tw::test::ToolRun;

// Runs the level builder as a separate process and compares its files, output and exit status with
// the shipped data directory. run_builder captures the run, level_file_names picks the files that
// count on either side, and read_text fetches their exact bytes. Tests that build do so under a
// TempDir of their own, so the shipped files are only read. The default seed must reproduce them
// byte for byte, while the other tests cover a different seed, refused arguments, the help text
// and a directory that cannot be made.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolRun run_builder(const std::vector<std::string>& args) {
    return run_program(TUMBLEWICK_LEVELS_TOOL, args);
}

// The names of the level files in a directory: levels.json, the index and the shards.
std::set<std::string> level_file_names(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this asks whether the name begins
        // with "levels".
        if (name.rfind("levels", 0) == 0 && entry.path().extension() == ".json") {
            names.insert(name);
        }
    }
    return names;
}

const fs::path SHIPPED = fs::path(TUMBLEWICK_SOURCE_DIR) / "data";

// One test for everything the default build shows: a build takes a few seconds, and CTest
// runs every test in a process of its own.
TEST(LevelBuilder, DefaultSeedRebuildsTheShippedFilesExactly) {
    const TempDir scratch;
    const fs::path built = scratch.path() / "data";
    const ToolRun run = run_builder({"--out", built.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::set<std::string> names = level_file_names(built);
    // Fatal, because the loop below opens each name in both directories and needs the two sets to
    // agree.
    ASSERT_EQ(names, level_file_names(SHIPPED))
        << "a level file was added, renamed or left over; run tumblewick-levels --out data";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string text = read_text(built / name);
        // Must come before the newline check: for an empty text, size() - 1 wraps round to the
        // same value find returns for "not found", and the two would match.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "compact JSON with one trailing newline";
        // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message.
        EXPECT_TRUE(text == read_text(SHIPPED / name))
            << "data/" << name << " differs from the builder's output; regenerate, never edit";
    }

    // The index names every file written, by the resource path the catalog opens.
    const nlohmann::json index = nlohmann::json::parse(read_text(built / "levels_index.json"));
    // These two are not shards, so they are put in by hand. The set comparison then works both
    // ways: a shard written but not listed fails, and so does one listed but not written.
    std::set<std::string> listed{"levels.json", "levels_index.json"};
    for (const nlohmann::json& shard : index.at("shards")) {
        const std::string file = shard.at("file").get<std::string>();
        ASSERT_EQ(file.rfind("data/", 0), 0u) << file;
        // Drops the five characters of "data/", so "data/levels_051_100.json" becomes
        // "levels_051_100.json".
        listed.insert(file.substr(5));
    }
    EXPECT_EQ(listed, names);
    const nlohmann::json first = index.at("shards").at(0);
    EXPECT_EQ(
        first,
        nlohmann::json({{"id_start", 51}, {"id_end", 100}, {"file", "data/levels_051_100.json"}}));

    // The summary has a row per campaign level, the tutorial board first.
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line,
              "slot   id  size   band      score  guesses  classic  hardest         seed         "
              "     animal");
    std::getline(lines, line);
    // The first 42 characters end with the guesses column, so the later columns of this row are
    // left unchecked.
    EXPECT_EQ(line.substr(0, 42), "   1    1   4x4   tutorial     40        0");
    // Starts at 1 because the tutorial's row has already been read. The count ends at the first
    // blank line or at the end of the output.
    int rows = 1;
    while (std::getline(lines, line) && !line.empty())
        ++rows;
    EXPECT_EQ(rows, index.at("campaign_count").get<int>());
}

TEST(LevelBuilder, AnotherSeedBuildsAnotherCampaign) {
    const TempDir scratch;
    const ToolRun run = run_builder({"--seed=2", "--out", (scratch.path() / "data").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path built = scratch.path() / "data";
    EXPECT_EQ(level_file_names(built), level_file_names(SHIPPED));
    // The first file and a late shard are both compared, so a seed that reached only one part of
    // the campaign would show.
    EXPECT_NE(read_text(built / "levels.json"), read_text(SHIPPED / "levels.json"));
    EXPECT_NE(read_text(built / "levels_251_300.json"), read_text(SHIPPED / "levels_251_300.json"));
    // The campaign's shape does not depend on the seed.
    EXPECT_EQ(read_text(built / "levels_index.json"), read_text(SHIPPED / "levels_index.json"));
}

TEST(LevelBuilder, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
    const TempDir scratch;
    const std::string dir = (scratch.path() / "data").string();
    const std::string tail = " (tumblewick-levels --help explains)\n";
    // `err` is the middle of the line only; the loop adds the tool's name in front and the pointer
    // to --help behind.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The cases sit on the edges of the rules: 2147483648 is one past the largest seed, an empty
    // value after "--out=" counts as missing, and in "--out --seed 3" the next option is not taken
    // as the directory.
    const std::vector<Case> cases = {
        {{}, "--out DIR is required"},
        {{"--seed", "3"}, "--out DIR is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out="}, "--out needs a value"},
        {{"--out", "--seed", "3"}, "--out needs a value"},
        {{"--out", dir, "--out", dir}, "--out is given more than once"},
        {{"--out", dir, "--seed", "abc"},
         "--seed must be an integer from 0 to 2147483647, got 'abc'"},
        {{"--out", dir, "--seed=-1"}, "--seed must be an integer from 0 to 2147483647, got '-1'"},
        {{"--out", dir, "--seed", "2147483648"},
         "--seed must be an integer from 0 to 2147483647, got '2147483648'"},
        {{"--out", dir, "--seed", "7x"},
         "--seed must be an integer from 0 to 2147483647, got '7x'"},
        {{"--out", dir, "--size", "5"}, "unexpected argument '--size'"},
        {{"--out", dir, "extra"}, "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = run_builder(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tumblewick-levels: " + c.err + tail);
        EXPECT_EQ(run.out, "");
        // Checked after each run, since the cases share one directory: the first run to create it
        // is the first to fail here.
        EXPECT_FALSE(fs::exists(dir));
    }
}

TEST(LevelBuilder, HelpGoesToStandardOutput) {
    for (const std::string flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const ToolRun run = run_builder({flag});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("tumblewick-levels: builds the Tumblewick campaign", 0), 0u);
        EXPECT_NE(run.out.find("Usage: tumblewick-levels --out DIR [--seed S]"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

// A directory that cannot be made fails at once, before the campaign is built.
TEST(LevelBuilder, UnusableOutputDirectoryExitsOne) {
    const TempDir scratch;
    // A plain file as the parent makes creating the directory fail whatever the user's permissions
    // are, even for root.
    const fs::path blocker = scratch.path() / "blocker";
    std::ofstream(blocker) << "a file, not a directory";
    const fs::path dir = blocker / "data";
    const ToolRun run = run_builder({"--out", dir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tumblewick-levels: cannot create directory " + dir.string() + "\n");
    // The summary table goes to standard output after a build, so nothing may appear there.
    EXPECT_EQ(run.out, "");
}

}  // namespace
