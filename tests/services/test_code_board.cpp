// Opening a board code for play, and playing it: its own mode, which feeds the streak and the
// history but no campaign, daily or endless record.
#include "puzzle/code_board.hpp"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "puzzle/board_code.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "support/board_text.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::regions_of;

// The code goes in grouped and with a space at each end, so opening has to see past both before it
// decodes. The result carries the plain code rather than the text passed in, and an empty error
// goes with ok.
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
    // Swaps one symbol for another that is certain to differ: a K becomes M, anything else becomes
    // K. Writing K outright would leave the code intact whenever that place already held one.
    mistyped[3] = mistyped[3] == 'K' ? 'M' : 'K';
    struct Case {
        std::string text;
        std::string error;
    };
    // A 4x4 board has just two seatings with one friend per row and column and no two touching:
    // tiles 1, 7, 8, 14 and tiles 2, 4, 11, 13. AABB over CCDD accepts both, hence two solutions.
    // With AAAB on the first three rows, either one puts a second friend in meadow A, hence none.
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
    // Starts at -1, which no count can be, so the 0 below shows that the call writes its result
    // even when it refuses the layout.
    int solutions = -1;
    EXPECT_NE(
        CodeBoards::layout_problem(4, regions_of({"AABB", "ABBA", "CCDD", "CCDD"}), &solutions),
        "");
    // Tiles 2, 4, 11 and 13 would give each of these meadows one friend, yet the count is 0:
    // meadow A is split, and a broken layout reports no solutions whatever would fit it.
    EXPECT_EQ(solutions, 0);
    EXPECT_EQ(
        CodeBoards::layout_problem(4, regions_of({"AABB", "AABB", "CCDD", "CCDD"}), &solutions),
        "This board has more than one solution, so it cannot be solved by logic alone.");
    EXPECT_EQ(solutions, 2);
    EXPECT_EQ(CodeBoards::layout_problem(4, regions_of(test::MEADOWS4), &solutions), "");
    EXPECT_EQ(solutions, 1);
}

// What the maker shows while a layout is painted, from a broken layout to a playable one.
TEST(CodeBoards, AssessmentFollowsThePainting) {
    struct Case {
        test::Rows rows;
        // Speaks of the meadows' shape alone, so a layout can be valid and still have no solution,
        // or two.
        bool valid;
        int solutions;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{"AABB", "ABBA", "CCDD", "CCDD"}, false, 0, "Meadow A is split into separate parts."},
        {{"AAAA", "AAAA", "CCDD", "CCDD"}, false, 0, "Meadow B has no tiles."},
        {{"AAAB", "AAAB", "AAAB", "CDDB"}, true, 0, "No solution: no friends fit every rule."},
        {{"AABB", "AABB", "CCDD", "CCDD"},
         true,
         2,
         "More than one solution: reshape a meadow to tell them apart."},
        {test::MEADOWS4, true, 1, "One solution  \u00b7  tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LayoutAssessment a = CodeBoards::assess(4, regions_of(c.rows));
        EXPECT_EQ(a.valid, c.valid);
        EXPECT_EQ(a.solutions, c.solutions);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.playable(), c.solutions == 1);
        // The band is filled in for a single solution and stays empty otherwise, so check
        // playable() before showing it.
        EXPECT_EQ(a.band.empty(), c.solutions != 1);
    }
}

class CodePlay : public test::GameStateTest {};

TEST_F(CodePlay, MadeBoardsAreKeptOnlyWhenPlayable) {
    const std::string good = BoardCode::encode(4, regions_of(test::MEADOWS4));
    const std::string twice = BoardCode::encode(4, regions_of({"AABB", "AABB", "CCDD", "CCDD"}));
    // A well-formed code is refused too when its board has two solutions. Neither refusal may
    // touch the file, which the write count of 0 checks.
    EXPECT_FALSE(save().save_made_board(twice, "2026-03-02"));
    EXPECT_FALSE(save().save_made_board("nonsense", "2026-03-02"));
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(save().made_boards().empty());

    EXPECT_TRUE(save().save_made_board(BoardCode::grouped(good), "2026-03-02"));
    // The board was handed over grouped but is stored under its plain code, so both spellings lead
    // to the same entry.
    EXPECT_EQ(stored()["made_boards"],
              (json::array({{{"code", good}, {"size", 4}, {"date", "2026-03-02"}}})));
    EXPECT_EQ(save().made_boards(), std::vector<std::string>{good});
    // Saving it again keeps one copy, now the newest; damaged entries are skipped.
    save().data["made_boards"].insert(save().data["made_boards"].begin(), json("junk"));
    EXPECT_TRUE(save().save_made_board(good, "2026-03-05"));
    // The two entries are the junk, still at index 0, and the one copy of the board, moved to the
    // end with its new date. Reading skips the junk; saving does not remove it.
    EXPECT_EQ(stored()["made_boards"].size(), 2u);
    EXPECT_EQ(stored()["made_boards"][1]["date"], "2026-03-05");
    EXPECT_EQ(save().made_boards(), std::vector<std::string>{good});
}

TEST_F(CodePlay, MadeBoardsStopAtTheirCap) {
    std::vector<std::string> codes;
    PuzzleGenerator generator;
    // Seeds can fail or give a board already in the list, so the loop runs until it has enough
    // distinct codes. A repeat would replace its earlier entry and the cap would not be passed by
    // three.
    for (int64_t seed = 1; codes.size() < SaveManager::MADE_BOARDS_CAP + 3; ++seed) {
        const GeneratorResult made = generator.generate_unique(5, seed, 200);
        if (!made.ok) continue;
        const std::string code = BoardCode::encode(5, made.regions);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    for (const std::string& code : codes)
        ASSERT_TRUE(save().save_made_board(code, "2026-03-02"));
    const std::vector<std::string> kept = save().made_boards();
    ASSERT_EQ(kept.size(), SaveManager::MADE_BOARDS_CAP);
    // Three boards over the cap push out the three oldest, codes[0] to codes[2]. The list runs
    // from oldest to newest.
    EXPECT_EQ(kept.front(), codes[3]);
    EXPECT_EQ(kept.back(), codes.back());
}

TEST_F(CodePlay, AClearCountsForTheStreakAndNothingElse) {
    // A campaign board in progress stays stored while a code board is played.
    start(2);
    game().single_tap_tile(5);
    // Taken after the tap, so the slot holds a stamp that a fresh start of the level would not
    // have.
    const json campaign_slot = save().get_unfinished(2);
    ASSERT_EQ(campaign_slot["level_id"], 2);
    const json endless_before = save().data["endless"];

    const CodeBoard opened = CodeBoards::open(BoardCode::encode(4, regions_of(test::MEADOWS4)));
    ASSERT_TRUE(opened.ok);
    // The second argument is the mode the clear is filed under in the history.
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
    // The tap changed the code board, and the campaign slot must not pick that up.
    EXPECT_EQ(save().get_unfinished(2), campaign_slot);
    // The whole play time of this board, found again as time_ms in the history.
    tick(5'000);
    for (const int t : test::SOLUTION4)
        ASSERT_TRUE(game().try_place_animal(t));
    EXPECT_EQ(last_event(), "level_completed 0 3 0");
    EXPECT_FALSE(game().completion_replay());
    EXPECT_EQ(game().last_clear().streak, 1);
    EXPECT_EQ(json_int(stored()["streaks"], "current", 0), 1);
    // The clear neither emptied the slot nor wrote the code board into it.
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
    EXPECT_EQ(game().board()->cells, campaign_slot["cells"].get<std::vector<CellState>>());
}

TEST_F(CodePlay, MadeBoardsAreTheirOwnKind) {
    const CodeBoard opened = CodeBoards::open(BoardCode::encode(4, regions_of(test::MEADOWS4)));
    game().start_code_board(opened, "made");
    for (const int t : test::SOLUTION4)
        ASSERT_TRUE(game().try_place_animal(t));
    // The mode given at the start reaches the history unchanged, which keeps made boards apart
    // from codes.
    EXPECT_EQ(stored()["clear_history"][0]["mode"], "made");
    // A refused opening starts nothing.
    rec->take();
    // The opening has ok false, so the start must return before it sends a signal. The events of
    // the cleared board were taken just above and cannot blur the check.
    game().start_code_board(CodeBoards::open("nonsense"), "code");
    EXPECT_TRUE(rec->take().empty());
}

}  // namespace
}  // namespace tw
