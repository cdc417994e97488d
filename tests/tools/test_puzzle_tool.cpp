// End-to-end tests of tumblewick-puzzle: the real binary, fed on standard input, with its
// standard output, standard error and exit status captured.
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_tool.hpp"
#include "support/board_text.hpp"

namespace {

using nlohmann::json;
using tw::test::regions_of;
using tw::test::run_tool;
using tw::test::ToolRun;

// Builds the JSON text a board command reads. `extra` defaults to a null value, and json::update
// throws on anything that is not an object, so it is merged only when it holds keys; a key in it
// replaces one of the same name.
std::string board_input(int size, const std::vector<int>& regions, const json& extra = {}) {
    json doc = {{"size", size}, {"regions", regions}};
    if (extra.is_object()) doc.update(extra);
    return doc.dump();
}

// The two 4x4 arrangements both fit meadows that are the four columns.
const std::vector<int> COLUMNS = regions_of({"ABCD", "ABCD", "ABCD", "ABCD"});

// The counter seats column A first, trying its tiles top down, so the solution through
// tile 4 comes before the one through tile 8, each in seating order.
TEST(PuzzleToolCount, ListsSolutionsInTheCountersOrder) {
    const ToolRun run = run_tool({"count"}, board_input(4, COLUMNS));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"count\":2,\"solutions\":[[4,13,2,11],[8,1,14,7]]}\n");
    EXPECT_EQ(run.err, "");
}

// The optional lists are checked by what they do to the two solutions of COLUMNS: blocking tile 4
// removes the first, and fixing tile 14 keeps only the second, printed with 14 in front.
TEST(PuzzleToolCount, FlagsAndOptionalListsReachTheCounter) {
    struct Case {
        std::vector<std::string> args;
        json extra;
        std::string out;
    };
    // With --max 1 the count is 1 although two solutions exist, so the number reported is capped,
    // not the true total. The last row shows that a null list and an empty one both act like a
    // list that was left out.
    const std::vector<Case> cases = {
        {{"count", "--max", "1"}, {}, "{\"count\":1,\"solutions\":[[4,13,2,11]]}\n"},
        {{"count", "--max=1"}, {}, "{\"count\":1,\"solutions\":[[4,13,2,11]]}\n"},
        // Fixed friends come first, then the searched ones in seating order.
        {{"count"}, {{"fixed", {14}}}, "{\"count\":1,\"solutions\":[[14,1,8,7]]}\n"},
        {{"count"}, {{"blocked", {4}}}, "{\"count\":1,\"solutions\":[[8,1,14,7]]}\n"},
        {{"count"},
         {{"fixed", nullptr}, {"blocked", json::array()}},
         "{\"count\":2,\"solutions\":[[4,13,2,11],[8,1,14,7]]}\n"},
    };
    for (const Case& c : cases) {
        // The trace prints the input and the last argument, because the rows share one loop and a
        // failure would otherwise not tell which one broke.
        SCOPED_TRACE(board_input(4, COLUMNS, c.extra) + " " + c.args.back());
        const ToolRun run = run_tool(c.args, board_input(4, COLUMNS, c.extra));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
    }
}

TEST(PuzzleToolCount, WholeRealsReadAsIntegers) {
    // Written by hand because board_input would dump its integers as plain integers. Blocking 4.0
    // must remove the solution through tile 4, which shows that the value inside the list was
    // converted too and not just accepted.
    const std::string input =
        "{\"size\": 4.0, \"regions\": [0, 1, 2, 3.0, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3e0],"
        " \"blocked\": [4.0]}";
    const ToolRun run = run_tool({"count"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"count\":1,\"solutions\":[[8,1,14,7]]}\n");
}

// A split meadow is a question with the answer 0, not bad input.
TEST(PuzzleToolCount, DisconnectedLayoutCountsZero) {
    // Both meadows here touch only at a corner: A holds tiles 0 and 3, B holds tiles 1 and 2. The
    // grade command refuses this same board with status 2, as the error cases below show, so the
    // leniency belongs to count.
    const ToolRun run = run_tool({"count"}, board_input(2, regions_of({"AB", "BA"})));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"count\":0,\"solutions\":[]}\n");
    EXPECT_EQ(run.err, "");
}

// The generator's output is passed on unchanged, so the other commands must put up with keys they
// have no use for, such as "ok" and "seed".
TEST(PuzzleToolGenerate, SameSeedSameOutputAndItFeedsTheOtherCommands) {
    const std::vector<std::string> args = {"generate", "--size", "6", "--seed", "7"};
    const ToolRun first = run_tool(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run_tool(args).out, first.out);
    const json puzzle = json::parse(first.out);
    EXPECT_EQ(puzzle["ok"], true);
    EXPECT_EQ(puzzle["size"], 6);
    EXPECT_EQ(puzzle["seed"], 7);
    // Six rows of six tiles give 36 entries.
    ASSERT_EQ(puzzle["regions"].size(), 36u);

    // The counter, run on the generated board, confirms that there is exactly one solution.
    // Comparing the arrays also pins their order: the generator must list the tiles in the order
    // the counter seats them.
    const ToolRun counted = run_tool({"count"}, first.out);
    ASSERT_EQ(counted.status, 0) << counted.err;
    const json count = json::parse(counted.out);
    EXPECT_EQ(count["count"], 1);
    EXPECT_EQ(count["solutions"][0], puzzle["solution"]);

    const ToolRun print = run_tool({"fingerprint"}, first.out);
    ASSERT_EQ(print.status, 0) << print.err;
    const std::string text = json::parse(print.out)["fingerprint"];
    // The text is size, regions and solution, joined by bars. For size 6 that is 35 + 1 meadow ids
    // of one digit (0 to 5) and 5 + 1 tiles, which may need two digits because they run up to 35.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(6\|\[(\d, ){35}\d\]\|\[(\d+, ){5}\d+\])")))
        << text;

    const ToolRun shown = run_tool({"show"}, first.out);
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Six tile rows, seven border lines around and between them and one legend line make 14.
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 14);
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '@'), 7);  // six friends, one legend
    EXPECT_NE(shown.out.find("\n6x6, meadows A to F, @ marks a friend (a valid solution)\n"),
              std::string::npos);
}

// A search that finds nothing is told apart from bad input: it exits 1 rather than 2 and still
// prints a JSON result, with the explanation on standard error. The keys come out in alphabetical
// order, and the negative seed is echoed as given.
TEST(PuzzleToolGenerate, FailureReportsTheResultAndExitsOne) {
    const ToolRun run = run_tool({"generate", "--size", "3", "--seed=-5", "--attempts", "10"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"ok\":false,\"seed\":-5,\"size\":3}\n");
    EXPECT_EQ(run.err,
              "tumblewick-puzzle: no puzzle with exactly one solution found for size 3 in 10 "
              "attempts\n");
}

// Traced by hand: meadow A's lone tile, then row 1, row 2 and column 2 each have one tile left.
TEST(PuzzleToolGrade, GradesAKnownLayout) {
    // The deductions seat tile 1 (all of meadow A), which leaves tile 7 in row 1, then tile 8 in
    // row 2, then tile 14 in column 2. That makes four forced singles, with no elimination and no
    // guess.
    const ToolRun run =
        run_tool({"grade"}, board_input(4, regions_of({"BABB", "BBBB", "CCDD", "CCDD"})));
    // Stops here on failure, since standard output would then hold no JSON to parse and the
    // exception would hide the tool's own message.
    ASSERT_EQ(run.status, 0) << run.err;
    const json grade = json::parse(run.out);
    EXPECT_EQ(grade["forced_singles"], 4);
    EXPECT_EQ(grade["eliminations"], 0);
    EXPECT_EQ(grade["guesses"], 0);
    EXPECT_EQ(grade["score"], 40);
    EXPECT_EQ(grade["band"], "tutorial");
    EXPECT_EQ(grade["notes"],
              "Human-style deduction model (the hint techniques, easiest first, then a "
              "solver-backed guess). 4x4 boards with at most one guess are tutorial. Not a "
              "player solve-rate.");
    // Equality covers the whole object, so a technique that was not used must be absent; an extra
    // key with a count of zero would fail.
    EXPECT_EQ(grade["techniques"], json({{"last_tile", 4}}));
    EXPECT_EQ(grade["hardest"], "last_tile");
}

TEST(PuzzleToolFingerprint, KnownTexts) {
    // The ids run from 3 in the top row down to 0, while the expected text starts with 0, so the
    // fingerprint renumbers meadows in reading order and does not depend on the letters chosen.
    const std::vector<int> rows = regions_of({"DDDD", "CCCC", "BBBB", "AAAA"});
    const std::string four_rows =
        "4|[0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3]|[1, 7, 8, 14]";
    struct Case {
        std::string input;
        std::string fingerprint;
    };
    // The solution 14, 8, 7, 1 is printed sorted. The solution 2, 4, 11, 13 is its left-to-right
    // mirror image (2 becomes 1, 4 becomes 7, 11 becomes 8, 13 becomes 14), and the row meadows
    // look the same mirrored, so both boards must share one fingerprint.
    const std::vector<Case> cases = {
        {board_input(1, {0}, {{"solution", {0}}}), "1|[0]|[0]"},
        {board_input(4, rows, {{"solution", {14, 8, 7, 1}}}), four_rows},
        {board_input(4, rows, {{"solution", {2, 4, 11, 13}}}), four_rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ToolRun run = run_tool({"fingerprint"}, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, json({{"fingerprint", c.fingerprint}}).dump() + "\n");
    }
}

// A layout of uneven meadows (3, 4, 6 and 3 tiles) in which borders turn corners inside the board,
// so the drawing has to open and close walls tile by tile.
const std::vector<int> SHOWN = regions_of({"AABB", "ACBB", "CCCD", "CCDD"});

TEST(PuzzleToolShow, DrawsMeadowBordersAndFriends) {
    // The solution is listed from the bottom row up, and its order does not affect the drawing. A
    // tile sits at row tile / 4, column tile % 4, so 14 appears in the last row, third column, in
    // place of the letter D.
    const ToolRun run = run_tool({"show"}, board_input(4, SHOWN, {{"solution", {14, 8, 7, 1}}}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "+-------+-------+\n"
              "| A   @ | B   B |\n"
              "|   +---+       |\n"
              "| A | C | B   @ |\n"
              "+---+   +---+---+\n"
              "| @   C   C | D |\n"
              "|       +---+   |\n"
              "| C   C | @   D |\n"
              "+-------+-------+\n"
              "4x4, meadows A to D, @ marks a friend (a valid solution)\n");
    EXPECT_EQ(run.err, "");
}

TEST(PuzzleToolShow, LegendFollowsTheSolutionGiven) {
    struct Case {
        std::string input;
        std::string tail;
    };
    // Three legends: no mention of friends when no solution is given, "not a valid solution" for
    // an incomplete one, and the singular "meadow A" on a 1x1 board. An invalid solution is still
    // drawn and still exits 0.
    const std::vector<Case> cases = {
        {board_input(4, SHOWN), "| C   C | D   D |\n+-------+-------+\n4x4, meadows A to D\n"},
        {board_input(4, SHOWN, {{"solution", {1}}}),
         "+-------+-------+\n4x4, meadows A to D, @ marks a friend (not a valid solution)\n"},
        {board_input(1, {0}), "+---+\n| A |\n+---+\n1x1, meadow A\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ToolRun run = run_tool({"show"}, c.input);
        EXPECT_EQ(run.status, 0);
        // Must be fatal: with a shorter output the subtraction below would wrap around and substr
        // would throw.
        ASSERT_GE(run.out.size(), c.tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail);
    }
}

TEST(PuzzleToolHelp, ExplainsEveryCommand) {
    const ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The newlines around each text require the usage to fill a line of its own, not just to occur
    // somewhere in the help.
    for (const char* line :
         {"\n  count [--max K]\n", "\n  generate --size N --seed S [--attempts K]\n", "\n  grade\n",
          "\n  fingerprint\n", "\n  show\n"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(run_tool({"help"}).out, help.out);

    // Running without a command prints the same text as --help, but on standard error and with
    // status 2, so a script does not mistake it for success.
    const ToolRun bare = run_tool({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, help.out);

    const ToolRun one = run_tool({"count", "--help"});
    EXPECT_EQ(one.status, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(one.out.rfind("  count [--max K]\n    Counts the solutions", 0), 0u) << one.out;
    EXPECT_EQ(run_tool({"help", "count"}).out, one.out);
}

// One rejected call: its arguments, its standard input and the expected message without the
// program name and the newline, which the loop adds.
struct BadCase {
    std::vector<std::string> args;
    std::string input;
    std::string message;
};

// JSON text of a list of n zeros, for boards whose number of regions is wrong.
std::string zeros(size_t n) {
    return json(std::vector<int>(n, 0)).dump();
}

// The brackets are balanced, so the text is valid JSON at any depth and can only be refused for
// its depth or its meaning, not for its syntax.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Has to stay below COLUMNS: globals in one source file are initialized from top to bottom, and
// this one reads the other.
const std::string COLS = json(COLUMNS).dump();

TEST(PuzzleToolErrors, BadInputGivesOneLineAndStatusTwo) {
    // The rows also fix which error wins. Size is judged before regions, so a bad size is reported
    // even where regions are missing too. Rows with a bad flag have empty input but do not get the
    // "input is empty" message. The 60-level list stays under the limit of 64 and reaches the
    // check of its entries, and the 16 MiB pad exceeds the limit once the text around it is added.
    const std::vector<BadCase> cases = {
        {{"count"}, "{\"size\":", "standard input is not valid JSON"},
        {{"count"}, " \n", "standard input is empty; expected a JSON object"},
        {{"grade"}, "[4]", "standard input must be a JSON object, got array"},
        {{"count"}, "{\"regions\":[0]}", "missing \"size\""},
        {{"count"}, "{\"size\":\"4\"}", "\"size\" must be an integer, got \"4\""},
        {{"count"}, "{\"size\":2.5}", "\"size\" must be an integer, got 2.5"},
        {{"count"}, "{\"size\":true}", "\"size\" must be an integer, got true"},
        {{"count"}, "{\"size\":0}", "\"size\" must be an integer from 1 to 16, got 0"},
        {{"count"}, "{\"size\":-3}", "\"size\" must be an integer from 1 to 16, got -3"},
        {{"grade"}, "{\"size\":40}", "\"size\" must be an integer from 1 to 16, got 40"},
        {{"count"}, "{\"size\":2}", "missing \"regions\""},
        {{"count"},
         "{\"size\":2,\"regions\":\"AABB\"}",
         "\"regions\" must be a list of integers, got \"AABB\""},
        {{"count"},
         "{\"size\":2,\"regions\":[0,1,\"x\",1]}",
         "\"regions\" entry 2 must be an integer, got \"x\""},
        {{"count"},
         "{\"size\":2,\"regions\":[0,1,0.5,1]}",
         "\"regions\" entry 2 must be an integer, got 0.5"},
        {{"count"},
         "{\"size\":8,\"regions\":" + zeros(63) + "}",
         "\"regions\" must hold 64 entries (size 8), got 63"},
        {{"count"}, "{\"size\":2,\"regions\":[0,1,1,2]}", "\"regions\" entry 3 is 2, outside 0..1"},
        {{"show"},
         "{\"size\":2,\"regions\":[-1,1,1,1]}",
         "\"regions\" entry 0 is -1, outside 0..1"},
        // Deep nesting is refused before anything could recurse through it.
        {{"count"},
         "{\"size\":2,\"regions\":" + nested(100000) + "}",
         "standard input is nested deeper than 64 levels"},
        {{"play"},
         "{\"level_id\":1,\"settings\":{\"x\":" + nested(100000) + "}}",
         "standard input is nested deeper than 64 levels"},
        {{"count"},
         "{\"size\":2,\"regions\":" + nested(60) + "}",
         "\"regions\" entry 0 must be an integer, got a list of 1 entry"},
        {{"count"},
         "{\"size\":2,\"pad\":\"" + std::string(16u << 20, 'x') + "\"}",
         "standard input is larger than 16777216 bytes"},
        {{"count"},
         "{\"size\":4,\"regions\":" + COLS + ",\"fixed\":[16]}",
         "\"fixed\" entry 0 is 16, outside the board (tiles 0..15)"},
        {{"count"},
         "{\"size\":4,\"regions\":" + COLS + ",\"blocked\":[3,-1]}",
         "\"blocked\" entry 1 is -1, outside the board (tiles 0..15)"},
        {{"count"},
         "{\"size\":4,\"regions\":" + COLS + ",\"fixed\":\"x\"}",
         "\"fixed\" must be a list of integers, got \"x\""},
        {{"grade"},
         board_input(2, regions_of({"AB", "BA"})),
         "\"regions\" do not form 2 connected meadows: meadow A (id 0) is split into separate "
         "parts"},
        {{"show"},
         board_input(4, regions_of({"AABB", "AABB", "CCCC", "CCCC"})),
         "\"regions\" do not form 4 connected meadows: meadow D (id 3) has no tiles"},
        {{"fingerprint"}, board_input(4, COLUMNS), "missing \"solution\""},
        {{"fingerprint"},
         board_input(4, COLUMNS, {{"solution", {0, 16}}}),
         "\"solution\" entry 1 is 16, outside the board (tiles 0..15)"},
        {{"show"},
         board_input(4, COLUMNS, {{"solution", {1, 7, 1}}}),
         "\"solution\" lists tile 1 twice"},
        {{"fingerprint"},
         board_input(4, COLUMNS, {{"solution", {14, 8, 14, 1}}}),
         "\"solution\" lists tile 14 twice"},
        {{"show"},
         "{\"ok\":false,\"seed\":5,\"size\":3}",
         "the input is a failed generator result (\"ok\": false) and holds no board"},
        {{"solve"}, "", "unknown command \"solve\" (tumblewick-puzzle --help lists them)"},
        {{"help", "nope"}, "", "unknown command \"nope\" (tumblewick-puzzle --help lists them)"},
        {{"count", "--fast"}, "", "unknown flag \"--fast\""},
        {{"grade", "--max", "2"}, "", "unknown flag \"--max\""},
        {{"count", "--max"}, "", "--max needs a value"},
        {{"count", "--max", "0"}, "", "--max must be an integer from 1 to 100000, got \"0\""},
        {{"count", "--max=abc"}, "", "--max must be an integer from 1 to 100000, got \"abc\""},
        {{"count", "--max", "100001"},
         "",
         "--max must be an integer from 1 to 100000, got \"100001\""},
        {{"count", "--max", "2", "--max", "3"}, "", "--max is given more than once"},
        {{"count", "extra"}, "", "unexpected argument \"extra\""},
        {{"generate", "--size", "8"}, "", "--seed is required"},
        {{"generate", "--seed", "1"}, "", "--size is required"},
        {{"generate", "--size", "40", "--seed", "1"},
         "",
         "--size must be an integer from 1 to 16, got \"40\""},
        {{"generate", "--size", "0", "--seed", "1"},
         "",
         "--size must be an integer from 1 to 16, got \"0\""},
        {{"generate", "--size", "8", "--seed", "1.5"},
         "",
         "--seed must be a 64-bit integer, got \"1.5\""},
        {{"generate", "--size", "8", "--seed", "99999999999999999999"},
         "",
         "--seed must be a 64-bit integer, got \"99999999999999999999\""},
        {{"generate", "--size", "8", "--seed", "1", "--attempts", "0"},
         "",
         "--attempts must be an integer from 1 to 100000, got \"0\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = run_tool(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Comparing the whole text, newline included, rejects a second line or a stray warning as
        // well as a wrong message.
        EXPECT_EQ(run.err, "tumblewick-puzzle: " + c.message + "\n");
    }
}

}  // namespace
