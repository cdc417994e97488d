// The on-screen test behind SafeInput.
#include "ui/kit/safe_input.hpp"

#include <QEvent>
#include <QWindow>

namespace tw {

// `node` is null both when it was never set and when the widget has been deleted, since a QPointer
// clears itself. The window is tested apart from the widget, and through its native handle: a
// top-level widget that has no native window yet has a null handle, and so counts as off screen.
bool SafeInput::on_screen(const QPointer<QWidget>& node) {
    if (!node || !node->isVisible()) return false;
    const QWidget* top = node->window();
    const QWindow* window = top ? top->windowHandle() : nullptr;
    return window && window->isVisible();
}

bool SafeInput::mark_handled(const QPointer<QWidget>& node, QEvent* event) {
    if (!event || !on_screen(node)) return false;
    event->accept();
    return true;
}

// Unlike mark_handled, this reads `event` without a null test, so pass a live event.
bool SafeInput::is_pointer_event(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

bool SafeInput::is_cancel_or_accept_key(int key) {
    switch (key) {
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // listed.
        case Qt::Key_Escape:
        case Qt::Key_Back:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            return true;
        default:
            return false;
    }
}

}  // namespace tw
