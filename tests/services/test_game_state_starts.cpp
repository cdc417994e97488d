// Starting boards in the play state: campaign levels with their fallbacks and restored
// payloads, the daily board kept per date, and endless boards steered away from repeats.
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.hpp"
#include "puzzle/daily_puzzle.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "support/game_fixture.hpp"
#include "support/game_state_access.hpp"

namespace tw {
namespace {

using test::Events;
using test::Rows;
using T = PuzzleTypes;

// Checks how the play state opens a board by seeding save data, calling a start, and comparing
// what is shown, counted, announced and stored. Stored progress has to be in place before the
// start that should read it. The recorder, the log and the fake files keep growing across calls,
// so tests drain or clear them before the step they measure. Tests that need a new run empty the
// files first and then build the game again, so nothing stored earlier is loaded. In the row
// strings a dot is an empty tile, x a mark, @ a friend and ! a wrong tile.
const Rows EMPTY4 = {"....", "....", "....", "...."};

class GameStarts : public test::GameStateTest {
  protected:
    // The play state's own error lines, without the catalog's.
    std::vector<std::string> start_errors() const {
        // Keeps the lines whose text begins with "start_", in log order, so a test can compare the
        // exact sequence of failures whatever else was logged.
        std::vector<std::string> out;
        for (const auto& line : world->log.lines) {
            if (line.starts_with("start_")) out.push_back(line);
        }
        return out;
    }
    // Places the friends in ascending tile order until the board is solved. A failed ASSERT leaves
    // this helper but not the calling test, which is why several callers check completing()
    // afterwards.
    void seat_solution() {
        // The set is copied, so the loop does not depend on what a placement, above all the last
        // one, does to the board.
        const std::set<int> tiles = game().board()->solution_set;
        for (int t : tiles)
            ASSERT_TRUE(game().try_place_animal(t)) << t;
    }
    // Reduces the board in play to the string that the endless memory stores, from its size,
    // regions and solution. A board must exist, because the optional is dereferenced unchecked.
    std::string board_fingerprint() {
        const PuzzleBoard& b = *game().board();
        return PuzzleCanon::fingerprint(
            b.size, b.regions, std::vector<int>(b.solution_set.begin(), b.solution_set.end()));
    }
};

// Builds stored progress whose counters all differ from zero, so a restored board can be told from
// a reset one. It carries no date; the daily tests add that key themselves.
json payload(int64_t level_id, const Rows& rows) {
    return {{"level_id", level_id}, {"cells", test::states_of(rows)},
            {"strikes", 2},         {"hint_tier", 1},
            {"hints_used", 3},      {"elapsed_ms", 4'000}};
}

// --- campaign starts -----------------------------------------------------------------------

TEST_F(GameStarts, PayloadOfAnotherLevelIsLeftStored) {
    // This progress belongs to level 7. Starting level 5 must ignore it, and starting level 7
    // afterwards must bring all of it back.
    const Rows played = {"x.@.", "!...", "....", "...x"};
    save().set_unfinished(payload(7, played));
    // Storing the payload may have written a file already, so the list is emptied here and the
    // zero further down covers just the start of level 5.
    files.writes.clear();
    game().start_level(5);
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(shown(), EMPTY4);
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().hints_used_this_level(), 0);
    EXPECT_EQ(save().get_unfinished(7), payload(7, played));
    EXPECT_EQ(writes(), 0);

    game().start_level(7);
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(shown(), played);
    EXPECT_EQ(game().strikes(), 2);
    EXPECT_EQ(game().hint_tier(), 1);
    EXPECT_EQ(game().hints_used_this_level(), 3);
    EXPECT_EQ(game().elapsed_ms(), 4'000);
    // Undo history is not part of a payload, so a restored board begins with nothing to undo even
    // though it has tiles filled in.
    EXPECT_TRUE(game().undo_stack().empty());
    EXPECT_FALSE(game().is_daily());
    EXPECT_FALSE(game().is_endless());
}

// Looking at other boards, or pausing on them, never costs the board in progress: only an
// edited board takes a slot, and each campaign level keeps its own.
TEST_F(GameStarts, PeekingElsewhereKeepsEveryBoardInProgress) {
    // The two levels are marked at opposite corners, tile 0 and tile 15 of a row-major 4x4 board,
    // so a mix-up of their slots shows at once.
    const Rows five = {"x...", "....", "....", "...."};
    const Rows seven = {"....", "....", "....", "...x"};
    start(5);
    ASSERT_TRUE(game().mark_empty_x(0));
    game().start_endless();
    game()._flush_pending_save();  // the app goes to the background on the untouched board
    game().start_level(7);
    game()._flush_pending_save();
    game().start_daily("2026-03-02");
    game()._flush_pending_save();
    // The endless and daily boards were each open during a flush, yet their slots are still empty
    // objects, and level 7 has no entry. A flush by itself does not turn an untouched board into
    // stored progress.
    EXPECT_EQ(stored()["unfinished_endless"], json::object());
    EXPECT_EQ(stored()["unfinished_daily"], json::object());
    EXPECT_FALSE(stored()["unfinished_levels"].contains("7"));
    game().start_level(5);
    EXPECT_EQ(shown(), five);

    // A second level in progress is kept beside the first.
    game().start_level(7);
    ASSERT_TRUE(game().mark_empty_x(15));
    game().start_level(5);
    EXPECT_EQ(shown(), five);
    game().start_level(7);
    EXPECT_EQ(shown(), seven);

    // A restored board left untouched keeps its slot through a pause.
    game().start_level(5);
    game()._flush_pending_save();
    EXPECT_EQ(stored()["unfinished_levels"]["5"]["cells"], json(test::states_of(five)));

    // Clearing one level empties only its own slot.
    game().single_tap_tile(0);
    seat_solution();
    // The slot is checked only once the board is known to be complete. No flush is called in
    // between, so clearing the level has to empty the slot by itself.
    ASSERT_TRUE(game().completing());
    EXPECT_FALSE(stored()["unfinished_levels"].contains("5"));
    game().start_level(7);
    EXPECT_EQ(shown(), seven);
}

// Each case stores one payload for level 1 and starts that level on the same game object. A start
// therefore also has to wipe what the previous case left behind.
TEST_F(GameStarts, RestoredValuesAreReadSafely) {
    struct Case {
        const char* name;
        json payload;
        Rows board;
        int strikes, hint_tier, hints_used;
        int64_t elapsed;
    };
    // A board full of marks holds no friend, so it breaks no placement rule and lets the counters
    // be tested alone.
    const std::vector<CellState> sixteen(16, T::CELL_MARKED);
    // Tile 1 holds a real state between two numbers that are not, 7 and -1. The expected row
    // ".!.." shows that bad tiles are emptied one at a time while their neighbour survives.
    std::vector<int> odd_states(16, T::stored(T::CELL_EMPTY));
    odd_states[0] = 7;
    odd_states[1] = T::stored(T::CELL_WRONG);
    odd_states[2] = -1;
    // Bad counters are repaired one by one: a level id of 1.0 matches 1, hint tier 2.7 becomes 2,
    // hints used -4 becomes 0 and a text time becomes 0. A full set of tiles that breaks the rules
    // loses its counters too, so 99 strikes also cost the 900 ms. Three tiles instead of sixteen
    // lose just the tiles and keep 1, 3, 2 and 900. Without tiles nothing is restored, not even
    // the strikes. In level 1, tiles 2 and 4 are on the solution and tile 0 is not.
    const std::vector<Case> cases = {
        {"only tiles",
         {{"level_id", 1}, {"cells", sixteen}},
         {"xxxx", "xxxx", "xxxx", "xxxx"},
         0,
         0,
         0,
         0},
        {"numbers of the wrong kind and out of range",
         {{"level_id", 1.0},
          {"cells", sixteen},
          {"strikes", 3},
          {"hint_tier", 2.7},
          {"hints_used", -4},
          {"elapsed_ms", "long"}},
         {"xxxx", "xxxx", "xxxx", "xxxx"},
         3,
         2,
         0,
         0},
        // Boards play could never have left are dropped whole, with a log line.
        {"strikes beyond the limit",
         {{"level_id", 1}, {"cells", sixteen}, {"strikes", 99}, {"elapsed_ms", 900}},
         EMPTY4,
         0,
         0,
         0,
         0},
        {"friends sharing a row",
         {{"level_id", 1}, {"cells", test::states_of({"@@..", "....", "....", "...."})}},
         EMPTY4,
         0,
         0,
         0,
         0},
        {"a friend off the solution",
         {{"level_id", 1}, {"cells", test::states_of({"@...", "....", "....", "...."})}},
         EMPTY4,
         0,
         0,
         0,
         0},
        {"every tile a friend",
         {{"level_id", 1}, {"cells", std::vector<CellState>(16, T::CELL_ANIMAL)}, {"strikes", 1}},
         EMPTY4,
         0,
         0,
         0,
         0},
        {"friends on solution tiles are kept",
         {{"level_id", 1},
          {"cells", test::states_of({"x.@.", "@!..", "....", "...."})},
          {"strikes", 1}},
         {"x.@.", "@!..", "....", "...."},
         1,
         0,
         0,
         0},
        {"tiles that do not fit keep the board empty",
         {{"level_id", 1},
          {"cells", {1, 1, 1}},
          {"strikes", 1},
          {"hint_tier", 3},
          {"hints_used", 2},
          {"elapsed_ms", 900}},
         EMPTY4,
         1,
         3,
         2,
         900},
        {"unknown tile states read as empty",
         {{"level_id", 1}, {"cells", odd_states}},
         {".!..", "....", "....", "...."},
         0,
         0,
         0,
         0},
        {"no tiles, no restore", {{"level_id", 1}, {"strikes", 2}}, EMPTY4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().set_unfinished(c.payload);
        world->log.lines.clear();
        game().start_level(1);
        EXPECT_EQ(shown(), c.board);
        // Works out from the case whether a log line is due: sixteen tiles were stored, yet the
        // board is expected empty. The three-tile case fails the size test and logs nothing. This
        // holds while no case stores sixteen plain empty tiles. The contains() test must come
        // first, since reading a missing key of a const json object is not allowed.
        const bool dropped =
            c.payload.contains("cells") && c.board == EMPTY4 && c.payload["cells"].size() == 16;
        EXPECT_EQ(world->log.lines,
                  dropped ? std::vector<std::string>{"Unfinished board of level 1 breaks the "
                                                     "rules of play; dropped"}
                          : std::vector<std::string>{});
        EXPECT_EQ(game().strikes(), c.strikes);
        EXPECT_EQ(game().hint_tier(), c.hint_tier);
        EXPECT_EQ(game().hints_used_this_level(), c.hints_used);
        EXPECT_EQ(game().elapsed_ms(), c.elapsed);
    }
}

// Adding 5,000 ms to the largest int64_t would overflow, which is undefined for signed numbers.
// The time has to stop at the limit instead, and the limit has to survive being written as JSON.
TEST_F(GameStarts, TheLargestStoredTimeStaysTheLargestAsTheClockRuns) {
    const int64_t largest = std::numeric_limits<int64_t>::max();
    json damaged = payload(1, EMPTY4);
    damaged["elapsed_ms"] = largest;
    save().set_unfinished(damaged);
    game().start_level(1);
    tick(5'000);
    EXPECT_EQ(game().elapsed_ms(), largest);
    game()._persist_unfinished();
    EXPECT_EQ(stored()["unfinished"]["elapsed_ms"], largest);
}

// First moves the play state away from its starting values, partly through play and partly by
// direct edits, because a reset that never had anything to clear would prove nothing.
TEST_F(GameStarts, StartResetsThePlayState) {
    start(1);
    game().double_tap_tile(0);
    game().request_hint();
    test::edit(game()).hints_used_this_level = 2;
    test::edit(game()).last_check_message = "old";
    tick(3'000);
    // Drops the events of the setup, so the comparison after the next start sees that start alone.
    rec->take();

    game().start_level(5);
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().current_level_id(), 5);
    EXPECT_EQ(game().board()->level_id, 5);
    EXPECT_TRUE(game().undo_stack().empty());
    EXPECT_TRUE(game().dirty_cells().empty());
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().hint_tier(), 0);
    EXPECT_EQ(game().hints_used_this_level(), 0);
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_FALSE(game().highlight().has_value());
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");
    EXPECT_EQ(game().last_check_message(), "");
    EXPECT_EQ(game().elapsed_ms(), 0);
    // Residents depend on the level id and the board size, here 5 and 4, so they have to be chosen
    // anew with the board.
    EXPECT_EQ(MeadowResidents::ids(game().region_residents()),
              MeadowResidents::ids(MeadowResidents::for_level(5, 4)));
    // The debounce is forgotten too: tile 0 of the new board counts at once.
    game().double_tap_tile(0);
    EXPECT_EQ(game().strikes(), 1);
}

// Covers two ways to fail, an id that is not in the catalog (99) and a level that is there but
// cannot be built (9). Both end on level 1, and the log names the id that was asked for.
TEST_F(GameStarts, UnknownLevelFallsBackToLevelOne) {
    game().start_level(99);
    // Two levels were tried, but listeners hear of one change, after the fallback has settled.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    ASSERT_TRUE(game().board().has_value());
    EXPECT_EQ(game().current_level_id(), 1);
    EXPECT_EQ(game().board()->level_id, 1);
    EXPECT_EQ(start_errors(),
              (std::vector<std::string>{"start_level failed for id=99; falling back to level 1"}));

    // A level that exists but cannot be built falls back the same way.
    world->log.lines.clear();
    game().start_level(9);
    EXPECT_EQ(game().current_level_id(), 1);
    EXPECT_EQ(start_errors(),
              (std::vector<std::string>{"start_level failed for id=9; falling back to level 1"}));
}

TEST_F(GameStarts, NoBoardWhenLevelOneCannotBeBuiltEither) {
    // This catalog holds level 5 alone, so the fallback to level 1 fails as well.
    build({{"levels", json::array({test::fixture_level(5)})}});
    game().start_level(99);
    EXPECT_FALSE(game().board().has_value());
    // The change is announced even when there is no board, so a listener must be ready to find
    // none.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(start_errors(),
              (std::vector<std::string>{"start_level failed for id=99; falling back to level 1",
                                        "start_level could not build a campaign board"}));

    // Level 1 is itself the fallback. Asking for it directly gives one error line instead of two,
    // because there is nothing further to fall back to.
    world->log.lines.clear();
    game().start_level(1);
    EXPECT_FALSE(game().board().has_value());
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(start_errors(),
              (std::vector<std::string>{"start_level could not build a campaign board"}));
}

// --- daily starts --------------------------------------------------------------------------

TEST_F(GameStarts, DailyPlaysTheLevelAssignedToItsDate) {
    const std::string date = "2026-03-02";
    // The date must not lead to level 12 by itself; otherwise the test could not tell a stored
    // assignment from a computed one.
    ASSERT_NE(DailyPuzzle::level_id_for_date(Calendar::day_index(date), world->catalog().count()),
              12);
    save().assign_daily_level(date, 12);
    game().start_daily();
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_TRUE(game().is_daily());
    EXPECT_FALSE(game().is_endless());
    EXPECT_EQ(game().daily_date(), date);
    EXPECT_EQ(game().current_level_id(), 12);
    EXPECT_EQ(save().assigned_daily_level(date), 12);
}

TEST_F(GameStarts, DailyChoiceIsStoredForItsDate) {
    const std::string date = "2026-03-20";
    const int64_t chosen =
        DailyPuzzle::level_id_for_date(Calendar::day_index(date), world->catalog().count());
    // Level 9 cannot be built in this catalog, so the first date must lead to some other level.
    ASSERT_NE(chosen, 9);
    game().start_daily(date);
    EXPECT_EQ(game().current_level_id(), chosen);
    EXPECT_EQ(game().daily_date(), date);
    // A missing entry would read as the default 0 and fail the comparison.
    EXPECT_EQ(json_int(stored()["daily"][date], "level_id", 0), chosen);

    // Stored before the board is built: a level that cannot be built keeps its assignment.
    std::string broken_date;
    // Walks forward day by day from the first date until the computed choice is level 9, which
    // gives a date whose board is bound to fail.
    for (int64_t day = Calendar::day_index(date);; ++day) {
        broken_date = Calendar::date_of_index(day);
        if (DailyPuzzle::level_id_for_date(day, world->catalog().count()) == 9) break;
    }
    rec->take();
    world->log.lines.clear();
    game().start_daily(broken_date);
    EXPECT_FALSE(game().board().has_value());
    // The state stays in daily mode without a board, unlike a campaign start, which would move on
    // to level 1.
    EXPECT_TRUE(game().is_daily());
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(start_errors(),
              (std::vector<std::string>{"start_daily could not build board for level_id=9"}));
    EXPECT_EQ(json_int(stored()["daily"][broken_date], "level_id", 0), 9);
    EXPECT_FALSE(game().board().has_value());  // no fallback to another level
}

TEST_F(GameStarts, DailyRestoresOnlyThePayloadOfItsDate) {
    const Rows played = {"x...", "....", "..!.", "...."};
    // A fresh run each time: a daily start first writes the daily board in play.
    auto run_with = [&](const json& daily, const json& campaign) {
        // The files are emptied before the build, since the new game would otherwise load the save
        // of the previous run.
        files.files.clear();
        build(test::fixture_catalog());
        save().assign_daily_level("2026-03-02", 5);
        save().set_unfinished_daily(daily);
        save().set_unfinished(campaign);
        game().start_daily();
        ASSERT_EQ(game().current_level_id(), 5);
    };
    // Yesterday's payload has the same level as today's assignment, so the date is the one thing
    // that can keep it from being restored.
    json yesterday = payload(5, played);
    yesterday["date"] = "2026-03-01";
    run_with(yesterday, json::object());
    EXPECT_EQ(shown(), EMPTY4);
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().elapsed_ms(), 0);

    json today = payload(5, played);
    today["date"] = "2026-03-02";
    run_with(today, json::object());
    EXPECT_EQ(shown(), played);
    EXPECT_EQ(game().strikes(), 2);
    EXPECT_EQ(game().hint_tier(), 1);
    EXPECT_EQ(game().hints_used_this_level(), 3);
    EXPECT_EQ(game().elapsed_ms(), 4'000);
    EXPECT_TRUE(game().undo_stack().empty());

    // A campaign payload of the same level is not the daily's.
    run_with(json::object(), payload(5, played));
    EXPECT_EQ(shown(), EMPTY4);
}

// The hint and the four seconds exist only in memory when the daily starts. Finding tier 1 and
// 4,000 ms in the file proves that the start wrote the campaign board before replacing it.
TEST_F(GameStarts, DailyStartWritesTheCampaignBoardFirst) {
    save().assign_daily_level("2026-03-02", 5);
    start(1);
    ASSERT_TRUE(game().mark_empty_x(0));
    game().request_hint();  // not written by itself
    tick(4'000);

    game().start_daily();
    json campaign = stored()["unfinished"];
    EXPECT_EQ(campaign["level_id"], 1);
    EXPECT_EQ(campaign["hint_tier"], 1);
    EXPECT_EQ(campaign["elapsed_ms"], 4'000);
    // A date marks daily progress, so the campaign entry must not have one.
    EXPECT_FALSE(campaign.contains("date"));
    EXPECT_EQ(stored()["unfinished_daily"], json::object());

    // Each board keeps its own slot, so both come back.
    ASSERT_TRUE(game().mark_empty_x(15));
    game().start_level(1);
    EXPECT_EQ(shown(), (Rows{"x...", "....", "....", "...."}));
    EXPECT_EQ(game().hint_tier(), 1);
    game().start_daily();
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...x"}));
}

// Replay opens the board that was cleared: the daily of its own date even once the clock has
// passed midnight, the same campaign level, and for endless the next board.
TEST_F(GameStarts, ReplayOpensTheBoardThatWasCleared) {
    // The clock stands two minutes before midnight, and the two dates have different levels, 5 and
    // 6. A replay that asked the clock for its date would open level 6.
    world->clock.local = {2026, 3, 2, 23, 58, 0};
    save().assign_daily_level("2026-03-02", 5);
    save().assign_daily_level("2026-03-03", 6);
    game().start_daily();
    seat_solution();
    ASSERT_TRUE(game().completing());
    world->clock.local = {2026, 3, 3, 0, 2, 0};
    game().replay();
    EXPECT_TRUE(game().is_daily());
    EXPECT_EQ(game().daily_date(), "2026-03-02");
    EXPECT_EQ(game().current_level_id(), 5);
    EXPECT_FALSE(game().completing());
    seat_solution();
    // The same date is completed a second time here, and that is what makes this completion a
    // replay.
    EXPECT_TRUE(game().completion_replay());

    start(4);
    seat_solution();
    game().replay();
    EXPECT_FALSE(game().is_daily());
    EXPECT_EQ(game().current_level_id(), 4);
    EXPECT_EQ(shown(), EMPTY4);

    // The endless board is replayed without being cleared, and the index still moves on by one.
    game().start_endless();
    const int64_t cleared = game().endless_index();
    game().replay();
    EXPECT_TRUE(game().is_endless());
    EXPECT_EQ(game().endless_index(), cleared + 1);
}

// --- endless starts ------------------------------------------------------------------------

TEST_F(GameStarts, EndlessBoardFollowsItsIndex) {
    // Index 7 fixes the rest. The seed is 20261102 + 70049 = 20331151, the level id is -(7 + 1) =
    // -8, and the size is 6, in line with 4 + index % 5 as the indexes in these tests show.
    // Residents use the positive number 8, and the stored next index becomes 8.
    save().data["endless"]["next_index"] = 7;
    game().start_endless();
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    ASSERT_TRUE(game().board().has_value());
    EXPECT_TRUE(game().is_endless());
    EXPECT_FALSE(game().is_daily());
    EXPECT_EQ(game().daily_date(), "");
    EXPECT_EQ(game().endless_index(), 7);
    EXPECT_EQ(game().endless_seed(), 20261102 + 7 * 10007);
    EXPECT_EQ(game().current_level_id(), -8);
    EXPECT_EQ(game().board()->level_id, -8);
    EXPECT_EQ(game().board()->size, 6);
    EXPECT_EQ(game().board()->solution_set.size(), 6u);
    EXPECT_EQ(json_int(stored()["endless"], "next_index", 0), 8);
    EXPECT_EQ(MeadowResidents::ids(game().region_residents()),
              MeadowResidents::ids(MeadowResidents::for_level(8, 6)));
    EXPECT_EQ(stored()["endless"]["recent_fps"], json::array({board_fingerprint()}));
    EXPECT_EQ(start_errors(), std::vector<std::string>{});
}

// An index is used up by the start, not by playing the board. Index 3 gives size 7, and the next
// start gives index 4, size 8 and id -5.
TEST_F(GameStarts, EveryEndlessStartTakesANewIndex) {
    save().data["endless"]["next_index"] = 3;
    game().start_endless();
    EXPECT_EQ(game().endless_index(), 3);
    EXPECT_EQ(game().board()->size, 7);
    game().start_endless();  // the first board was never touched
    EXPECT_EQ(game().endless_index(), 4);
    EXPECT_EQ(game().current_level_id(), -5);
    EXPECT_EQ(game().board()->size, 8);
}

// The puzzles an endless start at index 0 may play: the first candidate, then the
// freshness alternatives that the generator can make, by bump.
struct Candidate {
    int bump;
    std::vector<int> regions;
    std::string fp;
};

// Repeats the search order of the play state outside it: the plain seed with 180 tries, then seed
// + 13007 * bump with 100 tries for bumps 1 to 59. These numbers have to match those of the play
// state, or the expected boards no longer line up.
std::vector<Candidate> endless_candidates_for_index_0() {
    const int64_t seed = SaveManager::endless_seed_for(0);
    PuzzleGenerator generator;
    std::vector<Candidate> out;
    for (int bump = 0; bump <= 59; ++bump) {
        const GeneratorResult r = bump == 0
                                      ? generator.generate_unique(4, seed, 180)
                                      : generator.generate_unique(4, seed + 13007 * bump, 100);
        // Seeds that give no board are skipped, so a position in the list need not equal its bump.
        // That is why tests check the bump as well.
        if (!r.ok) continue;
        out.push_back({bump, r.regions, PuzzleCanon::fingerprint(4, r.regions, r.solution)});
    }
    return out;
}

TEST_F(GameStarts, RememberedEndlessPuzzleGivesWayToAFreshOne) {
    const std::vector<Candidate> all = endless_candidates_for_index_0();
    // Three candidates are needed: the first choice, its replacement, and the one left when both
    // of those are remembered.
    ASSERT_GE(all.size(), 3u);
    ASSERT_EQ(all[0].bump, 0);
    ASSERT_EQ(all[1].bump, 1);
    // Different seeds can lead to the same puzzle, and then remembering the first would rule out
    // the second too.
    ASSERT_NE(all[0].fp, all[1].fp);

    // Without the memory the first candidate is played.
    game().start_endless();
    EXPECT_EQ(game().board()->regions, all[0].regions);
    EXPECT_EQ(stored()["endless"]["recent_fps"], json::array({all[0].fp}));

    // Remembered, the alternative of bump 1 is played and remembered in its place.
    files.files.clear();
    build(test::fixture_catalog());
    // The memory is seeded but the next index is left alone, so this start searches from index 0
    // again and meets the same candidates.
    save().data["endless"]["recent_fps"] = json::array({all[0].fp});
    game().start_endless();
    EXPECT_EQ(game().endless_index(), 0);
    EXPECT_EQ(game().current_level_id(), -1);
    EXPECT_EQ(game().board()->regions, all[1].regions);
    EXPECT_EQ(board_fingerprint(), all[1].fp);
    // New fingerprints are added at the end, after the older ones.
    EXPECT_EQ(stored()["endless"]["recent_fps"], json::array({all[0].fp, all[1].fp}));

    // A remembered alternative is passed over too.
    files.files.clear();
    build(test::fixture_catalog());
    save().data["endless"]["recent_fps"] = json::array({all[0].fp, all[1].fp});
    game().start_endless();
    EXPECT_EQ(board_fingerprint(), all[2].fp);
}

// With every 4x4 candidate of the index played, the size steps aside for the next one.
TEST_F(GameStarts, WithNothingFreshTheSizeStepsAside) {
    const std::vector<Candidate> all = endless_candidates_for_index_0();
    for (const Candidate& c : all)
        save().remember_endless_fingerprint(c.fp);
    // The index stays 0 although the size grows from 4 to 5, so stepping aside does not use up a
    // second index.
    game().start_endless();
    EXPECT_EQ(game().endless_index(), 0);
    EXPECT_EQ(game().board()->size, 5);
    EXPECT_TRUE(save().endless_fingerprint_seen(board_fingerprint()));
    for (const Candidate& c : all)
        EXPECT_NE(board_fingerprint(), c.fp);
}

// Many starts of the smallest size never give a board twice, however small its pool.
TEST_F(GameStarts, EndlessBoardsNeverRepeat) {
    std::set<std::string> seen;
    for (int k = 0; k < 300; ++k) {
        // A start moves the stored index on by one, so it is set again each round. Multiples of 5
        // keep the size at 4 under 4 + index % 5.
        save().data["endless"]["next_index"] = 5 * k;  // a 4x4 index every time
        game().start_endless();
        // insert() reports false for a fingerprint already in the set, so a repeated board fails
        // in the round where it appears.
        EXPECT_TRUE(seen.insert(board_fingerprint()).second) << "start " << k;
    }
    // Every board is remembered, beyond the 64 recent ones older versions read.
    EXPECT_EQ(json_str(stored()["endless"], "played").size(), 16 * seen.size());
}

// A fake generator: a pool of three 4x4 boards (by seed), real boards at every other size.
TEST_F(GameStarts, AnExhaustedPoolStepsAsideRatherThanRepeating) {
    // Seeds are tried from 1 upwards until three boards with different fingerprints are found. A
    // duplicate would leave the pool smaller than the test counts on.
    std::vector<GeneratorResult> pool;
    std::set<std::string> pool_fps;
    PuzzleGenerator real;
    for (int64_t seed = 1; pool.size() < 3; ++seed) {
        GeneratorResult r = real.generate_unique(4, seed, 180);
        if (r.ok && pool_fps.insert(PuzzleCanon::fingerprint(4, r.regions, r.solution)).second)
            pool.push_back(r);
    }
    int calls = 0;
    // For size 4 the seed modulo 3 picks the board. A bump adds 13007, which leaves 2 when divided
    // by 3, so bumps 0, 1 and 2 between them reach all three pool boards.
    GameStateTestAccess::set_endless_generator(game(), [&](int size, int64_t seed, int tries) {
        ++calls;
        if (size != 4) return PuzzleGenerator().generate_unique(size, seed, tries);
        return pool[static_cast<size_t>(seed % 3)];
    });
    std::set<std::string> seen;
    for (int k = 0; k < 5; ++k) {
        save().data["endless"]["next_index"] = 5 * k;
        calls = 0;
        game().start_endless();
        EXPECT_TRUE(seen.insert(board_fingerprint()).second) << "start " << k;
        // Rounds 0 to 2 use up the three pool boards. Rounds 3 and 4 find nothing fresh at size 4
        // and play size 5.
        EXPECT_EQ(game().board()->size, k < 3 ? 4 : 5) << "start " << k;
        // One first try and 59 alternatives can be spent on size 4, which leaves 60 calls for the
        // next size, 120 in total.
        EXPECT_LE(calls, 1 + 59 + 60) << "start " << k;  // bounded: no hunting without end
    }
    // Running out of small boards is normal play, so it leaves no line in the log.
    EXPECT_EQ(world->log.lines, std::vector<std::string>{});
}

// The start's way down when boards cannot be made: seed bumps, a 4x4 last resort, level 1.
TEST_F(GameStarts, EndlessFallbackChainReachesEachEnd) {
    struct Case {
        const char* name;
        int succeed_at;  // the call that succeeds, 0 for none
        int size;        // of the board played, 0 for level 1
        int64_t last_seed_offset;
        int last_attempts;
    };
    const int64_t seed = SaveManager::endless_seed_for(1);
    // Call 1 uses the plain seed with 180 tries. Calls 2 to 40 add 9973 for each bump with 80
    // tries, so call 40 is bump 39 and adds 388947. Call 41 asks for size 4 at seed + 424242 with
    // 400 tries. If that fails too, level 1 is played.
    const std::vector<Case> cases = {
        {"first try", 1, 5, 0, 180},
        {"first seed bump", 2, 5, 9973, 80},
        {"last seed bump", 40, 5, 39 * 9973, 80},
        {"size-4 last resort", 41, 4, 424242, 400},
        {"nothing at all", 0, 0, 424242, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.files.clear();
        build(test::fixture_catalog());
        save().data["endless"]["next_index"] = 1;  // a 5x5 index
        std::vector<std::tuple<int, int64_t, int>> calls;
        // Records each request and answers with an empty result, which counts as a failure, until
        // the chosen call. That one goes to the real generator, so the board played is a genuine
        // one.
        GameStateTestAccess::set_endless_generator(game(), [&](int size, int64_t s, int tries) {
            calls.emplace_back(size, s, tries);
            if (static_cast<int>(calls.size()) != c.succeed_at) return GeneratorResult{};
            return PuzzleGenerator().generate_unique(size, s, tries);
        });
        game().start_endless();
        ASSERT_TRUE(game().board().has_value());
        // A total failure takes 1 + 39 + 1 = 41 calls, and a success must end the search at once.
        ASSERT_EQ(calls.size(), static_cast<size_t>(c.succeed_at > 0 ? c.succeed_at : 41));
        EXPECT_EQ(std::get<1>(calls.back()), seed + c.last_seed_offset);
        EXPECT_EQ(std::get<2>(calls.back()), c.last_attempts);
        EXPECT_EQ(game().is_endless(), c.size > 0);
        if (c.size > 0) {
            EXPECT_EQ(game().board()->size, c.size);
            // The id follows index 1 even when the last resort shrinks the board to size 4.
            EXPECT_EQ(game().current_level_id(), -2);
        } else {
            EXPECT_EQ(game().current_level_id(), 1);
        }
        EXPECT_EQ(json_int(stored()["endless"], "next_index", 0), 2);  // the index is taken
    }
}

// The hint is not saved when it is asked for, so tier 1 in the file shows that the endless start
// wrote the campaign board before leaving it.
TEST_F(GameStarts, EndlessStartWritesTheBoardInPlayAndNeverRestores) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(0));
    game().request_hint();
    game().start_endless();
    EXPECT_EQ(stored()["unfinished"]["level_id"], 1);
    EXPECT_EQ(stored()["unfinished"]["hint_tier"], 1);

    // An endless board is stored in its own slot, never read back, and costs the campaign
    // board nothing.
    ASSERT_TRUE(game().mark_empty_x(0));
    EXPECT_EQ(stored()["unfinished_endless"]["level_id"], -1);
    EXPECT_EQ(stored()["unfinished"]["level_id"], 1);
    EXPECT_EQ(stored()["unfinished_levels"]["1"]["cells"][0], T::CELL_MARKED);
    // Back to index 0 in memory and on disk alike: a write never lowers the index it finds.
    save().data["endless"]["next_index"] = 0;
    files.files[SaveManager::SAVE_PATH] = save().data.dump();
    game().start_endless();
    // The id is -1 again, the same as in the stored endless progress, so the empty tile 0 below
    // shows that this progress is ignored even when its id matches.
    EXPECT_EQ(game().current_level_id(), -1);
    EXPECT_EQ(game().board()->cells[0], T::CELL_EMPTY);
}

TEST_F(GameStarts, EndlessClearIsRecordedAndNeverAReplay) {
    // Both rounds clear level id -1. The save is kept between them, so the clears add up while the
    // index is put back.
    for (int round = 0; round < 2; ++round) {
        save().data["endless"]["next_index"] = 0;
        files.files[SaveManager::SAVE_PATH] = save().data.dump();
        game().start_endless();
        tick(2'500);
        rec->take();
        seat_solution();
        EXPECT_EQ(last_event(), "level_completed -1 3 0");
        // In the second round this id has been cleared before, and it still must not count as a
        // replay.
        EXPECT_FALSE(game().completion_replay());
        EXPECT_EQ(stored()["unfinished"], json::object());
    }
    json endless = stored()["endless"];
    EXPECT_EQ(endless["clears"], 2);
    EXPECT_EQ(endless["best_run"], 1);
    EXPECT_EQ(endless["last_time_ms"], 2'500);
    // Endless clears are counted in their own section and leave the record of completed levels
    // empty.
    EXPECT_EQ(stored()["completed"], json::object());
}

}  // namespace
}  // namespace tw
