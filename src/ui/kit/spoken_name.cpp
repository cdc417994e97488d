// Spoken names and announcements through Qt's accessibility events.
#include "ui/kit/spoken_name.hpp"

#include <QAccessible>
#include <QWidget>

namespace tw {

void set_spoken_name(QWidget* widget, const QString& name, bool alert) {
    if (!widget || widget->accessibleName() == name) return;
    // Qt sends the name-change event itself.
    widget->setAccessibleName(name);
    if (!alert) return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

QString toggle_spoken_name(const QString& title, bool on) {
    return title + (on ? QStringLiteral(": on") : QStringLiteral(": off"));
}

}  // namespace tw
