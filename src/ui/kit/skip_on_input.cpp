// The presses that skip a splash.
#include "ui/kit/skip_on_input.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "ui/kit/safe_input.hpp"

namespace tw {

SkipOnInput::SkipOnInput(QWidget* watched, std::function<void()> skip)
    : QObject(watched), _skip(std::move(skip)) {
    // A touch is a mouse press too unless the widget takes touches itself.
    watched->setAttribute(Qt::WA_AcceptTouchEvents);
    watched->installEventFilter(this);
}

bool SkipOnInput::is_skip(const QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::MouseButtonPress:
            return true;
        case QEvent::KeyPress:
            return SafeInput::is_cancel_or_accept_key(static_cast<const QKeyEvent*>(event)->key());
        default:
            return false;
    }
}

bool SkipOnInput::eventFilter(QObject* watched, QEvent* event) {
    if (!is_skip(event)) return QObject::eventFilter(watched, event);
    event->accept();
    if (_skip) _skip();
    return true;
}

}  // namespace tw
