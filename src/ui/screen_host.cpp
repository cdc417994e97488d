// Screen replacement.
#include "ui/screen_host.hpp"

#include <QKeyEvent>
#include <QResizeEvent>

#include "ui/kit/focus_ring.hpp"

namespace tw {

// Keeps one screen stretched over the host, gives it focus, and announces it once it is visible.
ScreenHost::ScreenHost(QWidget* parent) : QWidget(parent) {}

QWidget* ScreenHost::show_screen(std::unique_ptr<QWidget> screen) {
    if (_current) {
        QWidget* old = _current;
        old->hide();
        old->deleteLater();
    }
    // From release() until setParent() nothing owns the screen, so no step that can leave belongs
    // between them. A null screen leaves the host empty and emits no signal.
    _current = screen.release();
    if (!_current) return nullptr;
    _current->setParent(this);
    // No layout manages the screen: it is sized by hand here and again in resizeEvent.
    _current->setGeometry(rect());
    _current->show();
    _current->setFocus(Qt::OtherFocusReason);
    Q_EMIT screen_changed(_current);
    return _current;
}

bool ScreenHost::focusNextPrevChild(bool next) {
    if (_current && FocusRing::move_within(_current, next)) return true;
    return QWidget::focusNextPrevChild(next);
}

void ScreenHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_current) _current->setGeometry(rect());
}

void ScreenHost::keyPressEvent(QKeyEvent* event) {
    const bool back = event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape;
    if (back && _on_back && _on_back()) {
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace tw
