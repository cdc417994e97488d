// Theme: the window's look, light or dark, and the meadow palette. Every colour in the kit and
// the screens is written as its light value; painting passes it through fill(), ink() or
// shadow() for the mode of the widget's window, so one switch re-colours every screen while it
// is on show. restyle() marks a widget tree with its mode, gives Qt's stock widgets a matching
// palette and re-inks the labels the kit styled.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <vector>

#include "platform/signal.hpp"
#include "puzzle/meadow_residents.hpp"
#include "services/play_settings.hpp"
#include "ui/kit/panel_style.hpp"

class QWidget;

namespace tw {

class UiContext;

enum class ThemeMode { LIGHT, DARK };

// A text colour on its background, as the theme paints it.
struct ThemePair {
    QString name;
    QColor text;
    QColor background;
};

class Theme {
  public:
    // The dark screen fill, card and pill surfaces.
    static inline const QColor DARK_SCREEN{0x1E, 0x19, 0x16};
    static inline const QColor DARK_CARD{0x2A, 0x23, 0x1F};
    static inline const QColor DARK_SURFACE{0x3A, 0x30, 0x2A};
    static inline const QColor DARK_TEXT{0xF3, 0xE8, 0xDC};
    static inline const QColor DARK_TEXT_SOFT{0xD2, 0xBF, 0xAE};
    // How much of the garden picture shows through the dark wash laid over it.
    static constexpr double DARK_PICTURE_WASH = 0.8;

    // The window's theme, shared by every copy of its context.
    static Theme& of(const UiContext& ui);

    ThemeMode mode() const { return _mode; }
    bool dark() const { return _mode == ThemeMode::DARK; }
    MeadowPalette meadow_palette() const { return _palette; }
    // `choice` resolved (SYSTEM takes `platform_dark`); `changed` is emitted when the mode or
    // the palette differs from before.
    void follow(ThemeChoice choice, bool platform_dark, MeadowPalette palette);
    Signal<> changed;

    // The mode of the window `widget` is in: that of its nearest restyled ancestor (itself
    // included), light when there is none.
    static ThemeMode mode_at(const QWidget* widget);
    // Whether `widget` or an ancestor has been restyled (so mode_at() is its window's mode).
    static bool restyled(const QWidget* widget);

    // A surface colour (screen, card, pill, button fill) in `mode`; light colours are kept.
    static QColor fill(ThemeMode mode, const QColor& light);
    // A colour drawn on a surface (text, lines, icons' strokes) in `mode`.
    static QColor ink(ThemeMode mode, const QColor& light);
    // A drop shadow: deeper in the dark, where a cocoa shadow would not show.
    static QColor shadow(ThemeMode mode, const QColor& light);
    // A panel style with its fill, borders and shadow so mapped.
    static PanelStyle shown(ThemeMode mode, const PanelStyle& light);

    // Qt's palette for the stock widgets (line edits, scroll bars) in `mode`.
    static QPalette qt_palette(ThemeMode mode);
    // Marks `root` with `mode`, gives it qt_palette(mode), re-inks every remembered label and
    // fill beneath it, sends every widget of the tree a RESTYLED event and repaints the tree.
    static void restyle(QWidget* root, ThemeMode mode);
    // The event type restyle() sends: widgets that style themselves another way (a style
    // sheet) follow the new mode on it.
    static int restyled_event();
    // What restyle() maps again: a widget's text colour, or its background fill, as light.
    static void remember_ink(QWidget* widget, const QColor& light);
    static void remember_fill(QWidget* widget, const QColor& light);

    // Every text and background pair the kit pairs up, as painted in `mode`.
    static std::vector<ThemePair> text_pairs(ThemeMode mode);

  private:
    ThemeMode _mode = ThemeMode::LIGHT;
    MeadowPalette _palette = MeadowPalette::STANDARD;
};

}  // namespace tw
