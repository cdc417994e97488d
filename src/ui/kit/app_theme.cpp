// Font face lookup and loading per window, label styling and the three panel styles.
#include "ui/kit/app_theme.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QRawFont>
#include <QWidget>
#include <map>

#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {

// Supplies the fonts, label colours and panel looks that widgets are styled with. Font files are
// tried in order of preference through a replaceable source, their bytes are registered with Qt,
// and one regular and one bold face are kept until the source changes. Loading happens on the
// first request for a face; the styling calls then copy that face, give it a pixel size and set it
// on the widget. The panel styles are plain values that need no font.
const QStringList& ThemeFaces::regular_files() {
    static const QStringList files = {QStringLiteral("assets/fonts/Quicksand-Regular.ttf"),
                                      QStringLiteral("assets/fonts/Fredoka-Bold.ttf")};
    return files;
}

// Order is preference: the semi-bold is tried only when the bold file is missing, and the last
// entry is also the fallback of the regular list.
const QStringList& ThemeFaces::bold_files() {
    static const QStringList files = {QStringLiteral("assets/fonts/Quicksand-Bold.ttf"),
                                      QStringLiteral("assets/fonts/Quicksand-SemiBold.ttf"),
                                      QStringLiteral("assets/fonts/Fredoka-Bold.ttf")};
    return files;
}

ThemeFaces::FontSource ThemeFaces::resource_font_source() {
    return [](const QString& path) -> std::optional<QByteArray> {
        // The prefix turns a listed path into a Qt resource path, such as
        // ":/assets/fonts/Quicksand-Bold.ttf".
        QFile file(QStringLiteral(":/") + path);
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    };
}

ThemeFaces& ThemeFaces::of(const UiContext& ui) {
    return ui.shared<ThemeFaces>();
}

// The next request for a face loads through the new source. `_added` is kept, so bytes seen before
// are not registered with Qt again, and widgets keep their present font until it is applied anew.
void ThemeFaces::set_source(FontSource source) {
    _source = std::move(source);
    _loaded = false;
    _regular.reset();
    _bold.reset();
}

std::optional<QFont> ThemeFaces::_from_bytes(const QByteArray& bytes) {
    // Keyed by the file's content, not its path; a stored empty result means these bytes already
    // failed to load.
    if (auto it = _added.find(bytes); it != _added.end()) return it->second;
    std::optional<QFont> font;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    // Qt returns -1 for data it cannot register, which leaves the family list empty and the result
    // without a font.
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
    if (!families.isEmpty()) {
        QFont f(families.first());
        // Regular and bold files may share one family name; the weight tells them apart.
        const QRawFont raw(bytes, 16.0);
        if (raw.isValid()) {
            f.setWeight(static_cast<QFont::Weight>(raw.weight()));
            f.setStyle(raw.style());
        }
        font = f;
    }
    _added[bytes] = font;
    return font;
}

// The first file of `paths` that exists, loaded; none when no file exists or it will not load.
std::optional<QFont> ThemeFaces::_first_face(const QStringList& paths,
                                             std::map<QString, std::optional<QFont>>& seen) {
    for (const QString& path : paths) {
        // `seen` is shared by both lists within one load. If only Fredoka-Bold exists, the regular
        // search loads it and the bold search, after two missing files, takes it from here without
        // reading it again.
        if (auto it = seen.find(path); it != seen.end()) {
            if (it->second) return it->second;
            continue;
        }
        // Without a source every path counts as missing, and callers end up with their fallback
        // font.
        const std::optional<QByteArray> bytes = _source ? _source(path) : std::nullopt;
        if (!bytes) {
            seen[path] = std::nullopt;
            continue;
        }
        std::optional<QFont> font = _from_bytes(*bytes);
        seen[path] = font;
        return font;
    }
    return std::nullopt;
}

void ThemeFaces::ensure_loaded() {
    if (_loaded) return;
    // Set first: a face that is missing is not looked for again.
    _loaded = true;
    std::map<QString, std::optional<QFont>> seen;
    _regular = _first_face(regular_files(), seen);
    _bold = _first_face(bold_files(), seen);
    // Works one way only: a missing regular face stays empty even when a bold one was loaded.
    if (!_bold) _bold = _regular;
}

std::optional<QFont> ThemeFaces::regular() {
    ensure_loaded();
    return _regular;
}

std::optional<QFont> ThemeFaces::bold() {
    ensure_loaded();
    return _bold;
}

QFont AppTheme::face(const UiContext& ui, bool bold, int size, const QFont& fallback) {
    return face(ThemeFaces::of(ui), bold, size, fallback);
}

QFont AppTheme::face(ThemeFaces& faces, bool bold, int size, const QFont& fallback) {
    const std::optional<QFont> chosen = bold ? faces.bold() : faces.regular();
    // A copy is resized, so the stored face serves every size. The fallback keeps its own weight,
    // even when bold was asked for.
    QFont font = chosen ? *chosen : fallback;
    font.setPixelSize(size);
    return font;
}

void AppTheme::apply_font(const UiContext& ui, QWidget* widget, int size, bool bold) {
    if (!widget) return;
    // The widget's current font is the fallback, so with no face loaded only its size changes.
    widget->setFont(face(ui, bold, size, widget->font()));
}

void AppTheme::apply_label(const UiContext& ui, QWidget* label, int size, const QColor& color,
                           bool bold) {
    if (!label) return;
    apply_font(ui, label, size, bold);
    // Kept as its light value, so that a change of theme can ink it again.
    Theme::remember_ink(label, color);
    const QColor shown = Theme::ink(Theme::of(ui).mode(), color);
    QPalette palette = label->palette();
    // Different widgets read different roles: labels use WindowText, text fields Text and buttons
    // ButtonText.
    palette.setColor(QPalette::WindowText, shown);
    palette.setColor(QPalette::Text, shown);
    palette.setColor(QPalette::ButtonText, shown);
    label->setPalette(palette);
}

PanelStyle AppTheme::pill_style(const QColor& bg, double radius) {
    PanelStyle s;
    s.fill = bg;
    // The cast drops the fraction, so a radius of 18.9 becomes 18.
    s.set_radius_all(static_cast<int>(radius));
    s.margin_left = 22;
    s.margin_right = 22;
    s.margin_top = 14;
    s.margin_bottom = 14;
    s.shadow_color = ThemeColors::SHADOW;
    s.shadow_size = 6;
    s.shadow_offset = QPointF(0, 3);
    s.set_border_all(ThemeColors::with_alpha(ThemeColors::COCOA, 0.1), 1);
    return s;
}

PanelStyle AppTheme::circle_style(const QColor& bg) {
    PanelStyle s;
    s.fill = bg;
    // The radius is fixed because the widget's size is not known here.
    s.set_radius_all(999);
    s.shadow_color = ThemeColors::SHADOW;
    s.shadow_size = 5;
    s.shadow_offset = QPointF(0, 2);
    return s;
}

// Has the deepest shadow of the three styles, size 10 against 6 for the pill and 5 for the circle,
// and sets no border.
PanelStyle AppTheme::card_style() {
    PanelStyle s;
    s.fill = ThemeColors::CREAM_CARD;
    s.set_radius_all(32);
    s.set_margins_all(16);
    s.shadow_color = ThemeColors::SHADOW;
    s.shadow_size = 10;
    s.shadow_offset = QPointF(0, 4);
    return s;
}

}  // namespace tw
