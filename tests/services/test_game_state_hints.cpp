// Hints, the completion check, the clock and the unfinished-board saving of the play state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/json_read.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using test::Events;
using test::Rows;
using T = PuzzleTypes;

// Each test drives the play state through its public calls, then compares three views of the
// result: the board as shown, the events the recorder took, and what the save file holds. The
// helpers below keep those checks short. Two of them reach round the normal route:
// expected_payload builds the slot from the live state, and pend puts a hint in place without
// asking for one.
class GameHints : public test::GameStateTest {
  protected:
    // What the unfinished slot must hold for the board in play, right now.
    json expected_payload() {
        // Compared with the stored slot as a whole, so a key too many or too few fails the test
        // just as a wrong value does. The time is read when this is called, so the clock must not
        // move between the write and the comparison.
        json p = {{"level_id", game().current_level_id()},
                  {"cells", game().board()->cells},
                  {"strikes", game().strikes()},
                  {"hint_tier", game().hint_tier()},
                  {"hints_used", game().hints_used_this_level()},
                  {"elapsed_ms", game().elapsed_ms()}};
        // The date belongs to the daily's slot alone; a campaign payload that carried one would
        // not match.
        if (game().is_daily()) p["date"] = game().daily_date();
        return p;
    }
    // Seats friends in the given order. The assertion inside leaves only this helper when a seat
    // is refused: the later tiles are not tried, but the calling test runs on with a half-filled
    // board.
    void seat_all(const std::vector<int>& tiles) {
        for (int t : tiles)
            ASSERT_TRUE(game().try_place_animal(t)) << t;
    }
    // Sets both places where a requested hint shows up, without going through request_hint, so the
    // hint strength stays as it was and no event is sent. This lets a test apply hints the solver
    // would not offer on that board.
    void pend(HintRecord hint) {
        test::edit(game()).pending_hint = hint;
        test::edit(game()).highlight = hint;
    }
};

// The least a hint needs to be applied rather than cancelled: ok must be true, since
// apply_pending_hint treats a hint that is not ok as a cancel. Tiles are left for the caller to
// fill in.
HintRecord applicable(const std::string& action) {
    HintRecord h;
    h.ok = true;
    h.type = "highlight";
    h.action = action;
    return h;
}

// --- hints ---------------------------------------------------------------------------------

TEST_F(GameHints, StrengthClimbsOneTwoThreeAndStays) {
    start(1);
    // The fourth request repeats 3 because the strength stops there; it neither wraps round nor
    // goes on to 4.
    for (int expected : {1, 2, 3, 3}) {
        SCOPED_TRACE(expected);
        const HintRecord hint = game().request_hint();
        EXPECT_EQ(game().hint_tier(), expected);
        EXPECT_EQ(hint.hint_level, expected);
        EXPECT_TRUE(hint.ok);
        ASSERT_TRUE(game().pending_hint().has_value());
        EXPECT_EQ(game().pending_hint()->message, hint.message);
        ASSERT_TRUE(game().highlight().has_value());
        EXPECT_EQ(game().highlight()->message, hint.message);
        EXPECT_EQ(rec->take(),
                  (Events{"hint_previewed " + hint.logic.value_or("-"), "board_changed []"}));
    }
    // Asking changes no tile and writes nothing.
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(game().undo_stack().empty());
}

TEST_F(GameHints, CancelStepsTheStrengthBack) {
    start(1);
    // Three requests bring the strength to its top, 3. The cancel then lowers it to 2, so the next
    // request climbs back to 3 instead of starting over at 1.
    for (int k = 0; k < 3; ++k)
        game().request_hint();
    rec->take();
    game().cancel_pending_hint();
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().hint_tier(), 2);
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_FALSE(game().highlight().has_value());
    EXPECT_EQ(game().request_hint().hint_level, 3);

    game().clear_highlight();  // hides the hint but keeps the strength
    EXPECT_EQ(game().hint_tier(), 3);
    EXPECT_FALSE(game().pending_hint().has_value());
    rec->take();

    // Strength 0 is the floor: a cancel here must leave 0 and not step to -1. The value is set
    // directly because the requests above left it at 3.
    test::edit(game()).hint_tier = 0;
    game().cancel_pending_hint();
    EXPECT_EQ(game().hint_tier(), 0);
    EXPECT_EQ(writes(), 0);
}

TEST_F(GameHints, StampHintSpendsALeafWhenOneIsInHand) {
    // Both rounds make the same moves on a new save. With a leaf in hand the leaf pays, so the
    // hint is not counted on the level; without one, the level's count goes to 1.
    for (const bool leaf : {true, false}) {
        SCOPED_TRACE(leaf ? "with a leaf" : "without a leaf");
        files.files.clear();
        build(test::fixture_catalog());
        start(1);
        ASSERT_TRUE(game().try_place_animal(2));
        if (leaf) save().add_hint_leaves(1);
        // The result of this first request is dropped; it only raises the strength, since the
        // stamp hint comes at strength 2.
        game().request_hint();
        const HintRecord hint = game().request_hint();
        ASSERT_EQ(hint.action_or(""), "mark_x") << hint.message;
        ASSERT_FALSE(hint.marks().empty());
        rec->take();
        // Cleared after the set-up, so that adding the leaf and seating the friend do not count
        // among the writes checked below.
        files.writes.clear();

        EXPECT_TRUE(game().apply_pending_hint());
        EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
        for (int t : hint.marks())
            EXPECT_EQ(game().board()->cells[t], T::CELL_MARKED) << t;
        EXPECT_EQ(game().hints_used_this_level(), leaf ? 0 : 1);
        EXPECT_EQ(save().hint_leaf_count(), 0);
        EXPECT_EQ(game().hint_tier(), 2);  // applying keeps the strength
        EXPECT_FALSE(game().pending_hint().has_value());
        EXPECT_FALSE(game().highlight().has_value());
        // Without a leaf only the board is written. Spending a leaf brings one more write, which
        // makes 2.
        EXPECT_EQ(writes(), leaf ? 2 : 1);
        EXPECT_EQ(stored()["unfinished"], expected_payload());
        EXPECT_FALSE(game().apply_pending_hint());  // nothing pending any more

        // All the stamps of one hint are a single undo step, so one undo clears them together and
        // leaves just the friend seated before.
        game().undo();
        EXPECT_EQ(shown(), (Rows{"..@.", "....", "....", "...."}));
    }
}

// Applying a notice changes no tile, yet it still adds an undo entry and writes the board once.
// Only the count of hints used stays at 0.
TEST_F(GameHints, NoticeHintIsAStepButCostsNothing) {
    start(1);
    const HintRecord hint = game().request_hint();
    ASSERT_EQ(hint.action_or(""), "notice");
    rec->take();
    EXPECT_TRUE(game().apply_pending_hint());
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().undo_stack().size(), 1u);
    EXPECT_EQ(game().hints_used_this_level(), 0);
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    EXPECT_EQ(writes(), 1);
}

// One row of the table below. The board is given as it should look afterwards, and applied is
// false for a hint that is turned down, which must then leave no undo step and no write.
struct ApplyCase {
    const char* name;
    HintRecord hint;
    Rows after;
    int hints_used;
    bool applied = true;
};

TEST_F(GameHints, ApplyingByAction) {
    // Before each case: a paw at tile 1, a friend at 2 and a wrong-seat stamp at 5.
    auto marks = [](std::vector<int> tiles, std::optional<int> cell) {
        // The listed tiles win over the cell. With {0, 1, 2, 5, 8} and cell 0, tiles 0 and 8 are
        // stamped while the paw, the friend and the wrong-seat stamp keep their places; with an
        // empty list and cell 15, tile 15 is stamped.
        HintRecord h = applicable("mark_x");
        h.preview_marks = std::move(tiles);
        h.cell = cell;
        return h;
    };
    // The tile may be absent: such a hint still applies and counts as used, but leaves the board
    // as it was.
    auto place = [](std::optional<int> cell) {
        HintRecord h = applicable("place");
        h.cell = cell;
        return h;
    };
    auto take_back = [](int cell) {
        HintRecord h = applicable("take_back");
        h.cell = cell;
        return h;
    };
    HintRecord no_action = applicable("notice");
    no_action.action.reset();
    // Tiles are numbered row by row from 0 on a board four wide, so tile 13 is the second tile of
    // the last row (3 * 4 + 1). In the rows, x is a paw, @ a friend and ! a wrong-seat stamp.
    const std::vector<ApplyCase> cases = {
        {"stamps only the empty tiles",
         marks({0, 1, 2, 5, 8}, 0),
         {"xx@.", ".!..", "x...", "...."},
         1},
        {"stamps the tile when no stamps are listed",
         marks({}, 15),
         {".x@.", ".!..", "....", "...x"},
         1},
        {"seats on an empty tile, checking no rule",
         place(13),
         {".x@.", ".!..", "....", ".@.."},
         1},
        {"a seat on a friend still counts", place(2), {".x@.", ".!..", "....", "...."}, 1},
        {"a seat without a tile still counts",
         place(std::nullopt),
         {".x@.", ".!..", "....", "...."},
         1},
        // The friend at 2 leaves one finish, 2, 4, 11, 13: seats or stamps that would close it
        // are turned down and cost nothing.
        {"a seat that closes every finish", place(5), {".x@.", ".!..", "....", "...."}, 0, false},
        {"stamps that close every finish",
         marks({4, 8}, 4),
         {".x@.", ".!..", "....", "...."},
         0,
         false},
        {"takes back a paw", take_back(1), {"..@.", ".!..", "....", "...."}, 1},
        {"takes back a wrong-seat stamp", take_back(5), {".x@.", "....", "....", "...."}, 1},
        {"takes back a friend", take_back(2), {".x..", ".!..", "....", "...."}, 1},
        {"none", applicable("none"), {".x@.", ".!..", "....", "...."}, 0},
        {"no action reads as a notice", no_action, {".x@.", ".!..", "....", "...."}, 0},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, start would restore the board the previous case stored, with its strikes
        // and hint count, and the set-up moves would no longer fit.
        save().clear_unfinished(1);
        start(1);
        ASSERT_TRUE(game().mark_empty_x(1));
        ASSERT_TRUE(game().try_place_animal(2));
        // This seat is refused, which leaves the wrong-seat stamp on tile 5 and costs the one
        // strike expected after every case.
        game().double_tap_tile(5);
        ASSERT_EQ(game().board()->cells[5], T::CELL_WRONG);
        pend(c.hint);
        rec->take();
        files.writes.clear();

        EXPECT_EQ(game().apply_pending_hint(), c.applied);
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(game().hints_used_this_level(), c.hints_used);
        EXPECT_EQ(game().strikes(), 1);
        // The paw, the friend and the refused seat make three steps. An applied hint adds a
        // fourth, even when it changes no tile; a hint turned down adds none.
        EXPECT_EQ(game().undo_stack().size(), c.applied ? 4u : 3u);
        // Sent for a hint turned down as well, since its highlight goes away and the board has to
        // be drawn again.
        EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
        EXPECT_EQ(writes(), c.applied ? 1 : 0);
        if (c.applied) {
            EXPECT_EQ(stored()["unfinished"]["cells"], json(game().board()->cells));
        }
        EXPECT_FALSE(game().pending_hint().has_value());
        EXPECT_FALSE(game().highlight().has_value());
    }
}

TEST_F(GameHints, HintThatIsNotOkIsCancelledInsteadOfApplied) {
    start(1);
    game().request_hint();
    game().request_hint();
    // A default record has ok false, so applying it takes the cancel route: the two requests had
    // raised the strength to 2 and it steps back to 1, with no undo step and no write.
    pend(HintRecord{});  // ok false
    rec->take();
    EXPECT_FALSE(game().apply_pending_hint());
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().hint_tier(), 1);
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_TRUE(game().undo_stack().empty());
    EXPECT_EQ(game().hints_used_this_level(), 0);
    EXPECT_EQ(writes(), 0);
}

// The last seat writes the board once: the clear with its records and the emptied slot
// together. When that one write fails, the file still holds the board in progress and no
// clear (never the emptied slot without the clear), and the next write brings both.
TEST_F(GameHints, ClearAndTheEmptyingOfItsSlotAreOneWrite) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the clear's write fails" : "every write lands");
        files.files.clear();
        files.fault = {};  // the last round's fault refers to that round's counter
        build(test::fixture_catalog());
        start(1);
        // Leaves tile 13 as the only seat missing, so that the double tap below is the move that
        // clears the board.
        seat_all({2, 4, 11});
        const json before = stored();
        ASSERT_EQ(before["unfinished_levels"]["1"]["cells"], json(game().board()->cells));
        files.writes.clear();
        int asked = 0;
        // Fails only the first write asked for in the failing round. When fail is false the count
        // is never touched and every write goes through.
        files.fault = [&](const std::string&) { return fail && ++asked == 1; };
        std::vector<int> writes_when_announced;
        // Notes how many writes had landed when the clear was announced. A single entry of 1 shows
        // that the write comes before the announcement and that listeners hear of it once; in the
        // failing round the entry is 0.
        const Connection link = game().level_completed.connect(
            [&](int64_t, int, int) { writes_when_announced.push_back(writes()); });
        game().double_tap_tile(13);
        ASSERT_TRUE(game().completing());
        EXPECT_EQ(writes(), fail ? 0 : 1);
        EXPECT_EQ(writes_when_announced, std::vector<int>{fail ? 0 : 1});
        if (fail) {
            EXPECT_EQ(stored(), before);
            // The failed write loses nothing in memory: the save already holds the clear and the
            // emptied slot, so a write made for some other reason carries both to the file.
            save().mark_tool_tip_shown();  // any later write
        }
        const json file = stored();
        EXPECT_TRUE(file["completed"].contains("1"));
        EXPECT_FALSE(file["unfinished_levels"].contains("1"));
        EXPECT_EQ(file["unfinished"], json::object());
        EXPECT_EQ(json_int(file["streaks"], "current", 0), 1);
        EXPECT_EQ(json_str(file["settings"], "last_headline"), game().last_clear().headline);
        files.fault = {};
    }
}

TEST_F(GameHints, SeatHintCanFinishTheBoard) {
    start(1);
    seat_all({2, 4, 11});
    // The seat hint comes only at strength 3, hence two requests before the one whose result is
    // kept.
    game().request_hint();
    game().request_hint();
    const HintRecord hint = game().request_hint();
    ASSERT_EQ(hint.logic.value_or(""), "last_candidate");
    ASSERT_EQ(hint.cell, 13);
    rec->take();

    EXPECT_TRUE(game().apply_pending_hint());
    EXPECT_EQ(rec->take(), (Events{"board_changed []", "level_completed 1 3 1"}));
    // A clear with no slips and no hints scores 100, as the replay test shows with its best score;
    // the one hint used here brings it down to 95.
    EXPECT_EQ(game().last_clear().score, 95);
    EXPECT_EQ(game().last_clear().score_reason, "95 \u2014 1 hint.");
    EXPECT_EQ(save().get_best_score(1), 95);

    // A request after the clear finds nothing and announces nothing.
    EXPECT_FALSE(game().request_hint().ok);
    EXPECT_TRUE(rec->take().empty());
}

// --- completion ----------------------------------------------------------------------------

TEST_F(GameHints, ClearIsScoredRecordedAndAnnouncedLast) {
    save().set_setting("last_headline", "Brilliant Bloom!");
    world->random.draws = {0};
    start(1);
    game().double_tap_tile(0);  // one strike
    seat_all({2, 4, 11});
    tick(42'000);
    rec->take();

    bool handled = false;
    Connection seen = game().level_completed.connect([&](int64_t, int, int) {
        handled = true;
        // Everything is stored before the listeners hear of the clear.
        EXPECT_TRUE(save().get_unfinished(1).empty());
        EXPECT_EQ(stored()["unfinished"], json::object());
        EXPECT_TRUE(save().is_completed(1));
        EXPECT_EQ(save().get_stars(1), 3);
        EXPECT_EQ(save().get_best_score(1), 90);
        EXPECT_EQ(save().get_best_time(1), 42'000);
        EXPECT_EQ(stored()["settings"]["last_headline"], "Clever Meadow!");
        EXPECT_EQ(json_int(stored()["streaks"], "current", 0), 1);
        EXPECT_TRUE(game().completing());
    });
    game().double_tap_tile(13);

    // Guards the checks inside the listener: if it were never called, none of them would run and
    // the test would pass without testing them.
    EXPECT_TRUE(handled);
    EXPECT_EQ(rec->take(), (Events{"board_changed [13]", "level_completed 1 3 0"}));
    EXPECT_TRUE(game().completing());
    EXPECT_FALSE(game().completion_replay());
    EXPECT_EQ(game().last_clear().score, 90);
    EXPECT_EQ(game().last_clear().stars, 3);
    EXPECT_EQ(game().last_clear().score_reason, "90 \u2014 1 slip.");
    // The first of the 90-point pool is the stored headline, so the draw of 0 skips it.
    EXPECT_EQ(game().last_clear().headline, "Clever Meadow!");
    EXPECT_EQ(game().last_clear().elapsed_ms, 42'000);
    EXPECT_EQ(game().last_clear().streak, 1);
    EXPECT_EQ(game().last_clear().milestone, json_str(save().data["streaks"], "milestone"));
    EXPECT_EQ(world->log.lines, std::vector<std::string>{});

    // The cleared board is not stored again by a later save.
    game()._flush_pending_save();
    EXPECT_EQ(stored()["unfinished"], json::object());
}

TEST_F(GameHints, CompletionCheckEmptiesTheSlotItself) {
    // A stored board that is already full comes back without being cleared.
    save().set_unfinished(
        json{{"level_id", 1}, {"cells", test::states_of({"..@.", "@...", "...@", ".@.."})}});
    // Restoring a full board does not clear it by itself, so the slot still holds it until
    // check_completion runs. That call must then empty the slot without the help of a seat.
    start(1);
    EXPECT_FALSE(game().completing());
    EXPECT_EQ(save().get_unfinished(1)["level_id"], 1);
    EXPECT_TRUE(game().check_completion());
    EXPECT_EQ(last_event(), "level_completed 1 3 0");
    EXPECT_TRUE(save().get_unfinished(1).empty());
    // The board is already completing, so a second call must neither announce nor record the clear
    // again.
    EXPECT_FALSE(game().check_completion());  // once only
    EXPECT_TRUE(rec->take().empty());
}

TEST_F(GameHints, SecondClearIsAReplayAndStillRecorded) {
    start(1);
    seat_all(test::SOLUTION4);
    ASSERT_TRUE(game().completing());
    EXPECT_FALSE(game().completion_replay());
    EXPECT_EQ(game().last_clear().headline, "Perfect Placement!");  // draws are 0

    start(1);
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));  // the slot was emptied
    EXPECT_FALSE(game().completing());
    EXPECT_FALSE(game().completion_replay());
    game().double_tap_tile(0);
    seat_all(test::SOLUTION4);
    EXPECT_TRUE(game().completion_replay());
    EXPECT_EQ(last_event(), "level_completed 1 3 0");
    // The completed entry takes the latest clear, 90 after one refused seat, while the best score
    // keeps the 100 of the first.
    EXPECT_EQ(save().data["completed"]["1"]["score"], 90);
    EXPECT_EQ(save().get_best_score(1), 100);

    // The streak is recorded for every clear: a replay on the next day advances it.
    world->clock.local = world->clock.utc = {2026, 3, 3, 9, 0, 0};
    // The board must be started after the clock is moved, because a clear counts for the day its
    // board was started. The first clears fell on 2 March, so this one makes the streak 2.
    start(1);
    seat_all(test::SOLUTION4);
    EXPECT_TRUE(game().completion_replay());
    EXPECT_EQ(game().last_clear().streak, 2);
    EXPECT_EQ(json_str(save().data["streaks"], "last_date"), "2026-03-03");
}

TEST_F(GameHints, DailyClearIsRecordedUnderItsDate) {
    // Fixes which level the day's board uses, so the test can name level 5. The campaign slot gets
    // a different level, 7, so that a mix-up between the two slots would show.
    save().assign_daily_level("2026-03-02", 5);
    save().set_unfinished(json{{"level_id", 7}, {"cells", std::vector<int>(16, 1)}});
    game().start_daily();
    ASSERT_EQ(game().current_level_id(), 5);
    rec->take();
    bool handled = false;
    Connection seen = game().level_completed.connect([&](int64_t, int, int) {
        handled = true;
        EXPECT_EQ(stored()["unfinished_daily"], json::object());
    });
    seat_all(test::SOLUTION4);
    EXPECT_TRUE(handled);
    EXPECT_EQ(last_event(), "level_completed 5 3 0");
    EXPECT_FALSE(game().completion_replay());
    EXPECT_TRUE(save().daily_done("2026-03-02"));
    EXPECT_EQ(save().get_daily_best("2026-03-02"), 100);
    // A daily clear goes under its date only; the same level stays open in the campaign.
    EXPECT_FALSE(save().is_completed(5));
    EXPECT_EQ(save().get_unfinished(7)["level_id"], 7);  // the campaign slot is not the daily's

    game().start_daily("2026-03-02");
    seat_all(test::SOLUTION4);
    // The date decides that this is a replay: level 5 itself has no campaign clear.
    EXPECT_TRUE(game().completion_replay());
}

// --- the clock and the unfinished board ----------------------------------------------------

TEST_F(GameHints, RestoredTimeCarriesOn) {
    save().set_unfinished(
        json{{"level_id", 1}, {"cells", std::vector<int>(16, 0)}, {"elapsed_ms", 60'000}});
    start(1);
    // The stored 60,000 ms are the starting point, so five more seconds give 65,000.
    tick(5'000);
    EXPECT_EQ(game().elapsed_ms(), 65'000);
    // Undo, restart and retry leave the clock running.
    game().mark_empty_x(0);
    game().undo();
    game().restart_level();
    game().retry_after_strikes();
    EXPECT_EQ(game().elapsed_ms(), 65'000);
    EXPECT_EQ(stored()["unfinished"]["elapsed_ms"], 65'000);
    tick(1'000);
    seat_all(test::SOLUTION4);
    EXPECT_EQ(game().last_clear().elapsed_ms, 66'000);

    // A new start begins at zero.
    start(5);
    tick(10);
    EXPECT_EQ(game().elapsed_ms(), 10);
}

// The steps share one board and build on each other: the second tap clears the first one's stamp,
// and the swipe's end needs the swipe before it. Moving or removing a step can change the writes
// expected of later ones.
TEST_F(GameHints, BoardIsWrittenAfterEveryEditAndOnlyThen) {
    start(1);
    struct Step {
        const char* name;
        std::function<void()> act;
        int writes;
    };
    GameState& g = game();
    const std::vector<Step> steps = {
        {"stamp", [&] { g.single_tap_tile(0); }, 1},
        {"clear a stamp", [&] { g.single_tap_tile(0); }, 1},
        {"seat", [&] { g.double_tap_tile(2); }, 1},
        {"refused seat", [&] { g.double_tap_tile(6); }, 1},
        {"seat on the wrong-seat stamp", [&] { g.double_tap_tile(6); }, 0},
        {"cycle", [&] { g.cycle_tile(8); }, 1},
        {"undo", [&] { g.undo(); }, 1},
        {"swipe in progress",
         [&] {
             // Three tiles change here with nothing written; the whole swipe is stored once, when
             // the gesture ends.
             g.begin_mark_gesture();
             g.mark_in_gesture(12);
             g.mark_in_gesture(13);
             g.mark_in_gesture(14);
         },
         0},
        {"end of the swipe", [&] { g.end_mark_gesture(); }, 1},
        {"hint request", [&] { g.request_hint(); }, 0},
        {"cancel", [&] { g.cancel_pending_hint(); }, 0},
        {"hint application",
         [&] {
             // The request writes nothing, as the step above shows, so the one write counted here
             // belongs to applying the hint.
             g.request_hint();
             g.apply_pending_hint();
         },
         1},
        {"restart", [&] { g.restart_level(); }, 1},
        {"retry", [&] { g.retry_after_strikes(); }, 1},
        {"pause of the application", [&] { g._flush_pending_save(); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Moves the time on before each step, so a payload left from an earlier write has an old
        // elapsed_ms and cannot pass for a new one.
        tick(100);
        files.writes.clear();
        s.act();
        EXPECT_EQ(writes(), s.writes);
        // After a step that writes nothing the slot rightly holds an older payload, with an
        // earlier time, so it is not compared.
        if (s.writes > 0) {
            EXPECT_EQ(stored()["unfinished"], expected_payload());
        }
    }
}

TEST_F(GameHints, DailyBoardIsWrittenToItsOwnSlotWithItsDate) {
    save().assign_daily_level("2026-03-02", 5);
    save().set_unfinished(json{{"level_id", 7}, {"cells", std::vector<int>(16, 1)}});
    game().start_daily();
    tick(700);
    game().double_tap_tile(0);
    json payload = stored()["unfinished_daily"];
    EXPECT_EQ(payload, expected_payload());
    // Checked against plain values as well, because expected_payload reads the live state and
    // would agree with the slot if both were wrong in the same way.
    EXPECT_EQ(payload["date"], "2026-03-02");
    EXPECT_EQ(payload["level_id"], 5);
    EXPECT_EQ(payload["strikes"], 1);
    EXPECT_EQ(payload["elapsed_ms"], 700);
    // Saving the daily board leaves the campaign's unfinished level 7 in its own slot.
    EXPECT_EQ(stored()["unfinished"]["level_id"], 7);
}

}  // namespace
}  // namespace tw
