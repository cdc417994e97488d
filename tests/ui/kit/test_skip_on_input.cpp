// The skip filter the splashes share: which presses skip, that a skipping press stops at the
// filter, and that every other event still reaches the widget.
#include "ui/kit/skip_on_input.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <vector>

#include "support/ui_helpers.hpp"

namespace tw {
namespace {

// A widget that records the keys and presses that get through to it.
class Recorder : public QWidget {
  public:
    std::vector<int> keys;
    int presses = 0;

  protected:
    // Does not call QWidget's own handler, which would mark the key as ignored. The key therefore
    // counts as accepted here and is not offered to a parent.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// sendEvent delivers before it returns, so the event can live on the stack. A key event starts out
// accepted, so true alone does not show that the filter took it: the tests look at the skip count
// and at Recorder::keys as well.
bool send_key(QWidget& widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

void send_mouse(QWidget& widget, QEvent::Type type) {
    const QPointF pos(10, 10);
    // A release reports no button as still held; a press and a move report the left one. The event
    // goes straight to the widget, so the position is in the widget's own coordinates.
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(SkipOnInput, CancelAndAcceptKeysSkipOtherKeysReachTheWidget) {
    Recorder widget;
    int skips = 0;
    new SkipOnInput(&widget, [&] { ++skips; });
    for (int key : {Qt::Key_Escape, Qt::Key_Back, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                    Qt::Key_Select}) {
        EXPECT_TRUE(send_key(widget, key)) << key;
    }
    // One skip for each of the six keys: the filter goes on working after the first one and does
    // not retire itself.
    EXPECT_EQ(skips, 6);
    EXPECT_TRUE(widget.keys.empty());

    // Tab reaches keyPressEvent because this lone widget has no other to pass the focus to;
    // otherwise Qt would use the key up for moving the focus.
    for (int key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Tab})
        send_key(widget, key);
    EXPECT_EQ(skips, 6);
    EXPECT_EQ(widget.keys, (std::vector<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_Tab}));
}

TEST(SkipOnInput, APressOrATouchSkipsAReleaseOrAMoveDoesNot) {
    Recorder widget;
    // Large enough to hold the points used below, (10, 10) for the mouse and (5, 5) for the
    // finger.
    widget.resize(80, 80);
    int skips = 0;
    new SkipOnInput(&widget, [&] { ++skips; });
    // The test does not set this itself, so the filter must have done so. Qt does not deliver
    // touch events to a widget without it.
    EXPECT_TRUE(widget.testAttribute(Qt::WA_AcceptTouchEvents));

    send_mouse(widget, QEvent::MouseButtonPress);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(widget.presses, 0) << "the skipping press stops at the filter";
    send_mouse(widget, QEvent::MouseButtonRelease);
    send_mouse(widget, QEvent::MouseMove);
    EXPECT_EQ(skips, 1);

    QEventPoint point(1, QEventPoint::Pressed, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QTouchEvent touch(QEvent::TouchBegin, test::touch_screen(), Qt::NoModifier, {point});
    QApplication::sendEvent(&widget, &touch);
    EXPECT_EQ(skips, 2);
    // A touch that nobody accepts is turned by Qt into a mouse press, which would count as a
    // second skip for one finger.
    EXPECT_TRUE(touch.isAccepted());
}

}  // namespace
}  // namespace tw
