// Following a scroller's width.
#include "ui/kit/width_follower.hpp"

#include <QAbstractScrollArea>
#include <QEvent>

namespace tw {

WidthFollower::WidthFollower(QWidget* scroller, QWidget* content)
    : QObject(scroller), _content(content) {
    // A scroller's content is as wide as what it shows, which a scroll bar narrows.
    auto* area = qobject_cast<QAbstractScrollArea*>(scroller);
    (area ? area->viewport() : scroller)->installEventFilter(this);
}

bool WidthFollower::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && _content) {
        const int width = static_cast<QWidget*>(watched)->width();
        if (width > 0) _content->setMinimumWidth(width);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tw
