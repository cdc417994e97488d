// Font face lookup and loading, label styling and the three panel styles.
#include "ui/kit/app_theme.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QPalette>
#include <QRawFont>
#include <QWidget>
#include <map>

#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

struct Faces {
    AppTheme::FontSource source = AppTheme::resource_font_source();
    bool loaded = false;
    std::optional<QFont> regular;
    std::optional<QFont> bold;
};

Faces& faces() {
    static Faces state;
    return state;
}

std::optional<QFont> font_from_bytes(const QByteArray& bytes) {
    // The database keeps every font it is given, so identical bytes are added only once.
    static std::map<QByteArray, std::optional<QFont>> added;
    if (auto it = added.find(bytes); it != added.end()) return it->second;
    std::optional<QFont> font;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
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
    added[bytes] = font;
    return font;
}

// The first file of `paths` that exists, loaded; none when no file exists or it will not load.
std::optional<QFont> first_face(const QStringList& paths, const AppTheme::FontSource& source,
                                std::map<QString, std::optional<QFont>>& seen) {
    for (const QString& path : paths) {
        if (auto it = seen.find(path); it != seen.end()) {
            if (it->second) return it->second;
            continue;
        }
        const std::optional<QByteArray> bytes = source ? source(path) : std::nullopt;
        if (!bytes) {
            seen[path] = std::nullopt;
            continue;
        }
        const std::optional<QFont> font = font_from_bytes(*bytes);
        seen[path] = font;
        return font;
    }
    return std::nullopt;
}

}  // namespace

const QStringList& AppTheme::regular_files() {
    static const QStringList files = {QStringLiteral("assets/fonts/Quicksand-Regular.ttf"),
                                      QStringLiteral("assets/fonts/Fredoka-Bold.ttf")};
    return files;
}

const QStringList& AppTheme::bold_files() {
    static const QStringList files = {QStringLiteral("assets/fonts/Quicksand-Bold.ttf"),
                                      QStringLiteral("assets/fonts/Quicksand-SemiBold.ttf"),
                                      QStringLiteral("assets/fonts/Fredoka-Bold.ttf")};
    return files;
}

AppTheme::FontSource AppTheme::resource_font_source() {
    return [](const QString& path) -> std::optional<QByteArray> {
        QFile file(QStringLiteral(":/") + path);
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    };
}

void AppTheme::set_font_source(FontSource source) {
    Faces& state = faces();
    state.source = std::move(source);
    state.loaded = false;
    state.regular.reset();
    state.bold.reset();
}

void AppTheme::ensure_loaded() {
    Faces& state = faces();
    if (state.loaded) return;
    // Set first: a face that is missing is not looked for again during the run.
    state.loaded = true;
    std::map<QString, std::optional<QFont>> seen;
    state.regular = first_face(regular_files(), state.source, seen);
    state.bold = first_face(bold_files(), state.source, seen);
    if (!state.bold) state.bold = state.regular;
}

std::optional<QFont> AppTheme::font_regular() {
    ensure_loaded();
    return faces().regular;
}

std::optional<QFont> AppTheme::font_bold() {
    ensure_loaded();
    return faces().bold;
}

QFont AppTheme::face(bool bold, int size, const QFont& fallback) {
    const std::optional<QFont> chosen = bold ? font_bold() : font_regular();
    QFont font = chosen ? *chosen : fallback;
    font.setPixelSize(size);
    return font;
}

void AppTheme::apply_font(QWidget* widget, int size, bool bold) {
    if (!widget) return;
    widget->setFont(face(bold, size, widget->font()));
}

void AppTheme::apply_label(QWidget* label, int size, const QColor& color, bool bold) {
    if (!label) return;
    apply_font(label, size, bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    label->setPalette(palette);
}

PanelStyle AppTheme::pill_style(const QColor& bg, double radius) {
    PanelStyle s;
    s.fill = bg;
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
    s.set_radius_all(999);
    s.shadow_color = ThemeColors::SHADOW;
    s.shadow_size = 5;
    s.shadow_offset = QPointF(0, 2);
    return s;
}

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
