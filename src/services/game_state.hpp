// The play state: the board in play and its mode (campaign, daily, endless), the undo
// history, strikes, hints, the results of the last clear, and the five signals every
// screen listens to. Screens never change a board themselves; they call this service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/signal.hpp"
#include "puzzle/code_board.hpp"
#include "puzzle/hint_engine.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/message.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "services/play_settings.hpp"

namespace tw {

class LevelCatalog;
class SaveManager;
class AudioManager;

struct UndoRecord {
    std::vector<CellState> cells;
    int strikes = 0;
};

// The last counted refused seat: the board view flashes the tile, the gameplay screen shows
// the reason.
struct LastError {
    int cell = -1;
    std::string reason;
    // The same sentence for the screens: the broken rule ("row", "column", "region",
    // "touch") with {1} when the tile also took a wrong-seat stamp, "ruled_out" (outside the
    // solution) or "fallback".
    Message message;
};

// The results of the last clear; they stay until the next clear.
struct ClearResult {
    int score = 0;
    int stars = 0;
    std::string headline;
    std::string score_reason;
    Message score_message;  // score_reason for the screens (Scoring::reason_message)
    int streak = 0;
    std::string milestone;
    int64_t elapsed_ms = 0;          // reset by every start
    bool hint_leaf_awarded = false;  // reset by every start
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
    const std::optional<PuzzleBoard>& board() const { return _board; }
    int64_t current_level_id() const { return _current_level_id; }
    bool is_daily() const { return _is_daily; }
    bool is_endless() const { return _is_endless; }
    // A board opened from a code or made in the maker: its own mode, with no campaign,
    // daily or endless record and no unfinished slot (it could never be restored from one).
    bool is_code() const { return _is_code; }
    const std::string& code_kind() const { return _code_kind; }  // "code" or "made"
    const std::string& board_code() const { return _board_code; }
    const std::string& daily_date() const { return _daily_date; }
    int64_t endless_index() const { return _endless_index; }
    int64_t endless_seed() const { return _endless_seed; }
    const Residents& region_residents() const { return _region_residents; }
    const std::string& selected_animal_id() const { return _selected_animal_id; }

    // Edit state
    const std::vector<UndoRecord>& undo_stack() const { return _undo_stack; }
    const std::vector<int>& dirty_cells() const { return _dirty_cells; }
    int strikes() const { return _strikes; }
    const LastError& last_error() const { return _last_error; }
    const std::string& last_check_message() const { return _last_check_message; }
    // "no_finish" while last_check_message says so; empty otherwise.
    Message last_check() const;
    bool completing() const { return _completing; }
    bool completion_replay() const { return _completion_replay; }

    // Hints, the last clear and the settings in force
    int hints_used_this_level() const { return _hints_used_this_level; }
    int hint_tier() const { return _hint_tier; }
    const std::optional<HintRecord>& pending_hint() const { return _pending_hint; }
    const std::optional<HintRecord>& highlight() const { return _highlight; }
    const ClearResult& last_clear() const { return _last_clear; }
    const PlaySettings& settings() const { return _settings; }
    // Takes the settings the save file holds; the save manager announces every change.
    void apply_settings(const PlaySettings& settings);

    // The banner slot reserves room while this is true; nothing in the game sets it.
    bool ads_enabled() const { return _ads_enabled; }

    // Assists on at any moment while the board in play was played, in ASSIST_NAMES order:
    // its results say so and its bests are kept apart. The timer is no help and not one.
    static inline const std::vector<std::string> ASSIST_NAMES = {"auto_mark", "auto_check",
                                                                 "relaxed"};
    const std::vector<std::string>& assists_used() const { return _assists_used; }
    bool assisted() const { return !_assists_used.empty(); }

    // The settings panel asks for the first-level tutorial to run again; the gameplay screen
    // takes the request when it opens level 1.
    void request_tutorial_replay() { _replay_tutorial = true; }
    bool take_tutorial_replay() { return std::exchange(_replay_tutorial, false); }
    bool tutorial_replay_requested() const { return _replay_tutorial; }

    // Testers' scenarios: a name some screens act out. Release builds keep it empty.
    const std::string& qa_force() const { return _qa_force; }
    void set_qa_force(const std::string& name);
    // Sets a tile directly, without rules, sound, save or signal, for a tester's scenario;
    // false (and nothing changes) in a release build, without a board or off the board.
    bool qa_set_cell(int index, CellState state);

    // Makes an endless candidate, as PuzzleGenerator::generate_unique(size, seed, attempts).
    using EndlessGenerator = std::function<GeneratorResult(int size, int64_t seed, int attempts)>;

    // Starts
    void start_level(int64_t level_id);
    void start_daily(const std::string& iso_local = "");
    void start_endless();
    // `opened` must be ok (CodeBoards::open). `kind` is "code" or "made".
    void start_code_board(const CodeBoard& opened, const std::string& kind);
    // The completion screen's Replay: the same level, the daily of the day that was played
    // (not today's, which differs after midnight), the same code board; an endless clear
    // moves on to the next board, since a cleared endless board never returns.
    void replay();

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
    // Play time of the board: it counts only while the clock is held by nothing, and stops
    // at the clear.
    int64_t elapsed_ms() const;

    // What keeps the play clock from counting. Several may hold it at once; it counts again
    // once every one has let go.
    enum class ClockHold : unsigned {
        AWAY = 1,        // the board is not on screen
        COVERED = 2,     // a card (pause, rules, retry) lies over the board
        BACKGROUND = 4,  // the application is not the active one
    };
    void hold_clock(ClockHold why);
    void release_clock(ClockHold why);
    // The clock counts now: a board in play, not cleared, and nothing holds it.
    bool clock_counting() const;
    // Emitted whenever the clock starts or stops counting.
    Signal<> clock_changed;
    // The local date on which the board in play was started: its clear counts for the
    // streak on that day, so a board begun before midnight and finished after it keeps the
    // day the player sat down to it.
    const std::string& play_day() const { return _play_day; }

    // Saving: the lifecycle notifications (pause, close request) call _flush_pending_save,
    // which writes the board in play only when it holds a slot (see _board_has_slot).
    void _persist_unfinished();
    void _flush_pending_save();

  private:
    friend struct GameStateTestAccess;  // lets tests set up states that play reaches slowly

    LevelCatalog& _catalog;
    SaveManager& _save;
    AudioManager& _audio;
    const Clock& _clock;
    Log& _log;
    Random& _random;
    bool _debug_build;

    std::optional<PuzzleBoard> _board;
    int64_t _current_level_id = 1;
    bool _is_daily = false;
    bool _is_endless = false;
    bool _is_code = false;
    std::string _code_kind;
    std::string _board_code;
    std::string _daily_date;
    int64_t _endless_index = 0;
    int64_t _endless_seed = 0;
    Residents _region_residents;
    std::string _selected_animal_id = "pip";

    std::vector<UndoRecord> _undo_stack;
    std::vector<int> _dirty_cells;
    int _strikes = 0;
    LastError _last_error;
    std::string _last_check_message;
    bool _completing = false;
    bool _completion_replay = false;

    int _hints_used_this_level = 0;
    int _hint_tier = 0;
    std::optional<HintRecord> _pending_hint;
    std::optional<HintRecord> _highlight;
    ClearResult _last_clear;
    // Time banked while the clock counted before, and when it last began counting.
    int64_t _accumulated_ms = 0;
    int64_t _counting_since_ms = 0;
    bool _counting = false;
    unsigned _clock_holds = 0;
    std::string _play_day;
    // Starts or stops the clock to match the holds, the board and the clear.
    void _sync_clock();

    PlaySettings _settings;
    std::vector<std::string> _assists_used;
    // Adds every assist that is on now, while a board is in play.
    void _note_assists();
    bool _replay_tutorial = false;
    bool _ads_enabled = false;
    std::string _qa_force;

    int _last_strike_cell = -1;
    int64_t _last_strike_ms = NEVER_MS;
    bool _gesture_active = false;
    std::set<int> _gesture_marked;
    // A pause wrote the swipe's stamps to the file: cancelling it must write the board again.
    bool _gesture_saved = false;
    // The board in play holds an unfinished slot: the player edited it, or it was restored
    // from one. Only such a board is written when play moves elsewhere, so looking at a board
    // never takes a slot, nor empties one.
    bool _board_has_slot = false;

    int64_t _now() const { return _clock.monotonic_ms(); }
    bool _can_edit(int index) const;
    void _push_undo();
    void _begin_board(int64_t level_id);
    void _reset_for_board();
    void _restore_payload(const nlohmann::json& payload);
    bool _payload_reachable(const nlohmann::json& payload) const;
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
    EndlessGenerator _generate = [](int size, int64_t seed, int attempts) {
        return PuzzleGenerator().generate_unique(size, seed, attempts);
    };
    std::optional<GeneratorResult> _generate_endless(int size);
    std::optional<GeneratorResult> _fresh_endless(int size, bool with_first, std::string& fp);
    std::optional<GeneratorResult> _step_aside(int size, std::string& fp);
};

}  // namespace tw
