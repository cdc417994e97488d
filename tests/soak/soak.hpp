// The soak: random play on the whole game, headless, with the shipped levels and the save
// file in memory. Every action is one the game's screens or the board's touch handling can
// cause (taps, double taps and swipes through the gesture interpreter, undo, restart,
// retry, hints, starts of every mode, settings, pauses, a fresh run of the program) or a
// jump of the clocks; after every one the invariants of the play state and the save file
// are checked. One seed replays one run exactly.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ports_std/dir_resource_files.hpp"
#include "ports_std/headless_ports.hpp"
#include "ports_std/sha256.hpp"
#include "puzzle/board_input.hpp"
#include "services/services.hpp"
#include "support/fake_ports.hpp"

namespace tw::soak {

struct SoakOptions {
    int64_t actions = 20000;
    uint64_t seed = 1;
    std::string data_root;  // the directory that holds data/
};

// What the soak saw, for the summary.
struct SoakCounts {
    std::map<std::string, int64_t> actions;  // by kind
    int64_t completions = 0;
    std::map<std::string, int64_t> completions_by_mode;
    int64_t strikes = 0;  // counted refused seats
    int64_t refusals = 0;
    int64_t strikes_exhausted = 0;
    int64_t hints_previewed = 0;
    int64_t board_changed = 0;
    int64_t partial_repaints = 0;  // board_changed with a non-empty dirty list
    int64_t save_writes = 0;
    int64_t reloads = 0;
    size_t largest_save = 0;
    size_t deepest_undo = 0;
    double seconds = 0.0;
};

class Soak {
  public:
    explicit Soak(SoakOptions options);
    ~Soak();

    // Runs every action; false at the first broken invariant, whose account is `failure`.
    bool run();
    const SoakCounts& counts() const { return _counts; }
    const std::string& failure() const { return _failure; }

  private:
    static constexpr int64_t LOCAL_OFFSET_S = -7 * 3600;  // local time is UTC-7

    // --- the world -------------------------------------------------------------------------
    SoakOptions _options;
    std::mt19937_64 _rng;
    DirResourceFiles _resources;
    test::MemoryUserFiles _files;
    ManualClock _clock;
    ManualScheduler _scheduler{_clock};
    test::RecordingLog _log;
    PcgRandom _random;
    SilentAudioOut _audio_out;
    NoAndroidBridge _android;
    HeadlessPlatformInfo _platform{true};
    Sha256Digest _digest;
    std::unique_ptr<Services> _services;
    std::unique_ptr<BoardInput> _input;
    std::vector<Connection> _links;
    int64_t _wall = 0;  // Unix seconds of the wall clock

    // --- what the checks remember between actions ------------------------------------------
    struct Look {
        bool valid = false;
        int size = 0;
        int64_t level_id = 0;
        std::vector<CellState> cells;
        nlohmann::json highlight;
        std::vector<int> conflicts;
        int strikes = 0;
        std::string error_reason;
        std::string check_message;
    };
    Look _shown;                          // the board as of the latest board_changed
    std::vector<CellState> _start_cells;  // the board as its start left it
    bool _board_replaced = true;          // a start or a fresh run since the latest board_changed
    bool _retry_offered = false;
    std::optional<nlohmann::json> _reloaded;  // the save as a fresh run would load it
    std::string _action;
    int64_t _step = 0;
    std::string _failure;
    SoakCounts _counts;

    GameState& _game() { return _services->game; }
    SaveManager& _save() { return _services->save; }

    // soak.cpp: the world, the clocks, the run
    void _boot();
    void _connect();
    void _set_wall(int64_t unix_seconds);
    void _advance_ms(int64_t ms);
    int _pick(int below);
    bool _chance(double p);
    void _fail(const std::string& what);

    // soak_actions.cpp
    void _act();
    void _start_any();
    const PuzzleBoard* _routable();
    void _tap(int tile);
    void _double_tap(int tile);
    void _swipe(bool cancelled);
    void _press_cancelled();
    void _tap_burst();
    int _random_tile();
    int _solution_tile();
    void _start_campaign();
    void _replay();
    void _hint_action();
    void _clock_action();
    void _setting_action();
    void _reboot();

    // soak_checks.cpp
    void _on_board_changed();
    void _on_invalid(int cell, int strikes);
    void _on_completed(int64_t level_id, int stars);
    Look _look_now();
    void _check_board();
    void _check_save();
    void _check_unfinished();
};

}  // namespace tw::soak
