// The play state's hints, completion check, clock and unfinished-board saving.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/scoring.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "services/save_manager.hpp"

namespace tw {

namespace {
using T = PuzzleTypes;

// Splits the board into seated friends and stamped tiles and asks the solver whether any solution
// still fits them. Marked and wrong tiles go into the same list, so both count as ruled out. Only
// whether the count is above zero matters here.
bool has_finish(const PuzzleBoard& board) {
    std::vector<int> friends;
    std::vector<int> stamps;
    for (int t = 0; t < static_cast<int>(board.cells.size()); ++t) {
        const CellState state = board.cells[static_cast<size_t>(t)];
        if (state == T::CELL_ANIMAL) friends.push_back(t);
        if (state == T::CELL_MARKED || state == T::CELL_WRONG) stamps.push_back(t);
    }
    return PuzzleSolver::count_solutions(board.size, board.regions, friends, stamps, 1).count > 0;
}
}  // namespace

// Prepares a hint without touching the board: the record is stored as both the pending hint and
// the highlight, and apply_pending_hint later does the edit. Without a board, or while a clear is
// being handled, it returns a default record and leaves the tier alone.
HintRecord GameState::request_hint() {
    if (!_board || _completing) return {};
    // Each request raises the tier by one up to 3, so starting from 0 four requests run at tiers
    // 1, 2, 3 and 3.
    _hint_tier = std::min(3, _hint_tier + 1);
    HintRecord hint = HintEngine::request_hint(&*_board, _hint_tier, _region_residents);
    _pending_hint = hint;
    _highlight = hint;
    // A hint that is not ok stays silent but is still stored and emitted, so listeners have to
    // check ok themselves.
    if (hint.ok) {
        _audio.play_hint();
        _haptic("hint");
    }
    hint_previewed.emit(hint);
    board_changed.emit();
    return hint;
}

namespace {

// Puts a hint's tiles on the board; the tile a friend was seated on, if one was.
std::optional<int> put_hint_tiles(PuzzleBoard& board, const HintRecord& hint,
                                  const std::string& action) {
    if (action == "mark_x") {
        std::vector<int> tiles = hint.marks();
        // A hint that lists no marks but names a cell marks that single cell.
        if (tiles.empty() && hint.cell) tiles.push_back(*hint.cell);
        for (int t : tiles) {
            // The range check comes first because the index is used on cells right after it. Tiles
            // that already hold a friend or a stamp are left as they are.
            if (board.in_board(t) && board.cells[t] == PuzzleTypes::CELL_EMPTY) {
                board.set_cell(t, PuzzleTypes::CELL_MARKED);
            }
        }
        // An empty result means no friend was seated; it does not say that the hint failed.
        return std::nullopt;
    }
    const int cell = hint.cell.value_or(-1);
    if (!board.in_board(cell)) return std::nullopt;
    if (action == "take_back") {
        board.set_cell(cell, PuzzleTypes::CELL_EMPTY);
    } else if (action == "place" && board.cells[cell] != PuzzleTypes::CELL_ANIMAL &&
               board.set_cell(cell, PuzzleTypes::CELL_ANIMAL)) {
        // Reached only if the tile held no friend before and set_cell accepted the change, so the
        // caller plays the seating sounds for a new friend only.
        return cell;
    }
    return std::nullopt;
}

}  // namespace

// Applies the hint to the live board, tests the result and then either rolls back or charges for
// it. It returns true for every hint that goes through, including one that only points something
// out and changes no tile.
bool GameState::apply_pending_hint() {
    if (!_board || _completing || !_pending_hint) return false;
    if (!_pending_hint->ok) {
        cancel_pending_hint();
        return false;
    }
    const HintRecord hint = *_pending_hint;
    const std::string action = hint.action_or("notice");
    _push_undo();
    // Other actions, including the default "notice", skip both solver searches and cost nothing.
    const bool changes = action == "mark_x" || action == "place" || action == "take_back";
    const std::vector<CellState> before = _board->cells;
    // If the board already had no finish, this is false and the hint goes through without the
    // second search, so a dead board can still take a hint such as "take_back".
    const bool had_finish = changes && has_finish(*_board);
    if (const std::optional<int> seated = put_hint_tiles(*_board, hint, action)) {
        _audio.play_place();
        _audio.play_animal(animal_for_cell(*seated));
    }
    // A hint that would close the last way to a finish is not applied and costs nothing.
    if (had_finish && !has_finish(*_board)) {
        // The undo entry goes together with the edit; left in place, it would give the player an
        // undo step that changes nothing.
        _undo_stack.pop_back();
        _board->cells = before;
        cancel_pending_hint();
        return false;
    }
    if (changes) {
        // A saved leaf pays first. Only when none is consumed does the hint count for this level,
        // and that count feeds the score in check_completion.
        if (!_save.consume_hint_leaf()) ++_hints_used_this_level;
        _audio.play_hint_apply();
        _haptic("hint_apply");
    } else {
        _audio.play_button();
    }
    // The preview is dropped directly, not through cancel_pending_hint, so the tier reached stays
    // in force.
    _pending_hint.reset();
    _highlight.reset();
    _after_edit();
    return true;
}

// Gives back the tier step of the request: cancelling at tier 2 goes to 1, and the next request is
// at tier 2 again. The floor of 0 holds for repeated cancels.
void GameState::cancel_pending_hint() {
    if (_completing) return;
    _pending_hint.reset();
    _highlight.reset();
    _hint_tier = std::max(0, _hint_tier - 1);
    board_changed.emit();
    _audio.play_button();
}

// Unlike cancel_pending_hint, this keeps the tier and plays no sound, so the next request moves
// one tier further.
void GameState::clear_highlight() {
    _pending_hint.reset();
    _highlight.reset();
    board_changed.emit();
}

Conflicts GameState::conflicts() const {
    return _board ? _board->find_conflicts() : Conflicts{};
}

// Adds the stretch now running to the time already banked. With 40000 banked and counting since
// 100000, a call at 105000 gives 45000.
int64_t GameState::elapsed_ms() const {
    // A clock reading earlier than the start counts as zero, so the running part never takes time
    // away.
    const int64_t running = _counting ? std::max<int64_t>(0, _now() - _counting_since_ms) : 0;
    // A damaged payload can carry any time: the sum stops at the largest value, not wraps.
    if (_accumulated_ms > std::numeric_limits<int64_t>::max() - running) {
        return std::numeric_limits<int64_t>::max();
    }
    return _accumulated_ms + running;
}

// Each reason is a bit, so holding twice for the same reason still needs only one release.
void GameState::hold_clock(ClockHold why) {
    _clock_holds |= static_cast<unsigned>(why);
    _sync_clock();
}

// The clock resumes only when no other reason still holds it.
void GameState::release_clock(ClockHold why) {
    _clock_holds &= ~static_cast<unsigned>(why);
    _sync_clock();
}

bool GameState::clock_counting() const {
    return _counting;
}

// Compares the wanted state with the actual one and acts only on a change, so repeated calls
// neither restart the stretch nor emit. Code that changes the board, _completing or the holds must
// call it for the clock to follow.
void GameState::_sync_clock() {
    const bool should = _board && !_completing && _clock_holds == 0;
    if (should == _counting) return;
    if (should) {
        _counting_since_ms = _now();
    } else {
        // Has to run while _counting is still true, because elapsed_ms adds the running stretch
        // only then. Flipping the flag first would lose that stretch.
        _accumulated_ms = elapsed_ms();
    }
    _counting = should;
    clock_changed.emit();
}

// Writes the clear to the record of its own mode. It reads _last_clear, so the time, score and
// stars must be filled in beforehand.
void GameState::_record_clear() {
    if (_is_code) return;  // the history and the streak are its only records
    if (_is_daily) {
        _save.mark_daily_completed(_daily_date, _last_clear.score, _last_clear.stars,
                                   _hints_used_this_level, _last_clear.elapsed_ms,
                                   _current_level_id);
    } else if (_is_endless) {
        _save.record_endless_clear(_endless_index, _last_clear.score, _last_clear.stars,
                                   _last_clear.elapsed_ms, assisted());
    } else {
        _last_clear.hint_leaf_awarded = _save.record_campaign_clear(
            _current_level_id, _last_clear.stars, _hints_used_this_level, _last_clear.score,
            _last_clear.elapsed_ms, assisted());
    }
}

// One entry of the player's own numbers. A freeze covers the day before a clear.
void GameState::_record_history(const nlohmann::json& streak, const std::string& today) {
    const std::string mode =
        _is_code ? _code_kind : (_is_daily ? "daily" : (_is_endless ? "endless" : "campaign"));
    nlohmann::json entry = {{"date", today},
                            {"mode", mode},
                            {"level_id", _current_level_id},
                            {"size", _board->size},
                            {"time_ms", _last_clear.elapsed_ms},
                            {"score", _last_clear.score},
                            {"stars", _last_clear.stars},
                            {"hints", _hints_used_this_level},
                            {"slips", _strikes},
                            {"replay", _completion_replay}};
    if (assisted()) entry["assists"] = _assists_used;
    // A streak that is not an object is treated like one without the key, and a false value adds
    // no freeze day either.
    const auto freeze = streak.is_object() ? streak.find("used_freeze") : streak.end();
    if (freeze != streak.end() && *freeze == true) {
        // Subtracting on the day index rather than on the date text gives the right day across
        // month and year ends.
        entry["freeze_day"] = Calendar::date_of_index(Calendar::day_index(today) - 1);
    }
    _save.record_clear_history(entry);
}

void GameState::_clear_unfinished_slot() {
    if (_is_code) return;
    if (_is_daily) {
        _save.clear_unfinished_daily();
    } else {
        _save.clear_unfinished(_current_level_id);
    }
}

// Turns a finished, valid board into a recorded clear. The steps depend on each other: stop the
// clock, score, record, empty the slot, write, then announce.
bool GameState::check_completion() {
    if (!_board || _completing || !_board->is_complete_and_valid()) return false;
    // Set before _sync_clock, which stops the clock because of it. It also blocks hints and a
    // second run of this method.
    _completing = true;
    _sync_clock();
    // The clear, its records and the emptying of its slot reach the file in one write: a
    // crash can lose the clear only together with the board, never the board alone.
    std::optional<SaveManager::OneWrite> one_write(std::in_place, _save);
    // Must be read before _record_clear stores this clear, or a first clear would look like a
    // replay. Endless boards never count as replays.
    _completion_replay = _is_daily ? _save.daily_done(_daily_date)
                                   : (!_is_endless && _save.is_completed(_current_level_id));
    _last_clear.elapsed_ms = elapsed_ms();
    _last_clear.score = Scoring::score(_strikes, _hints_used_this_level);
    _last_clear.stars = Scoring::stars(_last_clear.score);
    _last_clear.score_reason = Scoring::reason(_strikes, _hints_used_this_level, _last_clear.score);
    _last_clear.score_message =
        Scoring::reason_message(_strikes, _hints_used_this_level, _last_clear.score);
    // Read before the setting is overwritten below, so the headline choice gets the one shown last
    // time.
    const std::string previous =
        json_str(_save.data.value("settings", nlohmann::json()), "last_headline");
    _last_clear.headline = Scoring::headline(_last_clear.score, _random, previous);
    _save.set_setting("last_headline", _last_clear.headline);
    _record_clear();
    // Comes before the history entry, which needs the returned streak to know whether a freeze was
    // used.
    const nlohmann::json streak = _save.record_streak(_play_day);
    _record_history(streak, _play_day);
    _last_clear.streak = static_cast<int>(json_int(streak, "current", 0));
    _last_clear.milestone = json_str(streak, "milestone");
    _clear_unfinished_slot();
    one_write.reset();  // written before anyone hears of the clear
    _audio.play_complete();
    _haptic("complete");
    level_completed.emit(_current_level_id, _last_clear.stars, _hints_used_this_level);
    return true;
}

// Needs a board; _persist_unfinished checks for one first. The time includes the running stretch,
// so saving does not require stopping the clock.
nlohmann::json GameState::_payload() const {
    nlohmann::json payload = _board->to_save_dict();
    payload["strikes"] = _strikes;
    payload["hint_tier"] = _hint_tier;
    payload["hints_used"] = _hints_used_this_level;
    payload["elapsed_ms"] = elapsed_ms();
    if (_is_daily) payload["date"] = _daily_date;
    if (assisted()) payload["assists"] = _assists_used;
    return payload;
}

void GameState::_persist_unfinished() {
    if (!_board || _is_code) return;
    if (_gesture_active) _gesture_saved = true;
    _board_has_slot = true;
    // A finished board is never stored as unfinished; its slot is emptied instead.
    if (_board->is_complete_and_valid()) {
        _clear_unfinished_slot();
        return;
    }
    if (_is_daily) {
        _save.set_unfinished_daily(_payload());
    } else {
        _save.set_unfinished(_payload());
    }
}

// The starts call this before they change the mode flags or the board, because the slot and the
// payload are chosen from the old values.
void GameState::_flush_pending_save() {
    // A cleared board emptied its slot already; an untouched one never took one.
    if (_completing || (!_board_has_slot && _gesture_marked.empty())) return;
    _persist_unfinished();
}

}  // namespace tw
