// The cast painter's shared kit: colours, outlined shapes, soft shading and the small parts
// (eyes, blush, smiles) every friend is made of. Private to the cast_art_*.cpp files.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <string_view>

#include "characters/character_defs.hpp"

namespace tw::art::cast_kit {

// --- colours ------------------------------------------------------------------------------

QColor hex(std::string_view rgb);                        // "RRGGBB"; grey when unreadable
QColor mix(const QColor& a, const QColor& b, double t);  // a → b by t
QColor lighter(const QColor& c, double f);               // towards white by f
QColor darker(const QColor& c, double f);                // towards black by f
QColor faded(const QColor& c, double alpha);             // same colour at alpha 0..1

QColor ink();  // the dark brown of every outline, eye and mouth
QColor blush_pink();

// The colours one friend is painted in.
struct Look {
    QColor body;
    QColor accent;
    QColor light;  // muzzle, belly and other pale patches
    QColor inner;  // inner ears
    QColor nose;
};
Look look_for(const CastRecord& member);

// --- shapes -------------------------------------------------------------------------------

QPainterPath ellipse(QPointF c, double rx, double ry);
QPainterPath turned(const QPainterPath& path, QPointF about, double degrees);
// `left_half` runs from a point on x = `axis` down the left side back to x = `axis`; the
// result adds its mirror image, so both sides of a face always match.
QPainterPath symmetric(const QPainterPath& left_half, double axis = 50.0);
QPainterPath mirrored(const QPainterPath& path, double axis = 50.0);
// A fan of `points` soft-tipped spines about `c`, between the angles `from_deg` and `to_deg`
// (clockwise from the right, y down), open towards the centre.
QPainterPath spines(QPointF c, double inner, double outer, int points, double from_deg,
                    double to_deg);

// A flat colour lit softly from the upper left, over the bounds of `area`.
QBrush shaded(const QColor& base, const QRectF& area, double light = 0.22, double dark = 0.14);

// A painter with the outline width of the current frame, in the painter's own units.
struct Sketch {
    QPainter& p;
    double line;

    void shape(const QPainterPath& path, const QBrush& fill, bool outlined = true) const;
    void shape(const QPainterPath& path, const QColor& fill, bool outlined = true) const {
        shape(path, shaded(fill, path.boundingRect()), outlined);
    }
    void stroke(const QPainterPath& path, const QColor& colour, double width) const;
    // A thick stroke with an outline around it (tails, necks, legs).
    void limb(const QPainterPath& path, const QColor& colour, double width) const;
    // Draws `draw` clipped to `area`, so patches never spill past an edge.
    void inside(const QPainterPath& area, const std::function<void()>& draw) const;
};

// A soft blurred ellipse of shade, for the ground under a figure.
void soft_shadow(QPainter& p, QPointF c, double rx, double ry, double strength = 1.0);

// --- faces --------------------------------------------------------------------------------

void glossy_eye(const Sketch& s, QPointF c, double r);
void bright_eye(const Sketch& s, QPointF c, double r, const QColor& iris);  // cat's eyes
void happy_eye(const Sketch& s, QPointF c, double r);                       // ^ squint
void blush(const Sketch& s, QPointF c, double rx, double ry);
void smile(const Sketch& s, QPointF under_nose, double half_width);  // a small "w"
void nose(const Sketch& s, QPointF c, double rx, double ry, const QColor& colour);

// --- the cast -----------------------------------------------------------------------------

// A friend's head in a 100 × 100 frame, head centre near (50, 58), chin near y = 88.
void paint_head(const Sketch& s, const CastRecord& member);
// A friend's sitting body (tail, body, paws, feet) in a 100 × 100 frame with the ground near
// y = 94; the head goes on top of it at HEAD_AT.
void paint_body(const Sketch& s, const CastRecord& member);
// Honk in a 100 × 111 frame.
void paint_honk(const Sketch& s, bool laughing);

// Where the sitting body puts the head frame: the head frame's (50, 58) lands on
// `HEAD_AT` and it is scaled by `HEAD_SCALE`.
inline constexpr double HEAD_SCALE = 0.78;
inline const QPointF HEAD_AT{50.0, 42.0};

}  // namespace tw::art::cast_kit
