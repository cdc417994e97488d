// Writing a style sheet again for the window's theme.
#include "ui/kit/sheet_follower.hpp"

#include <QEvent>

namespace tw {

SheetFollower::SheetFollower(QWidget* widget, ThemeMode now, Sheet sheet)
    : QObject(widget), _widget(widget), _sheet(std::move(sheet)) {
    _apply(now);
    widget->installEventFilter(this);
}

bool SheetFollower::eventFilter(QObject* watched, QEvent* event) {
    const int type = event->type();
    // A widget not yet in a restyled window keeps the mode it was made for.
    if (watched == _widget &&
        (type == Theme::restyled_event() || type == QEvent::Show || type == QEvent::ParentChange) &&
        Theme::restyled(_widget)) {
        _apply(Theme::mode_at(_widget));
    }
    return QObject::eventFilter(watched, event);
}

void SheetFollower::_apply(ThemeMode mode) {
    if (!_widget || !_sheet || _mode == mode) return;
    _mode = mode;
    _widget->setStyleSheet(_sheet(mode));
}

}  // namespace tw
