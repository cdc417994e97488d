// BoardInput: turns one board's presses, moves, releases and cancels into the game's three
// gestures (a confirmed single tap, a double tap, a swipe). Knows nothing of boards or screens.
#pragma once

#include <cstdint>

#include "platform/clock.hpp"
#include "platform/signal.hpp"

namespace tw {

// A pointer position in the owner's coordinates (the board view's pixels).
struct BoardPoint {
    double x = 0.0;
    double y = 0.0;
};

class BoardInput {
  public:
    static constexpr int64_t DOUBLE_MS = 280;
    static constexpr double SWIPE_PX = 16.0;

    // `clock` is the monotonic clock read while `clock_ms` is negative; it must outlive the
    // interpreter.
    explicit BoardInput(const Clock& clock) : _clock(clock) {}

    // Emitted synchronously, in the order the operations below describe.
    Signal<int> press_began;  // tile index, may be -1
    Signal<> press_ended;
    Signal<int> pending_preview;
    Signal<int> toggled_mark;
    Signal<int> place_requested;
    Signal<> swipe_began;
    Signal<int> swipe_painted;
    Signal<> swipe_ended;
    Signal<> swipe_cancelled;

    int64_t clock_ms = -1;  // 0 or more: a settable clock that replaces the monotonic one
    bool swipe_enabled = true;
    bool pressing = false;
    bool swiping = false;
    int press_index = -1;
    BoardPoint press_pos;
    int pending_index = -1;
    int64_t pending_ms = 0;
    bool consumed_place = false;

    int64_t now_ms() const;
    void down(int index, BoardPoint pos);
    void move(int index, BoardPoint pos);
    void up(int index);
    void cancel();
    void flush_due();
    // Confirms a pending tap at once, whatever its age: the owner is about to act on the
    // board some other way (a key) and the tap must land first.
    void confirm_pending() { _confirm_pending(); }
    bool has_pending() const { return pending_index >= 0; }

  private:
    const Clock& _clock;

    void _confirm_pending();
};

}  // namespace tw
