// An arbitrary unfinished-board payload restored by the play state, then a few board actions
// read from the input, then a reload that must bring back the board as it was written.
// Input: the payload's JSON text, optionally a 0xFF byte and action bytes (two per action).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.hpp"
#include "puzzle/json_read.hpp"
#include "services/game_state.hpp"
#include "services/save_manager.hpp"
#include "support/fake_ports.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;

constexpr size_t MAX_ACTIONS = 48;
// Without action bytes: look at a hint, take it, stamp and seat a tile, take one back.
const std::string DEFAULT_ACTIONS = {7, 0, 8, 0, 0, 8, 1, 9, 6, 0};

enum Op : uint8_t {
    TAP,
    DOUBLE_TAP,
    CYCLE,
    CYCLE_BACK,
    SWIPE,
    CANCELLED_SWIPE,
    UNDO,
    HINT,
    APPLY_HINT,
    CANCEL_HINT,
    RESTART,
    RETRY,
    NO_STRIKE,
    WAIT,
    LOOK,
    FLUSH,
    OP_COUNT
};

struct Mode {
    bool daily = false;
    std::string date;
    int64_t level_id = 1;
};

Mode mode_of(const json& payload) {
    Mode mode;
    mode.daily = payload.is_object() && payload.contains("date");
    mode.date = tw::json_str(payload, "date");
    mode.level_id = tw::json_int(payload, "level_id", 1);
    return mode;
}

void start(tw::GameState& game, const Mode& mode) {
    if (mode.daily) {
        game.start_daily(mode.date);
    } else {
        game.start_level(mode.level_id);
    }
}

void act(tw::test::TestWorld& world, uint8_t op, int tile) {
    tw::GameState& game = world.game();
    switch (static_cast<Op>(op % OP_COUNT)) {
        case TAP:
            game.single_tap_tile(tile);
            break;
        case DOUBLE_TAP:
            game.double_tap_tile(tile);
            break;
        case CYCLE:
            game.cycle_tile(tile);
            break;
        case CYCLE_BACK:
            game.cycle_tile(tile, true);
            break;
        case SWIPE:
            game.begin_mark_gesture();
            game.mark_in_gesture(tile);
            game.mark_in_gesture(tile + 1);
            game.end_mark_gesture();
            break;
        case CANCELLED_SWIPE:
            game.begin_mark_gesture();
            game.mark_in_gesture(tile);
            game.cancel_mark_gesture();
            break;
        case UNDO:
            game.undo();
            break;
        case HINT:
            game.request_hint();
            break;
        case APPLY_HINT:
            game.apply_pending_hint();
            break;
        case CANCEL_HINT:
            game.cancel_pending_hint();
            break;
        case RESTART:
            game.restart_level();
            break;
        case RETRY:
            game.retry_after_strikes();
            break;
        case NO_STRIKE:
            game.enable_no_strike_mode();
            break;
        case WAIT:
            world.scheduler.advance(int64_t{tile} * 97);
            break;
        case LOOK:
            game.conflicts();
            game.take_dirty();
            game.animal_for_cell(tile);
            break;
        case FLUSH:
            game._flush_pending_save();
            break;
        case OP_COUNT:
            break;
    }
}

void play(tw::test::TestWorld& world, const std::string& actions) {
    for (size_t k = 0; k + 1 < actions.size() && k / 2 < MAX_ACTIONS; k += 2) {
        // Tiles a little before and past the board are asked for too.
        act(world, static_cast<uint8_t>(actions[k]), static_cast<uint8_t>(actions[k + 1]) - 8);
    }
}

struct Snapshot {
    std::vector<tw::CellState> cells;
    int strikes = 0;
    int hint_tier = 0;
    int hints_used = 0;
    int64_t elapsed_ms = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const tw::GameState& game) {
    return {game.board() ? game.board()->cells : std::vector<tw::CellState>{}, game.strikes(),
            game.hint_tier(), game.hints_used_this_level(), game.elapsed_ms()};
}

// A board in progress that was written must come back as it was on the next run.
void check_reload(tw::test::TestWorld& world, const Mode& mode) {
    tw::GameState& game = world.game();
    if (!game.board() || game.completing() || game.board()->is_complete_and_valid()) return;
    game._flush_pending_save();
    // Only a board the player edited takes a slot; one never written starts afresh.
    const tw::SaveManager& save = world.save();
    const bool has_slot = game.is_daily() ? !save.get_unfinished_daily().empty()
                                          : !save.get_unfinished(game.current_level_id()).empty();
    if (!has_slot) return;
    const Snapshot written = snapshot(game);
    Mode again = mode;
    again.daily = game.is_daily();
    again.level_id = game.current_level_id();
    again.date = game.daily_date();
    world.boot();
    start(world.game(), again);
    tw::fuzz::check(snapshot(world.game()) == written, "the reloaded board differs from the saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tw::test::MapResourceFiles resources =
        tw::fuzz::sample_resources({1, 2, 3, 10, 30, 50, 53, 75, 120, 170, 220, 260, 300});
    resources.reads.clear();

    const auto parts = tw::fuzz::split_input(data, size, 2);
    const json payload = json::parse(*parts[0], nullptr, false);
    if (payload.is_discarded()) return 0;
    const Mode mode = mode_of(payload);

    tw::test::MemoryUserFiles files;
    tw::test::TestWorld world(resources, files);
    if (mode.daily) {
        world.save().set_unfinished_daily(payload);
    } else {
        world.save().set_unfinished(payload);
    }
    start(world.game(), mode);
    play(world, parts[1] ? *parts[1] : DEFAULT_ACTIONS);
    check_reload(world, mode);
    return 0;
}
