// The game window's minimum, size and place on a desktop screen.
#include "ui/window_placement.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "services/window_memory.hpp"

namespace tw {

// Fits a window to the free part of its screen. place_window applies the plan made from the
// remembered size, and keep_frame_on_screen corrects the result once the real frame is known. Both
// measure with available_area: when it is empty, the first falls back to the default size as its
// area and the second leaves the window alone.
QRect available_area(const QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void place_window(QWidget& window, const WindowMemory& memory) {
    QRect area = available_area(window);
    if (area.isEmpty())
        area = QRect(0, 0, WindowMemory::DEFAULT_WIDTH, WindowMemory::DEFAULT_HEIGHT);
    const WindowPlan plan =
        WindowMemory::plan({area.x(), area.y(), area.width(), area.height()}, memory.remembered());
    window.setMinimumSize(plan.min_width, plan.min_height);
    window.resize(plan.frame.width, plan.frame.height);
    window.move(plan.frame.x, plan.frame.y);
}

void keep_frame_on_screen(QWidget& window) {
    const QRect area = available_area(window);
    const QRect frame = window.frameGeometry();
    if (area.isEmpty() || area.contains(frame)) return;
    // What the frame adds around the window itself.
    const QSize border = frame.size() - window.size();
    // With a free area of 1000 by 700 and a border of 10 by 40, the window may take 990 by 660,
    // but never less than its minimum.
    const QSize inside = (area.size() - border).expandedTo(window.minimumSize());
    window.resize(window.size().boundedTo(inside));
    const QSize whole = window.size() + border;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // forbids. In an area 1000 wide starting at 0, a frame 800 wide at x 300 moves to 200; one
    // 1010 wide sits at 0.
    const int x = std::clamp(frame.x(), area.left(),
                             std::max(area.left(), area.left() + area.width() - whole.width()));
    const int y = std::clamp(frame.y(), area.top(),
                             std::max(area.top(), area.top() + area.height() - whole.height()));
    window.move(x, y);
}

void remember_window(const QWidget& window, WindowMemory& memory) {
    if (window.isMaximized() || window.isFullScreen() || window.isMinimized()) return;
    memory.remember(window.width(), window.height());
}

}  // namespace tw
