// Board actions of the play state: starts, taps, seats with the strike rule, cycling,
// swipes, undo, restart, retry, and the two optional aids.
#include "services/game_state.hpp"

#include <algorithm>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/audio_manager.hpp"
#include "services/level_catalog.hpp"
#include "services/save_manager.hpp"

namespace tw {

namespace {

using T = PuzzleTypes;

constexpr const char* SOLUTION_MESSAGE = "Not this tile. That friend lives somewhere else.";
constexpr const char* FALLBACK_REASON = "That friend does not sit there.";
constexpr const char* RULED_OUT_REASON = "Ruled out \u2014 that friend doesn't sit here.";
// last_check recognises the state by comparing with this text, so it serves as a marker as well as
// a sentence.
constexpr const char* NO_FINISH_MESSAGE = "This path has no finish. Undo a friend?";

}  // namespace

GameState::GameState(LevelCatalog& catalog, SaveManager& save, AudioManager& audio,
                     const Clock& clock, Log& log, Random& random, bool debug_build)
    : _catalog(catalog),
      _save(save),
      _audio(audio),
      _clock(clock),
      _log(log),
      _random(random),
      _debug_build(debug_build) {}

void GameState::apply_settings(const PlaySettings& settings) {
    _settings = settings;
    // An empty choice leaves the current friend selected.
    if (!settings.selected_animal.empty()) _selected_animal_id = settings.selected_animal;
    _note_assists();
}

// --- testers' scenarios (debug builds only) -----------------------------------------------

void GameState::set_qa_force(const std::string& name) {
    if (_debug_build) _qa_force = name;
}

bool GameState::qa_set_cell(int index, CellState state) {
    // Clue tiles are not refused here, unlike in _can_edit; only the bounds are checked.
    if (!_debug_build || !_board || !_board->in_board(index)) return false;
    _board->cells[static_cast<size_t>(index)] = state;
    return true;
}

// --- starts ---------------------------------------------------------------------------

void GameState::_reset_for_board() {
    _undo_stack.clear();
    _dirty_cells.clear();
    _hints_used_this_level = 0;
    _hint_tier = 0;
    _strikes = 0;
    _pending_hint.reset();
    _highlight.reset();
    _last_error.cell = -1;
    _last_error.reason.clear();
    _last_error.message = {};
    _last_check_message.clear();
    // The score, stars and headline of the last clear survive a start; just these two fields
    // belong to the new board.
    _last_clear.hint_leaf_awarded = false;
    _last_clear.elapsed_ms = 0;
    _completing = false;
    _completion_replay = false;
    _gesture_active = false;
    _gesture_marked.clear();
    _gesture_saved = false;
    _board_has_slot = false;
    _last_strike_cell = -1;
    _last_strike_ms = NEVER_MS;
    _accumulated_ms = 0;
    // No time is banked yet, and counting is measured from this moment. _sync_clock follows once
    // the board and _completing have their new values, since it decides from them.
    _counting_since_ms = _now();
    _play_day = Calendar::today_local(_clock);
    _sync_clock();
    // The list is emptied first because _note_assists only ever adds: without this, assists used
    // on the previous board would taint this one.
    _assists_used.clear();
    _note_assists();
}

void GameState::_begin_board(int64_t level_id) {
    _current_level_id = level_id;
    // The board is made before the reset, which looks at it to note the assists in force. When
    // none can be made, the residents are still drawn, for a size of 4.
    _board = _catalog.make_board(level_id);
    _region_residents = MeadowResidents::for_level(level_id, _board ? _board->size : 4);
    _reset_for_board();
}

void GameState::_restore_payload(const nlohmann::json& payload) {
    // The check comes before anything is taken over, so a refused payload leaves the fresh board
    // with zero strikes and no slot claimed.
    if (!_payload_reachable(payload)) {
        _log.error("Unfinished board of level " + std::to_string(_current_level_id) +
                   " breaks the rules of play; dropped");
        return;
    }
    if (_board) _board->load_save_dict(payload);
    _board_has_slot = true;
    // No clamp is needed: _payload_reachable has already refused strikes outside 0 to MAX_STRIKES.
    // The values below have not been checked, so they are clamped.
    _strikes = static_cast<int>(json_int(payload, "strikes", 0));
    _hint_tier = static_cast<int>(std::clamp<int64_t>(json_int(payload, "hint_tier", 0), 0, 3));
    _hints_used_this_level =
        static_cast<int>(std::clamp<int64_t>(json_int(payload, "hints_used", 0), 0, 1'000'000));
    _accumulated_ms = std::max<int64_t>(0, json_int(payload, "elapsed_ms", 0));
    const auto assists = payload.find("assists");
    if (assists != payload.end() && assists->is_array()) {
        std::vector<std::string> earlier;
        for (const nlohmann::json& name : *assists) {
            if (name.is_string()) earlier.push_back(name.get<std::string>());
        }
        // Assists from the earlier sitting are joined with those on now, walking ASSIST_NAMES to
        // keep its order and drop unknown names. A saved "relaxed" with auto_mark on now gives
        // "auto_mark", "relaxed".
        std::vector<std::string> merged;
        for (const std::string& known : ASSIST_NAMES) {
            const bool before = std::find(earlier.begin(), earlier.end(), known) != earlier.end();
            const bool now =
                std::find(_assists_used.begin(), _assists_used.end(), known) != _assists_used.end();
            if (before || now) merged.push_back(known);
        }
        _assists_used = std::move(merged);
    }
}

void GameState::_note_assists() {
    // These flags are matched to ASSIST_NAMES by position, so both must keep the same order and
    // length.
    const bool on[] = {_settings.auto_mark, _settings.auto_check, _settings.relaxed_mode};
    std::vector<std::string> merged;
    for (size_t i = 0; i < ASSIST_NAMES.size(); ++i) {
        const std::string& name = ASSIST_NAMES[i];
        const bool used =
            std::find(_assists_used.begin(), _assists_used.end(), name) != _assists_used.end();
        // An assist once noted stays when it is switched off, so a board helped for a moment still
        // counts as assisted. Without a board nothing new is added.
        if (used || (on[i] && _board)) merged.push_back(name);
    }
    _assists_used = std::move(merged);
}

// Only a board that play could have left is restored: friends that obey every rule and strikes
// within the limit. Anything else was edited or damaged, and showing it would break the rules
// on screen.
bool GameState::_payload_reachable(const nlohmann::json& payload) const {
    if (!_board) return false;
    const int64_t stored_strikes = json_int(payload, "strikes", 0);
    if (stored_strikes < 0 || stored_strikes > MAX_STRIKES) return false;
    // The payload is loaded into a copy, so testing it cannot disturb the board in play.
    PuzzleBoard restored = *_board;
    restored.load_save_dict(payload);
    return restored.friends_obey_rules();
}

void GameState::start_level(int64_t level_id) {
    _is_daily = false;
    _is_endless = false;
    _is_code = false;
    _daily_date.clear();
    _begin_board(level_id);
    // Level 1 is the fallback for other levels, so a failure of level 1 itself is not tried twice.
    if (!_board && level_id != 1) {
        _log.error("start_level failed for id=" + std::to_string(level_id) +
                   "; falling back to level 1");
        _begin_board(1);
    }
    if (!_board) {
        _log.error("start_level could not build a campaign board");
        board_changed.emit();
        return;
    }
    // The slot is looked up by _current_level_id, not the argument, because the fallback may have
    // changed the level to 1.
    const nlohmann::json payload = _save.get_unfinished(_current_level_id);
    if (payload.contains("cells")) _restore_payload(payload);
    board_changed.emit();
}

// --- guards and shared steps ------------------------------------------------------------

bool GameState::_can_edit(int index) const {
    // The order matters: the board must exist and hold the index before is_clue is asked about it.
    return _board && !_completing && _board->in_board(index) && !_board->is_clue(index);
}

void GameState::_push_undo() {
    if (!_board) return;
    // Callers push before they change anything, so the record holds the state to return to,
    // strikes included. At a depth of 100, the 101st push drops the oldest record.
    _undo_stack.push_back({_board->cells, _strikes});
    if (_undo_stack.size() > UNDO_DEPTH) _undo_stack.erase(_undo_stack.begin());
}

// An edit that finishes the board is written by the clear, together with its records.
void GameState::_after_edit() {
    // Listeners hear of the edit before check_completion runs, so they see the finished board
    // ahead of the clear.
    if (!_board->is_complete_and_valid()) _persist_unfinished();
    board_changed.emit();
    check_completion();
}

void GameState::_haptic(const char* kind) {
    _audio.haptic_for(kind);
}

// Clears the error and the hint on show; true when a highlight was on show, since its
// disappearance needs a repaint of the whole board.
bool GameState::_clear_error_and_hint() {
    _last_error.cell = -1;
    _last_error.reason.clear();
    _last_error.message = {};
    const bool had_highlight = _highlight.has_value();
    _highlight.reset();
    _pending_hint.reset();
    return had_highlight;
}

void GameState::mark_dirty(int index) {
    if (index < 0) return;
    // A tile changed twice before the next take_dirty is listed once, in the place of its first
    // change.
    if (std::find(_dirty_cells.begin(), _dirty_cells.end(), index) == _dirty_cells.end()) {
        _dirty_cells.push_back(index);
    }
}

std::vector<int> GameState::take_dirty() {
    // Taking the list also empties it, so each change is handed out once.
    return std::exchange(_dirty_cells, {});
}

// --- taps and seats ----------------------------------------------------------------------

void GameState::single_tap_tile(int index) {
    if (!_can_edit(index)) return;
    const CellState state = _board->cells[index];
    if (state == T::CELL_ANIMAL) return;
    // What remains after this branch is a mark or a wrong-seat stamp, and a tap wipes either back
    // to empty.
    if (state == T::CELL_EMPTY) {
        mark_empty_x(index);
        return;
    }
    _push_undo();
    _board->set_cell(index, T::CELL_EMPTY);
    mark_dirty(index);
    // A vanished highlight needs the whole board repainted, so the list of single tiles is
    // dropped.
    if (_clear_error_and_hint()) _dirty_cells.clear();
    _audio.play_button();
    _after_edit();
}

bool GameState::mark_empty_x(int index) {
    // The current error and hint are left on show here, unlike when a tile is wiped or a friend
    // seated.
    if (!_can_edit(index) || _board->cells[index] != T::CELL_EMPTY) return false;
    _push_undo();
    _board->set_cell(index, T::CELL_MARKED);
    mark_dirty(index);
    _audio.play_tap();
    _after_edit();
    return true;
}

void GameState::double_tap_tile(int index) {
    if (!_can_edit(index) || _board->cells[index] == T::CELL_ANIMAL) return;
    try_place_animal(index);
}

bool GameState::try_place_animal(int index) {
    if (!_can_edit(index)) return false;
    const CellState state = _board->cells[index];
    // A tile stamped wrong takes no seat and costs no further strike until it is wiped to empty.
    if (state == T::CELL_ANIMAL || state == T::CELL_WRONG) return false;
    // The rules are asked before the solution, so a seat that breaks a rule is explained by that
    // rule and the plain "solution" refusal is kept for seats that look legal.
    const Violation rule = _board->placement_violation(index);
    if (rule.violates) {
        _register_invalid(index, rule);
        return false;
    }
    if (!_board->is_solution_cell(index)) {
        _register_invalid(index, {true, "solution", SOLUTION_MESSAGE});
        return false;
    }
    _push_undo();
    _board->set_cell(index, T::CELL_ANIMAL);
    mark_dirty(index);
    const bool had_highlight = _clear_error_and_hint();
    _audio.play_place();
    _audio.play_animal(animal_for_cell(index));
    _haptic("place");
    // Automatic marks come before the check, which reads the stamped tiles. They add no undo
    // record of their own, so one undo removes the friend and its marks together.
    _auto_mark_blocked();
    _run_auto_check();
    // This waits until the automatic marks are made, since they add to the list too; clearing it
    // earlier would leave a partial list where a full repaint is due.
    if (had_highlight) _dirty_cells.clear();
    _after_edit();
    return true;
}

Message GameState::last_check() const {
    return _last_check_message == NO_FINISH_MESSAGE ? Message{"no_finish", {}} : Message{};
}

void GameState::_register_invalid(int index, const Violation& violation) {
    const int64_t now = _now();
    // A repeat on the same tile within 280 ms is the same slip: after a refusal at 1000 ms, one at
    // 1279 is ignored and one at 1280 passes this test. A different tile is judged at once.
    if (index == _last_strike_cell && now - _last_strike_ms < STRIKE_DEBOUNCE_MS) return;
    if (_board->cells[index] == T::CELL_WRONG) return;
    _last_strike_cell = index;
    _last_strike_ms = now;
    _last_error.cell = index;
    _last_error.reason = violation.message.empty() ? FALLBACK_REASON : violation.message;
    _last_error.message = {violation.message.empty() ? "fallback" : violation.rule, {}};
    const CellState state = _board->cells[index];
    if (!_board->is_clue(index) && !_board->is_solution_cell(index) &&
        (state == T::CELL_EMPTY || state == T::CELL_MARKED)) {
        // The record is taken before the strike is added below, so undoing the stamp also gives
        // the strike back: with 1 strike the record keeps 1, the count goes to 2, and undo returns
        // it to 1.
        _push_undo();
        _board->set_cell(index, T::CELL_WRONG);
        mark_dirty(index);
        if (violation.rule == "solution" || violation.message.empty()) {
            _last_error.reason = RULED_OUT_REASON;
            _last_error.message = {"ruled_out", {}};
        } else if (_last_error.reason.find("Ruled out") == std::string::npos) {
            _last_error.reason += " Ruled out.";
            // The number tells the screens that the tile was stamped as well, matching the words
            // added to the reason.
            _last_error.message.numbers = {1};
        }
    }
    // Relaxed play still refuses and stamps the seat but adds no strike. Otherwise the count stops
    // at MAX_STRIKES.
    if (!_settings.relaxed_mode) _strikes = std::min(MAX_STRIKES, _strikes + 1);
    _audio.play_invalid();
    _haptic("invalid");
    invalid_placement.emit(index, _last_error.reason, _strikes);
    board_changed.emit();
    _persist_unfinished();
    // This comes last, after the refusal has been announced and the board persisted, so a listener
    // that starts a retry is not overwritten by the steps above.
    if (!_settings.relaxed_mode && _strikes >= MAX_STRIKES) strikes_exhausted.emit();
}

void GameState::cycle_tile(int index, bool reverse) {
    if (!_can_edit(index)) return;
    // The next state is looked at before it is applied, so that a seat goes through
    // try_place_animal and its rules instead of being set by the cycle.
    const CellState next = _board->peek_cycle(index, reverse);
    if (next == T::CELL_ANIMAL) {
        try_place_animal(index);
        return;
    }
    _push_undo();
    _board->cycle_cell(index, reverse);
    _clear_error_and_hint();
    if (next == T::CELL_MARKED) {
        _audio.play_tap();
        _haptic("mark");
    } else {
        _audio.play_button();
        _haptic("tap");
    }
    _run_auto_check();
    _after_edit();
}

void GameState::_auto_mark_blocked() {
    if (!_settings.auto_mark) return;
    for (int i = 0; _board->in_board(i); ++i) {
        // Only empty tiles are marked, so the player's marks, wrong-seat stamps and friends stay
        // as they are.
        if (_board->cells[i] != T::CELL_EMPTY || _board->is_clue(i)) continue;
        if (!_board->placement_violation(i).violates) continue;
        _board->set_cell(i, T::CELL_MARKED);
        mark_dirty(i);
    }
}

std::vector<int> GameState::_stamped_tiles() const {
    std::vector<int> out;
    for (int i = 0; _board && _board->in_board(i); ++i) {
        // These tiles are passed to the solver beside the friends, so the check takes the stamps
        // into account.
        if (_board->is_blocked_mark(i)) out.push_back(i);
    }
    return out;
}

void GameState::_run_auto_check() {
    // The old message goes first, so it cannot linger when the check is off or no friend is
    // seated.
    _last_check_message.clear();
    if (!_settings.auto_check || !_board) return;
    const std::vector<int> friends = _board->get_animal_positions();
    if (friends.empty()) return;
    const CountResult counted =
        PuzzleSolver::count_solutions(_board->size, _board->regions, friends, _stamped_tiles(), 1);
    if (counted.count == 0) _last_check_message = NO_FINISH_MESSAGE;
}

// --- swipes ------------------------------------------------------------------------------

void GameState::begin_mark_gesture() {
    if (!_board || _completing || !_settings.drag_mark || _gesture_active) return;
    // One record covers the whole swipe, so a single undo removes all its marks.
    _push_undo();
    _gesture_active = true;
    _gesture_marked.clear();
    _gesture_saved = false;
    _haptic("swipe");
}

bool GameState::mark_in_gesture(int index) {
    // A swipe may begin with its first tile. The start can be refused, for instance with drag_mark
    // off, which is why _gesture_active is tested again below.
    if (!_gesture_active) begin_mark_gesture();
    if (!_board || !_gesture_active || !_board->in_board(index) || _board->is_clue(index)) {
        return false;
    }
    // Crossing a tile again does nothing, and friends or existing marks under the finger are left
    // alone.
    if (_gesture_marked.count(index) > 0 || _board->cells[index] != T::CELL_EMPTY) return false;
    _board->set_cell(index, T::CELL_MARKED);
    _gesture_marked.insert(index);
    mark_dirty(index);
    board_changed.emit();
    return true;
}

void GameState::end_mark_gesture() {
    if (!_gesture_active) return;
    _gesture_active = false;
    if (_gesture_marked.empty()) {
        // The swipe marked nothing, so its record is taken back; otherwise the next undo would
        // appear to do nothing.
        if (!_undo_stack.empty()) _undo_stack.pop_back();
    } else {
        // The sound and the save come once for the swipe, not once for each tile.
        _audio.play_tap();
        _persist_unfinished();
    }
    _gesture_marked.clear();
    board_changed.emit();
}

void GameState::cancel_mark_gesture() {
    if (!_gesture_active) return;
    if (!_undo_stack.empty()) {
        // The record pushed at the start of the swipe is the newest, so its cells are the board as
        // it was before the first mark.
        if (_board) _board->cells = _undo_stack.back().cells;
        _undo_stack.pop_back();
    }
    _gesture_active = false;
    _gesture_marked.clear();
    // The flag is cleared as it is read, and the board is written again only if the swipe's marks
    // had reached the file.
    if (std::exchange(_gesture_saved, false)) _persist_unfinished();
    board_changed.emit();
}

// --- undo, restart, retry, modes -------------------------------------------------------------

// Undo, restart and the hints are inert on a cleared board: the clear is recorded and its
// slot emptied, and any edit now would store an unfinished board for it.
void GameState::undo() {
    if (!_board || _completing || _undo_stack.empty()) return;
    UndoRecord record = std::move(_undo_stack.back());
    _undo_stack.pop_back();
    _board->cells = std::move(record.cells);
    _strikes = record.strikes;
    _highlight.reset();
    _pending_hint.reset();
    // The reason went with the seat it explained.
    _last_error.cell = -1;
    _last_error.reason.clear();
    _last_error.message = {};
    // The debounce is forgotten as well, so trying the same tile right after an undo is judged
    // afresh.
    _last_strike_cell = -1;
    _last_strike_ms = NEVER_MS;
    _persist_unfinished();
    board_changed.emit();
    _audio.play_undo();
    _haptic("tap");
}

void GameState::restart_level() {
    if (!_board || _completing) return;
    // A restart can itself be undone, bringing back both the tiles and the strikes.
    _push_undo();
    _board->restart();
    _highlight.reset();
    _pending_hint.reset();
    _hint_tier = 0;
    _strikes = 0;
    _last_error.cell = -1;
    _last_error.reason.clear();
    _last_error.message = {};
    _last_strike_cell = -1;
    _last_strike_ms = NEVER_MS;
    _persist_unfinished();
    board_changed.emit();
    _audio.play_button();
}

void GameState::retry_after_strikes() {
    if (!_board) return;
    _board->restart();
    // Unlike a restart, a retry drops the history, so undo cannot return to the board that ran out
    // of strikes.
    _undo_stack.clear();
    _strikes = 0;
    _hint_tier = 0;
    _pending_hint.reset();
    _highlight.reset();
    _last_error.cell = -1;
    _last_error.reason.clear();
    _last_error.message = {};
    _persist_unfinished();
    board_changed.emit();
}

void GameState::enable_no_strike_mode() {
    // The setting takes effect here before it is saved, and strikes already taken are forgiven.
    _settings.relaxed_mode = true;
    _save.set_setting("relaxed_mode", true);
    _strikes = 0;
    _last_error.cell = -1;
    board_changed.emit();
}

void GameState::select_animal(const std::string& id) {
    _selected_animal_id = id;
    _save.set_setting("selected_animal", id);
    board_changed.emit();
}

std::string GameState::resident_animal(int region_id) const {
    return MeadowResidents::animal_id_for(_region_residents, region_id);
}

std::string GameState::animal_for_cell(int index) const {
    // "pip" stands in when there is no board or the index is off it; otherwise the friend follows
    // from the tile's region, so all tiles of a region share one.
    if (!_board || !_board->in_board(index)) return "pip";
    return resident_animal(_board->regions[index]);
}

}  // namespace tw
