// The frame timer and its clients.
#include "ui/kit/frame_ticker.hpp"

#include <algorithm>

namespace tw {

// Runs one shared timer for a list of clients, each holding a callback and an active flag. A
// FrameClient adds its entry when made, turns it on and off, and removes it when destroyed. The
// count of active entries starts the timer when it rises above zero and stops it when it returns
// to zero.
FrameTicker::FrameTicker(QObject* parent) : QObject(parent), _timer(this) {
    _timer.setInterval(FRAME_MS);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &FrameTicker::tick);
}

FrameTicker::Entry* FrameTicker::_find(int id) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == _entries.end() ? nullptr : &*it;
}

int FrameTicker::_add(FrameCallback on_frame) {
    const int id = _next_id++;
    _entries.push_back({id, std::move(on_frame), false});
    return id;
}

void FrameTicker::_remove(int id) {
    // Deactivating first keeps the count right; erasing an active entry directly would leave the
    // timer running with no client.
    _set_active(id, false);
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void FrameTicker::_set_active(int id, bool active) {
    Entry* entry = _find(id);
    // A repeated request must not count twice, or the matching stop would never bring the count to
    // zero.
    if (!entry || entry->active == active) return;
    entry->active = active;
    _active += active ? 1 : -1;
    if (_active > 0 && !_timer.isActive()) {
        // Restarting the clock here keeps the idle time out of the first frame's duration.
        _since_frame.start();
        _timer.start();
    } else if (_active == 0) {
        _timer.stop();
    }
}

void FrameTicker::tick() {
    const double seconds =
        _since_frame.isValid() ? static_cast<double>(_since_frame.nsecsElapsed()) / 1e9 : 0.0;
    _since_frame.start();
    // A client may stop, start or drop clients (itself included) from its callback.
    std::vector<int> ids;
    for (const Entry& entry : _entries) {
        if (entry.active) ids.push_back(entry.id);
    }
    for (int id : ids) {
        // Looked up afresh by id, because a callback that adds or drops clients can move or erase
        // entries. Ids come from a rising counter, so a dropped client's id does not match a newer
        // one.
        const Entry* entry = _find(id);
        if (!entry || !entry->active) continue;
        // The copy keeps the function alive while it runs, even if it removes its own entry.
        const FrameCallback on_frame = entry->on_frame;
        on_frame(seconds);
    }
}

FrameClient::FrameClient(FrameTicker& ticker, FrameTicker::FrameCallback on_frame)
    : _ticker(&ticker), _id(ticker._add(std::move(on_frame))) {}

FrameClient::~FrameClient() {
    if (_ticker) _ticker->_remove(_id);
}

void FrameClient::request_frames() {
    _wants = true;
    if (_ticker) _ticker->_set_active(_id, true);
}

void FrameClient::stop_frames() {
    _wants = false;
    if (_ticker) _ticker->_set_active(_id, false);
}

}  // namespace tw
