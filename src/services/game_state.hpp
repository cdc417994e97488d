// The play state: the board in play and its mode (campaign, daily, endless), the undo
// history, strikes, hints, the results of the last clear, and the five signals every
// screen listens to. Screens never change a board themselves; they call this service.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/signal.hpp"
#include "puzzle/code_board.hpp"
#include "puzzle/hint_engine.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_generator.hpp"

namespace tw {

class LevelCatalog;
class SaveManager;
class AudioManager;

struct UndoRecord {
    std::vector<int> cells;
    int strikes = 0;
};

class GameState {
  public:
    static constexpr int MAX_STRIKES = 3;
    static constexpr int64_t STRIKE_DEBOUNCE_MS = 280;
    static constexpr const char* STRIKE_POLICY = "solution_aware";
    static constexpr size_t UNDO_DEPTH = 100;
    static constexpr int64_t NEVER_MS = -99999;

    // Every reference must outlive the service. The save manager is bound but not used
    // until the first start, so it may be constructed after this object.
    GameState(LevelCatalog& catalog, SaveManager& save, AudioManager& audio, const Clock& clock,
              Log& log, Random& random, bool debug_build);

    // Signals, delivered synchronously in subscription order.
    Signal<> board_changed;
    Signal<int, const std::string&, int> invalid_placement;  // cell, reason, strikes
    Signal<> strikes_exhausted;
    Signal<int64_t, int, int> level_completed;  // level_id, stars, hints_used
    Signal<const HintRecord&> hint_previewed;

    // Board and mode
    std::optional<PuzzleBoard> board;
    int64_t current_level_id = 1;
    bool is_daily = false;
    bool is_endless = false;
    // A board opened from a code or made in the maker: its own mode, with no campaign,
    // daily or endless record and no unfinished slot (it could never be restored from one).
    bool is_code = false;
    std::string code_kind;  // "code" or "made"
    std::string board_code;
    std::string daily_date;
    int64_t endless_index = 0;
    int64_t endless_seed = 0;
    Residents region_residents;
    std::string selected_animal_id = "pip";

    // Edit state
    std::vector<UndoRecord> undo_stack;
    std::vector<int> dirty_cells;
    int strikes = 0;
    int last_error_cell = -1;
    std::string last_error_reason;
    std::string last_check_message;
    bool completing = false;
    bool completion_replay = false;

    // Hints, results and clock
    int hints_used_this_level = 0;
    int hint_tier = 0;
    std::optional<HintRecord> pending_hint;
    std::optional<HintRecord> highlight;
    int last_score = 0;
    int last_stars = 0;
    std::string last_headline;
    std::string last_score_reason;
    int last_streak = 0;
    std::string last_milestone;
    int64_t last_elapsed_ms = 0;
    bool last_hint_leaf_awarded = false;
    int64_t started_ms = 0;
    int64_t accumulated_ms = 0;

    // Settings mirrored from the save file
    bool sound_enabled = true;
    bool haptics_enabled = true;
    bool reduced_motion = false;
    bool relaxed_mode = false;
    bool show_timer = false;
    bool drag_mark = false;
    bool auto_mark = false;
    bool auto_check = false;

    // Flags kept for the screens and the ad service
    bool tutorial_active = false;
    bool replay_tutorial = false;
    bool ads_enabled = false;
    std::string qa_force;

    // Starts
    void start_level(int64_t level_id);
    void start_daily(const std::string& iso_local = "");
    void start_endless();
    // `opened` must be ok (CodeBoards::open). `kind` is "code" or "made".
    void start_code_board(const CodeBoard& opened, const std::string& kind);

    // Board actions
    void single_tap_tile(int index);
    void tap_tile(int index) { single_tap_tile(index); }
    void double_tap_tile(int index);
    bool try_place_animal(int index);
    void cycle_tile(int index, bool reverse = false);
    bool mark_empty_x(int index);
    void begin_mark_gesture();
    bool mark_in_gesture(int index);
    void end_mark_gesture();
    void cancel_mark_gesture();
    void undo();
    void restart_level();
    void retry_after_strikes();
    void enable_no_strike_mode();
    void enable_relaxed_mode() { enable_no_strike_mode(); }
    void select_animal(const std::string& id);
    std::string resident_animal(int region_id) const;
    std::string animal_for_cell(int index) const;
    void mark_dirty(int index);
    std::vector<int> take_dirty();

    // Hints and completion
    HintRecord request_hint();
    bool apply_pending_hint();
    void cancel_pending_hint();
    void clear_highlight();
    bool check_completion();
    Conflicts conflicts() const;
    int64_t elapsed_ms() const;

    // Saving: the lifecycle notifications (pause, close request) call _flush_pending_save.
    void _persist_unfinished();
    void _flush_pending_save();

  private:
    LevelCatalog& _catalog;
    SaveManager& _save;
    AudioManager& _audio;
    const Clock& _clock;
    Log& _log;
    Random& _random;

    int _last_strike_cell = -1;
    int64_t _last_strike_ms = NEVER_MS;
    bool _gesture_active = false;
    std::set<int> _gesture_marked;
    // A pause wrote the swipe's stamps to the file: cancelling it must write the board again.
    bool _gesture_saved = false;

    int64_t _now() const { return _clock.monotonic_ms(); }
    bool _can_edit(int index) const;
    void _push_undo();
    void _begin_board(int64_t level_id);
    void _reset_for_board();
    void _restore_payload(const nlohmann::json& payload);
    void _after_edit();
    bool _clear_error_and_hint();
    void _register_invalid(int index, const Violation& violation);
    void _auto_mark_blocked();
    void _run_auto_check();
    void _haptic(const char* kind);
    std::vector<int> _stamped_tiles() const;
    nlohmann::json _payload() const;
    void _record_clear();
    void _record_history(const nlohmann::json& streak, const std::string& today);
    void _clear_unfinished_slot();
    std::optional<GeneratorResult> _generate_endless(int size);
    GeneratorResult _freshen_endless(GeneratorResult result, int size, std::string& fp);
};

}  // namespace tw
