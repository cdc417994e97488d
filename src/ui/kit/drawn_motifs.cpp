/*
 * Advances a 32-bit state for repeatable draws, and builds two shapes from proportions of the size
 * they are given. The paw is returned as a path for the caller to use, while the twinkle is filled
 * straight into the painter.
 */
#include "ui/kit/drawn_motifs.hpp"

#include <QPainter>
#include <QTransform>

namespace tw {

double Dice::unit() {
    // xorshift32: tiny, and fixed by its three shifts rather than by a library.
    _state ^= _state << 13;
    // The state must be unsigned so that this shift brings in zeros. Zero would map to itself for
    // good, which is why the constructor replaces a zero seed.
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 4294967296.0;
}

QPainterPath paw_path(const QRectF& box) {
    auto at = [&](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath paw;
    // Keeps any overlap of toe and pad filled, where the default odd-even rule would cut a hole.
    paw.setFillRule(Qt::WindingFill);
    paw.moveTo(at(0.50, 0.47));
    paw.cubicTo(at(0.63, 0.47), at(0.71, 0.58), at(0.78, 0.66));
    paw.cubicTo(at(0.86, 0.76), at(0.81, 0.92), at(0.66, 0.92));
    paw.cubicTo(at(0.58, 0.92), at(0.55, 0.88), at(0.50, 0.88));
    paw.cubicTo(at(0.45, 0.88), at(0.42, 0.92), at(0.34, 0.92));
    paw.cubicTo(at(0.19, 0.92), at(0.14, 0.76), at(0.22, 0.66));
    paw.cubicTo(at(0.29, 0.58), at(0.37, 0.47), at(0.50, 0.47));
    paw.closeSubpath();
    struct Toe {
        double x, y, rx, ry, degrees;
    };
    const Toe toes[] = {{0.17, 0.43, 0.088, 0.115, -28},
                        {0.37, 0.22, 0.095, 0.125, -9},
                        {0.63, 0.22, 0.095, 0.125, 9},
                        {0.83, 0.43, 0.088, 0.115, 28}};
    for (const Toe& t : toes) {
        QPainterPath toe;
        // The toe is built around the origin so that it turns about its own centre: the rotation
        // applies first, then the move. In a 100 by 100 box the first toe has radii 8.8 and 11.5
        // and lands at 17, 43.
        toe.addEllipse(QPointF(0, 0), t.rx * box.width(), t.ry * box.height());
        QTransform turn;
        turn.translate(at(t.x, t.y).x(), at(t.x, t.y).y());
        turn.rotate(t.degrees);
        paw.addPath(turn.map(toe));
    }
    return paw;
}

void paint_sparkle(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    QPainterPath star;
    // Control points this near the centre bow the sides inward. For radius 50 they lie 8 out on
    // each axis, putting a side's midpoint at 16.5, 16.5 instead of 25, 25 on a straight edge.
    const double pinch = radius * 0.16;
    star.moveTo(centre + QPointF(0, -radius));
    star.quadTo(centre + QPointF(pinch, -pinch), centre + QPointF(radius, 0));
    star.quadTo(centre + QPointF(pinch, pinch), centre + QPointF(0, radius));
    star.quadTo(centre + QPointF(-pinch, pinch), centre + QPointF(-radius, 0));
    star.quadTo(centre + QPointF(-pinch, -pinch), centre + QPointF(0, -radius));
    star.closeSubpath();
    p.fillPath(star, colour);
}

}  // namespace tw
