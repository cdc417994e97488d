// The soak's world: the services on headless ports with a manual clock and the save in
// memory, the gesture interpreter wired to the play state as the board view wires it, the
// two clocks, and the run itself.
#include "soak/soak.hpp"

#include <chrono>
#include <cstdio>

#include "calendar/calendar.hpp"

namespace tw::soak {

namespace {

// The wall clock wanders within a few weeks of this day, so the save's daily records stay
// a bounded set however long the run.
constexpr const char* HOME_DATE = "2026-03-02";

DateTime date_time_of(int64_t unix_seconds) {
    const int64_t day = unix_seconds >= 0 ? unix_seconds / 86400 : (unix_seconds - 86399) / 86400;
    const int64_t second = unix_seconds - day * 86400;
    const auto date = Calendar::parse_date(Calendar::date_of_index(day));
    DateTime out;
    if (date) {
        out.year = date->year;
        out.month = date->month;
        out.day = date->day;
    }
    out.hour = static_cast<int>(second / 3600);
    out.minute = static_cast<int>(second / 60 % 60);
    out.second = static_cast<int>(second % 60);
    return out;
}

}  // namespace

Soak::Soak(SoakOptions options)
    : _options(std::move(options)),
      _rng(_options.seed),
      _resources(_options.data_root),
      _random(_options.seed) {
    // Mid-morning, local time, of the home day.
    _set_wall(Calendar::day_index(HOME_DATE) * 86400 + 10 * 3600 - LOCAL_OFFSET_S);
    _boot();
}

Soak::~Soak() {
    _links.clear();
    _input.reset();
    _services.reset();
}

void Soak::_boot() {
    _links.clear();
    _input.reset();
    _services.reset();
    _services =
        std::make_unique<Services>(Ports{_resources, _files, _clock, _scheduler, _log, _random,
                                         _audio_out, _android, _platform, _digest});
    _connect();
    _shown = Look{};
    _board_replaced = true;
    _retry_offered = false;
    _reloaded.reset();
}

void Soak::_connect() {
    // The soak stands in for the board view, so it subscribes first and takes the dirty list.
    GameState& game = _game();
    _links.push_back(game.board_changed.connect([this] { _on_board_changed(); }));
    _links.push_back(game.invalid_placement.connect(
        [this](int cell, const std::string&, int strikes) { _on_invalid(cell, strikes); }));
    _links.push_back(game.strikes_exhausted.connect([this] {
        ++_counts.strikes_exhausted;
        if (_game().strikes() < GameState::MAX_STRIKES || _game().settings().relaxed_mode) {
            _fail("strikes_exhausted with " + std::to_string(_game().strikes()) + " strikes");
        }
        _retry_offered = true;
    }));
    _links.push_back(game.level_completed.connect(
        [this](int64_t level_id, int stars, int) { _on_completed(level_id, stars); }));
    _links.push_back(
        game.hint_previewed.connect([this](const HintRecord&) { ++_counts.hints_previewed; }));

    _input = std::make_unique<BoardInput>(_clock);
    BoardInput& in = *_input;
    _links.push_back(in.toggled_mark.connect([this](int i) { _game().single_tap_tile(i); }));
    _links.push_back(in.place_requested.connect([this](int i) { _game().double_tap_tile(i); }));
    _links.push_back(in.swipe_began.connect([this] { _game().begin_mark_gesture(); }));
    _links.push_back(in.swipe_painted.connect([this](int i) { _game().mark_in_gesture(i); }));
    _links.push_back(in.swipe_ended.connect([this] { _game().end_mark_gesture(); }));
    _links.push_back(in.swipe_cancelled.connect([this] { _game().cancel_mark_gesture(); }));
}

void Soak::_set_wall(int64_t unix_seconds) {
    const int64_t home = Calendar::day_index(HOME_DATE) * 86400;
    constexpr int64_t REACH = 30 * 86400;
    if (unix_seconds < home - REACH || unix_seconds > home + REACH) unix_seconds = home;
    _wall = unix_seconds;
    _clock.unix = unix_seconds;
    _clock.utc = date_time_of(unix_seconds);
    _clock.local = date_time_of(unix_seconds + LOCAL_OFFSET_S);
}

void Soak::_advance_ms(int64_t ms) {
    if (ms >= 0) {
        // Through the scheduler, so the haptics' follow-up pulses and other timers run.
        _scheduler.advance(ms);
    } else {
        _clock.ms += ms;
    }
    _set_wall(_clock.unix);
}

int Soak::_pick(int below) {
    if (below <= 1) return 0;
    return static_cast<int>(_rng() % static_cast<uint64_t>(below));
}

bool Soak::_chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_rng) < p;
}

void Soak::_fail(const std::string& what) {
    if (!_failure.empty()) return;
    _failure = "action " + std::to_string(_step) + " (" + _action + "), seed " +
               std::to_string(_options.seed) + ": " + what;
}

bool Soak::run() {
    const auto began = std::chrono::steady_clock::now();
    for (_step = 0; _step < _options.actions && _failure.empty(); ++_step) {
        _act();
        _scheduler.run_frame();
        if (_failure.empty()) _check_board();
        if (_failure.empty()) _check_save();
        if ((_step + 1) % 100'000 == 0) {
            std::fprintf(stderr, "soak: %lld actions\n", static_cast<long long>(_step + 1));
        }
    }
    _counts.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return _failure.empty();
}

}  // namespace tw::soak
