// Deferred work on the Qt event loop: one-shot QTimers and queued calls. Callbacks that are
// still waiting when the scheduler is destroyed never run.
#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <vector>

#include "platform/scheduler.hpp"

namespace tw {

class QtScheduler : public Scheduler {
  public:
    QtScheduler();

    // The game never pauses its own time, so both timer modes run on the monotonic clock
    // alike; a suspended application resumes its timers when the event loop does.
    TimerId after_ms(int64_t delay_ms, TimerMode mode, Callback callback) override;
    void cancel(TimerId id) override;
    // Runs on the next pass of the event loop, after the queued calls of this one; a
    // callback that asks for the next frame again waits for the pass after.
    void next_frame(Callback callback) override;
    // Runs as soon as the current event handler has returned, together with whatever those
    // callbacks defer to the end of the frame in turn, and always before the next frame.
    void end_of_frame(Callback callback) override;

  private:
    QObject _context;
    QTimer _frame;
    std::map<TimerId, QTimer*> _timers;  // waiting one-shot timers, children of _context
    TimerId _last_id = 0;
    std::vector<Callback> _next_frame;
    std::vector<Callback> _end_of_frame;
    bool _end_posted = false;

    void _run_end_of_frame();
    void _run_frame();
};

}  // namespace tw
