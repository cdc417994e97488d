// Opening a board code for play, and playing it: its own mode, which feeds the streak and the
// history but no campaign, daily or endless record.
#include "puzzle/code_board.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "puzzle/board_code.hpp"
#include "puzzle/json_read.hpp"
#include "support/board_text.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::regions_of;

TEST(CodeBoards, AUniqueLayoutOpensWithItsSolution) {
    const std::vector<int> regions = regions_of(test::MEADOWS4);
    const std::string code = BoardCode::encode(4, regions);
    const std::string grouped = BoardCode::grouped(code);
    const CodeBoard opened = CodeBoards::open(" " + grouped + " ");
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.size, 4);
    EXPECT_EQ(opened.regions, regions);
    EXPECT_EQ(opened.solution, test::SOLUTION4);
    EXPECT_EQ(opened.code, code);
    EXPECT_EQ(opened.error, "");
}

TEST(CodeBoards, RefusalsNameTheReason) {
    std::string mistyped = BoardCode::encode(4, regions_of(test::MEADOWS4));
    mistyped[3] = mistyped[3] == 'K' ? 'M' : 'K';
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {mistyped, "The code does not check out: a symbol is mistyped."},
        {"", "The code is empty."},
        {BoardCode::encode(4, regions_of({"AABB", "AABB", "CCDD", "CCDD"})),
         "This board has more than one solution, so it cannot be solved by logic alone."},
        {BoardCode::encode(4, regions_of({"AAAB", "AAAB", "AAAB", "CDDB"})),
         "This board has no solution: no friends fit every rule."},
        {BoardCode::encode(3, regions_of({"AAB", "ACB", "CCB"})),
         "Boards are played from 4x4 to 10x10; this one is 3x3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CodeBoard opened = CodeBoards::open(c.text);
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.error, c.error);
    }
    int solutions = -1;
    EXPECT_NE(
        CodeBoards::layout_problem(4, regions_of({"AABB", "ABBA", "CCDD", "CCDD"}), &solutions),
        "");
    EXPECT_EQ(solutions, 0);
    EXPECT_EQ(
        CodeBoards::layout_problem(4, regions_of({"AABB", "AABB", "CCDD", "CCDD"}), &solutions),
        "This board has more than one solution, so it cannot be solved by logic alone.");
    EXPECT_EQ(solutions, 2);
    EXPECT_EQ(CodeBoards::layout_problem(4, regions_of(test::MEADOWS4), &solutions), "");
    EXPECT_EQ(solutions, 1);
}

class CodePlay : public test::GameStateTest {};

TEST_F(CodePlay, AClearCountsForTheStreakAndNothingElse) {
    // A campaign board in progress stays stored while a code board is played.
    start(2);
    game().single_tap_tile(5);
    const json campaign_slot = save().get_unfinished();
    ASSERT_EQ(campaign_slot["level_id"], 2);
    const json endless_before = save().data["endless"];

    const CodeBoard opened = CodeBoards::open(BoardCode::encode(4, regions_of(test::MEADOWS4)));
    ASSERT_TRUE(opened.ok);
    game().start_code_board(opened, "code");
    EXPECT_EQ(rec->take().back(), "board_changed []");
    ASSERT_TRUE(game().board().has_value());
    EXPECT_TRUE(game().is_code());
    EXPECT_FALSE(game().is_daily());
    EXPECT_FALSE(game().is_endless());
    EXPECT_EQ(game().current_level_id(), 0);
    EXPECT_EQ(game().board_code(), opened.code);
    EXPECT_EQ(shown(), (test::Rows{"....", "....", "....", "...."}));

    game().single_tap_tile(0);
    EXPECT_EQ(save().get_unfinished(), campaign_slot);
    tick(5'000);
    for (const int t : test::SOLUTION4)
        ASSERT_TRUE(game().try_place_animal(t));
    EXPECT_EQ(last_event(), "level_completed 0 3 0");
    EXPECT_FALSE(game().completion_replay());
    EXPECT_EQ(game().last_clear().streak, 1);
    EXPECT_EQ(json_int(stored()["streaks"], "current", 0), 1);
    EXPECT_EQ(stored()["unfinished"], campaign_slot);
    EXPECT_EQ(stored()["completed"], json::object());
    EXPECT_EQ(stored()["endless"], endless_before);
    const json history = stored()["clear_history"];
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["mode"], "code");
    EXPECT_EQ(history[0]["time_ms"], 5'000);

    // The next campaign start leaves the code mode and finds its board again.
    game().start_level(2);
    EXPECT_FALSE(game().is_code());
    EXPECT_EQ(game().board()->cells, campaign_slot["cells"].get<std::vector<int>>());
}

TEST_F(CodePlay, MadeBoardsAreTheirOwnKind) {
    const CodeBoard opened = CodeBoards::open(BoardCode::encode(4, regions_of(test::MEADOWS4)));
    game().start_code_board(opened, "made");
    for (const int t : test::SOLUTION4)
        ASSERT_TRUE(game().try_place_animal(t));
    EXPECT_EQ(stored()["clear_history"][0]["mode"], "made");
    // A refused opening starts nothing.
    rec->take();
    game().start_code_board(CodeBoards::open("nonsense"), "code");
    EXPECT_TRUE(rec->take().empty());
}

}  // namespace
}  // namespace tw
