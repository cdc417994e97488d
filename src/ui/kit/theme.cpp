// The dark look: a table for the palette's named colours, a rule for every other colour, and
// the restyling of a widget tree.
#include "ui/kit/theme.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>

#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {
namespace {

using TC = ThemeColors;

// Dynamic properties that keep the theme's state on the widgets themselves: the mode on the root
// of a restyled tree, and the light ink and fill on widgets that asked to have them remembered.
// Keeping the light originals lets every restyle start from them, so switching back and forth does
// not drift.
constexpr const char* MODE_PROPERTY = "tw_theme_dark";
constexpr const char* INK_PROPERTY = "tw_theme_ink";
constexpr const char* FILL_PROPERTY = "tw_theme_fill";

struct Swap {
    QColor light;
    QColor dark;
};

// rgb() leaves the alpha out, so a half-transparent COCOA still finds its table entry; keep_alpha
// then gives the swapped colour the original's alpha.
bool same_rgb(const QColor& a, const QColor& b) {
    return a.rgb() == b.rgb();
}

// The palette's surfaces and accents. Accents deepen so white text keeps 4.5:1 on them.
const std::vector<Swap>& fill_swaps() {
    static const std::vector<Swap> swaps = {
        {TC::CREAM, Theme::DARK_SCREEN},
        {TC::CREAM_CARD, Theme::DARK_CARD},
        {TC::WHITE, Theme::DARK_SURFACE},
        {TC::ORANGE, QColor(0xA0, 0x4A, 0x0C)},
        {TC::ORANGE_DEEP, QColor(0x9A, 0x43, 0x0C)},
        {TC::LAVENDER, QColor(0x6A, 0x52, 0xB8)},
        {TC::MINT, QColor(0x2E, 0x7A, 0x50)},
        {TC::SKY, QColor(0x2D, 0x6A, 0x8E)},
        {TC::PEACH, QColor(0x7A, 0x4A, 0x3C)},
        {TC::SOFT_PINK, QColor(0x7A, 0x46, 0x58)},
        {TC::SOFT_YELLOW, QColor(0x6E, 0x62, 0x30)},
        {TC::CONFLICT, QColor(0x8A, 0x3A, 0x3A)},
    };
    return swaps;
}

// Text goes the opposite way from surfaces: ORANGE as ink brightens to FF9B5E, while as a fill it
// deepens to A04A0C. A colour used in both roles therefore needs an entry in each table.
const std::vector<Swap>& ink_swaps() {
    static const std::vector<Swap> swaps = {
        {TC::COCOA, Theme::DARK_TEXT},
        {TC::COCOA_SOFT, Theme::DARK_TEXT_SOFT},
        {TC::NAV_IDLE, QColor(0xAF, 0x9F, 0x92)},
        {TC::ORANGE, QColor(0xFF, 0x9B, 0x5E)},
        {TC::ORANGE_DEEP, QColor(0xFF, 0x9B, 0x5E)},
        {TC::LAVENDER, QColor(0xBC, 0xAA, 0xF0)},
        {TC::MINT, QColor(0x7E, 0xDB, 0xA0)},
        {TC::WHITE, TC::WHITE},
    };
    return swaps;
}

// The result points into one of the static tables, so it stays valid. Null means the colour has no
// entry and the caller's lightness rule applies.
const Swap* find(const std::vector<Swap>& swaps, const QColor& c) {
    for (const Swap& s : swaps) {
        if (same_rgb(s.light, c)) return &s;
    }
    return nullptr;
}

QColor keep_alpha(QColor c, const QColor& of) {
    c.setAlphaF(of.alphaF());
    return c;
}

// Keeps hue and alpha and replaces the other two. The clamps matter because fromHslF gives an
// invalid colour for values out of range; a grey's hue of -1 is accepted.
QColor with_hsl(const QColor& c, double saturation, double lightness) {
    return keep_alpha(
        QColor::fromHslF(c.hslHueF(), static_cast<float>(std::clamp(saturation, 0.0, 1.0)),
                         static_cast<float>(std::clamp(lightness, 0.0, 1.0))),
        c);
}

}  // namespace

Theme& Theme::of(const UiContext& ui) {
    return ui.shared<Theme>();
}

// `platform_dark` counts only when the choice is SYSTEM. Both fields are stored before the signal
// goes out, so a listener reads the new values, and a call that changes neither emits nothing.
void Theme::follow(ThemeChoice choice, bool platform_dark, MeadowPalette palette) {
    const bool dark =
        choice == ThemeChoice::DARK || (choice == ThemeChoice::SYSTEM && platform_dark);
    const ThemeMode mode = dark ? ThemeMode::DARK : ThemeMode::LIGHT;
    if (mode == _mode && palette == _palette) return;
    _mode = mode;
    _palette = palette;
    changed.emit();
}

// The nearest marked ancestor wins, the widget itself included. The walk goes on past a window's
// edge to its parent, so a dialog takes the mode of the widget it was opened over. A LIGHT answer
// may be just the default; restyled() tells the two apart.
ThemeMode Theme::mode_at(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(MODE_PROPERTY);
        if (v.isValid()) return v.toBool() ? ThemeMode::DARK : ThemeMode::LIGHT;
    }
    return ThemeMode::LIGHT;
}

bool Theme::restyled(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(MODE_PROPERTY).isValid()) return true;
    }
    return false;
}

// Expects a light-theme colour. A colour already converted would be treated as a light one and
// changed again, so keep the original and convert from that; the same goes for ink, shadow and
// shown.
QColor Theme::fill(ThemeMode mode, const QColor& light) {
    if (mode == ThemeMode::LIGHT || !light.isValid() || light.alpha() == 0) return light;
    if (const Swap* s = find(fill_swaps(), light)) return keep_alpha(s->dark, light);
    // Lightness 0.9 becomes 0.17, 0.6 becomes 0.372 and 0.2 becomes 0.86. The bands do not meet:
    // 0.75 gives 0.26, while just below it the result is about 0.465, so two similar colours on
    // either side of a limit can end up far apart.
    const double l = light.lightnessF();
    const double s = light.hslSaturationF();
    // Pale surfaces turn deep, mid tones dim, and dark ones (drawn shapes) come up to stay
    // visible on the dark screen.
    if (l >= 0.75) return with_hsl(light, s * 0.45, 0.11 + (1.0 - l) * 0.6);
    if (l >= 0.35) return with_hsl(light, s, l * 0.62);
    return with_hsl(light, s * 0.6, 1.0 - l * 0.7);
}

QColor Theme::ink(ThemeMode mode, const QColor& light) {
    if (mode == ThemeMode::LIGHT || !light.isValid()) return light;
    if (const Swap* s = find(ink_swaps(), light)) return keep_alpha(s->dark, light);
    const double l = light.lightnessF();
    // Ink that is already light stays as it is. Darker ink is turned over, the darkest becoming
    // the brightest: 0 gives 0.92 and 0.4 gives 0.76.
    if (l >= 0.5) return light;
    return with_hsl(light, light.hslSaturationF() * 0.6, 0.92 - l * 0.4);
}

// A dark-mode shadow is black whatever its light colour, and 2.5 times as strong so that it shows
// on a dark surface: alpha 0.2 becomes 0.5, and 0.4 or more becomes solid.
QColor Theme::shadow(ThemeMode mode, const QColor& light) {
    if (mode == ThemeMode::LIGHT || !light.isValid()) return light;
    return QColor::fromRgbF(0.0f, 0.0f, 0.0f, std::min(1.0f, light.alphaF() * 2.5f));
}

PanelStyle Theme::shown(ThemeMode mode, const PanelStyle& light) {
    if (mode == ThemeMode::LIGHT) return light;
    PanelStyle s = light;
    s.fill = fill(mode, light.fill);
    s.shadow_color = shadow(mode, light.shadow_color);
    // Borders go through ink rather than fill, so dark lines brighten and stay visible against the
    // darkened panel.
    for (BorderSide* side : {&s.border_left, &s.border_top, &s.border_right, &s.border_bottom})
        side->color = ink(mode, side->color);
    return s;
}

QPalette Theme::qt_palette(ThemeMode mode) {
    const auto f = [mode](const QColor& c) { return fill(mode, c); };
    const auto i = [mode](const QColor& c) { return ink(mode, c); };
    QPalette p;
    p.setColor(QPalette::Window, f(TC::CREAM));
    p.setColor(QPalette::Base, f(TC::WHITE));
    p.setColor(QPalette::AlternateBase, f(TC::CREAM_CARD));
    p.setColor(QPalette::Button, f(TC::WHITE));
    p.setColor(QPalette::WindowText, i(TC::COCOA));
    p.setColor(QPalette::Text, i(TC::COCOA));
    p.setColor(QPalette::ButtonText, i(TC::COCOA));
    p.setColor(QPalette::PlaceholderText, i(TC::NAV_IDLE));
    p.setColor(QPalette::Highlight, f(TC::ORANGE));
    // Set directly, as white is the text colour on ORANGE in both modes; the fill rule would turn
    // it into a dark surface.
    p.setColor(QPalette::HighlightedText, TC::WHITE);
    p.setColor(QPalette::Mid, i(TC::NAV_IDLE));
    p.setColor(QPalette::Dark, i(TC::COCOA_SOFT));
    return p;
}

// Marks the root, then takes the root and all its descendants through the same steps: recolour
// from the remembered light colours, send the restyled event, repaint. The mode must be on the
// root before the first event, because a handler such as SheetFollower asks mode_at for it.
void Theme::restyle(QWidget* root, ThemeMode mode) {
    if (root == nullptr) return;
    root->setProperty(MODE_PROPERTY, mode == ThemeMode::DARK);
    root->setPalette(qt_palette(mode));
    // findChildren leaves out the root itself, hence the prepend. The list holds plain pointers
    // gathered up front, so a handler of the restyled event must not delete widgets of this tree.
    QList<QWidget*> tree = root->findChildren<QWidget*>();
    tree.prepend(root);
    for (QWidget* w : tree) {
        const QVariant text = w->property(INK_PROPERTY);
        const QVariant back = w->property(FILL_PROPERTY);
        if (text.isValid() || back.isValid()) {
            // Starts from the widget's current palette, so roles not set below keep their colours.
            QPalette p = w->palette();
            if (text.isValid()) {
                const QColor c = ink(mode, text.value<QColor>());
                p.setColor(QPalette::WindowText, c);
                p.setColor(QPalette::Text, c);
                p.setColor(QPalette::ButtonText, c);
            }
            if (back.isValid()) p.setColor(QPalette::Window, fill(mode, back.value<QColor>()));
            w->setPalette(p);
        }
        QEvent restyled(static_cast<QEvent::Type>(restyled_event()));
        // sendEvent delivers at once, which is why an event on the stack will do, and why each
        // widget has its new palette before its handler runs.
        QCoreApplication::sendEvent(w, &restyled);
        w->update();
    }
}

int Theme::restyled_event() {
    // registerEventType hands out a new number on each call; the static keeps the first, so sender
    // and handlers compare the same type.
    static const int type = QEvent::registerEventType();
    return type;
}

// Only stores the colour; the palette changes at the next restyle. Pass the light-theme colour
// whatever mode is showing, since restyle converts it.
void Theme::remember_ink(QWidget* widget, const QColor& light) {
    if (widget) widget->setProperty(INK_PROPERTY, light);
}

void Theme::remember_fill(QWidget* widget, const QColor& light) {
    if (widget) widget->setProperty(FILL_PROPERTY, light);
}

std::vector<ThemePair> Theme::text_pairs(ThemeMode mode) {
    struct Light {
        const char* name;
        QColor text;
        QColor background;
        bool surface_text;  // text drawn as ink; otherwise white on an accent
    };
    const Light pairs[] = {
        {"title on the screen", TC::COCOA, TC::CREAM, true},
        {"body on the screen", TC::COCOA_SOFT, TC::CREAM, true},
        {"title on a card", TC::COCOA, TC::CREAM_CARD, true},
        {"body on a card", TC::COCOA_SOFT, TC::CREAM_CARD, true},
        {"streak title on a card", TC::ORANGE_DEEP, TC::CREAM_CARD, true},
        {"title on a pill", TC::COCOA, TC::WHITE, true},
        {"body on a pill", TC::COCOA_SOFT, TC::WHITE, true},
        {"idle navigation", TC::NAV_IDLE, TC::WHITE, true},
        {"active navigation", TC::NAV_ACTIVE, TC::WHITE, true},
        {"primary button", TC::WHITE, TC::ORANGE, false},
        {"pressed primary button", TC::WHITE, TC::ORANGE_DEEP, false},
        {"secondary button", TC::WHITE, TC::LAVENDER, false},
        {"mint button", TC::WHITE, TC::MINT, false},
    };
    std::vector<ThemePair> out;
    for (const Light& p : pairs) {
        // White text on an accent goes through ink as well and comes out unchanged, thanks to the
        // WHITE entry in ink_swaps.
        out.push_back({QString::fromLatin1(p.name), ink(mode, p.text), fill(mode, p.background)});
    }
    // The wash is blended over white, the worst case behind light text: each channel is the
    // screen's times the wash, plus whatever the wash lets through. With a wash of 0.75, a channel
    // of 0.1 would come out as 0.325. Light mode gets no such pairs.
    if (mode == ThemeMode::DARK) {
        // Over the garden picture the dark wash leaves at most this much of a white pixel.
        const QColor washed = QColor::fromRgbF(
            static_cast<float>(DARK_SCREEN.redF() * DARK_PICTURE_WASH + (1 - DARK_PICTURE_WASH)),
            static_cast<float>(DARK_SCREEN.greenF() * DARK_PICTURE_WASH + (1 - DARK_PICTURE_WASH)),
            static_cast<float>(DARK_SCREEN.blueF() * DARK_PICTURE_WASH + (1 - DARK_PICTURE_WASH)));
        out.push_back({QStringLiteral("title on the garden's brightest spot"), DARK_TEXT, washed});
        out.push_back(
            {QStringLiteral("body on the garden's brightest spot"), DARK_TEXT_SOFT, washed});
    }
    return out;
}

}  // namespace tw
