// Spoken names and announcements through Qt's accessibility events.
#include "ui/kit/spoken_name.hpp"
#include "ui/kit/translated.hpp"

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
    return on ? translated("SpokenName", "%1: on").arg(title)
              : translated("SpokenName", "%1: off").arg(title);
}

}  // namespace tw
