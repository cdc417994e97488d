// End-to-end tests of tumblewick-puzzle play: scripted sessions through the real binary,
// checked signal by signal, plus the save directory and every way a script can be bad.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ports_std/dir_resource_files.hpp"
#include "ports_std/headless_ports.hpp"
#include "puzzle/hint_engine.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_types.hpp"
#include "run_tool.hpp"
#include "services/level_catalog.hpp"
#include "support/board_text.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tw::CellState;
using tw::PuzzleTypes;
using tw::test::regions_of;
using tw::test::run_tool;
using tw::test::TempDir;
using tw::test::ToolRun;

// Feeds JSON scripts to the puzzle tool's play command and compares the JSON it reports. Small
// helpers build single actions, script joins them to the quadrant board, and play runs the tool,
// expects success and parses the report. Expected signals are put together from CHANGED, invalid
// and completed and compared as whole lists, so a missing, extra or reordered signal fails. Each
// run is a new process, and only a directory passed with --save-dir carries progress to the next;
// tests of resuming, streaks and saves therefore reuse one directory, in an order that matters.
const std::string RULED_OUT = "Ruled out \u2014 that friend doesn't sit here.";

// Four 2x2 meadows. Both 4x4 arrangements fit them; the stored solution is the one
// through tile 1, so tile 2 breaks no rule on an empty board and is still a wrong seat.
const std::vector<int> QUADRANTS = regions_of({"AABB", "AABB", "CCDD", "CCDD"});
// Tiles count along the rows from 0, so on a 4x4 board tile 7 is row 1, column 3. The four tiles
// take one from each row, each column and each quadrant.
const std::vector<int> SOLUTION = {1, 7, 8, 14};

// Without the solution the board has only its size and regions, so a seat such as tile 0, which
// the stored solution rules out, is accepted.
json quadrant_board(bool with_solution = true) {
    json board = {{"size", 4}, {"regions", QUADRANTS}};
    if (with_solution) board["solution"] = SOLUTION;
    return board;
}

json act(const std::string& name) {
    return {{"do", name}};
}
json act(const std::string& name, int tile) {
    return {{"do", name}, {"tile", tile}};
}
json swipe(const std::string& name, const std::vector<int>& tiles) {
    return {{"do", name}, {"tiles", tiles}};
}
// Moves the tool's own clock on rather than sleeping, which is why tests can wait for minutes and
// still expect elapsed times exact to the millisecond.
json wait(int ms) {
    return {{"do", "wait"}, {"ms", ms}};
}
json start_level(int64_t id) {
    return {{"do", "start"}, {"level_id", id}};
}
json start_mode(const std::string& mode) {
    return {{"do", "start"}, {"mode", mode}};
}
// `local` is a wall-clock time with no offset; one with "+01:00" at the end is refused, as the bad
// scripts below show.
json set_clock(const std::string& local) {
    return {{"do", "set_clock"}, {"local", local}};
}

// The quadrant board with a list of actions; script_with for an "actions" that is no list.
json script_with(const json& actions, const json& extra = json::object()) {
    json doc = {{"board", quadrant_board()}, {"actions", actions}};
    // update replaces whole top-level keys, so an `extra` holding "actions" or "board" would take
    // the place of the one set above instead of being merged into it.
    doc.update(extra);
    return doc;
}
// The vector parameter makes script({}) an empty list of actions; passed straight to a json
// parameter, the same braces would give null.
json script(const std::vector<json>& actions, const json& extra = json::object()) {
    return script_with(json(actions), extra);
}

const json CHANGED = {{"signal", "board_changed"}};
// `strikes` is the count after this refusal, so the first one on a fresh board carries 1, or 0
// when strikes are switched off.
json invalid(int cell, const std::string& reason, int strikes) {
    return {
        {"signal", "invalid_placement"}, {"cell", cell}, {"reason", reason}, {"strikes", strikes}};
}
json completed(int level_id, int stars, int hints_used) {
    return {{"signal", "level_completed"},
            {"level_id", level_id},
            {"stars", stars},
            {"hints_used", hints_used}};
}

// A successful run's output; a failed run shows its error and yields null.
json play(const json& doc, const std::vector<std::string>& flags = {}) {
    std::vector<std::string> args{"play"};
    args.insert(args.end(), flags.begin(), flags.end());
    const ToolRun run = run_tool(args, doc.dump());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // With exceptions off, output that is not JSON gives a discarded value, so the test can report
    // the text instead of ending in a throw.
    const json out = json::parse(run.out, nullptr, false);
    EXPECT_FALSE(out.is_discarded()) << run.out;
    return out.is_discarded() ? json() : out;
}

// In the rows used here, "x" is the stamp a tap leaves, "@" a friend seated, "!" a seat that was
// ruled out and "." an empty tile.
std::vector<CellState> cells_of(const std::vector<std::string>& rows) {
    return tw::test::states_of(rows);
}

// From the first stamp to the clear: every signal in order and the scored result.
TEST(PuzzlePlay, ScriptedClearReportsEverySignalAndTheScore) {
    // Tile 2 is the wrong seat and costs a strike; tiles 1, 7, 8 and 14 are the stored solution,
    // so the last of them clears the board.
    const json doc = script({act("tap", 0), act("double_tap", 2), act("double_tap", 1),
                             act("double_tap", 7), act("double_tap", 8), act("double_tap", 14)});
    const json out = play(doc);
    ASSERT_TRUE(out.is_object());

    // The headline is drawn from a pool, so only its membership is checked. The expected report
    // below then copies the drawn one, which lets everything else be compared in a single step.
    const std::set<std::string> pool = {"Brilliant Bloom!", "Clever Meadow!", "Blooming Bright!",
                                        "Sharp Whiskers!",  "Sunny Solve!",   "Puzzle Pro!"};
    EXPECT_TRUE(pool.count(out.value("last_headline", ""))) << out.dump();
    // After the start and the tap, the five plain signals behind the refusal are one for the wrong
    // seat itself and one for each of the four right ones. The single strike brings the score to
    // 90, where the clean clear of the shipped level further down gets 100; the stars stay at 3 in
    // both.
    const json expected = {
        {"events",
         {CHANGED,  // the start
          CHANGED, invalid(2, RULED_OUT, 1), CHANGED, CHANGED, CHANGED, CHANGED, CHANGED,
          completed(1, 3, 0)}},
        {"board", {{"mode", "level"}, {"level_id", 1}, {"size", 4}, {"regions", QUADRANTS}}},
        {"cells", cells_of({"x@!.", "...@", "@...", "..@."})},
        {"strikes", 1},
        {"last_error_reason", ""},
        {"last_check_message", ""},
        {"hints_used_this_level", 0},
        {"hint_tier", 0},
        {"elapsed_ms", 0},
        {"last_score", 90},
        {"last_stars", 3},
        {"last_score_reason", "90 \u2014 1 slip."},
        {"last_headline", out.value("last_headline", "")},
        {"last_streak", 1},
    };
    EXPECT_EQ(out, expected);

    // The headline's draw is seeded, so a bug report replays to the same bytes.
    EXPECT_EQ(run_tool({"play"}, doc.dump()).out, run_tool({"play"}, doc.dump()).out);
}

TEST(PuzzlePlay, UndoTakesBackTheWrongSeatAndItsStrike) {
    const json out = play(script({act("double_tap", 2), act("undo")}));
    ASSERT_TRUE(out.is_object());
    // The refusal comes before the change that shows the wrong seat, and the last signal is the
    // undo's.
    EXPECT_EQ(out["events"], json::array({CHANGED, invalid(2, RULED_OUT, 1), CHANGED, CHANGED}));
    EXPECT_EQ(out["cells"], json(std::vector<CellState>(16, PuzzleTypes::CELL_EMPTY)));
    EXPECT_EQ(out["strikes"], 0);
    // The refusal's reason goes with the seat it explained.
    EXPECT_EQ(out["last_error_reason"], "");
    // A board that was not cleared has no score key at all, rather than a score of zero.
    EXPECT_FALSE(out.contains("last_score"));
}

TEST(PuzzlePlay, ThirdStrikeExhaustsUnlessNoStrikeModeIsOn) {
    // All three tiles lie in the top row beside solution tile 1. The later ones are still refused
    // as ruled out and not for a taken row, so a wrong seat does not count as the row's friend.
    const std::vector<json> wrong_seats = {act("double_tap", 2), act("double_tap", 3),
                                           act("double_tap", 0)};
    const json out = play(script(wrong_seats));
    ASSERT_TRUE(out.is_object());
    // strikes_exhausted follows the board change of the third refusal, so the last wrong seat is
    // already on the board when it is sent.
    EXPECT_EQ(out["events"], json::array({CHANGED,
                                          invalid(2, RULED_OUT, 1),
                                          CHANGED,
                                          invalid(3, RULED_OUT, 2),
                                          CHANGED,
                                          invalid(0, RULED_OUT, 3),
                                          CHANGED,
                                          {{"signal", "strikes_exhausted"}}}));
    EXPECT_EQ(out["cells"], json(cells_of({"!.!!", "....", "....", "...."})));

    // With relaxed_mode on, the same taps are refused with the same reason, but the count stays at
    // 0 and strikes_exhausted never comes.
    const json relaxed = play(script(wrong_seats, {{"settings", {{"relaxed_mode", true}}}}));
    ASSERT_TRUE(relaxed.is_object());
    EXPECT_EQ(relaxed["events"],
              json::array({CHANGED, invalid(2, RULED_OUT, 0), CHANGED, invalid(3, RULED_OUT, 0),
                           CHANGED, invalid(0, RULED_OUT, 0), CHANGED}));
    EXPECT_EQ(relaxed["strikes"], 0);
}

// A rule break on a solution tile leaves no stamp, so only the debounce stops a repeat.
TEST(PuzzlePlay, RepeatedRefusalOnOneTileIsDebouncedByTheClock) {
    const std::string row_taken = "This row already has a friend.";
    struct Case {
        int gap_ms;
        int strikes;
    };
    // 279 and 280 sit on either side of the limit: a repeat 279 ms after the first refusal is
    // swallowed, and one at exactly 280 ms counts as a new strike.
    for (const Case c : {Case{200, 1}, Case{279, 1}, Case{280, 2}, Case{300, 2}}) {
        SCOPED_TRACE(c.gap_ms);
        // The board must come without its solution. Tile 0 is not in the stored one, so it would
        // be ruled out there; here it is seated, and tile 1 then breaks the row rule.
        const json doc = {
            {"board", quadrant_board(false)},
            {"actions",
             {act("double_tap", 0), act("double_tap", 1), wait(c.gap_ms), act("double_tap", 1)}}};
        const json out = play(doc);
        ASSERT_TRUE(out.is_object());
        // A swallowed repeat leaves no trace in the events, not even a board change, so the short
        // gaps expect just these four.
        json events = json::array({CHANGED, CHANGED, invalid(1, row_taken, 1), CHANGED});
        if (c.strikes == 2) {
            events.push_back(invalid(1, row_taken, 2));
            events.push_back(CHANGED);
        }
        EXPECT_EQ(out["events"], events);
        EXPECT_EQ(out["strikes"], c.strikes);
        EXPECT_EQ(out["cells"], json(cells_of({"@...", "....", "....", "...."})));
        EXPECT_EQ(out["last_error_reason"], row_taken);
    }
}

TEST(PuzzlePlay, HintRequestsCarryTheEnginesRecordAndApplyStamps) {
    const json out =
        play(script({act("double_tap", 1), act("hint"), act("hint"), act("apply_hint")}));
    ASSERT_TRUE(out.is_object());

    // The same position, asked of the engine directly.
    tw::PuzzleBoard board;
    // The engine's board is brought to the position the script reaches after its first action, a
    // friend on tile 1, so the records made here can be compared field by field with the ones the
    // tool prints.
    board.setup(4, QUADRANTS, {}, 1, 0, SOLUTION);
    board.set_cell(1, PuzzleTypes::CELL_ANIMAL);
    const tw::Residents residents = tw::MeadowResidents::for_level(1, 4);
    // The script asks twice in a row, so the engine is asked for tier 1 and then tier 2 with
    // nothing changed on the board in between.
    const tw::HintRecord first = tw::HintEngine::request_hint(&board, 1, residents);
    const tw::HintRecord second = tw::HintEngine::request_hint(&board, 2, residents);
    // The message counts rows from 1. The friend on tile 1 touches tiles 4, 5 and 6, which leaves
    // only tile 7 in the second row.
    EXPECT_EQ(first.message, "Last safe tile: Row 2 has only one safe tile left.");
    EXPECT_EQ(second.logic.value_or(""), "local_elimination");
    EXPECT_EQ(second.technique.value_or(""), "friend_reach");

    EXPECT_EQ(out["events"], json::array({CHANGED,
                                          CHANGED,
                                          {{"signal", "hint_previewed"}, {"hint", json(first)}},
                                          CHANGED,
                                          {{"signal", "hint_previewed"}, {"hint", json(second)}},
                                          CHANGED,
                                          CHANGED}));
    // apply_hint acts on the latest preview, the tier 2 one, so the expected cells are the
    // engine's board with that record's marks stamped on it.
    std::vector<CellState> cells = board.cells;
    for (const int t : second.marks())
        cells[t] = PuzzleTypes::CELL_MARKED;
    // With no marks the comparison below would pass even if apply_hint had done nothing.
    ASSERT_FALSE(second.marks().empty());
    EXPECT_EQ(out["cells"], json(cells));
    // Two requests for the same position count as one hint used; the second only raises the tier.
    EXPECT_EQ(out["hints_used_this_level"], 1);
    EXPECT_EQ(out["hint_tier"], 2);
}

TEST(PuzzlePlay, SwipeStampsOnlyEmptyTilesAsOneUndoStep) {
    // The swipe crosses tile 1, which holds a friend, and tile 5, which is already stamped, so it
    // stamps only 0, 4 and 6. The cancelled swipe over 8 and 9 leaves both empty.
    const std::vector<json> before = {act("double_tap", 1), act("tap", 5),
                                      swipe("swipe", {0, 1, 4, 5, 6}),
                                      swipe("cancel_swipe", {8, 9})};
    const json out = play(script(before));
    ASSERT_TRUE(out.is_object());
    // Start, seat, stamp; then one signal for each of the three tiles the swipe stamped and
    // one at its end; the cancelled swipe likewise (two tiles, then the cancel).
    EXPECT_EQ(out["events"], json(std::vector<json>(10, CHANGED)));
    EXPECT_EQ(out["cells"], json(cells_of({"x@..", "xxx.", "....", "...."})));

    std::vector<json> with_undo = before;
    // The undo reaches past the cancelled swipe to the finished one and takes back 0, 4 and 6
    // together. Tile 5 keeps its stamp, since that came from the tap before.
    with_undo.push_back(act("undo"));
    const json undone = play(script(with_undo));
    ASSERT_TRUE(undone.is_object());
    EXPECT_EQ(undone["cells"], json(cells_of({".@..", ".x..", "....", "...."})));
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the shipped file directly rather than through the tool, so the expected values do not come
// from the program under test. An unknown id gives an empty object.
json shipped_level(int64_t id) {
    const json file = json::parse(read_text(fs::path(TUMBLEWICK_SOURCE_DIR) / "data/levels.json"));
    for (const json& level : file["levels"]) {
        if (level.value("id", -1) == id) return level;
    }
    return json::object();
}

TEST(PuzzlePlay, ShippedLevelOneFromTheDataDirectory) {
    const json level = shipped_level(1);
    ASSERT_TRUE(level.contains("solution"));
    const int size = level["size"];
    json actions = json::array();
    std::vector<CellState> cells(static_cast<size_t>(size * size), PuzzleTypes::CELL_EMPTY);
    // Actions and expected cells both come from the stored solution, so the test still holds when
    // the level files are regenerated with another level 1.
    for (const int t : level["solution"]) {
        actions.push_back(act("double_tap", t));
        cells[t] = PuzzleTypes::CELL_ANIMAL;
    }
    const json doc = {{"level_id", 1}, {"actions", actions}};
    const json out = play(doc);
    ASSERT_TRUE(out.is_object());
    ASSERT_FALSE(out["events"].empty());
    EXPECT_EQ(out["events"].back(), completed(1, 3, 0));
    EXPECT_EQ(out["cells"], json(cells));
    EXPECT_EQ(out["last_score"], 100);
    EXPECT_EQ(out["last_score_reason"], "A perfect 100 \u2014 not a slip in sight.");

    // The data directory itself, or the directory that holds it.
    const std::string source = TUMBLEWICK_SOURCE_DIR;
    // The first run had no --data, so equal reports show both that the three spellings name the
    // same directory and that it is the default one.
    for (const std::string& dir : {source + "/data", source + "/data/", source}) {
        SCOPED_TRACE(dir);
        EXPECT_EQ(play(doc, {"--data", dir}), out);
    }
}

TEST(PuzzlePlay, SaveDirCarriesAnUnfinishedBoardToTheNextRun) {
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const std::vector<std::string> flags = {"--save-dir", save};

    // Leaves a stamp on tile 0 and a wrong seat on tile 2 without clearing the board, so there is
    // something unfinished to carry over.
    const json first = play(script({act("tap", 0), act("double_tap", 2)}), flags);
    ASSERT_TRUE(first.is_object());
    EXPECT_TRUE(fs::is_regular_file(fs::path(save) / "tumblewick_save.json"));

    const json resumed = play(script({}), flags);
    ASSERT_TRUE(resumed.is_object());
    // Reopening the saved board sends a single change; the earlier moves are not played again as
    // signals.
    EXPECT_EQ(resumed["events"], json::array({CHANGED}));
    EXPECT_EQ(resumed["cells"], json(cells_of({"x.!.", "....", "....", "...."})));
    EXPECT_EQ(resumed["strikes"], 1);

    const json cleared = play(script({act("double_tap", 1), act("double_tap", 7),
                                      act("double_tap", 8), act("double_tap", 14)}),
                              flags);
    ASSERT_TRUE(cleared.is_object());
    EXPECT_EQ(cleared["events"].back(), completed(1, 3, 0));
    // The strike from the first run still counts, so the score is 90 although this run made no
    // mistake.
    EXPECT_EQ(cleared["last_score"], 90);

    // The clear emptied the unfinished slot: the level starts afresh.
    const json again = play(script({}), flags);
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["cells"], json(std::vector<CellState>(16, PuzzleTypes::CELL_EMPTY)));
    EXPECT_EQ(again["strikes"], 0);
}

// Checks for an object first, because value() throws on anything else. Events without "started",
// such as board_changed, give null and are passed over by started_boards.
json started_of(const json& event) {
    return event.is_object() ? event.value("started", json()) : json();
}

// The boards a session's starts opened, in order.
std::vector<json> started_boards(const json& out) {
    std::vector<json> boards;
    for (const json& event : out.value("events", json::array())) {
        if (!started_of(event).is_null()) boards.push_back(started_of(event));
    }
    return boards;
}

// Starts as the screens make them: the level select's lock, the daily of the tool's day, the
// next endless board; the output names the board in play at the end.
TEST(PuzzlePlay, StartActionsOpenEachModesBoard) {
    const json level1 = shipped_level(1);
    const json out =
        play({{"actions",
               {start_level(1), start_level(2), start_mode("endless"), start_mode("daily")}}});
    ASSERT_TRUE(out.is_object());
    const json first = {{"mode", "level"},
                        {"level_id", 1},
                        {"size", level1["size"]},
                        {"regions", level1["regions"]}};
    // A refused start is an event in the report, not an error: the run still exits with 0 and goes
    // on to the next action.
    const json refused = {{"refused", "start"}, {"level_id", 2}, {"reason", "level 2 is locked"}};
    // Four starts give seven events: one for the refused start, and six shared by the three that
    // opened a board.
    ASSERT_EQ(out["events"].size(), 7u) << out["events"].dump();
    EXPECT_EQ(out["events"][1], json({{"started", first}}));
    EXPECT_EQ(out["events"][2], refused);

    const std::vector<json> boards = started_boards(out);
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[1]["mode"], "endless");
    EXPECT_EQ(boards[1]["level_id"], -1);  // endless index 0
    EXPECT_EQ(boards[1]["size"], 4);
    EXPECT_EQ(boards[1]["regions"].size(), 16u);
    const json daily = boards[2];
    EXPECT_EQ(daily["mode"], "daily");
    EXPECT_EQ(daily["date"], "2026-01-01");
    EXPECT_EQ(out["board"], daily);

    // The daily is a campaign level, played whatever the lock says.
    const json same = play({{"level_id", daily["level_id"]}, {"actions", json::array()}});
    ASSERT_TRUE(same.is_object());
    EXPECT_EQ(same["board"]["regions"], daily["regions"]);
}

// Gives null when the save is missing, is not valid JSON or has no streaks yet, so a failed run
// shows up as a failed comparison rather than an exception.
json saved_streak(const std::string& save_dir) {
    std::ifstream in(fs::path(save_dir) / "tumblewick_save.json");
    const json file = json::parse(in, nullptr, false);
    return file.is_object() ? file.value("streaks", json()) : json();
}

// The play clock stops while the game is in the background: thirty seconds away add nothing,
// to the time of the clear or to the best time kept.
TEST(PuzzlePlay, PauseStopsThePlayClock) {
    TempDir dir;
    const std::vector<std::string> flags = {"--save-dir", (dir.path() / "save").string()};
    // Two seconds before the pause and one after the resume make 3,000 ms; the 30 seconds between
    // them are left out.
    const json paused = play(script({act("double_tap", 1), wait(2'000), act("pause"), wait(30'000),
                                     act("resume"), wait(1'000)}),
                             flags);
    ASSERT_TRUE(paused.is_object());
    EXPECT_EQ(paused["elapsed_ms"], 3'000);

    // A pause writes the board with the time played so far, and the next run carries it on.
    const json finished =
        play(script({act("pause"), wait(60'000), act("resume"), wait(500), act("double_tap", 7),
                     act("double_tap", 8), act("double_tap", 14)}),
             flags);
    ASSERT_TRUE(finished.is_object());
    EXPECT_EQ(finished["events"].back(), completed(1, 3, 0));
    EXPECT_EQ(finished["elapsed_ms"], 3'500);
    std::ifstream in(dir.path() / "save" / "tumblewick_save.json");
    const json file = json::parse(in);
    EXPECT_EQ(file["completed"]["1"]["best_time_ms"], 3'500);

    // Resuming without a pause, or pausing twice, changes nothing.
    const json doubled = play(script({act("resume"), wait(1'000), act("pause"), act("pause"),
                                      wait(5'000), act("resume"), wait(1'000)}));
    EXPECT_EQ(doubled["elapsed_ms"], 2'000);
}

// The clock the script sets is the local time from then on, and waits walk it on: a board
// begun at 23:58 and cleared at 00:02 counts for the day it was begun, so the streak of a
// player who plays every day is never broken by midnight.
TEST(PuzzlePlay, SetClockWalksOnAndABoardKeepsTheDayItWasBegun) {
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const std::vector<std::string> flags = {"--save-dir", save};
    // Adds a minute before each of the four seats, so the clear comes four minutes after the time
    // that was set. `actions` is taken by value, so each call extends a list of its own.
    const auto clear_all = [](std::vector<json> actions) {
        for (const int tile : SOLUTION) {
            actions.push_back(wait(60'000));
            actions.push_back(act("double_tap", tile));
        }
        return actions;
    };
    const json first = play(script(clear_all({set_clock("2026-03-01T21:00:00")})), flags);
    EXPECT_EQ(first["last_streak"], 1);

    // The seats fall at 23:59, 00:00, 00:01 and 00:02. The clear is therefore on 3 March, yet the
    // streak records 2 March.
    const json late = play(script(clear_all({set_clock("2026-03-02T23:58:00")})), flags);
    EXPECT_EQ(late["last_streak"], 2);
    EXPECT_EQ(saved_streak(save)["last_date"], "2026-03-02");

    // The next session is on 3 March. Had the late clear been booked for that day, 2 March would
    // look missed and this clear could not bring the streak to 3 without a freeze.
    const json morning = play(script(clear_all({set_clock("2026-03-03T08:00:00")})), flags);
    EXPECT_EQ(morning["last_streak"], 3);
    EXPECT_EQ(saved_streak(save)["freezes"], 0) << "no freeze was needed";
}

// The solution of a shipped level, in tile order.
std::vector<int> shipped_solution(int64_t level_id) {
    const tw::DirResourceFiles files(TUMBLEWICK_SOURCE_DIR);
    tw::StderrLog log;
    tw::LevelCatalog catalog(files, log);
    return catalog.get_level(level_id).value("solution", std::vector<int>{});
}

// Seats every friend of a shipped level, `gap_ms` apart after a first wait of `first_ms`.
std::vector<json> seat_all(std::vector<json> actions, int64_t level_id, int first_ms, int gap_ms) {
    actions.push_back(wait(first_ms));
    for (const int tile : shipped_solution(level_id)) {
        actions.push_back(act("double_tap", tile));
        actions.push_back(wait(gap_ms));
    }
    return actions;
}

// Today's daily begun at 23:58 and cleared after midnight: the clear and the streak both go
// to the daily's own day, and the next day's play extends the streak with no freeze spent.
TEST(PuzzlePlay, ADailyBegunBeforeMidnightCountsForItsOwnDay) {
    // Opens the daily only to learn which level it is, because the script needs that level's
    // solution before it can be written. It runs without --save-dir, so the save under test never
    // sees this visit.
    const json peek = play({{"actions", {set_clock("2026-03-02T23:58:00"), start_mode("daily")}}});
    ASSERT_TRUE(peek.is_object());
    const int64_t daily = peek["board"]["level_id"].get<int64_t>();

    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const std::vector<std::string> flags = {"--save-dir", save};
    // Level 1 cleared the evening before starts the streak at 1, so the daily has something to
    // extend.
    const json before =
        play({{"actions", seat_all({set_clock("2026-03-01T20:00:00"), start_level(1)}, 1, 0, 0)}},
             flags);
    EXPECT_EQ(before["last_streak"], 1);

    // The first wait of 150 seconds takes the clock from 23:58:00 to 00:00:30, so every friend of
    // the daily is seated after midnight and only the start belongs to 2 March.
    const json late =
        play({{"actions", seat_all({set_clock("2026-03-02T23:58:00"), start_mode("daily")}, daily,
                                   150'000, 5'000)}},
             flags);
    ASSERT_TRUE(late.is_object());
    EXPECT_EQ(late["board"]["date"], "2026-03-02");
    EXPECT_EQ(late["events"].back()["signal"], "level_completed");
    EXPECT_EQ(late["last_streak"], 2);
    std::ifstream in(fs::path(save) / "tumblewick_save.json");
    const json file = json::parse(in);
    // The clear must be filed under the day the daily was opened for, with nothing entered for the
    // day on which it was finished.
    EXPECT_TRUE(file["daily"]["2026-03-02"].contains("score"));
    EXPECT_FALSE(file["daily"].contains("2026-03-03"));
    EXPECT_EQ(file["streaks"]["last_date"], "2026-03-02");

    // Level 1 again, on the morning of 3 March: a clear of a level already completed still counts
    // as that day's play.
    const json next =
        play({{"actions", seat_all({set_clock("2026-03-03T09:00:00"), start_level(1)}, 1, 0, 0)}},
             flags);
    EXPECT_EQ(next["last_streak"], 3);
    EXPECT_EQ(saved_streak(save)["used_freeze"], false);
}

// A daily cleared after midnight and replayed: the replay is the day that was cleared, not
// the next day's daily, and the clear stays that day's.
TEST(PuzzlePlay, ReplayAfterADailyClearedPastMidnightOpensThatDay) {
    const json peek = play({{"actions", {set_clock("2026-03-02T23:58:00"), start_mode("daily")}}});
    ASSERT_TRUE(peek.is_object());
    const int64_t daily = peek["board"]["level_id"].get<int64_t>();
    // The same session without the replay, to establish that the daily played is the one of 2
    // March before the replay is judged.
    const json out =
        play({{"actions", seat_all({set_clock("2026-03-02T23:58:00"), start_mode("daily")}, daily,
                                   150'000, 5'000)}});
    ASSERT_TRUE(out.is_object());
    ASSERT_EQ(out["board"]["date"], "2026-03-02");

    std::vector<json> actions =
        seat_all({set_clock("2026-03-02T23:58:00"), start_mode("daily")}, daily, 150'000, 5'000);
    // By now the script's clock is past 00:00:30 on 3 March, so a replay that went by the current
    // date would open another day's daily.
    actions.push_back(act("replay"));
    const json replayed = play({{"actions", actions}});
    ASSERT_TRUE(replayed.is_object());
    EXPECT_EQ(replayed["board"]["mode"], "daily");
    EXPECT_EQ(replayed["board"]["date"], "2026-03-02") << replayed["board"].dump();
    EXPECT_EQ(replayed["board"]["level_id"], daily);
}

// Endless starts, one run after another on one save: no board comes twice, even up to
// turning or mirroring, and the smallest size (whose pool is small) never repeats either.
TEST(PuzzlePlay, EndlessBoardsNeverComeTwiceAcrossRuns) {
    TempDir dir;
    const std::vector<std::string> flags = {"--save-dir", (dir.path() / "save").string()};
    std::set<std::string> seen;
    int boards = 0;
    // Four runs of forty starts share one save, so a run can avoid the boards of earlier ones only
    // through what was saved.
    for (int run = 0; run < 4; ++run) {
        std::vector<json> actions;
        for (int i = 0; i < 40; ++i)
            actions.push_back(start_mode("endless"));
        const json out = play({{"actions", actions}}, flags);
        ASSERT_TRUE(out.is_object());
        for (const json& event : out["events"]) {
            if (!event.contains("started")) continue;
            const json& board = event["started"];
            ASSERT_EQ(board["mode"], "endless");
            const int size = board["size"].get<int>();
            // One solution a layout, so the layout up to symmetry names the board.
            const json fp =
                tw::PuzzleCanon::canon_regions(board["regions"].get<std::vector<int>>(), size);
            ASSERT_FALSE(fp.empty());
            EXPECT_TRUE(seen.insert(fp.dump()).second)
                << "board " << boards << " came again: " << fp.dump();
            ++boards;
        }
    }
    // Four times forty: without this count, starts that opened nothing would pass the loop
    // unnoticed.
    EXPECT_EQ(boards, 160);
}

// A save from a newer game keeps its version and what this one does not know; each damaged
// save is set aside under its own name with a line saying so, and play goes on on a fresh one.
TEST(PuzzlePlay, NewerAndDamagedSavesAreKeptBesideTheGame) {
    TempDir dir;
    const fs::path save = dir.path() / "save";
    // Made by hand, because the save file has to be in place before the tool runs for the first
    // time.
    fs::create_directories(save);
    const fs::path file = save / "tumblewick_save.json";
    const std::vector<std::string> args = {"play", "--save-dir", save.string()};
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before the tool starts. Each call replaces the file's earlier content.
    const auto write_file = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    const auto read_file = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    write_file(R"({"version": 99, "from_a_newer_game": {"kept": true}})");
    // Uses run_tool rather than play, since play expects an empty standard error and the damaged
    // saves below must write a line to it.
    const ToolRun newer = run_tool(args, script({act("tap", 0)}).dump());
    EXPECT_EQ(newer.status, 0) << newer.err;
    // The tap makes this run one with something to save, so the file is read back to see what the
    // tool left in it.
    const json kept = json::parse(read_file(file));
    EXPECT_EQ(kept["version"], 99);
    EXPECT_EQ(kept["from_a_newer_game"], json({{"kept", true}}));

    const std::vector<std::string> damaged = {"garbage{", "[1, 2"};
    for (const std::string& text : damaged) {
        write_file(text);
        const ToolRun run = run_tool(args, script({}).dump());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Save file unreadable"), std::string::npos) << run.err;
        EXPECT_TRUE(json::accept(read_file(file))) << "a fresh save follows at once";
    }
    // The second damaged file gets a number after its name, so the first one set aside is not
    // overwritten.
    EXPECT_EQ(read_file(save / "tumblewick_save.json.bad"), damaged[0]);
    EXPECT_EQ(read_file(save / "tumblewick_save.json.bad.2"), damaged[1]);
}

// A clock set ahead and then set right: the streak keeps its count and goes on the next
// day, instead of standing still until the real date passes the wrong one.
TEST(PuzzlePlay, ClockSetAheadThenBackDoesNotFreezeTheStreak) {
    TempDir dir;
    const std::string save = (dir.path() / "save").string();
    const std::vector<std::string> flags = {"--save-dir", save};
    // Each call is a run of its own on the shared save, clearing the same board on the given day
    // with no waits, so the order of the calls below is the order of the days the save sees.
    const auto clear_on = [&](const std::string& local) {
        std::vector<json> actions = {set_clock(local)};
        for (const int tile : SOLUTION)
            actions.push_back(act("double_tap", tile));
        return play(script(actions), flags);
    };
    EXPECT_EQ(clear_on("2026-12-30T10:00:00")["last_streak"], 1);
    EXPECT_EQ(clear_on("2026-12-31T10:00:00")["last_streak"], 2);
    EXPECT_EQ(clear_on("2027-01-01T10:00:00")["last_streak"], 3);  // set a day ahead
    EXPECT_EQ(clear_on("2026-12-31T19:00:00")["last_streak"], 3);  // set right
    // Once the clock is right again, the last date moves back and the day that has not really come
    // is dropped from the record. That leaves 1 January free to count when it arrives, and the
    // last call reaches 4.
    EXPECT_EQ(saved_streak(save)["last_date"], "2026-12-31");
    EXPECT_FALSE(saved_streak(save)["days"].contains("2027-01-01"));
    EXPECT_EQ(clear_on("2027-01-01T09:00:00")["last_streak"], 4);
}

// A board in progress survives a look at other boards, run after run: each campaign level keeps
// its own, and a board opened without an edit takes no slot.
TEST(PuzzlePlay, PeekingAtOtherBoardsKeepsTheBoardInProgress) {
    TempDir dir;
    const std::vector<std::string> flags = {"--save-dir", (dir.path() / "save").string()};
    // Gives null when the run fails, which the is_array checks below turn into a failure.
    auto cells_after = [&](const json& doc) {
        const json out = play(doc, flags);
        return out.is_object() ? out["cells"] : json();
    };
    // Two stamps on level 5 are the board in progress; every later look at level 5 is compared
    // with these cells.
    const json five = play({{"level_id", 5}, {"actions", {act("tap", 0), act("tap", 6)}}}, flags);
    ASSERT_TRUE(five.is_object());
    // Endless and the daily opened and left; level 7 opened and left, then played.
    ASSERT_TRUE(
        cells_after({{"actions", {start_mode("endless"), start_mode("daily")}}}).is_array());
    ASSERT_TRUE(cells_after({{"level_id", 7}, {"actions", json::array()}}).is_array());
    EXPECT_EQ(cells_after({{"level_id", 5}, {"actions", json::array()}}), five["cells"]);
    // This time level 7 is edited, so it takes a slot of its own. The two checks after it show
    // that neither board has pushed the other out.
    const json seven = play({{"level_id", 7}, {"actions", {act("tap", 3)}}}, flags);
    ASSERT_TRUE(seven.is_object());
    EXPECT_EQ(cells_after({{"level_id", 5}, {"actions", json::array()}}), five["cells"]);
    EXPECT_EQ(cells_after({{"level_id", 7}, {"actions", json::array()}}), seven["cells"]);
}

// is_directory comes first because is_empty throws when the path does not exist.
bool empty_dir(const fs::path& dir) {
    return fs::is_directory(dir) && fs::is_empty(dir);
}

// Without --save-dir the save file and the board's level file live in scratch
// directories that are gone afterwards; a bad script creates nothing at all.
TEST(PuzzlePlay, LeavesNothingBehind) {
    TempDir tmp;
    // Points the tool's temporary directory at one made for this test, so anything a run leaves
    // there can be seen. Only the child process gets this value.
    const std::vector<std::string> env = {"TMPDIR=" + tmp.path().string()};
    const ToolRun good = run_tool({"play"}, script({act("double_tap", 2)}).dump(), env);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(empty_dir(tmp.path()));

    const fs::path save = tmp.path() / "save";
    // The first action is valid and only the second is unknown, so an empty directory afterwards
    // shows that the whole script is checked before the save directory is made.
    const ToolRun bad = run_tool({"play", "--save-dir", save.string()},
                                 script({act("double_tap", 2), act("jump")}).dump(), env);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(empty_dir(tmp.path()));
}

// `message` is the text between the tool's name and the newline, and `flags` go after "play" on
// the command line.
struct BadScript {
    std::string label;
    json doc;
    std::string message;
    std::vector<std::string> flags = {};
};

json bad_board(const json& changes) {
    json board = quadrant_board();
    // Replaces whole keys of the valid quadrant board, so a case can spoil one field and leave the
    // rest correct. The 2x2 case also sets "solution" to null, since tiles 7, 8 and 14 do not
    // exist on a board of four tiles.
    board.update(changes);
    return {{"board", board}, {"actions", json::array()}};
}

TEST(PuzzlePlay, BadScriptsExitTwoWithOneLine) {
    const std::string source = TUMBLEWICK_SOURCE_DIR;
    TempDir dir;
    const fs::path file = dir.path() / "plain.txt";
    std::ofstream(file) << "not a directory\n";
    // One more than the 100,000 actions a script may hold.
    const std::vector<json> too_many(100001, act("undo"));
    // A data directory whose one level is a valid layout one row wider than the game plays.
    TempDir big;
    fs::create_directories(big.path() / "data");
    {
        // Region t / 17 makes each row a meadow: tiles 0 to 16 are meadow 0 and tiles 17 to 33
        // meadow 1. All 17 are connected, so the size is the only thing left to refuse.
        json rows = json::array();
        for (int t = 0; t < 17 * 17; ++t)
            rows.push_back(t / 17);
        const json level = {
            {"id", 1}, {"size", 17}, {"regions", rows}, {"solution", json::array()}};
        std::ofstream(big.path() / "data" / "levels.json") << json{{"levels", {level}}}.dump();
    }
    const std::string big_data = (big.path() / "data").string();

    // Where limits apply, the cases stand just past them. A 4x4 board ends at tile 15, so 16 is
    // refused. After an endless start the board is not known beforehand, so the limit is that of
    // the largest board, 16x16, and 256 is the first tile outside it. A wait may last 86,400,000
    // ms, which is 24 hours, and 29 February is refused because 2026 is not a leap year.
    const std::vector<BadScript> cases = {
        {"neither",
         {{"actions", json::array()}},
         "missing \"board\" or \"level_id\" (or a \"start\" as the first action)"},
        {"neither, and play first",
         {{"actions", {act("tap", 0), start_mode("daily")}}},
         "missing \"board\" or \"level_id\" (or a \"start\" as the first action)"},
        {"start without what", script({act("start")}),
         "actions[0] (start): missing \"level_id\" or \"mode\""},
        {"start with both", script({{{"do", "start"}, {"level_id", 1}, {"mode", "daily"}}}),
         "actions[0] (start): give \"level_id\" or \"mode\", not both"},
        {"start unknown mode", script({start_mode("weekly")}),
         "actions[0] (start): \"mode\" must be \"daily\" or \"endless\", got \"weekly\""},
        {"start level zero",
         {{"actions", {start_level(0)}}},
         "actions[0] (start): \"level_id\" must be a positive integer, got 0"},
        {"start unknown level",
         {{"actions", {start_level(99999)}}},
         "actions[0] (start): \"level_id\" 99999 is not a level in \"" + source + "/data\""},
        {"start another level of a board", script({start_level(2)}),
         "actions[0] (start): \"level_id\" 2 is not a level of the script's board (it plays "
         "as level 1)"},
        {"tile past every board",
         {{"actions", {start_mode("endless"), act("tap", 256)}}},
         "actions[1] (tap): \"tile\" is 256, outside every board (tiles 0..255)"},
        {"tile past the started level",
         {{"actions", {start_level(1), act("tap", 16)}}},
         "actions[1] (tap): \"tile\" is 16, outside the board (tiles 0..15)"},
        {"both",
         {{"board", quadrant_board()}, {"level_id", 1}, {"actions", json::array()}},
         "give \"board\" or \"level_id\", not both"},
        {"unknown level",
         {{"level_id", 99999}, {"actions", json::array()}},
         "\"level_id\" 99999 is not a level in \"" + source + "/data\""},
        {"level zero",
         {{"level_id", 0}, {"actions", json::array()}},
         "\"level_id\" must be a positive integer, got 0"},
        {"settings list", script({}, {{"settings", {1}}}),
         "\"settings\" must be an object of save-file settings, got [1]"},
        {"unknown setting", script({}, {{"settings", {{"auto_mrk", true}}}}),
         "\"settings\": \"auto_mrk\" is not a setting of the save file"},
        {"setting kind", script({}, {{"settings", {{"auto_mark", "yes"}}}}),
         "\"settings\": \"auto_mark\" must be true or false, got \"yes\""},
        {"no actions", {{"board", quadrant_board()}}, "missing \"actions\""},
        {"actions object", script_with(json::object()),
         "\"actions\" must be a list of actions, got {}"},
        {"too many actions", script(too_many),
         "\"actions\" holds 100001 entries, more than 100000"},
        {"action not object", script({5}), "actions[0] must be an object with \"do\", got 5"},
        {"no do", script({{{"tile", 1}}}), "actions[0]: missing \"do\""},
        {"unknown action", script({act("undo"), act("jump")}),
         "actions[1]: unknown action \"jump\" (known: double_tap, tap, mark, cycle, swipe, "
         "cancel_swipe, undo, restart, retry, hint, apply_hint, cancel_hint, no_strike, wait, "
         "start, replay, pause, resume, set_clock)"},
        {"missing tile", script({act("double_tap")}), "actions[0] (double_tap): missing \"tile\""},
        {"tile text", script({{{"do", "tap"}, {"tile", "3"}}}),
         "actions[0] (tap): \"tile\" must be an integer, got \"3\""},
        {"tile fraction", script({{{"do", "mark"}, {"tile", 1.5}}}),
         "actions[0] (mark): \"tile\" must be an integer, got 1.5"},
        {"tile past the end", script({act("cycle", 16)}),
         "actions[0] (cycle): \"tile\" is 16, outside the board (tiles 0..15)"},
        {"tile negative", script({act("tap", -1)}),
         "actions[0] (tap): \"tile\" is -1, outside the board (tiles 0..15)"},
        {"reverse text", script({{{"do", "cycle"}, {"tile", 1}, {"reverse", "yes"}}}),
         "actions[0] (cycle): \"reverse\" must be true or false, got \"yes\""},
        {"swipe without list", script({{{"do", "swipe"}, {"tiles", 3}}}),
         "actions[0] (swipe): \"tiles\" must be a list of integers, got 3"},
        {"swipe off the board", script({swipe("cancel_swipe", {1, 99})}),
         "actions[0] (cancel_swipe): \"tiles\" entry 1 is 99, outside the board (tiles 0..15)"},
        {"wait negative", script({wait(-1)}),
         "actions[0] (wait): \"ms\" must be an integer from 0 to 86400000, got -1"},
        {"wait huge", script({wait(86400001)}),
         "actions[0] (wait): \"ms\" must be an integer from 0 to 86400000, got 86400001"},
        {"wait without ms", script({act("wait")}), "actions[0] (wait): missing \"ms\""},
        {"set_clock without local", script({act("set_clock")}),
         "actions[0] (set_clock): missing \"local\""},
        {"set_clock with an offset", script({set_clock("2026-03-02T23:58:00+01:00")}),
         "actions[0] (set_clock): \"local\" must be a local time YYYY-MM-DDTHH:MM:SS, got "
         "\"2026-03-02T23:58:00+01:00\""},
        {"set_clock on a day that does not exist", script({set_clock("2026-02-29T10:00:00")}),
         "actions[0] (set_clock): \"local\" must be a local time YYYY-MM-DDTHH:MM:SS, got "
         "\"2026-02-29T10:00:00\""},
        {"set_clock past midnight", script({set_clock("2026-03-02T24:00:00")}),
         "actions[0] (set_clock): \"local\" must be a local time YYYY-MM-DDTHH:MM:SS, got "
         "\"2026-03-02T24:00:00\""},
        {"set_clock with a number", script({{{"do", "set_clock"}, {"local", 20260302}}}),
         "actions[0] (set_clock): \"local\" must be a local time YYYY-MM-DDTHH:MM:SS, got "
         "20260302"},
        {"board size", bad_board({{"size", 17}}),
         "\"board\": \"size\" must be an integer from 1 to 16, got 17"},
        {"board split meadow",
         bad_board({{"size", 2}, {"regions", {0, 1, 1, 0}}, {"solution", nullptr}}),
         "\"board\": \"regions\" do not form 2 connected meadows: meadow A (id 0) is split "
         "into separate parts"},
        {"board solution", bad_board({{"solution", {1, 16}}}),
         "\"board\": \"solution\" entry 1 is 16, outside the board (tiles 0..15)"},
        {"board clues length", bad_board({{"clues", {-1, 2}}}),
         "\"board\": \"clues\" must be a list of 16 tile states (-1 for none), got [-1,2]"},
        {"board clue value",
         bad_board({{"clues", std::vector<int>{-1, -1, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1}}}),
         "\"board\": \"clues\" entry 2 must be -1 (none) or a tile state 0..3, got 4"},
        {"data with a board",
         script({}),
         "--data is only for shipped levels; a \"board\" brings its own level",
         {"--data", source + "/data"}},
        {"data without levels",
         {{"level_id", 1}, {"actions", json::array()}},
         "--data \"" + dir.path().string() +
             "\" is not a game data directory: it holds no levels.json",
         {"--data", dir.path().string()}},
        {"data level too large",
         {{"level_id", 1}, {"actions", json::array()}},
         "level 1 in \"" + big_data + "\" is 17x17, larger than the game's 16x16",
         {"--data", big_data}},
        {"save dir is a file",
         script({}),
         "--save-dir \"" + file.string() + "\" is not a directory",
         {"--save-dir", file.string()}},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args{"play"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const ToolRun run = run_tool(args, c.doc.dump());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Compared in full, so a second line, a warning or a missing newline fails as surely as
        // the wrong message.
        EXPECT_EQ(run.err, "tumblewick-puzzle: " + c.message + "\n");
    }
}

}  // namespace
