// Helpers shared by the widget tests: one touch screen, touches and clicks delivered to a
// window as the window system would, event-loop settling, PNG saving, and QString printing in
// test failures.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QString>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <ostream>

// Failure messages show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tw::test {

inline const QPointingDevice* touch_screen() {
    // Never deleted: Qt keeps its devices in a registry that must not outlive the
    // application, and a static would be destroyed after it at exit.
    static const QPointingDevice* device = new QPointingDevice(
        QStringLiteral("test touch screen"), 4242, QInputDevice::DeviceType::TouchScreen,
        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    return device;
}

// Lays out what was added since the last pass, without running any timer, so a test keeps
// its own time.
inline void layout_now() {
    for (int pass = 0; pass < 2; ++pass) {
        // Widgets added to a shown layout are shown by a queued call first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// Lets layouts and queued calls (deferred deletes, a list's tap delivery) run for `ms`.
inline void settle(int ms = 20) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves `widget` as `<stem>.png` in the screenshot directory.
inline void save_grab(QWidget& widget, const QString& stem) {
    const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(widget.grab().save(dir + QLatin1Char('/') + stem + QStringLiteral(".png")));
}

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1
// (the same) to 21 (black on white); alpha ignored.
inline double contrast_ratio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A touch sent to `top`'s window at a point in `top`'s coordinates.
inline void touch(QWidget* top, QPointF at, QEvent::Type type) {
    const QEventPoint::State state = type == QEvent::TouchBegin ? QEventPoint::State::Pressed
                                     : type == QEvent::TouchEnd ? QEventPoint::State::Released
                                                                : QEventPoint::State::Updated;
    QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                      {QEventPoint(1, state, at, top->mapToGlobal(at))});
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

// A left click sent to `top`'s window, then a settle so queued deliveries run.
inline void click(QWidget* top, QPointF at) {
    const QPointF global = top->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(top->windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(top->windowHandle(), &release);
    settle();
}

// A key pressed and released on `target`, delivered as the window system does: a key the
// target ignores travels up its parents. Returns whether the press was taken.
inline bool key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
    return press.isAccepted();
}

// The same key on whichever widget of `top`'s window holds the keyboard focus.
inline bool key_to_focus(QWidget* top, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* focus = top->window()->focusWidget();
    EXPECT_NE(focus, nullptr) << "no widget has the focus";
    return focus ? tw::test::key(focus, key, mods) : false;
}

}  // namespace tw::test
