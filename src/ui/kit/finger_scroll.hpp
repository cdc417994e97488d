// FingerScroll: the vertical scrolling list of every screen. It watches the window's touch
// (and left mouse) input before any widget does: a finger that moves 18 pixels vertically
// scrolls the list, anything shorter is a tap, which the list delivers itself to the button
// under the finger. Buttons inside it never take pointer input of their own; the one under a
// resting finger shows its pressed look until the finger lifts or starts to scroll.
#pragma once

#include <QAbstractButton>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>

#include "ui/kit/finger_drag.hpp"

class QMouseEvent;
class QTouchEvent;
class QWindow;

namespace tw {

class FingerScroll : public QScrollArea {
    Q_OBJECT

  public:
    static constexpr double DEAD = FingerDrag::DEAD;

    explicit FingerScroll(QWidget* parent = nullptr);

    // Use in place of setWidget: the content then lets the screen's background show.
    void set_content(QWidget* content);

    // The width the content may take: on a desktop, less the room of the scroll bar whether
    // it shows or not, so content whose height follows its width cannot make the bar come and
    // go by turns.
    int content_width() const;

    // The largest vertical scroll offset, at least 0.
    int max_scroll() const;
    int scroll_offset() const;
    void set_scroll_offset(int offset);
    // Page Up, Page Down, Home and End scroll the list a page or to an end; true when `key`
    // was one of them. For lists whose screen has the keyboard but nothing to Tab to inside.
    bool page_key(int key);

    // The widget a tap at `local_pos` (relative to the list's top-left corner) would hit:
    // the topmost shown descendant whose rectangle holds the point; never a scroll bar.
    QWidget* child_at(const QPointF& local_pos) const;

    // The steps of a finger, in the list's own coordinates.
    void begin_finger(const QPointF& pos);
    void move_finger(const QPointF& pos);
    void end_finger(const QPointF& pos);

    bool pressing() const { return _drag.pressing(); }
    // The button showing its pressed look under the finger, or none.
    QAbstractButton* held_button() const { return _held; }
    bool dragging() const { return _drag.dragging(); }
    QPointF press_pos() const { return {_drag.press_x(), _drag.press_y()}; }
    int press_scroll() const { return _drag.press_scroll(); }
    int tap_token() const { return _drag.tap_token(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool _window_input(QWindow* window, QEvent* event);
    bool _touch_input(QWindow* window, const QTouchEvent& touch);
    bool _mouse_input(QWindow* window, const QMouseEvent& mouse);
    bool _frontmost(QWindow* window, const QPointF& global) const;
    void _deliver_tap(int token, QPointF pos);
    void _take_over_buttons(QWidget* root);

    void _hold(QWidget* under);
    void _let_go();

    FingerDrag _drag;
    QPointer<QAbstractButton> _held;
    bool _watching = false;
};

}  // namespace tw
