// The whole game, headless: a fresh save plays every shipped campaign level in order
// through the play state only, then a daily and ten endless boards. After every clear
// the records are checked, and the save file on disk must reload to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "calendar/calendar.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "ports_std/dir_user_files.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Runs the game on real files in a temporary directory of its own, with a clock and scheduler the
// test moves by hand. The world holds a reference to the file store, so the store must be created
// first and outlive it.
class Playthrough : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("tumblewick-playthrough-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(reinterpret_cast<uintptr_t>(this)));
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    // Held by pointer because the store is built in SetUp, once its directory exists.
    std::unique_ptr<DirUserFiles> files;
    std::unique_ptr<test::TestWorld> world;
    std::vector<int64_t> completed_ids;
    Connection on_completed;

    void SetUp() override {
        fs::create_directories(dir);
        files = std::make_unique<DirUserFiles>(dir);
        world = std::make_unique<test::TestWorld>(resources, *files);
        on_completed = world->game().level_completed.connect(
            [this](int64_t id, int, int) { completed_ids.push_back(id); });
    }
    void TearDown() override {
        // The order matters: the connection's callback points into this fixture and goes first,
        // then the world that uses the files, and the directory last. The error code keeps a
        // failed removal from throwing.
        on_completed.reset();
        world.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    GameState& game() { return world->game(); }
    void tick(int64_t ms = 300) { world->scheduler.advance(ms); }

    // A tile off the stored solution that breaks no rule, so the refusal is the solution's.
    int free_wrong_tile() const {
        const PuzzleBoard& b = *world->game().board();
        for (int i = 0; b.in_board(i); ++i) {
            // Cells that are marked or occupied are passed over; the first match in index order
            // wins. If there is none, the result is -1, which the caller asserts against.
            if (b.cells[i] == PuzzleTypes::CELL_EMPTY && !b.is_solution_cell(i)) return i;
        }
        return -1;
    }

    void seat_solution() {
        // A copy of the set, so the loop stays valid whatever the taps do to the board.
        const std::set<int> tiles = game().board()->solution_set;
        for (int t : tiles) {
            // An applied hint may already have seated this animal, so its tile is not tapped
            // again.
            if (game().board()->cells[t] == PuzzleTypes::CELL_ANIMAL) continue;
            game().double_tap_tile(t);
            tick();
        }
    }

    // The file on disk, loaded by a fresh program, holds what the running game holds.
    void expect_save_reloads() {
        test::RecordingLog log;
        // Uses the same files, catalog and clock but a separate log, so the check below sees only
        // what this load reports.
        SaveManager reloaded(*files, world->catalog(), world->clock, log, true);
        reloaded.load_save();
        EXPECT_EQ(reloaded.data, world->save().data);
        EXPECT_TRUE(log.lines.empty());
    }
};

TEST_F(Playthrough, WholeCampaignThenDailyAndEndless) {
    LevelCatalog& catalog = world->catalog();
    const int64_t total = catalog.campaign_count();
    // Without a lower bound, an empty catalog would skip the loop and pass.
    ASSERT_GE(total, 300);
    // The test's own tally of hint leaves, kept beside the game's: up one on every fifth slot,
    // down one when a hint is paid for with a leaf.
    int expected_leaves = 0;
    for (int64_t slot = 1; slot <= total; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // A new calendar day every ten levels, so the streak grows along the way.
        const int64_t day = Calendar::day_index("2026-03-02") + (slot - 1) / 10;
        const auto date = Calendar::parse_date(Calendar::date_of_index(day));
        world->clock.local = {date->year, date->month, date->day, 9, 0, 0};
        world->clock.utc = world->clock.local;

        const int64_t id = catalog.level_id_for_slot(slot);
        ASSERT_TRUE(world->save().is_slot_unlocked(slot));
        game().start_level(id);
        ASSERT_TRUE(game().board().has_value());
        ASSERT_EQ(game().current_level_id(), id);

        int wrong = 0;
        // Slots 3, 10, 17 and so on take one wrong tap. Some slots, such as 38, also meet the hint
        // condition below, so both deductions are tried together.
        if (slot % 7 == 3) {
            const int tile = free_wrong_tile();
            ASSERT_GE(tile, 0);
            game().double_tap_tile(tile);
            tick();
            EXPECT_EQ(game().board()->cells[tile], PuzzleTypes::CELL_WRONG);
            wrong = 1;
        }
        int counted_hints = 0;
        if (slot % 11 == 5) {
            game().request_hint();
            const HintRecord second = game().request_hint();
            const bool costs = second.action_or("") == "mark_x" || second.action_or("") == "place";
            // Read before the hint is applied, since applying it may spend a leaf.
            const int leaves_before = world->save().hint_leaf_count();
            ASSERT_TRUE(game().apply_pending_hint());
            // A costly hint takes a leaf if there is one and otherwise counts against the score.
            // Slot 5 comes before the first leaf is awarded, so a costly hint there gives 100 - 5
            // = 95.
            if (costs && leaves_before > 0) {
                --expected_leaves;
            } else if (costs) {
                counted_hints = 1;
            }
        }
        seat_solution();

        ASSERT_TRUE(game().completing());
        ASSERT_EQ(completed_ids.back(), id);
        EXPECT_EQ(game().strikes(), wrong);
        EXPECT_EQ(game().hints_used_this_level(), counted_hints);
        EXPECT_EQ(game().last_clear().score, 100 - 10 * wrong - 5 * counted_hints);
        EXPECT_EQ(world->save().get_stars(id), game().last_clear().stars);
        // Each level is cleared once on a fresh save, so the best score is the score of this
        // clear.
        EXPECT_EQ(world->save().get_best_score(id), game().last_clear().score);
        // The leaf for this clear is added after the hint was settled, so it cannot pay for a hint
        // on the same board.
        if (slot % 5 == 0) ++expected_leaves;
        EXPECT_EQ(game().last_clear().hint_leaf_awarded, slot % 5 == 0);
        EXPECT_EQ(world->save().hint_leaf_count(), expected_leaves);
        // Clearing a slot opens the next one, except that the last slot leaves the value at the
        // total.
        EXPECT_EQ(json_int(world->save().data, "highest_slot", 0), std::min(total, slot + 1));
        // Slot 10 still shows a streak of 1, and slot 11, a day later, shows 2.
        EXPECT_EQ(game().last_clear().streak, 1 + (slot - 1) / 10);
        EXPECT_TRUE(world->save().get_unfinished(id).empty());
        expect_save_reloads();
    }
    EXPECT_EQ(world->save().total_stars() > 0, true);

    // Today's daily board, cleared.
    game().start_daily();
    ASSERT_TRUE(game().board().has_value());
    ASSERT_TRUE(game().is_daily());
    seat_solution();
    EXPECT_TRUE(world->save().daily_done(game().daily_date()));
    EXPECT_FALSE(game().completion_replay());
    expect_save_reloads();

    // Ten endless boards, all different puzzles.
    std::set<std::string> prints;
    for (int k = 0; k < 10; ++k) {
        game().start_endless();
        ASSERT_TRUE(game().is_endless());
        const PuzzleBoard& b = *game().board();
        // Sizes cycle from 4 to 8: index 0 gives 4, index 4 gives 8 and index 5 gives 4 again.
        EXPECT_EQ(b.size, 4 + static_cast<int>(game().endless_index() % 5));
        const std::vector<int> solution(b.solution_set.begin(), b.solution_set.end());
        prints.insert(PuzzleCanon::fingerprint(b.size, b.regions, solution));
        seat_solution();
        ASSERT_TRUE(game().completing());
        // Endless boards report negative ids. The added 1 makes index 0 report -1 instead of 0.
        EXPECT_EQ(completed_ids.back(), -(game().endless_index() + 1));
    }
    // Equal fingerprints would collapse in the set, so ten entries mean ten different boards.
    EXPECT_EQ(prints.size(), 10u);
    EXPECT_EQ(json_int(world->save().data["endless"], "clears", 0), 10);
    expect_save_reloads();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(world->log.lines.empty()) << world->log.lines.front();
}

}  // namespace
}  // namespace tw
