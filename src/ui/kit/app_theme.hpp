// AppTheme: the game's two font faces, looked up once per run in the read-only resources,
// the label styling every screen uses, and the three panel styles (pill, circle, card).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/kit/panel_style.hpp"

class QWidget;

namespace tw {

class AppTheme {
  public:
    // The bytes of a font file at a resource path ("assets/fonts/Quicksand-Bold.ttf"), or
    // nothing when the file does not exist.
    using FontSource = std::function<std::optional<QByteArray>(const QString& path)>;

    // Lookup order of each face: the first file that exists wins.
    static const QStringList& regular_files();
    static const QStringList& bold_files();

    // Reads from the Qt resources (":/" + path); the source in use unless replaced.
    static FontSource resource_font_source();
    // Replaces where fonts come from and forgets the faces, so the next call looks them up
    // afresh (tests present "no fonts" or "only Fredoka" this way).
    static void set_font_source(FontSource source);

    // The one-time lookup; later calls return at once, even when a face was not found.
    static void ensure_loaded();
    static std::optional<QFont> font_regular();
    // Falls back to the regular face (which may itself be none).
    static std::optional<QFont> font_bold();

    // Sets the bold or regular face (left as it was when that face is none), the size in
    // pixels and the text colour. Works on any widget that draws with its font and palette.
    static void apply_label(QWidget* label, int size, const QColor& color, bool bold = false);
    // Only the face and the size.
    static void apply_font(QWidget* widget, int size, bool bold);
    // The face at `size` pixels, or `fallback` at that size when the face is none.
    static QFont face(bool bold, int size, const QFont& fallback);

    static PanelStyle pill_style(const QColor& bg, double radius = 28.0);
    static PanelStyle circle_style(const QColor& bg);
    static PanelStyle card_style();
};

}  // namespace tw
