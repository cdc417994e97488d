// The safe-area margins and how the insets are worked out.
#include "ui/kit/margin_box.hpp"

#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "platform/platform_info.hpp"

namespace tw {

// Keeps the requested margins apart from those set on the layout, and works out the latter again
// whenever the request, the width limit or the widget's size changes. Because each pass starts
// from the request, column growth does not pile up over repeated resizes. The insets are computed
// separately, from platform defaults and the reported safe area.
MarginBox::MarginBox(QWidget* parent) : QWidget(parent), _box(new QVBoxLayout(this)) {
    _box->setSpacing(0);
    _margins = _box->contentsMargins();
}

void MarginBox::set_margins(const QMargins& margins) {
    _margins = margins;
    _apply();
}

void MarginBox::set_max_content_width(int width) {
    _max_width = std::max(0, width);
    _apply();
}

void MarginBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _apply();
}

void MarginBox::_apply() {
    QMargins margins = _margins;
    const int room = width() - margins.left() - margins.right();
    if (_max_width > 0 && room > _max_width) {
        const int extra = room - _max_width;
        margins.setLeft(margins.left() + extra / 2);
        // The right side takes the odd pixel. At width 1000 with side margins of 16 and a limit of
        // 560, room is 968 and extra 408, so each margin becomes 220.
        margins.setRight(margins.right() + extra - extra / 2);
    }
    if (_box->contentsMargins() != margins) _box->setContentsMargins(margins);
}

Insets SafeInsets::of(const PlatformInfo& platform, int extra_bottom) {
    Insets out{16, 24, 16, 16};
    if (platform.kind() == PlatformKind::ANDROID) {
        out.top = 36;
        out.bottom = 48;
    }
    const WindowSize window = platform.window_size();
    const SafeAreaInsets safe = platform.safe_area();
    const double safe_width = window.width - safe.left - safe.right;
    const double safe_height = window.height - safe.top - safe.bottom;
    // Without a usable window and safe area, the defaults stand.
    if (window.width > 0 && window.height > 0 && safe_width > 0 && safe_height > 0) {
        const int width = static_cast<int>(window.width);
        const int height = static_cast<int>(window.height);
        // Implausible bars (a bad report from the device) leave the default in place.
        auto take = [](int& inset, double raw, int limit) {
            const int bar = static_cast<int>(std::lround(raw));
            // A bar can only raise an inset. In a window 800 high the limit is 160, so a top bar
            // of 44 replaces 24, while one of 170 is ignored.
            if (bar >= 0 && bar <= MAX_BAR && bar < limit) inset = std::max(inset, bar);
        };
        take(out.left, safe.left, width / 4);
        take(out.right, safe.right, width / 4);
        take(out.top, safe.top, height / 5);
        take(out.bottom, safe.bottom, height / 5);
    }
    // Applied last, so the caller's minimum is not held to the bar limits.
    out.bottom = std::max(out.bottom, extra_bottom);
    return out;
}

}  // namespace tw
