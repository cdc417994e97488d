// A tool whose output cannot be written fails: a full device or a closed standard output,
// and a save in --save-dir that cannot be written, are exit 1 with one line, never a quiet 0.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_tool.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::run_program;
using test::TempDir;

const std::string BOARD = R"({"size":4,"regions":[0,0,1,1,0,0,1,1,2,2,3,3,2,2,3,3]})";
const std::string SCRIPT = R"({"level_id":1,"actions":[{"do":"tap","tile":0}]})";

struct OutputCase {
    const char* name;
    const char* redirect;  // for standard output, in the shell's words
};

TEST(ToolOutputFaults, UnwritableStandardOutputIsExitOneWithALine) {
    TempDir dir;
    std::ofstream(dir.path() / "board.json") << BOARD;
    const std::vector<OutputCase> cases = {
        {"a full device", ">/dev/full"},
        {"a closed standard output", ">&-"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = std::string("\"") + TUMBLEWICK_PUZZLE_TOOL + "\" count <\"" +
                                    (dir.path() / "board.json").string() + "\" " + c.redirect;
        const test::ToolRun run = run_program("/bin/sh", {"-c", command});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tumblewick-puzzle: cannot write standard output\n");
    }
    // The same command with somewhere to write succeeds.
    const test::ToolRun fine = run_program(TUMBLEWICK_PUZZLE_TOOL, {"count"}, BOARD);
    EXPECT_EQ(fine.status, 0) << fine.err;
}

TEST(ToolOutputFaults, ASaveInSaveDirThatCannotBeWrittenIsExitOne) {
    TempDir dir;
    const fs::path save = dir.path() / "save";
    // A directory that holds a file stands where the save goes: the rename over it fails.
    fs::create_directories(save / "tumblewick_save.json" / "inside");
    const test::ToolRun run =
        run_program(TUMBLEWICK_PUZZLE_TOOL, {"play", "--save-dir", save.string()}, SCRIPT);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tumblewick-puzzle: the save in --save-dir \"" + save.string() +
                           "\" could not be written\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(run.out.empty());  // the session itself was played and reported

    fs::remove_all(save / "tumblewick_save.json");
    const test::ToolRun fine =
        run_program(TUMBLEWICK_PUZZLE_TOOL, {"play", "--save-dir", save.string()}, SCRIPT);
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_TRUE(fs::is_regular_file(save / "tumblewick_save.json"));
}

}  // namespace
}  // namespace tw
