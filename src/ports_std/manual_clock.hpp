// A clock and a scheduler that move only when their owner says so: the command-line tools
// play scripted sessions on them and the tests pin every timing rule with them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.hpp"
#include "platform/scheduler.hpp"

namespace tw {

// Monotonic time from zero, a wall clock in Unix seconds and a fixed calendar, each set
// directly. advance() moves monotonic time and carries whole seconds into the wall clock, so
// ten steps of 100 ms move it by one second, as one step of 1000 ms would.
//
// set_local() instead ties the calendar to the wall clock: from then on the local time is
// read from `unix` (`local_offset_s` ahead of UTC), so advancing walks it across midnight,
// month ends and year ends as a real clock would.
class ManualClock : public Clock {
  public:
    int64_t ms = 0;
    int64_t unix = 1'700'000'000;
    DateTime local;
    DateTime utc;
    bool calendar_follows_unix = false;
    int64_t local_offset_s = 0;

    int64_t monotonic_ms() const override { return ms; }
    int64_t monotonic_us() const override { return ms * 1000; }
    int64_t unix_seconds() const override { return unix; }
    DateTime local_now() const override;
    DateTime utc_now() const override;
    void advance(int64_t step_ms);
    // The local wall-clock time is `time` now; the monotonic time does not move.
    void set_local(const DateTime& time);

  private:
    int64_t _sub_second_ms = 0;  // monotonic time not yet carried into `unix`
};

// Timers run as advance() walks the clock to each due time in turn, in the order they come
// due (ties in the order scheduled), including timers scheduled by those callbacks. Frames
// run only on run_frame(): first the work deferred to the end of the current frame (and any
// it defers), then the work queued for the next frame before the call, as on Qt.
class ManualScheduler : public Scheduler {
  public:
    explicit ManualScheduler(ManualClock& clock) : _clock(clock) {}

    TimerId after_ms(int64_t delay_ms, TimerMode mode, Callback callback) override;
    void cancel(TimerId id) override;
    void next_frame(Callback callback) override { _next_frame.push_back(std::move(callback)); }
    void end_of_frame(Callback callback) override { _end_of_frame.push_back(std::move(callback)); }

    void advance(int64_t step_ms);
    void run_frame();
    size_t pending_timers() const { return _timers.size(); }
    // Delays of the pending timers from now, in the order scheduled.
    std::vector<int64_t> pending_delays() const;

  private:
    struct Timer {
        int64_t at;
        int64_t seq;
        TimerMode mode;
        Callback callback;
    };
    ManualClock& _clock;
    std::vector<Timer> _timers;
    std::vector<Callback> _next_frame;
    std::vector<Callback> _end_of_frame;
    int64_t _seq = 0;
};

}  // namespace tw
