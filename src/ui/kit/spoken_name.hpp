// Names that assistive tools read for widgets whose text alone says too little (a glyph, a
// number, a bare "On"), and announcements of what changed.
#pragma once

#include <QString>

class QWidget;

namespace tw {

// Gives `widget` the name screen readers say for it. Qt tells listening tools when the name
// changes; with `alert` the change is raised as an alert too, which readers speak even while
// the widget is not in focus, as a live region's would be. Nothing is sent when the name stays.
void set_spoken_name(QWidget* widget, const QString& name, bool alert = false);

// The toggle of a settings row as read aloud: "Sound: on", "Haptics: off".
QString toggle_spoken_name(const QString& title, bool on);

}  // namespace tw
