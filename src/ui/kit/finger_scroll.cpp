// FingerScroll's window-level input handling, tap delivery and hit search.
#include "ui/kit/finger_scroll.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "ui/kit/panel_style.hpp"
#include "ui/kit/safe_input.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

FingerScroll::FingerScroll(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    UiFactory::touch_scroll(this);
    // Tab passes through to the buttons inside, which the list scrolls into view; the list
    // itself would be a stop with nothing to show for it.
    setFocusPolicy(Qt::NoFocus);
}

bool FingerScroll::page_key(int key) {
    const int page = std::max(1, viewport()->height() - 24);
    switch (key) {
        case Qt::Key_PageUp:
            set_scroll_offset(scroll_offset() - page);
            return true;
        case Qt::Key_PageDown:
            set_scroll_offset(scroll_offset() + page);
            return true;
        case Qt::Key_Home:
            set_scroll_offset(0);
            return true;
        case Qt::Key_End:
            set_scroll_offset(max_scroll());
            return true;
        default:
            return false;
    }
}

void FingerScroll::set_content(QWidget* content) {
    setWidget(content);
    if (content) {
        // setWidget turns the content's background on; the list is see-through.
        content->setAutoFillBackground(false);
        _take_over_buttons(content);
    }
}

int FingerScroll::content_width() const {
    int width = this->width();
    if (UiFactory::SCROLL_BAR != Qt::ScrollBarAlwaysOff && verticalScrollBar())
        width -= verticalScrollBar()->sizeHint().width();
    return std::max(0, width);
}

int FingerScroll::max_scroll() const {
    const QScrollBar* bar = verticalScrollBar();
    return bar ? std::max(0, bar->maximum()) : 0;
}

int FingerScroll::scroll_offset() const {
    return verticalScrollBar()->value();
}

void FingerScroll::set_scroll_offset(int offset) {
    verticalScrollBar()->setValue(std::clamp(offset, 0, max_scroll()));
}

void FingerScroll::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    UiFactory::touch_scroll(this);
    _take_over_buttons(this);
    if (!_watching) {
        qApp->installEventFilter(this);
        _watching = true;
    }
}

void FingerScroll::hideEvent(QHideEvent* event) {
    _let_go();
    _drag.leave();
    if (_watching) {
        qApp->removeEventFilter(this);
        _watching = false;
    }
    QScrollArea::hideEvent(event);
}

void FingerScroll::_take_over_buttons(QWidget* root) {
    if (!root) return;
    if (qobject_cast<QAbstractButton*>(root)) root->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

bool FingerScroll::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            // A subtree moved in whole; a widget still being built is caught at its Polish.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            auto* holder = qobject_cast<QWidget*>(watched);
            if (child && child->isWidgetType() && holder &&
                (holder == this || isAncestorOf(holder)))
                _take_over_buttons(static_cast<QWidget*>(child));
            break;
        }
        case QEvent::FocusIn:
            // Whatever the keyboard reaches inside the list is scrolled into view, however
            // it got the focus (Tab, or a screen's first focus).
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && isAncestorOf(widget))
                ensureWidgetVisible(widget, 0, 12);
            break;
        case QEvent::Polish:
            if (auto* button = qobject_cast<QAbstractButton*>(watched);
                button && isAncestorOf(button))
                button->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType())
                return _window_input(static_cast<QWindow*>(watched), event);
            break;
        default:
            break;
    }
    return false;
}

bool FingerScroll::_window_input(QWindow* window, QEvent* event) {
    if (!isVisible()) return false;
    const QWidget* top = this->window();
    if (!top || top->windowHandle() != window) return false;
    bool handled = false;
    if (event->type() == QEvent::TouchCancel) {
        handled = _drag.pressing();
        _drag.cancel();
        _let_go();
    } else if (auto* touch = dynamic_cast<QTouchEvent*>(event)) {
        handled = _touch_input(window, *touch);
    } else if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        handled = _mouse_input(window, *mouse);
    }
    return handled && SafeInput::mark_handled(this, event);
}

bool FingerScroll::_touch_input(QWindow* window, const QTouchEvent& touch) {
    bool handled = false;
    // Every finger is treated alike, one point at a time.
    for (const QEventPoint& point : touch.points()) {
        const QPointF global = point.globalPosition();
        const QPointF local = mapFromGlobal(global);
        switch (point.state()) {
            case QEventPoint::State::Pressed:
                if (_frontmost(window, global)) {
                    begin_finger(local);
                    handled = true;
                }
                break;
            case QEventPoint::State::Updated:
                if (_drag.pressing()) {
                    move_finger(local);
                    handled = true;
                }
                break;
            case QEventPoint::State::Stationary:
                handled = handled || _drag.pressing();
                break;
            case QEventPoint::State::Released:
                if (_drag.pressing()) {
                    end_finger(local);
                    handled = true;
                }
                break;
            default:
                break;
        }
    }
    return handled;
}

bool FingerScroll::_mouse_input(QWindow* window, const QMouseEvent& mouse) {
    // The left mouse button stands in for a finger on desktops. Mouse events made from
    // touches the list let pass are not a finger of their own.
    const QPointingDevice* device = mouse.pointingDevice();
    if (device && device->type() == QInputDevice::DeviceType::TouchScreen) return false;
    const QPointF global = mouse.globalPosition();
    const QPointF local = mapFromGlobal(global);
    if (mouse.type() == QEvent::MouseButtonPress) {
        if (mouse.button() != Qt::LeftButton || !_frontmost(window, global)) return false;
        begin_finger(local);
        return true;
    }
    if (mouse.type() == QEvent::MouseMove) {
        if (!_drag.pressing() || !(mouse.buttons() & Qt::LeftButton)) return false;
        move_finger(local);
        return true;
    }
    if (mouse.button() != Qt::LeftButton || !_drag.pressing()) return false;
    end_finger(local);
    return true;
}

bool FingerScroll::_frontmost(QWindow*, const QPointF& global) const {
    if (!QRectF(rect()).contains(mapFromGlobal(global))) return false;
    QWidget* top = window();
    const QWidget* under = top->childAt(top->mapFromGlobal(global).toPoint());
    // The bar is dragged by the mouse itself.
    if (qobject_cast<const QScrollBar*>(under)) return false;
    return !under || under == this || isAncestorOf(under);
}

void FingerScroll::begin_finger(const QPointF& pos) {
    _drag.begin(pos.x(), pos.y(), scroll_offset());
    _hold(child_at(pos));
}

void FingerScroll::move_finger(const QPointF& pos) {
    if (const std::optional<int> offset = _drag.move(pos.y(), max_scroll()))
        verticalScrollBar()->setValue(*offset);
    // A scroll is no press: the button lets go as soon as the list moves.
    if (_drag.dragging()) _let_go();
}

void FingerScroll::end_finger(const QPointF& pos) {
    _let_go();
    if (!_drag.end()) return;
    // After the release has been handled, still within this pass of the event loop.
    const int token = _drag.tap_token();
    QMetaObject::invokeMethod(
        this, [this, token, pos] { _deliver_tap(token, pos); }, Qt::QueuedConnection);
}

// Only the look: the button's own press handling (sound, haptic, shrink, click) stays off,
// since the list alone decides whether the finger tapped.
void FingerScroll::_hold(QWidget* under) {
    _let_go();
    auto* button = qobject_cast<QAbstractButton*>(under);
    if (!button || !button->isEnabled() || button->isCheckable()) return;
    _held = button;
    button->setDown(true);
}

void FingerScroll::_let_go() {
    if (QAbstractButton* button = _held.data()) button->setDown(false);
    _held = nullptr;
}

void FingerScroll::_deliver_tap(int token, QPointF pos) {
    if (token != _drag.tap_token() || !SafeInput::on_screen(this)) return;
    auto* button = qobject_cast<QAbstractButton*>(child_at(pos));
    if (!button || !button->isEnabled()) return;
    // Only the action: no press sound, haptic or shrink for a tap delivered by the list.
    if (button->isCheckable()) {
        button->setChecked(!button->isChecked());
    } else {
        Q_EMIT button->clicked(false);
    }
}

QWidget* FingerScroll::child_at(const QPointF& local_pos) const {
    const QWidget* bars[] = {
        verticalScrollBar() ? verticalScrollBar()->parentWidget() : nullptr,
        horizontalScrollBar() ? horizontalScrollBar()->parentWidget() : nullptr};
    auto skipped = [&bars, this](const QWidget* w) {
        if (w->isWindow() || qobject_cast<const QScrollBar*>(w) ||
            qobject_cast<const PanelShadow*>(w))
            return true;
        return w != viewport() && (w == bars[0] || w == bars[1]);
    };
    // Children are searched last first (the one drawn on top); a node is the hit only when
    // none of its children is. A hidden widget is left out with everything in it: its
    // children keep stale rectangles that would otherwise catch taps meant for others.
    std::function<QWidget*(QWidget*)> search = [&](QWidget* node) -> QWidget* {
        const QObjectList& kids = node->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (!(*it)->isWidgetType()) continue;
            auto* child = static_cast<QWidget*>(*it);
            if (child->isHidden() || skipped(child)) continue;
            if (QWidget* found = search(child)) return found;
        }
        if (node == this) return nullptr;
        const QRectF area(node->mapTo(this, QPointF(0, 0)), QSizeF(node->size()));
        return area.contains(local_pos) ? node : nullptr;
    };
    return search(const_cast<FingerScroll*>(this));
}

}  // namespace tw
