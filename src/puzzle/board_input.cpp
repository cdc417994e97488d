// The gesture rules: a tap waits out the double-tap window before it counts, a second press
// on the same tile seats at once, and enough travel turns a press into a swipe.
#include "puzzle/board_input.hpp"

#include <cmath>

namespace tw {

int64_t BoardInput::now_ms() const {
    if (clock_ms >= 0) return clock_ms;
    return _clock.monotonic_ms();
}

void BoardInput::down(int index, BoardPoint pos) {
    press_began.emit(index);
    if (has_pending() && index == pending_index && now_ms() - pending_ms <= DOUBLE_MS) {
        // The seat is asked for on the second press, so it feels immediate.
        pending_index = -1;
        consumed_place = true;
        pressing = false;
        swiping = false;
        press_index = -1;
        place_requested.emit(index);
        return;
    }
    // A late tap on the same tile stays pending; the next flush confirms it.
    if (has_pending() && index != pending_index) _confirm_pending();
    consumed_place = false;
    pressing = true;
    swiping = false;
    press_index = index;
    press_pos = pos;
}

void BoardInput::move(int index, BoardPoint pos) {
    if (!pressing) return;
    if (swipe_enabled && !swiping &&
        std::hypot(pos.x - press_pos.x, pos.y - press_pos.y) >= SWIPE_PX) {
        swiping = true;
        pending_index = -1;
        swipe_began.emit();
        if (press_index >= 0) swipe_painted.emit(press_index);
    }
    if (swiping && index >= 0) swipe_painted.emit(index);
}

void BoardInput::up(int index) {
    press_ended.emit();
    if (consumed_place) {
        consumed_place = false;
        pressing = false;
        press_index = -1;
        return;
    }
    if (!pressing) return;
    pressing = false;
    if (swiping) {
        swiping = false;
        press_index = -1;
        swipe_ended.emit();
        return;
    }
    // A release that slid off into a gap still counts for the pressed tile.
    const int tapped = index >= 0 ? index : press_index;
    press_index = -1;
    if (tapped < 0) return;
    const int64_t t = now_ms();
    if (has_pending() && pending_index == tapped && t - pending_ms <= DOUBLE_MS) {
        pending_index = -1;
        place_requested.emit(tapped);
        return;
    }
    pending_index = tapped;
    pending_ms = t;
    pending_preview.emit(tapped);
}

void BoardInput::cancel() {
    press_ended.emit();
    if (swiping) swipe_cancelled.emit();
    pressing = false;
    swiping = false;
    consumed_place = false;
    press_index = -1;
    pending_index = -1;
}

void BoardInput::flush_due() {
    if (!has_pending() || now_ms() - pending_ms < DOUBLE_MS) return;
    _confirm_pending();
}

void BoardInput::_confirm_pending() {
    // Cleared before the signal, so a receiver calling back in sees no pending tap.
    const int index = pending_index;
    pending_index = -1;
    if (index >= 0) toggled_mark.emit(index);
}

}  // namespace tw
