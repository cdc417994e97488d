// Texts in the player's language. A text kept as an English constant (screens and tests name
// it) is marked with QT_TRANSLATE_NOOP under its file's context, so lupdate collects it, and
// put into words where it is shown; English shows the constant itself, unchanged.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tw {

inline QString translated(const char* context, const QString& english) {
    return QCoreApplication::translate(context, english.toUtf8().constData());
}

inline QString translated(const char* context, const char* english) {
    return QCoreApplication::translate(context, english);
}

}  // namespace tw
