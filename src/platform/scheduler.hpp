// Port: deferred work on the main thread: one-shot timers, the next frame and the end of
// the current frame. Callbacks always run on the main thread, one at a time.
#pragma once

#include <cstdint>
#include <functional>

namespace tw {

enum class TimerMode {
    GAME,    // stops while the game is paused and follows its time scale
    ALWAYS,  // keeps running while the game is paused and ignores time scaling
};

class Scheduler {
  public:
    using Callback = std::function<void()>;
    using TimerId = uint64_t;

    virtual ~Scheduler() = default;
    // Runs `callback` once, `delay_ms` milliseconds of the monotonic clock from now. The id
    // is never 0 and never handed out twice.
    virtual TimerId after_ms(int64_t delay_ms, TimerMode mode, Callback callback) = 0;
    // The timer will not run and holds nothing any more; an id that has run or was
    // cancelled already is ignored.
    virtual void cancel(TimerId id) = 0;
    // Runs `callback` at the start of the next frame.
    virtual void next_frame(Callback callback) = 0;
    // Runs `callback` once the current frame's input and updates are done.
    virtual void end_of_frame(Callback callback) = 0;
};

}  // namespace tw
