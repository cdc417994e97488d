// Port: monotonic time, Unix time, and the calendar date and time (local and UTC).
#pragma once

#include <cstdint>

namespace tw {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t monotonic_ms() const = 0;
    virtual int64_t monotonic_us() const = 0;
    virtual int64_t unix_seconds() const = 0;
    virtual DateTime local_now() const = 0;
    virtual DateTime utc_now() const = 0;
};

}  // namespace tw
