// The manual clock and scheduler.
#include "ports_std/manual_clock.hpp"

#include <algorithm>
#include <utility>

#include "calendar/calendar.hpp"

namespace tw {

// Moves time by hand. The scheduler walks the clock it shares with its owner from one due timer to
// the next, so a callback reads the time it was due at; advancing the clock directly runs no
// timers.
DateTime ManualClock::local_now() const {
    return calendar_follows_unix ? Calendar::date_time_of(unix + local_offset_s) : local;
}

DateTime ManualClock::utc_now() const {
    return calendar_follows_unix ? Calendar::date_time_of(unix) : utc;
}

void ManualClock::set_local(const DateTime& time) {
    calendar_follows_unix = true;
    // local_now() adds the offset back, so local_offset_s must be set before this call; changing
    // it later shifts the local time.
    unix = Calendar::seconds_of(time) - local_offset_s;
    _sub_second_ms = 0;
}

void ManualClock::advance(int64_t step_ms) {
    ms += step_ms;
    _sub_second_ms += step_ms;
    // Three steps of 400 ms add up to 1200: one second is carried and 200 ms wait for the next
    // step.
    unix += _sub_second_ms / 1000;
    _sub_second_ms %= 1000;
}

Scheduler::TimerId ManualScheduler::after_ms(int64_t delay_ms, TimerMode mode, Callback callback) {
    const int64_t seq = _seq++;
    _timers.push_back({_clock.ms + std::max<int64_t>(0, delay_ms), seq, mode, std::move(callback)});
    return static_cast<TimerId>(seq) + 1;
}

void ManualScheduler::cancel(TimerId id) {
    std::erase_if(_timers,
                  [id](const Timer& timer) { return static_cast<TimerId>(timer.seq) + 1 == id; });
}

void ManualScheduler::advance(int64_t step_ms) {
    const int64_t target = _clock.ms + step_ms;
    for (;;) {
        auto due =
            std::min_element(_timers.begin(), _timers.end(), [](const Timer& a, const Timer& b) {
                return a.at != b.at ? a.at < b.at : a.seq < b.seq;
            });
        if (due == _timers.end() || due->at > target) break;
        Timer timer = std::move(*due);
        // The timer leaves the list before its callback runs, since the callback may schedule or
        // cancel timers and so invalidate `due`.
        _timers.erase(due);
        // A timer already overdue runs without moving the clock back.
        if (timer.at > _clock.ms) _clock.advance(timer.at - _clock.ms);
        timer.callback();
    }
    if (target > _clock.ms) _clock.advance(target - _clock.ms);
}

void ManualScheduler::run_frame() {
    while (!_end_of_frame.empty()) {
        auto batch = std::move(_end_of_frame);
        _end_of_frame.clear();
        for (auto& callback : batch)
            callback();
    }
    // Taken as one batch, so work these callbacks queue for the next frame waits for another
    // run_frame().
    auto batch = std::move(_next_frame);
    _next_frame.clear();
    for (auto& callback : batch)
        callback();
}

std::vector<int64_t> ManualScheduler::pending_delays() const {
    std::vector<int64_t> out;
    for (const auto& timer : _timers)
        out.push_back(timer.at - _clock.ms);
    return out;
}

}  // namespace tw
