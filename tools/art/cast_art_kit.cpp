// The cast painter's shared kit: colours, outlined shapes, soft shading and face parts.
#include "cast_art_kit.hpp"

#include <QRadialGradient>
#include <QTransform>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace tw::art::cast_kit {

// --- colours ------------------------------------------------------------------------------

QColor hex(std::string_view rgb) {
    unsigned value = 0;
    const auto [end, err] = std::from_chars(rgb.data(), rgb.data() + rgb.size(), value, 16);
    // All three tests are needed: from_chars stops quietly at the first character that is not a
    // hex digit, so "12G456" parses without an error but ends early, and a short string such as
    // "FFF" would parse completely.
    if (rgb.size() != 6 || err != std::errc{} || end != rgb.data() + rgb.size()) {
        qWarning("cast art: colour \"%s\" is not RRGGBB; painting it grey",
                 std::string(rgb).c_str());
        return {0x9A, 0x8B, 0x7E};
    }
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

QColor mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int from, int to) {
        return std::clamp(static_cast<int>(std::lround(from + (to - from) * t)), 0, 255);
    };
    return {channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
            channel(a.alpha(), b.alpha())};
}

QColor lighter(const QColor& c, double f) {
    // The white takes over the alpha of `c`, so mixing changes the colour but not how transparent
    // it is; darker does the same with black.
    return mix(c, QColor(255, 255, 255, c.alpha()), f);
}

QColor darker(const QColor& c, double f) {
    return mix(c, QColor(0, 0, 0, c.alpha()), f);
}

QColor faded(const QColor& c, double alpha) {
    QColor out = c;
    // Replaces the old alpha instead of multiplying it: 0.8 becomes 204 whatever `c` had before.
    out.setAlpha(std::clamp(static_cast<int>(std::lround(alpha * 255.0)), 0, 255));
    return out;
}

QColor ink() {
    return {0x4A, 0x30, 0x26};
}

QColor blush_pink() {
    return {0xF4, 0x8F, 0xA0};
}

Look look_for(const CastRecord& member) {
    const QColor body = hex(member.body);
    const QColor accent = hex(member.accent);
    // The order follows the fields of Look: body, accent, light, inner, nose. Species without a
    // branch below keep these defaults, with the accent as the pale colour and an ink nose.
    Look look{body, accent, accent, lighter(accent, 0.2), ink()};
    const std::string_view species = member.species;
    if (species == "bunny") {
        look.light = QColor(0xFF, 0xFF, 0xFF);
        look.inner = accent;
        look.nose = darker(accent, 0.08);
    } else if (species == "cat") {
        // Pale grey patches and pink ears keep the dark face readable.
        look.light = lighter(body, 0.55);
        look.inner = accent;
        look.nose = accent;
    } else if (species == "frog") {
        look.light = lighter(accent, 0.3);
    }
    return look;
}

// --- shapes -------------------------------------------------------------------------------

QPainterPath ellipse(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// The last translate is applied to the path first, bringing `about` to the origin before the turn.
// With y down, positive degrees turn clockwise on screen.
QPainterPath turned(const QPainterPath& path, QPointF about, double degrees) {
    QTransform t;
    t.translate(about.x(), about.y());
    t.rotate(degrees);
    t.translate(-about.x(), -about.y());
    return t.map(path);
}

QPainterPath mirrored(const QPainterPath& path, double axis) {
    // Maps x to 2 * axis - x and leaves y alone, so with the axis at 50 a point at x = 7 goes to
    // 93.
    return QTransform(-1, 0, 0, 1, 2 * axis, 0).map(path);
}

QPainterPath symmetric(const QPainterPath& left_half, double axis) {
    QPainterPath whole = left_half;
    // The mirrored half is reversed so it runs from the bottom back up to the top, continuing
    // where the left half ended. Unreversed, the connecting line would cut from the bottom to the
    // top through the middle of the shape.
    whole.connectPath(mirrored(left_half, axis).toReversed());
    whole.closeSubpath();
    return whole;
}

QPainterPath spines(QPointF c, double inner, double outer, int points, double from_deg,
                    double to_deg) {
    const auto at = [&](double step, double r) {
        // `step` is a double, so k + 0.5 gives the angle halfway through a spine. With 11 points
        // from 150 to 390 the first tip lies near 160.9 degrees. `points` must be at least 1, as
        // it is the divisor.
        const double a =
            (from_deg + (to_deg - from_deg) * step / points) * std::numbers::pi / 180.0;
        return c + QPointF(std::cos(a) * r, std::sin(a) * r);
    };
    QPainterPath path(c);
    path.lineTo(at(0, inner));
    for (int k = 0; k < points; ++k) {
        const QPointF tip = at(k + 0.5, outer);
        const QPointF before = at(k, inner), after = at(k + 1, inner);
        // The straight edge stops 18% of the way back from the tip and a curve rounds it off, so
        // the spines end a little short of `outer`.
        path.lineTo(tip + (before - tip) * 0.18);
        path.quadTo(tip, tip + (after - tip) * 0.18);
        path.lineTo(after);
    }
    path.closeSubpath();
    return path;
}

QBrush shaded(const QColor& base, const QRectF& area, double light, double dark) {
    // The gradient is placed in the same coordinates as the path, so a brush made for one area
    // does not suit a shape elsewhere. The bright focal point lies up and left of the centre, well
    // inside the radius; anything beyond the radius takes the darkest colour.
    const double r = std::max(area.width(), area.height()) * 0.72;
    const QPointF focal = area.center() + QPointF(-area.width() * 0.2, -area.height() * 0.28);
    QRadialGradient g(area.center() + QPointF(-area.width() * 0.08, -area.height() * 0.1), r,
                      focal);
    g.setColorAt(0.0, lighter(base, light));
    g.setColorAt(0.55, base);
    g.setColorAt(1.0, darker(base, dark));
    return {g};
}

// Pen and brush stay set on the painter afterwards, so code that draws directly must set both
// itself.
void Sketch::shape(const QPainterPath& path, const QBrush& fill, bool outlined) const {
    p.setBrush(fill);
    if (outlined) {
        p.setPen(QPen(ink(), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.drawPath(path);
}

void Sketch::stroke(const QPainterPath& path, const QColor& colour, double width) const {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void Sketch::limb(const QPainterPath& path, const QColor& colour, double width) const {
    // The ink stroke is wider by one line width on each side, and the coloured stroke on top
    // leaves just that rim showing.
    stroke(path, ink(), width + 2 * line);
    p.setBrush(Qt::NoBrush);
    // A path's bounds ignore the stroke width, and a straight leg has bounds of zero width.
    // Padding makes the goose's 0 × 10 leg a 6.8 × 16.8 area, so the shading spans the whole limb.
    p.setPen(QPen(shaded(colour, path.boundingRect().adjusted(-width, -width, width, width)), width,
                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void Sketch::inside(const QPainterPath& area, const std::function<void()>& draw) const {
    p.save();
    // Intersecting keeps a clip that is already active in force, so calls can be nested. The
    // restore removes this clip along with any pen, brush or transform that `draw` changed.
    p.setClipPath(area, Qt::IntersectClip);
    draw();
    p.restore();
}

void soft_shadow(QPainter& p, QPointF c, double rx, double ry, double strength) {
    // Besides skipping empty shadows, this keeps the division by `rx` below valid.
    if (rx <= 0 || ry <= 0) return;
    p.save();
    p.translate(c);
    // A circle of radius `rx` is squashed to the height `ry`, so the round gradient becomes an
    // ellipse that fades evenly to nothing at its rim. The save and restore keep the squash from
    // reaching later drawing.
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    const QColor shade(0x5C, 0x40, 0x33);
    g.setColorAt(0.0, faded(shade, 0.34 * strength));
    g.setColorAt(0.55, faded(shade, 0.22 * strength));
    g.setColorAt(1.0, faded(shade, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// --- faces --------------------------------------------------------------------------------

namespace {

// Goes on last, over the finished eye: a large light at the upper left and a fainter, smaller one
// at the lower right, both scaled with `r`.
void catch_lights(const Sketch& s, QPointF c, double r) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(255, 255, 255));
    s.p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.38), r * 0.42, r * 0.42);
    s.p.setBrush(QColor(255, 255, 255, 220));
    s.p.drawEllipse(c + QPointF(r * 0.38, r * 0.36), r * 0.17, r * 0.17);
}

}  // namespace

void glossy_eye(const Sketch& s, QPointF c, double r) {
    // The gradient is centred below the middle of the eye, so the brown glows near the bottom and
    // the top falls beyond its radius into the darkest tone.
    QRadialGradient g(c + QPointF(0, r * 0.55), r * 1.3);
    g.setColorAt(0.0, QColor(0x7A, 0x52, 0x40));
    g.setColorAt(0.6, QColor(0x3A, 0x25, 0x1D));
    g.setColorAt(1.0, QColor(0x24, 0x16, 0x11));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(g);
    s.p.drawEllipse(c, r, r * 1.12);
    catch_lights(s, c, r);
}

void bright_eye(const Sketch& s, QPointF c, double r, const QColor& iris) {
    QRadialGradient g(c + QPointF(0, r * 0.4), r * 1.2);
    g.setColorAt(0.0, lighter(iris, 0.45));
    g.setColorAt(1.0, darker(iris, 0.12));
    s.p.setBrush(g);
    s.p.setPen(QPen(ink(), s.line * 0.5));
    s.p.drawEllipse(c, r, r * 1.08);
    // The thin outline belongs to the iris only; without this reset the slit pupil would be
    // outlined too.
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(0x24, 0x16, 0x11));
    s.p.drawEllipse(c + QPointF(0, r * 0.05), r * 0.42, r * 0.82);
    catch_lights(s, c, r);
}

void happy_eye(const Sketch& s, QPointF c, double r) {
    QPainterPath arc(c + QPointF(-r, r * 0.35));
    arc.quadTo(c + QPointF(0, -r * 1.1), c + QPointF(r, r * 0.35));
    // The curve peaks about 0.38 r above `c`, not at its control point. The minimum width of 1.1
    // outlines keeps small eyes from looking thin.
    s.stroke(arc, ink(), std::max(s.line * 1.1, r * 0.42));
}

// Uses the same squashed circle as soft_shadow, but without its size check, so `rx` must be above
// zero.
void blush(const Sketch& s, QPointF c, double rx, double ry) {
    s.p.save();
    s.p.translate(c);
    s.p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0.0, faded(blush_pink(), 0.8));
    g.setColorAt(0.55, faded(blush_pink(), 0.6));
    g.setColorAt(1.0, faded(blush_pink(), 0.0));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(g);
    s.p.drawEllipse(QPointF(0, 0), rx, rx);
    s.p.restore();
}

void smile(const Sketch& s, QPointF under_nose, double half_width) {
    const QPointF m = under_nose + QPointF(0, half_width * 0.35);
    QPainterPath w(under_nose);
    w.lineTo(m);
    w.quadTo(m + QPointF(-half_width * 0.5, half_width * 0.75), m + QPointF(-half_width, 0));
    // A new subpath starts at the middle again; otherwise a line would run back from the left
    // corner of the mouth.
    w.moveTo(m);
    w.quadTo(m + QPointF(half_width * 0.5, half_width * 0.75), m + QPointF(half_width, 0));
    s.stroke(w, ink(), s.line * 0.75);
}

void nose(const Sketch& s, QPointF c, double rx, double ry, const QColor& colour) {
    // A rounded triangle, point down.
    QPainterPath n(c + QPointF(-rx, -ry * 0.55));
    n.cubicTo(c + QPointF(-rx * 0.7, -ry * 1.05), c + QPointF(rx * 0.7, -ry * 1.05),
              c + QPointF(rx, -ry * 0.55));
    n.cubicTo(c + QPointF(rx * 0.9, ry * 0.2), c + QPointF(rx * 0.3, ry * 0.9),
              c + QPointF(0, ry * 0.95));
    n.cubicTo(c + QPointF(-rx * 0.3, ry * 0.9), c + QPointF(-rx * 0.9, ry * 0.2),
              c + QPointF(-rx, -ry * 0.55));
    // Stronger light than the default makes the nose look rounded, and with no outline the
    // highlight below stays clear on a small shape.
    s.shape(n, shaded(colour, n.boundingRect(), 0.35, 0.1), false);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(255, 255, 255, 150));
    s.p.drawEllipse(c + QPointF(-rx * 0.3, -ry * 0.45), rx * 0.3, ry * 0.22);
}

}  // namespace tw::art::cast_kit
