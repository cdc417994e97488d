// Board actions of the play state: the strike rule, taps, cycling, swipes, undo, restart,
// retry, no-strike mode, the two aids and the dirty list, watched through the five signals.
#include <algorithm>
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

const std::string RULED_OUT = "Ruled out \u2014 that friend doesn't sit here.";

// Builds the text the recorder keeps for a refusal, with the reason in quotes and the strike count
// after this refusal: tile 0 refused first gives invalid_placement 0, the quoted reason, then 1.
std::string refused(int cell, const std::string& reason, int strikes) {
    return "invalid_placement " + std::to_string(cell) + " \"" + reason + "\" " +
           std::to_string(strikes);
}

class GameActions : public test::GameStateTest {
  protected:
    // Reads the stored form, not the live board, so a change shows up here once it has been
    // written.
    json unfinished() { return stored()["unfinished"]; }
    // A refused seat on a tile outside the solution, which leaves a wrong-seat stamp.
    void wrong_seat(int tile) {
        // Outside no-strike mode this also costs a strike and leaves an undo record, which the
        // callers count on. A second call on the same tile within 280 ms would be ignored.
        game().double_tap_tile(tile);
        // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
        // and may report follow-up failures.
        ASSERT_EQ(game().board()->cells[tile], T::CELL_WRONG);
    }
};

// --- the strike rule ---------------------------------------------------------------------

struct StrikeCase {
    // Printed with a failure, to tell which row of the table broke.
    const char* name;
    int64_t level;
    std::vector<int> seats;   // friends seated first
    std::vector<int> stamps;  // paw stamps made first
    int tile;
    std::string reason;
    bool stamped;     // the tile keeps a wrong-seat stamp
    Message message;  // the reason as the screens word it
};

TEST_F(GameActions, RefusedSeatByKindOfRefusal) {
    // When a seat breaks several rules, one reason is named. With a friend on tile 2, tile 6 is in
    // its column and touches it, and the column is reported; tile 3 shares its row and touches it,
    // and the row is reported. Tile 5 meets it at a corner alone, so touch is what remains.
    const std::vector<StrikeCase> cases = {
        {"outside the solution", 1, {}, {}, 0, RULED_OUT, true, {"ruled_out", {}}},
        {"outside the solution, over a paw", 1, {}, {0}, 0, RULED_OUT, true, {"ruled_out", {}}},
        {"row break on a solution tile",
         2,
         {2},
         {},
         3,
         "This row already has a friend.",
         false,
         {"row", {}}},
        {"meadow break on a solution tile",
         2,
         {0},
         {},
         7,
         "This meadow already has a friend.",
         false,
         {"region", {}}},
        {"column break outside the solution",
         1,
         {2},
         {},
         6,
         "This column already has a friend. Ruled out.",
         true,
         {"column", {1}}},
        {"touch outside the solution",
         1,
         {2},
         {},
         5,
         "Friends can't touch \u2014 even at the corners. Ruled out.",
         true,
         {"touch", {1}}},
        {"row break outside the solution, over a paw",
         1,
         {2},
         {3},
         3,
         "This row already has a friend. Ruled out.",
         true,
         {"row", {1}}},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty storage and a new game, so no strike, stored board or 280 ms
        // window carries over from the case before.
        files.files.clear();
        build(test::fixture_catalog());
        start(c.level);
        for (int t : c.seats)
            ASSERT_TRUE(game().try_place_animal(t));
        for (int t : c.stamps)
            ASSERT_TRUE(game().mark_empty_x(t));
        // Empty or a paw stamp, depending on the case. A refusal on a solution tile has to leave
        // it exactly so, since a wrong-seat stamp there would mislead the player.
        const CellState before = game().board()->cells[c.tile];
        const size_t undo_before = game().undo_stack().size();
        rec->take();
        files.writes.clear();

        game().double_tap_tile(c.tile);

        const std::string tile = std::to_string(c.tile);
        // A refusal that changes no tile still sends board_changed, with an empty list.
        const std::string dirty = c.stamped ? "[" + tile + "]" : "[]";
        // The reason goes out before the repaint, and both come from the one double tap.
        EXPECT_EQ(rec->take(), (Events{refused(c.tile, c.reason, 1), "board_changed " + dirty}));
        EXPECT_EQ(game().strikes(), 1);
        EXPECT_EQ(game().board()->cells[c.tile], c.stamped ? T::CELL_WRONG : before);
        EXPECT_EQ(game().last_error().cell, c.tile);
        EXPECT_EQ(game().last_error().reason, c.reason);
        // The argument 1 goes with the texts that end in "Ruled out.", where a broken rule and a
        // tile outside the solution come together. A plain rule break or a plain ruled-out tile
        // has no argument.
        EXPECT_EQ(game().last_error().message, c.message);
        // An undo record is made for the stamp, not for the strike: a refusal that leaves the tile
        // as it was cannot be undone.
        EXPECT_EQ(game().undo_stack().size(), undo_before + (c.stamped ? 1 : 0));
        // The strike is saved at once even when no tile changed, so leaving the board does not win
        // it back.
        EXPECT_EQ(writes(), 1);
        EXPECT_EQ(unfinished()["strikes"], 1);
        EXPECT_EQ(unfinished()["cells"][c.tile], game().board()->cells[c.tile]);
    }
}

TEST_F(GameActions, ThirdStrikeExhaustsAndEveryFurtherOneAgain) {
    start(1);
    game().double_tap_tile(0);
    game().double_tap_tile(1);
    // No time passes between these taps. The 280 ms window holds back repeats on one tile, not a
    // quick second tile.
    EXPECT_EQ(rec->take(), (Events{refused(0, RULED_OUT, 1), "board_changed [0]",
                                   refused(1, RULED_OUT, 2), "board_changed [1]"}));
    game().double_tap_tile(3);
    // The exhausted signal comes last, after the third stamp has been announced.
    EXPECT_EQ(rec->take(),
              (Events{refused(3, RULED_OUT, 3), "board_changed [3]", "strikes_exhausted"}));
    game().double_tap_tile(5);
    // The fourth refusal still reports 3, because the count stops there, but the signal is sent
    // again.
    EXPECT_EQ(rec->take(),
              (Events{refused(5, RULED_OUT, 3), "board_changed [5]", "strikes_exhausted"}));
    EXPECT_EQ(game().strikes(), 3);
    EXPECT_EQ(shown(), (Rows{"!!.!", ".!..", "....", "...."}));
    // Three strikes do not lock the board.
    EXPECT_TRUE(game().try_place_animal(2));
}

TEST_F(GameActions, RefusalOnTheSameTileWithin280MsIsIgnored) {
    start(2);
    // A friend on tile 0 makes tile 7 break the meadow rule and nothing else. It is a solution
    // tile, so it takes no stamp and can be struck again and again.
    ASSERT_TRUE(game().try_place_animal(0));
    rec->take();
    const std::string meadow = "This meadow already has a friend.";

    game().double_tap_tile(7);
    EXPECT_EQ(rec->take(), (Events{refused(7, meadow, 1), "board_changed []"}));
    files.writes.clear();
    // The tap at 200 ms is dropped without moving the window. If it did move it, the next tap at
    // 300 ms would come just 100 ms later and be dropped too.
    tick(200);
    game().double_tap_tile(7);
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(game().strikes(), 1);
    tick(100);  // 300 ms after the counted one
    game().double_tap_tile(7);
    EXPECT_EQ(rec->take(), (Events{refused(7, meadow, 2), "board_changed []"}));

    // The window runs from the last counted refusal, and 280 ms is already outside it.
    tick(279);
    // Seating directly goes through the same window as the double tap.
    game().try_place_animal(7);
    EXPECT_TRUE(rec->take().empty());
    // Exactly 280 ms after the refusal counted at 300 ms, so the limit itself already counts.
    tick(1);
    game().try_place_animal(7);
    EXPECT_EQ(rec->take(),
              (Events{refused(7, meadow, 3), "board_changed []", "strikes_exhausted"}));

    // Another tile is not held back by the window.
    game().double_tap_tile(3);
    EXPECT_EQ(rec->take(), (Events{refused(3, "This row already has a friend.", 3),
                                   "board_changed []", "strikes_exhausted"}));
}

TEST_F(GameActions, WrongStampTakesNoSeatAndCountsNothing) {
    start(1);
    wrong_seat(0);
    // Well past the 280 ms window, so the silence below is due to the stamp and not to the
    // debounce.
    tick(1000);
    rec->take();
    files.writes.clear();
    game().double_tap_tile(0);
    EXPECT_FALSE(game().try_place_animal(0));
    game().cycle_tile(0);  // forward would seat, so it is a seat attempt
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(game().strikes(), 1);
    EXPECT_EQ(writes(), 0);
    // The single record is the one from the wrong seat; the three ignored attempts added none.
    EXPECT_EQ(game().undo_stack().size(), 1u);

    // Wiping the stamp by hand frees the tile but keeps the strike. Taking the strike back needs
    // undo.
    game().single_tap_tile(0);
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]"}));
    EXPECT_EQ(game().board()->cells[0], T::CELL_EMPTY);
    EXPECT_EQ(game().strikes(), 1);
}

TEST_F(GameActions, NoStrikeModeStampsAndExplainsWithoutCounting) {
    start(1);
    wrong_seat(0);
    wrong_seat(1);
    rec->take();
    files.writes.clear();

    game().enable_no_strike_mode();
    // The switch sends one repaint of the whole board, and no refusal or exhausted signal.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_TRUE(game().settings().relaxed_mode);
    // Switching over from the board wipes the two strikes already made and the error on show, but
    // leaves their stamps, as the board below still has them.
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(stored()["settings"]["relaxed_mode"], true);
    // The setting and the cleared strikes go out in one write.
    EXPECT_EQ(writes(), 1);

    // Four more refusals would pass the limit of three if they counted. Each one still stamps its
    // tile and gives its reason, with a count of 0 and no exhausted signal.
    for (int tile : {3, 5, 6, 7}) {
        tick(300);
        game().double_tap_tile(tile);
        EXPECT_EQ(rec->take(), (Events{refused(tile, RULED_OUT, 0),
                                       "board_changed [" + std::to_string(tile) + "]"}))
            << tile;
    }
    EXPECT_EQ(shown(), (Rows{"!!.!", ".!!!", "....", "...."}));
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().last_error().reason, RULED_OUT);

    // Switched on by the settings instead, it keeps the count already made.
    files.files.clear();
    build(test::fixture_catalog());
    start(1);
    wrong_seat(0);
    // This path changes the setting alone, so the strike made before it stays, unlike
    // enable_no_strike_mode().
    save().set_setting("relaxed_mode", true);
    EXPECT_TRUE(game().settings().relaxed_mode);
    EXPECT_EQ(game().strikes(), 1);
}

TEST_F(GameActions, NoStrikeModeNeedsNoBoard) {
    game().enable_no_strike_mode();
    EXPECT_TRUE(game().settings().relaxed_mode);
    // The signal is sent even with no board loaded, where the board actions stay silent.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(save().data["settings"]["relaxed_mode"], true);
}

// --- undo, restart, retry ----------------------------------------------------------------

TEST_F(GameActions, UndoTakesBackAWrongStampAndItsStrike) {
    start(1);
    wrong_seat(0);
    rec->take();
    files.writes.clear();

    // The record holds the strike count as well as the tiles, so both go back together.
    game().undo();
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().board()->cells[0], T::CELL_EMPTY);
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");  // the reason goes with its stamp
    // Undo saves at once. Otherwise a reload would bring back the stamp and the strike.
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(unfinished()["strikes"], 0);
    EXPECT_EQ(unfinished()["cells"][0], T::CELL_EMPTY);

    // Undo also forgets the debounce: the same seat at once counts again.
    game().double_tap_tile(0);
    EXPECT_EQ(rec->take(), (Events{refused(0, RULED_OUT, 1), "board_changed [0]"}));

    game().undo();
    rec->take();
    files.writes.clear();
    // With an empty history, undo sends no signal and writes nothing.
    game().undo();  // nothing left to take back
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(writes(), 0);
}

TEST_F(GameActions, RestartCanBeUndoneWithItsStrikes) {
    start(1);
    // Leaves a paw on tile 0, a friend on tile 2 and a wrong-seat stamp on tile 1, so the restart
    // has one of each kind to clear and to bring back.
    ASSERT_TRUE(game().mark_empty_x(0));
    ASSERT_TRUE(game().try_place_animal(2));
    wrong_seat(1);
    game().request_hint();
    ASSERT_EQ(game().hint_tier(), 1);
    rec->take();
    files.writes.clear();

    game().restart_level();
    // One signal for the whole restart, however many tiles it emptied.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().hint_tier(), 0);
    EXPECT_FALSE(game().highlight().has_value());
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(unfinished()["strikes"], 0);

    // The restart forgot the debounce too.
    game().double_tap_tile(1);
    EXPECT_EQ(game().strikes(), 1);
    // Takes back the strike just made on the empty board. The restart is the record below it, so
    // it needs the second undo.
    game().undo();

    game().undo();
    EXPECT_EQ(shown(), (Rows{"x!@.", "....", "....", "...."}));
    // The strike from before the restart is back, so restarting and undoing cannot be used to shed
    // strikes.
    EXPECT_EQ(game().strikes(), 1);
}

TEST_F(GameActions, RetryEmptiesTheHistoryAndKeepsTheHintsUsed) {
    start(1);
    // Set directly, so that the count is known without applying two hints.
    test::edit(game()).hints_used_this_level = 2;
    wrong_seat(0);
    wrong_seat(1);
    wrong_seat(3);
    game().request_hint();
    rec->take();
    files.writes.clear();

    game().retry_after_strikes();
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    // A retry leaves no record of itself either, so unlike a restart it cannot be undone.
    EXPECT_TRUE(game().undo_stack().empty());
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_EQ(game().hint_tier(), 0);
    // Still 2: the retry keeps the count, and asking for the hint above did not raise it.
    EXPECT_EQ(game().hints_used_this_level(), 2);
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(unfinished()["hints_used"], 2);
    EXPECT_EQ(unfinished()["strikes"], 0);

    // Silent because the history is empty. Bringing the old board back here would also bring back
    // its three strikes.
    game().undo();
    EXPECT_TRUE(rec->take().empty());

    // The debounce carries on over a retry: the last struck tile stays quiet for 280 ms.
    game().double_tap_tile(3);
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(game().board()->cells[3], T::CELL_EMPTY);
    // Reaches the limit, as no time has passed since tile 3 was struck, and the same tap now
    // counts.
    tick(280);
    game().double_tap_tile(3);
    EXPECT_EQ(game().strikes(), 1);
}

TEST_F(GameActions, UndoHistoryKeepsTheNewestHundred) {
    start(1);
    // One tap more than the history holds, so exactly one record has to go. The taps alternate,
    // which makes the state after any number of undos easy to tell.
    for (int k = 0; k < 101; ++k)
        game().single_tap_tile(0);  // stamp, clear, stamp, ...
    EXPECT_EQ(game().undo_stack().size(), 100u);
    for (int k = 0; k < 100; ++k)
        game().undo();
    // The record from before the first tap was dropped; the oldest left is from after it.
    EXPECT_EQ(game().board()->cells[0], T::CELL_MARKED);
    EXPECT_TRUE(game().undo_stack().empty());
}

// --- taps and seats ----------------------------------------------------------------------

TEST_F(GameActions, SingleTapStampsClearsAndLeavesFriendsAlone) {
    start(1);
    ASSERT_TRUE(game().try_place_animal(2));
    rec->take();
    files.writes.clear();

    game().single_tap_tile(0);
    EXPECT_EQ(game().board()->cells[0], T::CELL_MARKED);
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]"}));
    EXPECT_EQ(writes(), 1);
    // tap_tile() acts here just like single_tap_tile(): the paw goes, with one signal and one
    // write.
    game().tap_tile(0);
    EXPECT_EQ(game().board()->cells[0], T::CELL_EMPTY);
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]"}));
    EXPECT_EQ(writes(), 2);
    // One record each for the seat, the stamp and its clearing.
    EXPECT_EQ(game().undo_stack().size(), 3u);

    // A friend is not removed by a single tap, and the ignored tap costs neither a signal nor a
    // write.
    game().single_tap_tile(2);
    EXPECT_EQ(game().board()->cells[2], T::CELL_ANIMAL);
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(writes(), 2);

    // True means that a stamp was made. A tile already stamped and a tile with a friend both
    // return false and send nothing.
    EXPECT_TRUE(game().mark_empty_x(0));
    EXPECT_FALSE(game().mark_empty_x(0));
    EXPECT_FALSE(game().mark_empty_x(2));
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]"}));
}

TEST_F(GameActions, DoubleTapSeatsThroughAPawStamp) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(2));
    rec->take();
    files.writes.clear();

    game().double_tap_tile(2);
    EXPECT_EQ(game().board()->cells[2], T::CELL_ANIMAL);
    EXPECT_EQ(rec->take(), (Events{"board_changed [2]"}));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(unfinished()["cells"][2], T::CELL_ANIMAL);

    game().double_tap_tile(2);  // a friend: nothing
    EXPECT_FALSE(game().try_place_animal(2));
    EXPECT_TRUE(rec->take().empty());
    // The stamp and the seat. The two attempts on the seated friend added no record.
    EXPECT_EQ(game().undo_stack().size(), 2u);

    // Goes back to the paw and not to an empty tile, since the seat was made over the stamp in one
    // step.
    game().undo();
    EXPECT_EQ(game().board()->cells[2], T::CELL_MARKED);
}

struct CycleCase {
    // Tiles 0 and 2 are both in the top row, which is the row the check reads.
    int tile;
    char from;  // '.', 'x', '@' or '!' made by the player first
    bool reverse;
    char to;
    int strikes;  // after the cycle
    // An empty list marks a step that must do nothing.
    Events events;
};

// Forward runs from empty to paw to friend and back to empty; reverse runs the other way. A step
// onto a friend is a real seat attempt, so on tile 0 it ends in a wrong-seat stamp and a strike.
// Seats and refusals name their tile, while the other steps send an empty list.
TEST_F(GameActions, CycleStepsSeatsAndRefusals) {
    // Tile 2 is a solution tile, tile 0 is not.
    const std::vector<CycleCase> cases = {
        {2, '.', false, 'x', 0, {"board_changed []"}},
        {2, '.', true, '@', 0, {"board_changed [2]"}},
        {2, 'x', false, '@', 0, {"board_changed [2]"}},
        {2, 'x', true, '.', 0, {"board_changed []"}},
        {2, '@', false, '.', 0, {"board_changed []"}},
        {2, '@', true, 'x', 0, {"board_changed []"}},
        {0, '.', true, '!', 1, {refused(0, RULED_OUT, 1), "board_changed [0]"}},
        {0, 'x', false, '!', 1, {refused(0, RULED_OUT, 1), "board_changed [0]"}},
        {0, '!', false, '!', 1, {}},
        {0, '!', true, '.', 1, {"board_changed []"}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile) + " " + c.from + (c.reverse ? " reverse" : ""));
        // Drops the board stored by the last case, which the start would otherwise pick up again.
        save().clear_unfinished(1);
        start(1);
        if (c.from == 'x') game().mark_empty_x(c.tile);
        if (c.from == '@') game().double_tap_tile(c.tile);
        // The same call as for a friend. The tile decides the outcome: tile 2 accepts the seat and
        // tile 0 refuses it.
        if (c.from == '!') game().double_tap_tile(c.tile);
        // Moves past the 280 ms window, so that a case starting from a wrong-seat stamp tests the
        // stamp and not the debounce.
        tick(1000);
        const std::vector<CellState> before = game().board()->cells;
        const size_t undo_before = game().undo_stack().size();
        rec->take();
        files.writes.clear();

        game().cycle_tile(c.tile, c.reverse);

        EXPECT_EQ(shown()[0][static_cast<size_t>(c.tile)], c.to);
        EXPECT_EQ(game().strikes(), c.strikes);
        EXPECT_EQ(rec->take(), c.events);
        // A forward step from a wrong-seat stamp would seat a friend, so it is ignored, and there
        // is no step to undo.
        if (c.events.empty()) {
            EXPECT_EQ(writes(), 0);
            continue;
        }
        EXPECT_EQ(writes(), 1);
        // Each step that does something is one record, and a single undo restores every tile to
        // what it was.
        EXPECT_EQ(game().undo_stack().size(), undo_before + 1);
        game().undo();
        EXPECT_EQ(game().board()->cells, before);
    }
}

TEST_F(GameActions, ACycleStepClearsTheErrorAndTheHint) {
    start(1);
    wrong_seat(0);
    game().request_hint();
    // The step merely puts a paw on another tile, yet it clears both. Stamping through
    // mark_empty_x() leaves them on show.
    game().cycle_tile(5);
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");
    EXPECT_FALSE(game().highlight().has_value());
    EXPECT_FALSE(game().pending_hint().has_value());
}

TEST_F(GameActions, ClueTilesAndTilesOffTheBoardAreIgnored) {
    start(3);
    ASSERT_EQ(shown(), (Rows{"x.@.", "....", "....", "...."}));
    // Tiles 0 and 2 are the clue stamp and the clue friend. On a 4x4 board tiles run from 0 to 15,
    // so -1 and 16 are the nearest misses on either side.
    for (int tile : {0, 2, -1, 16}) {
        SCOPED_TRACE(tile);
        game().single_tap_tile(tile);
        game().double_tap_tile(tile);
        EXPECT_FALSE(game().try_place_animal(tile));
        game().cycle_tile(tile);
        game().cycle_tile(tile, true);
        EXPECT_FALSE(game().mark_empty_x(tile));
        EXPECT_FALSE(game().mark_in_gesture(tile));
        // Closes a swipe the line above may have opened, so the next tile starts without one.
        game().cancel_mark_gesture();
        EXPECT_EQ(shown(), (Rows{"x.@.", "....", "....", "...."}));
        EXPECT_TRUE(game().undo_stack().empty());
        EXPECT_EQ(game().strikes(), 0);
        // No write at all since the start, so opening a board does not store it either.
        EXPECT_EQ(writes(), 0);
    }
    // The clue friend still counts against seats next to it.
    game().double_tap_tile(6);
    EXPECT_EQ(game().last_error().reason, "This column already has a friend. Ruled out.");
}

TEST_F(GameActions, NothingHappensWithoutABoard) {
    ASSERT_FALSE(game().board().has_value());
    game().single_tap_tile(0);
    game().double_tap_tile(0);
    EXPECT_FALSE(game().try_place_animal(0));
    game().cycle_tile(0);
    EXPECT_FALSE(game().mark_empty_x(0));
    game().begin_mark_gesture();
    EXPECT_FALSE(game().mark_in_gesture(0));
    game().end_mark_gesture();
    game().cancel_mark_gesture();
    game().undo();
    game().restart_level();
    game().retry_after_strikes();
    // A refused hint comes back with ok false, so callers must check it before using the rest.
    EXPECT_FALSE(game().request_hint().ok);
    EXPECT_FALSE(game().apply_pending_hint());
    EXPECT_FALSE(game().check_completion());
    // With no board there is nothing to flush, and no file may be written.
    game()._flush_pending_save();
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(writes(), 0);
    EXPECT_FALSE(game().conflicts().has_conflict);
    // Asking for a friend without a board still gives an id that can be drawn.
    EXPECT_EQ(game().animal_for_cell(0), "pip");
}

TEST_F(GameActions, NothingHappensOnceTheBoardIsCleared) {
    start(1);
    // Leaves a paw in place, so the loop below tries a stamped tile, an empty one and a friend.
    game().mark_empty_x(0);
    for (int t : test::SOLUTION4)
        game().double_tap_tile(t);
    // The last seat sets this at once, and the board stays loaded while it is on.
    ASSERT_TRUE(game().completing());
    const std::vector<CellState> cells = game().board()->cells;
    rec->take();
    files.writes.clear();
    for (int tile : {0, 1, 2}) {
        game().single_tap_tile(tile);
        game().double_tap_tile(tile);
        EXPECT_FALSE(game().try_place_animal(tile));
        game().cycle_tile(tile);
        EXPECT_FALSE(game().mark_empty_x(tile));
    }
    game().begin_mark_gesture();
    EXPECT_FALSE(game().mark_in_gesture(1));
    // The buttons under the celebration are inert too: an undo or a restart here would
    // store an unfinished board for a clear that is already recorded.
    const size_t heard = world->audio_out.heard().size();
    game().undo();
    game().restart_level();
    EXPECT_FALSE(game().request_hint().ok);
    EXPECT_FALSE(game().apply_pending_hint());
    game().cancel_pending_hint();
    EXPECT_EQ(game().board()->cells, cells);
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_FALSE(game().highlight().has_value());
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(world->audio_out.heard().size(), heard);
    // The clear removed the stored board, and none of the calls above may have put one back.
    EXPECT_TRUE(save().get_unfinished(game().current_level_id()).empty());
}

// --- the dirty list ------------------------------------------------------------------------

TEST_F(GameActions, ClearingAHighlightRepaintsTheWholeBoard) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(0));
    game().request_hint();
    rec->take();
    // The highlight can cover tiles other than the tapped one, so a list with tile 0 alone would
    // leave the rest of it on screen. An empty list asks for the full repaint.
    game().single_tap_tile(0);  // clears the stamp and the highlight
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_FALSE(game().highlight().has_value());

    game().request_hint();
    rec->take();
    // A seat drops the highlight too, and the pending hint goes with it.
    game().double_tap_tile(2);
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_FALSE(game().pending_hint().has_value());

    // Without a highlight on show, the same edits list their tile.
    game().mark_empty_x(5);
    game().single_tap_tile(5);
    game().double_tap_tile(4);
    // With nothing to wipe, the stamp, its clearing and the seat each name the one tile they
    // changed.
    EXPECT_EQ(rec->take(), (Events{"board_changed [5]", "board_changed [5]", "board_changed [4]"}));
}

TEST_F(GameActions, StampingKeepsTheHintAndTheErrorOnShow) {
    start(1);
    wrong_seat(0);
    game().request_hint();
    rec->take();
    ASSERT_TRUE(game().mark_empty_x(5));
    // The list names tile 5 alone, since the highlight stays and needs no repaint.
    EXPECT_EQ(rec->take(), (Events{"board_changed [5]"}));
    EXPECT_TRUE(game().highlight().has_value());
    EXPECT_TRUE(game().pending_hint().has_value());
    EXPECT_EQ(game().last_error().cell, 0);
    EXPECT_EQ(game().last_error().reason, RULED_OUT);

    game().single_tap_tile(5);  // clearing a stamp hides both
    EXPECT_EQ(game().last_error().cell, -1);
    EXPECT_EQ(game().last_error().reason, "");
    EXPECT_FALSE(game().highlight().has_value());
}

// --- swipes --------------------------------------------------------------------------------

TEST_F(GameActions, SwipeStampsOnlyEmptyTilesAsOneStep) {
    start(1);
    ASSERT_TRUE(game().settings().drag_mark);  // applying the settings switches it on
    ASSERT_TRUE(game().mark_empty_x(1));
    ASSERT_TRUE(game().try_place_animal(2));
    rec->take();
    files.writes.clear();
    // Kept to show that the swipe leaves the stored board as it was until it ends.
    const json stored_before = unfinished();

    game().begin_mark_gesture();
    EXPECT_TRUE(game().mark_in_gesture(0));
    // False means that the tile was left alone. Tile 1 has a paw and tile 2 a friend from before,
    // tile 0 is refused later because this swipe has stamped it already, and 16 is off the board.
    EXPECT_FALSE(game().mark_in_gesture(1));
    EXPECT_FALSE(game().mark_in_gesture(2));
    EXPECT_TRUE(game().mark_in_gesture(3));
    EXPECT_FALSE(game().mark_in_gesture(0));
    EXPECT_FALSE(game().mark_in_gesture(16));
    EXPECT_TRUE(game().mark_in_gesture(7));
    EXPECT_EQ(writes(), 0);  // nothing is written tile by tile
    EXPECT_EQ(unfinished(), stored_before);
    // Ending the swipe is what saves it, in one write for the three tiles.
    game().end_mark_gesture();

    // Each stamped tile is announced during the swipe, and the end adds one empty list.
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]", "board_changed [3]", "board_changed [7]",
                                   "board_changed []"}));
    EXPECT_EQ(shown(), (Rows{"xx@x", "...x", "....", "...."}));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(unfinished()["cells"], json(game().board()->cells));
    // The paw, the friend and the whole swipe, so one undo below clears tiles 0, 3 and 7 together.
    EXPECT_EQ(game().undo_stack().size(), 3u);

    game().undo();
    EXPECT_EQ(shown(), (Rows{".x@.", "....", "....", "...."}));

    // A swipe may start on its first tile without an explicit begin.
    EXPECT_TRUE(game().mark_in_gesture(8));
    // Ends the swipe that the first tile opened, and records it like one begun explicitly.
    game().end_mark_gesture();
    EXPECT_EQ(game().board()->cells[8], T::CELL_MARKED);
    EXPECT_EQ(game().undo_stack().size(), 3u);
}

TEST_F(GameActions, SwipeOverStampsAndFriendsLeavesNoRecord) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(1));
    ASSERT_TRUE(game().try_place_animal(2));
    rec->take();
    files.writes.clear();

    game().begin_mark_gesture();
    EXPECT_FALSE(game().mark_in_gesture(1));
    EXPECT_FALSE(game().mark_in_gesture(2));
    game().end_mark_gesture();
    // The end still sends its repaint, though no tile changed.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
    EXPECT_EQ(game().undo_stack().size(), 2u);
    EXPECT_EQ(writes(), 0);
    // Takes back the friend, the last real step. An empty record for the swipe would have used up
    // this undo without any visible effect.
    game().undo();
    EXPECT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
}

TEST_F(GameActions, CancelledSwipePutsEveryTileBack) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(1));
    rec->take();
    files.writes.clear();

    game().begin_mark_gesture();
    game().mark_in_gesture(0);
    game().mark_in_gesture(4);
    game().mark_in_gesture(5);
    game().cancel_mark_gesture();
    // The three stamps were announced one by one, but a single empty list covers putting them
    // back.
    EXPECT_EQ(rec->take(), (Events{"board_changed [0]", "board_changed [4]", "board_changed [5]",
                                   "board_changed []"}));
    EXPECT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
    // The record left is the one for the paw on tile 1. A cancelled swipe cannot be undone or
    // saved, as it changed nothing in the end.
    EXPECT_EQ(game().undo_stack().size(), 1u);
    EXPECT_EQ(writes(), 0);

    game().end_mark_gesture();  // the gesture is over already
    game().cancel_mark_gesture();
    EXPECT_TRUE(rec->take().empty());
}

TEST_F(GameActions, SwipesNeedDragMark) {
    start(1);
    // Changed after the start, because applying the settings switches it on.
    test::edit(game()).settings.drag_mark = false;
    game().begin_mark_gesture();
    EXPECT_FALSE(game().mark_in_gesture(0));
    game().end_mark_gesture();
    // Even the end is silent here: with the setting off no swipe was opened, whereas an opened
    // swipe that stamps nothing does send a repaint.
    EXPECT_TRUE(rec->take().empty());
    EXPECT_EQ(game().board()->cells[0], T::CELL_EMPTY);
    EXPECT_TRUE(game().undo_stack().empty());
}

// --- the aids ------------------------------------------------------------------------------

TEST_F(GameActions, AutoMarkStampsWhatTheSeatRulesOut) {
    save().set_setting("auto_mark", true);
    start(1);
    ASSERT_TRUE(game().mark_empty_x(5));
    rec->take();

    ASSERT_TRUE(game().try_place_animal(2));
    // Row 0, column 2, the meadow of tile 2 and its neighbours; tile 5 was stamped already.
    EXPECT_EQ(shown(), (Rows{"xx@x", ".xxx", "..x.", "..x."}));
    // The order of the list is not part of the rule, so a sorted copy is compared.
    std::vector<int> dirty = rec->last_dirty;
    std::sort(dirty.begin(), dirty.end());
    // The friend and the seven tiles it newly stamped. Tile 5 is missing because it had its paw
    // already and did not change.
    EXPECT_EQ(dirty, (std::vector<int>{0, 1, 2, 3, 6, 7, 10, 14}));
    EXPECT_EQ(unfinished()["cells"], json(game().board()->cells));

    game().undo();  // the friend and its stamps go together
    // The paw on tile 5 stays, since the player made it in an earlier step.
    EXPECT_EQ(shown(), (Rows{"....", ".x..", "....", "...."}));

    // Off, a seat stamps nothing else.
    save().set_setting("auto_mark", false);
    ASSERT_TRUE(game().try_place_animal(2));
    EXPECT_EQ(shown(), (Rows{"..@.", ".x..", "....", "...."}));
}

TEST_F(GameActions, AutoCheckSaysWhenNoFinishIsLeft) {
    const std::string no_finish = "This path has no finish. Undo a friend?";
    // The verdict is drawn anew after a step, so the message can come and go as the player moves.
    save().set_setting("auto_check", true);
    start(1);
    // Stamps alone never draw the verdict, even when they block the only finish.
    game().cycle_tile(4);
    EXPECT_EQ(game().last_check_message(), "");

    ASSERT_TRUE(game().try_place_animal(2));  // row 1 has no safe tile left
    EXPECT_EQ(game().last_check_message(), no_finish);
    // Reverse from a paw goes to empty, which gives row 1 its tile 4 back.
    game().cycle_tile(4, true);  // the stamp goes, the finish comes back
    EXPECT_EQ(game().last_check_message(), "");

    // Puts a paw on the solution tile of the bottom row, and with a friend seated that is enough
    // for the verdict.
    game().cycle_tile(13);
    EXPECT_EQ(game().last_check_message(), no_finish);
    game().cycle_tile(13);  // to a friend: a seat attempt, checked again
    EXPECT_EQ(game().board()->cells[13], T::CELL_ANIMAL);
    EXPECT_EQ(game().last_check_message(), "");

    save().set_setting("auto_check", false);
    // Tile 4 is blocked again with two friends seated, the position that drew the verdict before,
    // so the empty message is due to the setting.
    game().cycle_tile(4);
    EXPECT_EQ(game().last_check_message(), "");
}

TEST_F(GameActions, ChoosingAFriendIsSavedAndShown) {
    start(1);
    game().select_animal("mochi");
    EXPECT_EQ(game().selected_animal_id(), "mochi");
    // The choice is stored with the settings and not with the board, so it carries over to other
    // boards.
    EXPECT_EQ(stored()["settings"]["selected_animal"], "mochi");
    // The list is empty because the choice is not tied to a single tile.
    EXPECT_EQ(rec->take(), (Events{"board_changed []"}));
}

}  // namespace
}  // namespace tw
