// The cast's three poses and the goose. Each figure is drawn in its own small frame; to make
// it fill the box exactly, the figure is first painted once into a scratch image and its
// visible bounds measured, so no species needs hand-tuned margins.
#include "cast_art.hpp"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

#include "cast_art_kit.hpp"

namespace tw::art {

namespace {

using cast_kit::Sketch;
using Draw = std::function<void(const Sketch&)>;

constexpr double OUTLINE = 0.025;          // outline width as a fraction of the box side
constexpr double MEASURE_PX_PER_UNIT = 3;  // resolution of the measuring pass
constexpr int VISIBLE_ALPHA = 20;          // fainter pixels are not part of the figure

// Where `draw` leaves visible paint, in the units of its frame.
QRectF painted_bounds(const Draw& draw, const QRectF& frame) {
    const double k = MEASURE_PX_PER_UNIT;
    QImage scratch(static_cast<int>(std::ceil(frame.width() * k)),
                   static_cast<int>(std::ceil(frame.height() * k)),
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(k, k);
        p.translate(-frame.topLeft());
        draw(Sketch{p, 2.5});
    }
    int left = scratch.width(), right = -1, top = scratch.height(), bottom = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(row[x]) < VISIBLE_ALPHA) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return frame;
    return {frame.x() + left / k, frame.y() + top / k, (right - left + 1) / k,
            (bottom - top + 1) / k};
}

// Paints `draw` so that `bounds` (in its frame) fills `target`, centred, with outlines sized
// from `side`.
void paint_fitted(QPainter& p, const QRectF& target, double side, const Draw& draw,
                  const QRectF& bounds) {
    if (bounds.isEmpty() || target.isEmpty()) return;
    const double k = std::min(target.width() / bounds.width(), target.height() / bounds.height());
    p.save();
    p.translate(target.center());
    p.scale(k, k);
    p.translate(-bounds.center());
    draw(Sketch{p, OUTLINE * side / k});
    p.restore();
}

QRectF inset(const QRectF& box, double fraction) {
    const double d = std::min(box.width(), box.height()) * fraction;
    return box.adjusted(d, d, -d, -d);
}

QRectF centred_square(const QRectF& box) {
    const double side = std::min(box.width(), box.height());
    return {box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

// Head frames overflow their 100 × 100 square (bunny ears, hedgehog spines).
const QRectF HEAD_FRAME(-30, -40, 160, 160);
const QRectF PORTRAIT_FRAME(-20, -20, 140, 130);

void draw_portrait(const Sketch& s, const CastRecord& member) {
    cast_kit::paint_body(s, member);
    s.p.save();
    s.p.translate(cast_kit::HEAD_AT);
    s.p.scale(cast_kit::HEAD_SCALE, cast_kit::HEAD_SCALE);
    s.p.translate(-50, -58);
    cast_kit::paint_head(Sketch{s.p, s.line / cast_kit::HEAD_SCALE}, member);
    s.p.restore();
}

QColor badge_tint(const CastRecord& member) {
    return cast_kit::mix(cast_kit::lighter(cast_kit::hex(member.accent), 0.55),
                         QColor(0xF7, 0xF1, 0xE8), 0.35);
}

void paint_badge(QPainter& p, const QRectF& square, const CastRecord& member) {
    const double side = square.width();
    const QPointF c = square.center() - QPointF(0, side * 0.012);
    const double r = side * 0.45;
    cast_kit::soft_shadow(p, c + QPointF(0, side * 0.035), r * 1.04, r * 1.0, 0.55);
    const QColor tint = badge_tint(member);
    QRadialGradient g(c - QPointF(r * 0.25, r * 0.35), r * 1.3);
    g.setColorAt(0.0, cast_kit::lighter(tint, 0.6));
    g.setColorAt(0.6, tint);
    g.setColorAt(1.0, cast_kit::darker(tint, 0.04));
    p.setBrush(g);
    p.setPen(QPen(cast_kit::mix(cast_kit::darker(tint, 0.3), QColor(0x5C, 0x40, 0x33), 0.3),
                  side * 0.018));
    p.drawEllipse(c, r, r);
}

}  // namespace

void paint_cast(QPainter& p, const QRectF& box, const CastRecord& member, CastPose pose) {
    const QRectF square = centred_square(box);
    const double side = square.width();
    if (side <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Draw head = [&member](const Sketch& s) { cast_kit::paint_head(s, member); };
    switch (pose) {
        case CastPose::Portrait: {
            const Draw whole = [&member](const Sketch& s) { draw_portrait(s, member); };
            paint_fitted(p, inset(square, 0.02), side, whole,
                         painted_bounds(whole, PORTRAIT_FRAME));
            break;
        }
        case CastPose::Token: {
            paint_badge(p, square, member);
            // Ears and spines may reach over the rim; the face itself stays on the badge.
            const QRectF face_area(square.center() - QPointF(side * 0.4, side * 0.41),
                                   QSizeF(side * 0.8, side * 0.8));
            paint_fitted(p, face_area, side, head, painted_bounds(head, HEAD_FRAME));
            break;
        }
        case CastPose::Face:
            paint_fitted(p, inset(square, 0.01), side, head, painted_bounds(head, HEAD_FRAME));
            break;
    }
    p.restore();
}

void paint_goose(QPainter& p, const QRectF& box, bool laughing) {
    if (box.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Both poses share one scale, so the goose does not change size when it laughs.
    const QRectF frame(-20, -20, 140, 151);
    const QRectF bounds =
        painted_bounds([](const Sketch& s) { cast_kit::paint_honk(s, false); }, frame)
            .united(painted_bounds([](const Sketch& s) { cast_kit::paint_honk(s, true); }, frame));
    const Draw honk = [laughing](const Sketch& s) { cast_kit::paint_honk(s, laughing); };
    paint_fitted(p, inset(box, 0.02), std::min(box.width(), box.height()) * 0.9, honk, bounds);
    p.restore();
}

}  // namespace tw::art
