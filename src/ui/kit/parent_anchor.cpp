// Anchoring a widget to its parent's size.
#include "ui/kit/parent_anchor.hpp"

#include <QEvent>

namespace tw {

// Applies a placement rule to a widget at construction and again at each resize of its parent,
// which it watches through an event filter.
ParentAnchor::ParentAnchor(QWidget* child, std::function<QRect(QSize)> place)
    : QObject(child), _child(child), _place(std::move(place)) {
    if (QWidget* parent = child->parentWidget()) {
        parent->installEventFilter(this);
        child->setGeometry(_place(parent->size()));
    }
}

bool ParentAnchor::eventFilter(QObject* watched, QEvent* event) {
    // A child moved to another parent is no longer placed, since the filter stays on the first.
    if (event->type() == QEvent::Resize && _child && watched == _child->parentWidget()) {
        _child->setGeometry(_place(_child->parentWidget()->size()));
    }
    return QObject::eventFilter(watched, event);
}

void fill_parent(QWidget* child) {
    if (!child) return;
    new ParentAnchor(child, [](QSize size) { return QRect(QPoint(0, 0), size); });
}

}  // namespace tw
