// The clocks: QElapsedTimer for monotonic time, QDateTime for the wall clock and calendar.
#pragma once

#include <QElapsedTimer>

#include "platform/clock.hpp"

namespace tw {

class QtClock : public Clock {
  public:
    // Monotonic time counts from the construction of the clock.
    QtClock() { _since_start.start(); }

    int64_t monotonic_ms() const override { return _since_start.elapsed(); }
    int64_t monotonic_us() const override { return _since_start.nsecsElapsed() / 1000; }
    int64_t unix_seconds() const override;
    DateTime local_now() const override;
    DateTime utc_now() const override;

  private:
    QElapsedTimer _since_start;
};

}  // namespace tw
