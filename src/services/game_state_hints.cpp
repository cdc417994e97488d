// The play state's hints, completion check, clock and unfinished-board saving.
#include <algorithm>
#include <limits>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "puzzle/scoring.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "services/save_manager.hpp"
#include "services/streak_tracker.hpp"

namespace tw {

namespace {
using T = PuzzleTypes;
}  // namespace

HintRecord GameState::request_hint() {
    if (!board) return {};
    hint_tier = std::min(3, hint_tier + 1);
    const HintRecord hint = HintEngine::request_hint(&*board, hint_tier, region_residents);
    pending_hint = hint;
    highlight = hint;
    if (hint.ok) {
        _audio.play_hint();
        _haptic("hint");
    }
    hint_previewed.emit(hint);
    board_changed.emit();
    return hint;
}

bool GameState::apply_pending_hint() {
    if (!board || !pending_hint) return false;
    if (!pending_hint->ok) {
        cancel_pending_hint();
        return false;
    }
    const HintRecord hint = *pending_hint;
    const std::string action = hint.action_or("notice");
    _push_undo();
    if (action == "mark_x") {
        std::vector<int> tiles = hint.marks();
        if (tiles.empty() && hint.cell) tiles.push_back(*hint.cell);
        for (int t : tiles) {
            if (board->in_board(t) && board->cells[t] == T::CELL_EMPTY) {
                board->set_cell(t, T::CELL_MARKED);
            }
        }
    } else if (action == "place") {
        const int cell = hint.cell.value_or(-1);
        if (board->in_board(cell) && board->cells[cell] != T::CELL_ANIMAL &&
            board->set_cell(cell, T::CELL_ANIMAL)) {
            _audio.play_place();
            _audio.play_animal(animal_for_cell(cell));
        }
    }
    if (action == "mark_x" || action == "place") {
        if (!_save.consume_hint_leaf()) ++hints_used_this_level;
        _audio.play_hint_apply();
        _haptic("hint_apply");
    } else {
        _audio.play_button();
    }
    pending_hint.reset();
    highlight.reset();
    _after_edit();
    return true;
}

void GameState::cancel_pending_hint() {
    pending_hint.reset();
    highlight.reset();
    hint_tier = std::max(0, hint_tier - 1);
    board_changed.emit();
    _audio.play_button();
}

void GameState::clear_highlight() {
    pending_hint.reset();
    highlight.reset();
    board_changed.emit();
}

Conflicts GameState::conflicts() const {
    return board ? board->find_conflicts() : Conflicts{};
}

int64_t GameState::elapsed_ms() const {
    const int64_t running = std::max<int64_t>(0, _now() - started_ms);
    // A damaged payload can carry any time: the sum stops at the largest value, not wraps.
    if (accumulated_ms > std::numeric_limits<int64_t>::max() - running) {
        return std::numeric_limits<int64_t>::max();
    }
    return accumulated_ms + running;
}

void GameState::_record_clear() {
    if (is_code) return;  // the history and the streak are its only records
    if (is_daily) {
        _save.mark_daily_completed(daily_date, last_score, last_stars, hints_used_this_level,
                                   last_elapsed_ms, current_level_id);
    } else if (is_endless) {
        _save.mark_endless_clear(endless_index, last_score, last_stars, last_elapsed_ms);
    } else {
        _save.mark_completed(current_level_id, last_stars, hints_used_this_level, last_score,
                             last_elapsed_ms);
    }
}

// One entry of the player's own numbers. A freeze covers the day before a clear.
void GameState::_record_history(const nlohmann::json& streak, const std::string& today) {
    const std::string mode =
        is_code ? code_kind : (is_daily ? "daily" : (is_endless ? "endless" : "campaign"));
    nlohmann::json entry = {{"date", today},
                            {"mode", mode},
                            {"level_id", current_level_id},
                            {"size", board->size},
                            {"time_ms", last_elapsed_ms},
                            {"score", last_score},
                            {"stars", last_stars},
                            {"hints", hints_used_this_level},
                            {"slips", strikes},
                            {"replay", completion_replay}};
    const auto freeze = streak.is_object() ? streak.find("used_freeze") : streak.end();
    if (freeze != streak.end() && *freeze == true) {
        entry["freeze_day"] = StreakTracker::date_of_index(StreakTracker::day_index(today) - 1);
    }
    _save.record_clear_history(entry);
}

void GameState::_clear_unfinished_slot() {
    if (is_code) return;
    if (is_daily) {
        _save.clear_unfinished_daily();
    } else {
        _save.clear_unfinished();
    }
}

bool GameState::check_completion() {
    if (!board || completing || !board->is_complete_and_valid()) return false;
    completing = true;
    completion_replay = is_daily ? _save.daily_done(daily_date)
                                 : (!is_endless && _save.is_completed(current_level_id));
    last_elapsed_ms = elapsed_ms();
    last_score = Scoring::score(strikes, hints_used_this_level);
    last_stars = Scoring::stars(last_score);
    last_score_reason = Scoring::reason(strikes, hints_used_this_level, last_score);
    const std::string previous =
        json_str(_save.data.value("settings", nlohmann::json()), "last_headline");
    last_headline = Scoring::headline(last_score, _random, previous);
    _save.set_setting("last_headline", last_headline);
    _record_clear();
    const std::string today = StreakTracker::today_local(_clock);
    const nlohmann::json streak = _save.record_streak(today);
    _record_history(streak, today);
    last_streak = static_cast<int>(json_int(streak, "current", 0));
    last_milestone = json_str(streak, "milestone");
    _clear_unfinished_slot();
    _audio.play_complete();
    _haptic("complete");
    level_completed.emit(current_level_id, last_stars, hints_used_this_level);
    return true;
}

nlohmann::json GameState::_payload() const {
    nlohmann::json payload = board->to_save_dict();
    payload["strikes"] = strikes;
    payload["hint_tier"] = hint_tier;
    payload["hints_used"] = hints_used_this_level;
    payload["elapsed_ms"] = elapsed_ms();
    if (is_daily) payload["date"] = daily_date;
    return payload;
}

void GameState::_persist_unfinished() {
    if (!board || is_code) return;
    if (_gesture_active) _gesture_saved = true;
    if (board->is_complete_and_valid()) {
        _clear_unfinished_slot();
        return;
    }
    if (is_daily) {
        _save.set_unfinished_daily(_payload());
    } else {
        _save.set_unfinished(_payload());
    }
}

void GameState::_flush_pending_save() {
    _persist_unfinished();
}

}  // namespace tw
