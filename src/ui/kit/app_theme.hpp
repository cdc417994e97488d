// AppTheme: the label styling every screen uses, with the window's two font faces
// (ThemeFaces, looked up once per window in the read-only resources), and the three panel
// styles (pill, circle, card).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "ui/kit/panel_style.hpp"

class QWidget;

namespace tw {

class UiContext;

// The two faces of one window, looked up once in the read-only resources: the first file of
// each lookup that exists wins, and a face that was not found is not looked for again.
class ThemeFaces {
  public:
    // The bytes of a font file at a resource path ("assets/fonts/Quicksand-Bold.ttf"), or
    // nothing when the file does not exist.
    using FontSource = std::function<std::optional<QByteArray>(const QString& path)>;

    // Lookup order of each face.
    static const QStringList& regular_files();
    static const QStringList& bold_files();
    // Reads from the Qt resources (":/" + path); the source in use unless replaced.
    static FontSource resource_font_source();

    // The window's faces.
    static ThemeFaces& of(const UiContext& ui);

    // Replaces where fonts come from and forgets the faces, so the next call looks them up
    // afresh (tests present "no fonts" or "only Fredoka" this way).
    void set_source(FontSource source);
    // The one-time lookup; later calls return at once, even when a face was not found.
    void ensure_loaded();
    std::optional<QFont> regular();
    // Falls back to the regular face (which may itself be none).
    std::optional<QFont> bold();

  private:
    FontSource _source = resource_font_source();
    bool _loaded = false;
    std::optional<QFont> _regular;
    std::optional<QFont> _bold;
    // The font database keeps every font it is given, so identical bytes are added once.
    std::map<QByteArray, std::optional<QFont>> _added;

    std::optional<QFont> _from_bytes(const QByteArray& bytes);
    std::optional<QFont> _first_face(const QStringList& paths,
                                     std::map<QString, std::optional<QFont>>& seen);
};

class AppTheme {
  public:
    // Sets the window's bold or regular face (left as it was when that face is none), the
    // size in pixels and the text colour. Works on any widget that draws with its font and
    // palette.
    static void apply_label(const UiContext& ui, QWidget* label, int size, const QColor& color,
                            bool bold = false);
    // Only the face and the size.
    static void apply_font(const UiContext& ui, QWidget* widget, int size, bool bold);
    // The face at `size` pixels, or `fallback` at that size when the face is none.
    static QFont face(const UiContext& ui, bool bold, int size, const QFont& fallback);
    static QFont face(ThemeFaces& faces, bool bold, int size, const QFont& fallback);

    static PanelStyle pill_style(const QColor& bg, double radius = 28.0);
    static PanelStyle circle_style(const QColor& bg);
    static PanelStyle card_style();
};

}  // namespace tw
