// FingerDrag: the decision behind finger-scrolled lists. A finger that moves 18 pixels
// vertically scrolls the list one to one from where it went down; one lifted before that is
// a tap. A token numbers taps so that a delivery overtaken by a newer tap, or by the list
// leaving the screen, can tell that it is stale.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace tw {

class FingerDrag {
  public:
    static constexpr double DEAD = 18.0;

    bool pressing() const { return _pressing; }
    bool dragging() const { return _dragging; }
    double press_x() const { return _press_x; }
    double press_y() const { return _press_y; }
    int press_scroll() const { return _press_scroll; }
    int tap_token() const { return _tap_token; }

    // A finger goes down at (x, y) while the list is scrolled by `scroll`.
    void begin(double x, double y, int scroll) {
        _pressing = true;
        _dragging = false;
        _press_x = x;
        _press_y = y;
        _press_scroll = scroll;
    }

    // The finger is now at height `y`. Returns the list's new scroll offset, clamped to
    // 0..max_scroll, once the finger drags; nothing before that or with no finger down.
    // Horizontal movement never counts.
    std::optional<int> move(double y, int max_scroll) {
        if (!_pressing) return std::nullopt;
        const double dy = _press_y - y;  // positive when the finger moves up
        if (!_dragging && std::abs(dy) >= DEAD) _dragging = true;
        if (!_dragging) return std::nullopt;
        const int offset = static_cast<int>(_press_scroll + dy);
        return std::clamp(offset, 0, std::max(0, max_scroll));
    }

    // The finger is lifted. True when it never dragged: a tap, numbered by the raised token.
    bool end() {
        if (!_pressing) return false;
        const bool tap = !_dragging;
        _pressing = false;
        _dragging = false;
        if (tap) ++_tap_token;
        return tap;
    }

    // The system took the touch away: the gesture ends without a tap.
    void cancel() {
        _pressing = false;
        _dragging = false;
    }

    // The list left the screen: forget the finger and drop any tap awaiting delivery.
    void leave() {
        cancel();
        ++_tap_token;
    }

  private:
    bool _pressing = false;
    bool _dragging = false;
    double _press_x = 0.0;
    double _press_y = 0.0;
    int _press_scroll = 0;
    int _tap_token = 0;
};

}  // namespace tw
