// The keyboard's focus ring and moving the focus inside one card. The ring is drawn by the
// widget that has the focus (kit buttons, the board's cursor), so it follows the widget's own
// shape; cards laid over a screen keep Tab inside themselves.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace tw {

struct FocusRing {
    static constexpr double WIDTH = 3.0;  // the dark band
    static constexpr double EDGE = 1.5;   // the light line inside it
    static constexpr int GROW_MS = 120;   // the ring's fade-in, skipped with reduced motion
    static inline const QColor INK{0x2E, 0x1E, 0x16};
    static inline const QColor EDGE_INK{0xFF, 0xFF, 0xFF};

    // Draws the ring just inside `rect`, its corners rounded by `radius`, its dark band
    // `width` wide. `strength` 0..1 fades it in; 0 draws nothing. A dark band with a light
    // line inside reads on every fill of the palette, light or dark.
    static void paint(QPainter& painter, const QRectF& rect, double radius, double strength = 1.0,
                      double width = WIDTH);

    // Moves the keyboard focus to the next (or, `next` false, the previous) widget inside
    // `scope` that takes Tab, wrapping round at the ends. False when `scope` holds none.
    static bool move_within(QWidget* scope, bool next);
    // The first widget inside `scope` that takes Tab, or null.
    static QWidget* first_within(QWidget* scope);
};

}  // namespace tw
