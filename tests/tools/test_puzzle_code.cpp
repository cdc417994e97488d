// tumblewick-puzzle code: layouts to codes and back through the real binary, and one clear
// line with exit status 2 for anything that is not a whole, unchanged code.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_tool.hpp"
#include "support/board_text.hpp"
#include "support/grown_layout.hpp"

namespace {

using nlohmann::json;
using tw::test::grown_layout;
using tw::test::regions_of;
using tw::test::run_tool;
using tw::test::ToolRun;

// Exercises the tool's code command in both directions, each call in a new process, so only the
// text of the code carries a layout from one call to the next. code_of turns a layout into its
// code; the tests send that code back as it is, retyped or damaged, and compare the JSON or the
// error line. A failure inside code_of is recorded without ending the test, and an answer of the
// wrong shape gives an empty code.
std::string code_of(int size, const std::vector<int>& regions) {
    const ToolRun run = run_tool({"code"}, json{{"size", size}, {"regions", regions}}.dump());
    EXPECT_EQ(run.status, 0) << run.err;
    const json out = json::parse(run.out, nullptr, false);
    if (!out.is_object() || !out.contains("code") || out.size() != 1) {
        ADD_FAILURE() << "not {\"code\"}: " << run.out;
        return "";
    }
    return out["code"].get<std::string>();
}

TEST(PuzzleToolCode, FiveHundredRandomLayoutsComeBackExactly) {
    // A fixed seed, so the generator starts from the same state on every run.
    std::mt19937 rng(5150u);
    size_t longest = 0;
    for (int round = 0; round < 500; ++round) {
        // Sizes go round from 4 to 10: round 0 gives 4, round 6 gives 10 and round 7 gives 4
        // again, so each size comes up 71 or 72 times.
        const int n = 4 + round % 7;
        const std::vector<int> regions = grown_layout(n, rng);
        const std::string code = code_of(n, regions);
        longest = std::max(longest, code.size());
        EXPECT_LE(code.size(), 80u);
        const ToolRun back = run_tool({"code"}, json{{"code", code}}.dump());
        ASSERT_EQ(back.status, 0) << code << ": " << back.err;
        EXPECT_EQ(back.err, "");
        const json out = json::parse(back.out);
        // The whole object is compared, so an extra key in the answer fails as well as a changed
        // region.
        EXPECT_EQ(out, (json{{"size", n}, {"regions", regions}})) << code;
    }
    std::printf("[          ] 500 layouts 4x4..10x10, longest code %zu symbols\n", longest);
}

TEST(PuzzleToolCode, TypedCodesReadAsTheyWereMeant) {
    const std::vector<int> regions = regions_of({"AAAB", "CABB", "CCDB", "CDDD"});
    const std::string code = code_of(4, regions);
    std::string typed;
    for (size_t i = 0; i < code.size(); ++i) {
        // A space goes before symbols 0, 3, 6 and 9, so a 10-symbol code gets four, one of them
        // leading. Case and spacing are changed, but no symbol.
        if (i % 3 == 0) typed += ' ';
        typed += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    }
    const ToolRun run = run_tool({"code"}, json{{"code", typed}}.dump());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out), (json{{"size", 4}, {"regions", regions}}));
}

TEST(PuzzleToolCode, BadInputIsOneLineAndExitTwo) {
    const std::vector<int> regions = regions_of({"AAAB", "CABB", "CCDB", "CDDD"});
    const std::string code = code_of(4, regions);
    std::string mistyped = code;
    // Picks a replacement that is sure to differ: Q becomes R and anything else becomes Q. The
    // length stays the same, so only the check on the symbols can notice.
    mistyped[4] = mistyped[4] == 'Q' ? 'R' : 'Q';
    struct Case {
        std::string input;
        std::string message;
    };
    // In the split layout, meadow A holds tiles 0, 1, 4 and 7. Tile 7 touches only tiles 3, 6 and
    // 11, which belong to B and D, so it is cut off from the rest.
    const std::vector<Case> cases = {
        {json{{"code", mistyped}}.dump(),
         "\"code\": the code does not check out: a symbol is mistyped"},
        {json{{"code", code + "7"}}.dump(),
         "\"code\": the code has 11 symbols, but a code for a 4x4 board has 10: a symbol is "
         "missing or extra"},
        {json{{"code", ""}}.dump(), "\"code\": the code is empty"},
        {json{{"code", 42}}.dump(), "\"code\" must be text, got 42"},
        {json{{"code", code}, {"size", 4}}.dump(),
         "give either \"code\" or \"size\" and \"regions\", not both"},
        {json{{"size", 4}, {"regions", regions_of({"AABB", "ABBA", "CCDD", "CCDD"})}}.dump(),
         "\"regions\" do not form 4 connected meadows: meadow A (id 0) is split into separate "
         "parts"},
        {"{}", "missing \"size\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ToolRun run = run_tool({"code"}, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tumblewick-puzzle: " + c.message + "\n");
    }
}

// A layout with many solutions still has a code; only the game refuses to open it.
TEST(PuzzleToolCode, LayoutsWithoutAUniqueSolutionStillHaveCodes) {
    // Each meadow is one whole column, so the seatings 1, 7, 8, 14 and 2, 4, 11, 13 both take one
    // tile from each meadow.
    const std::vector<int> columns = regions_of({"ABCD", "ABCD", "ABCD", "ABCD"});
    const ToolRun back = run_tool({"code"}, json{{"code", code_of(4, columns)}}.dump());
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(json::parse(back.out)["regions"], json(columns));
}

}  // namespace
