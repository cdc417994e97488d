// The soak's actions: what a player's fingers, the screens' buttons, the operating system
// and the clocks can do to the play state, drawn at random with fixed weights.
#include <algorithm>
#include <array>

#include "characters/character_defs.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/streak_tracker.hpp"
#include "soak/soak.hpp"

namespace tw::soak {

namespace {

using T = PuzzleTypes;
constexpr double TILE_PX = 40.0;

BoardPoint centre_of(const PuzzleBoard& b, int tile) {
    return {(b.col_of(tile) + 0.5) * TILE_PX, (b.row_of(tile) + 0.5) * TILE_PX};
}

}  // namespace

void Soak::_act() {
    GameState& game = _game();
    if (!game.board()) {
        _action = "start";
        _start_campaign();
        return;
    }
    // The completion screen: on to the next board, mostly; now and then a stray action
    // reaches the cleared board, which must ignore it.
    if (game.completing() && _chance(0.85)) {
        _action = "after_clear";
        _start_any();
        return;
    }
    // The retry card covers the board until "Try again" or a way out.
    if (_retry_offered && _chance(0.7)) {
        _action = "retry";
        _retry_offered = false;
        game.retry_after_strikes();
        ++_counts.actions[_action];
        return;
    }
    struct Kind {
        int weight;
        const char* name;
        void (*run)(Soak&);
    };
    static const std::array<Kind, 17> KINDS = {{
        {200, "tap", [](Soak& s) { s._tap(s._random_tile()); }},
        {110, "double_tap", [](Soak& s) { s._double_tap(s._random_tile()); }},
        {160, "double_tap_solution", [](Soak& s) { s._double_tap(s._solution_tile()); }},
        {80, "swipe", [](Soak& s) { s._swipe(false); }},
        {15, "swipe_cancelled", [](Soak& s) { s._swipe(true); }},
        {10, "press_cancelled", [](Soak& s) { s._press_cancelled(); }},
        // The secondary button; now and then with a tile off the board.
        {40, "cycle",
         [](Soak& s) {
             s._game().cycle_tile(s._chance(0.05) ? -1 : s._random_tile(), s._chance(0.5));
         }},
        {60, "undo", [](Soak& s) { s._game().undo(); }},
        {15, "restart", [](Soak& s) { s._game().restart_level(); }},
        {10, "retry", [](Soak& s) { s._game().retry_after_strikes(); }},
        {85, "hint", [](Soak& s) { s._hint_action(); }},
        {25, "start", [](Soak& s) { s._start_any(); }},
        {45, "clock", [](Soak& s) { s._clock_action(); }},
        {15, "setting", [](Soak& s) { s._setting_action(); }},
        // The application is sent to the background.
        {10, "pause", [](Soak& s) { s._game()._flush_pending_save(); }},
        {3, "reboot", [](Soak& s) { s._reboot(); }},
        {6, "tap_burst", [](Soak& s) { s._tap_burst(); }},
    }};
    int total = 0;
    for (const Kind& k : KINDS)
        total += k.weight;
    int roll = _pick(total);
    size_t kind = 0;
    while (roll >= KINDS[kind].weight) {
        roll -= KINDS[kind].weight;
        ++kind;
    }
    _action = KINDS[kind].name;
    ++_counts.actions[_action];
    KINDS[kind].run(*this);
}

// --- the board's touch ------------------------------------------------------------------

int Soak::_random_tile() {
    const PuzzleBoard& b = *_game().board();
    return _pick(b.size * b.size);
}

// A tile of the stored solution that has no friend yet, as a player who has worked it out
// would pick; any tile when none is left.
int Soak::_solution_tile() {
    const PuzzleBoard& b = *_game().board();
    std::vector<int> open;
    for (int tile : b.solution_set) {
        if (b.in_board(tile) && b.cells[tile] != T::CELL_ANIMAL) open.push_back(tile);
    }
    return open.empty() ? _random_tile() : open[static_cast<size_t>(_pick(int(open.size())))];
}

// The board view routes touches only while a board is open and not cleared.
const PuzzleBoard* Soak::_routable() {
    if (!_game().board() || _game().completing()) return nullptr;
    _input->swipe_enabled = _game().settings().drag_mark;
    return &*_game().board();
}

void Soak::_tap(int tile) {
    const PuzzleBoard* routable = _routable();
    if (!routable) return;
    const PuzzleBoard& b = *routable;
    _input->down(tile, centre_of(b, tile));
    _advance_ms(30 + _pick(90));
    _input->up(tile);
    // The double-tap window runs out and the next frame confirms the tap.
    _advance_ms(BoardInput::DOUBLE_MS + 1 + _pick(200));
    _input->flush_due();
}

void Soak::_double_tap(int tile) {
    const PuzzleBoard* routable = _routable();
    if (!routable) return;
    const PuzzleBoard& b = *routable;
    _input->down(tile, centre_of(b, tile));
    _advance_ms(20 + _pick(60));
    _input->up(tile);
    _advance_ms(20 + _pick(150));
    _input->down(tile, centre_of(b, tile));
    _advance_ms(20 + _pick(40));
    _input->up(tile);
}

void Soak::_swipe(bool cancelled) {
    const PuzzleBoard* routable = _routable();
    if (!routable) return;
    const PuzzleBoard& b = *routable;
    const int n = b.size;
    int row = _pick(n);
    int col = _pick(n);
    _input->down(row * n + col, {(col + 0.5) * TILE_PX, (row + 0.5) * TILE_PX});
    const int steps = 1 + _pick(2 * n);
    for (int s = 0; s < steps; ++s) {
        _advance_ms(5 + _pick(30));
        if (_chance(0.02)) {
            // The application is sent away with the finger still down.
            _game()._flush_pending_save();
            ++_counts.actions["pause_mid_swipe"];
        }
        if (_chance(0.05)) {
            // Off the board, into the margin.
            _input->move(-1, {-TILE_PX, (row + 0.5) * TILE_PX});
            continue;
        }
        static constexpr std::array<std::array<int, 2>, 4> DIRS = {
            {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
        const auto& d = DIRS[static_cast<size_t>(_pick(4))];
        row = std::clamp(row + d[0], 0, n - 1);
        col = std::clamp(col + d[1], 0, n - 1);
        _input->move(row * n + col, {(col + 0.5) * TILE_PX, (row + 0.5) * TILE_PX});
    }
    if (cancelled) {
        _input->cancel();
    } else {
        _input->up(row * n + col);
    }
}

// A player fiddling with paw stamps for a long while: enough edits to fill the undo stack.
void Soak::_tap_burst() {
    const int taps = 20 + _pick(100);
    for (int k = 0; k < taps && _game().board(); ++k) {
        _game().single_tap_tile(_random_tile());
        _advance_ms(300);
    }
}

void Soak::_press_cancelled() {
    const PuzzleBoard* routable = _routable();
    if (!routable) return;
    const PuzzleBoard& b = *routable;
    const int tile = _random_tile();
    _input->down(tile, centre_of(b, tile));
    _advance_ms(10 + _pick(100));
    _input->cancel();
}

// --- screens ----------------------------------------------------------------------------

void Soak::_start_campaign() {
    const int64_t highest = std::max<int64_t>(1, json_int(_save().data, "highest_slot", 1));
    // Level select offers every unlocked slot; the home screen's "Continue" the newest.
    const int64_t slot = _chance(0.5) ? highest : 1 + _pick(static_cast<int>(highest));
    _board_replaced = true;
    _game().start_level(_services->catalog.level_id_for_slot(slot));
    ++_counts.actions["start_campaign"];
}

void Soak::_replay() {
    GameState& game = _game();
    _board_replaced = true;
    if (game.is_daily()) {
        game.start_daily(game.daily_date());
    } else if (game.is_endless()) {
        game.start_endless();
    } else {
        game.start_level(game.current_level_id());
    }
    ++_counts.actions["start_replay"];
}

// The completion screen's ways on, and the home screen's three kinds of play.
void Soak::_start_any() {
    GameState& game = _game();
    const int roll = _pick(100);
    if (roll < 35) {
        if (game.is_endless()) {
            _board_replaced = true;
            game.start_endless();
            ++_counts.actions["start_endless"];
        } else {
            _start_campaign();
        }
    } else if (roll < 55) {
        _replay();
    } else if (roll < 80) {
        _board_replaced = true;
        game.start_daily();
        ++_counts.actions["start_daily"];
    } else {
        _board_replaced = true;
        game.start_endless();
        ++_counts.actions["start_endless"];
    }
}

// The hint button, then the card's Apply or Cancel, mostly at once.
void Soak::_hint_action() {
    GameState& game = _game();
    const int roll = _pick(100);
    if (roll < 50) {
        game.request_hint();
        ++_counts.actions["hint_request"];
        const int answer = _pick(100);
        if (answer < 55) {
            if (game.apply_pending_hint()) ++_counts.actions["hint_applied"];
        } else if (answer < 80) {
            game.cancel_pending_hint();
            ++_counts.actions["hint_cancelled"];
        }
    } else if (roll < 75) {
        if (game.apply_pending_hint()) ++_counts.actions["hint_applied"];
    } else if (roll < 90) {
        if (!game.pending_hint()) return;
        game.cancel_pending_hint();
        ++_counts.actions["hint_cancelled"];
    } else {
        game.clear_highlight();
    }
}

// --- clocks, settings, the operating system ----------------------------------------------

void Soak::_clock_action() {
    const int roll = _pick(100);
    if (roll < 40) {
        _advance_ms(1 + _pick(5000));
    } else if (roll < 60) {
        _advance_ms(60'000 + static_cast<int64_t>(_pick(3 * 3600)) * 1000);
    } else if (roll < 65) {
        _advance_ms(-(1 + _pick(10'000)));  // a monotonic clock that goes back must not hurt
    } else if (roll < 80) {
        _set_wall(_wall + (_chance(0.5) ? 1 : -1) * (3600 + _pick(47 * 3600)));
    } else {
        // Across local midnight, mostly forward, a few seconds either side.
        const int64_t local_s = _wall + LOCAL_OFFSET_S;
        const int64_t midnight =
            (local_s / 86400 + (_chance(0.8) ? 1 : 0)) * 86400 - LOCAL_OFFSET_S;
        _set_wall(midnight + (_chance(0.5) ? -(1 + _pick(30)) : _pick(30)));
        ++_counts.actions["midnight"];
    }
}

void Soak::_setting_action() {
    GameState& game = _game();
    SaveManager& save = _save();
    const int roll = _pick(100);
    if (roll < 20) {
        save.set_setting("auto_mark", !game.settings().auto_mark);
    } else if (roll < 40) {
        save.set_setting("auto_check", !game.settings().auto_check);
    } else if (roll < 50) {
        save.set_setting("relaxed_mode", false);
    } else if (roll < 55) {
        game.enable_no_strike_mode();
    } else if (roll < 65) {
        save.set_setting("show_timer", !game.settings().show_timer);
    } else if (roll < 72) {
        save.set_setting("reduced_motion", !game.settings().reduced_motion);
    } else if (roll < 80) {
        save.set_setting("sound", !game.settings().sound_enabled);
    } else if (roll < 85) {
        save.set_setting("drag_mark", false);  // stays on whatever is asked
    } else {
        const auto& cast = CharacterDefs::CAST;
        game.select_animal(std::string(cast[static_cast<size_t>(_pick(int(cast.size())))].id));
    }
}

// The program ends (what is on disk is all there is) and starts again; the gameplay screen
// reopens the board of the same kind. A campaign or daily board in play comes back as it
// was left.
void Soak::_reboot() {
    GameState& before = _game();
    const bool resumable = before.board() && !before.completing() && !before.is_endless();
    const bool daily = before.is_daily();
    const std::string date = before.daily_date();
    const int64_t level = before.current_level_id();
    const std::vector<CellState> cells =
        before.board() ? before.board()->cells : std::vector<CellState>{};
    const int hints_used = before.hints_used_this_level();
    const bool endless = before.is_endless();

    _boot();
    GameState& game = _game();
    if (daily) {
        game.start_daily(date);
    } else if (endless) {
        game.start_endless();
    } else {
        game.start_level(level);
    }
    if (!resumable || !game.board()) return;
    if (game.board()->cells != cells) _fail("a fresh run did not bring the board back as left");
    if (game.hints_used_this_level() != hints_used) {
        _fail("a fresh run did not bring back the hints used");
    }
}

}  // namespace tw::soak
