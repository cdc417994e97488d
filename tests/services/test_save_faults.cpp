// Faults while saving through the tools' writer and the in-memory port (the game's writer
// runs the same table in the widget tests), and play that goes on through failed writes: a
// clear whose writes fail one at a time, and a swipe cancelled after a pause wrote it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ports_std/dir_user_files.hpp"
#include "services/save_manager.hpp"
#include "support/game_fixture.hpp"
#include "support/save_fault_table.hpp"

namespace tw {
namespace {

using Lines = std::vector<std::string>;
using nlohmann::json;
using test::Rows;
using test::SaveFaults;

const char* const WRITE_FAILED = "Could not write save";

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaults,
    ::testing::Combine(::testing::ValuesIn(test::fault_cases()),
                       ::testing::Values(test::WriterKind{
                           "tools",
                           [](const std::filesystem::path& dir) -> std::unique_ptr<UserFiles> {
                               return std::make_unique<DirUserFiles>(dir);
                           }})),
    test::fault_test_name);

// --- the play state on a failing disk ----------------------------------------------------

class PlayOnAFailingDisk : public test::GameStateTest {
  protected:
    int log_count(const std::string& line) const {
        return static_cast<int>(std::count(world->log.lines.begin(), world->log.lines.end(), line));
    }
    // A new run of the game on the same files, as after the process was closed.
    void reboot() {
        rec.reset();
        world->boot();
        rec = std::make_unique<test::SignalRecorder>(world->game());
    }
};

TEST_F(PlayOnAFailingDisk, EditsStayInMemoryAndTheFirstGoodWriteSavesThemAll) {
    start(1);
    files.fail_writes = true;
    game().double_tap_tile(2);  // a seat
    game().single_tap_tile(0);  // a paw stamp
    game().double_tap_tile(5);  // a wrong seat: stamp and strike
    game().undo();              // takes the wrong seat back
    game().double_tap_tile(6);  // and a new one
    EXPECT_EQ(log_count(WRITE_FAILED), files.failed_writes);
    EXPECT_GE(files.failed_writes, 5);
    EXPECT_EQ(writes(), 0);
    const Rows board = shown();
    const int strikes = game().strikes();
    ASSERT_EQ(board, (Rows{"x.@.", "..!.", "....", "...."}));

    files.fail_writes = false;
    game().single_tap_tile(15);
    reboot();
    game().start_level(1);
    EXPECT_EQ(shown(), (Rows{"x.@.", "..!.", "....", "...x"}));
    EXPECT_EQ(game().strikes(), strikes);
}

TEST_F(PlayOnAFailingDisk, AClearWhoseWritesFailOneAtATimeLandsWithTheNextWrite) {
    // How many writes the last seat makes, counted once on a healthy disk.
    int clear_writes = 0;
    {
        start(1);
        for (int tile : {2, 4, 11})
            game().double_tap_tile(tile);
        files.writes.clear();
        game().double_tap_tile(13);
        ASSERT_TRUE(game().completing());
        clear_writes = writes();
        // Headline, clear, streak and the emptied slot go out together.
        ASSERT_EQ(clear_writes, 1);
    }
    for (int failing = 1; failing <= clear_writes; ++failing) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        files = test::MemoryUserFiles();
        build(test::fixture_catalog());
        start(1);
        for (int tile : {2, 4, 11})
            game().double_tap_tile(tile);
        int seen = 0;
        files.fault = [&seen, failing](const std::string&) { return ++seen == failing; };
        game().double_tap_tile(13);
        files.fault = nullptr;
        ASSERT_TRUE(game().completing());
        EXPECT_EQ(world->log.lines, Lines{WRITE_FAILED});
        const std::string headline = game().last_clear().headline;

        save().mark_tool_tip_shown();  // any later write
        EXPECT_EQ(stored(), save().data);
        reboot();
        EXPECT_TRUE(save().is_completed(1));
        EXPECT_EQ(save().get_best_score(1), 100);
        EXPECT_EQ(save().data["streaks"]["current"], 1);
        EXPECT_EQ(save().data["settings"]["last_headline"], headline);
        EXPECT_EQ(save().get_unfinished(1), json::object());
        game().start_level(1);
        EXPECT_EQ(shown(), (Rows{"....", "....", "....", "...."}));
    }
}

// The operating system pauses the game with a finger still down: the swipe so far is
// written, and the cancel that follows must not leave its stamps in the file.
TEST_F(PlayOnAFailingDisk, SwipeCancelledAfterAPauseLeavesTheFileAsTheBoard) {
    start(1);
    ASSERT_TRUE(game().mark_empty_x(1));
    game().begin_mark_gesture();
    game().mark_in_gesture(0);
    game().mark_in_gesture(4);
    game()._flush_pending_save();
    EXPECT_EQ(stored()["unfinished"]["cells"], json(game().board()->cells));
    game().mark_in_gesture(8);
    game().cancel_mark_gesture();
    ASSERT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
    EXPECT_EQ(stored()["unfinished"]["cells"], json(game().board()->cells));

    reboot();
    game().start_level(1);
    EXPECT_EQ(shown(), (Rows{".x..", "....", "....", "...."}));
}

}  // namespace
}  // namespace tw
