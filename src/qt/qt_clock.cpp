// Wall clock and calendar from QDateTime.
#include "qt/qt_clock.hpp"

#include <QDateTime>

namespace tw {

namespace {

// Date and time come from one QDateTime, so midnight passing between the two reads cannot pair the
// old day with the new hour.
DateTime to_date_time(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace

// Counted from the epoch in UTC, so the time zone does not matter.
int64_t QtClock::unix_seconds() const {
    return QDateTime::currentSecsSinceEpoch();
}

DateTime QtClock::local_now() const {
    return to_date_time(QDateTime::currentDateTime());
}

DateTime QtClock::utc_now() const {
    return to_date_time(QDateTime::currentDateTimeUtc());
}

}  // namespace tw
