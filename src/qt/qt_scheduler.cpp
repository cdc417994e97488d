// QTimer and QMetaObject::invokeMethod behind the scheduler port.
#include "qt/qt_scheduler.hpp"

#include <QMetaObject>
#include <algorithm>
#include <limits>

namespace tw {

QtScheduler::QtScheduler() {
    // A zero-interval timer fires once the events already queued have been handled.
    _frame.setSingleShot(true);
    _frame.setInterval(0);
    QObject::connect(&_frame, &QTimer::timeout, &_context, [this] { _run_frame(); });
}

Scheduler::TimerId QtScheduler::after_ms(int64_t delay_ms, TimerMode, Callback callback) {
    const int64_t clamped = std::clamp<int64_t>(delay_ms, 0, std::numeric_limits<int>::max());
    const TimerId id = ++_last_id;
    auto* timer = new QTimer(&_context);
    timer->setSingleShot(true);
    // Haptic follow-up pulses are tens of milliseconds apart; a coarse timer's 5 % slack
    // would smear them.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &_context,
                     [this, id, timer, callback = std::move(callback)] {
                         _timers.erase(id);
                         timer->deleteLater();
                         callback();
                     });
    _timers[id] = timer;
    timer->start(static_cast<int>(clamped));
    return id;
}

void QtScheduler::cancel(TimerId id) {
    const auto it = _timers.find(id);
    if (it == _timers.end()) return;
    it->second->stop();
    it->second->deleteLater();
    _timers.erase(it);
}

void QtScheduler::next_frame(Callback callback) {
    _next_frame.push_back(std::move(callback));
    if (!_frame.isActive()) _frame.start();
}

void QtScheduler::end_of_frame(Callback callback) {
    _end_of_frame.push_back(std::move(callback));
    if (_end_posted) return;
    _end_posted = true;
    QMetaObject::invokeMethod(
        &_context, [this] { _run_end_of_frame(); }, Qt::QueuedConnection);
}

void QtScheduler::_run_end_of_frame() {
    _end_posted = false;
    // A call queued by one of these would otherwise wait for the next pass of the loop,
    // after the frame it was meant to precede.
    while (!_end_of_frame.empty()) {
        std::vector<Callback> batch;
        batch.swap(_end_of_frame);
        for (Callback& callback : batch)
            callback();
    }
}

void QtScheduler::_run_frame() {
    _run_end_of_frame();
    std::vector<Callback> batch;
    batch.swap(_next_frame);
    for (Callback& callback : batch)
        callback();
}

}  // namespace tw
