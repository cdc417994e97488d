// Following a scroller's width.
#include "ui/kit/width_follower.hpp"

#include <QEvent>

namespace tw {

WidthFollower::WidthFollower(QWidget* scroller, QWidget* content)
    : QObject(scroller), _content(content) {
    scroller->installEventFilter(this);
}

bool WidthFollower::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && _content) {
        const int width = static_cast<QWidget*>(watched)->width();
        if (width > 0) _content->setMinimumWidth(width);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tw
