// Small drawn motifs shared by the game's own painting and the art tool, so that both draw
// them with one hand: a seeded generator, a paw print and a four-pointed twinkle.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace tw {

// A seeded generator whose draws are the same on every compiler and standard library.
class Dice {
  public:
    explicit Dice(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in [0, 1).
    double unit();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    uint32_t _state;
};

// A paw print (a pad and four toes) fitted into `box`, as one path.
QPainterPath paw_path(const QRectF& box);
// A four-pointed twinkle.
void paint_sparkle(QPainter& p, QPointF centre, double radius, const QColor& colour);

}  // namespace tw
