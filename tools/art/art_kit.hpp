// The art tool's small drawing kit: canvases, PNG output, the Quicksand faces, a soft blur
// for shadows and glows, and the few motifs (paw, leaf, flower, clover, sparkle) that the
// pictures share, so that every picture speaks with one hand.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "ui/kit/drawn_motifs.hpp"

class QPainter;

namespace tw::art {

// A transparent ARGB canvas of `w` × `h` pixels.
QImage canvas(int w, int h);

// Writes `image` as a PNG at `path`, making its folder; false (and a line on stderr) on failure.
// `quick` trades size for speed, for frames that only live until they are encoded.
bool save_png(const QImage& image, const QString& path, bool quick = false);

// Loads the Quicksand faces from the system font folder; false when none could be loaded.
bool load_fonts();
// Quicksand at `pixel_size`, bold or regular; the toolkit's font when Quicksand is missing.
QFont quicksand(double pixel_size, bool bold);

// A blurred copy of `image` (three box passes of `radius` pixels: close to a Gaussian).
QImage blurred(const QImage& image, int radius);

// `path` filled with `colour` on a canvas of `size`, blurred: a soft shadow or glow.
QImage soft_fill(const QPainterPath& path, QSize size, const QColor& colour, int radius);

// `path` grown by `by` pixels all round (round corners), flat in `colour`, on a canvas of
// `size`. Painted with a wide pen rather than path unions, which Qt gets wrong on text.
QImage grown(const QPainterPath& path, double by, QSize size, const QColor& colour);

// The seeded generator, the paw print and the twinkle are the game's own (ui/kit), so the
// intro the game paints and the pictures drawn here share them.
using tw::Dice;
using tw::paint_sparkle;
using tw::paw_path;

// A rounded leaf from `base` towards `tip`, `width` the widest fraction of its length.
QPainterPath leaf_path(QPointF base, QPointF tip, double width);
// A five-petal flower with a warm centre.
void paint_flower(QPainter& p, QPointF centre, double radius, const QColor& petal);
// A three-leaf clover on a short stem.
void paint_clover(QPainter& p, QPointF centre, double radius, const QColor& leaf);

// `c` mixed towards `towards` by `f` (0 keeps `c`), alpha mixed too.
QColor mix(const QColor& c, const QColor& towards, double f);

}  // namespace tw::art
