// Lifecycle notifications from QGuiApplication and the window's close event.
#include "qt/qt_lifecycle.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace tw {

QtLifecycle::QtLifecycle(std::function<void()> on_pause_or_close, QObject* parent)
    : QObject(parent), _on_pause_or_close(std::move(on_pause_or_close)) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &QtLifecycle::application_state_changed);
        // A quit that bypasses the window (the session ends, the dock menu) still saves.
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { _on_pause_or_close(); });
    }
}

void QtLifecycle::watch_window(QWidget* window) {
    if (_window) _window->removeEventFilter(this);
    _window = window;
    if (_window) _window->installEventFilter(this);
}

void QtLifecycle::application_state_changed(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        if (_on_active) _on_active();
        return;
    }
    _on_pause_or_close();
}

bool QtLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::Close) _on_pause_or_close();
    return QObject::eventFilter(watched, event);
}

}  // namespace tw
