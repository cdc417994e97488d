// The on-screen test behind SafeInput.
#include "ui/kit/safe_input.hpp"

#include <QEvent>
#include <QWindow>

namespace tw {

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

}  // namespace tw
