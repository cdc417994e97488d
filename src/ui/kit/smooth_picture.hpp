// Drawing a large picture small without jagged outlines: the painter's bilinear filter only
// averages four pixels, so a picture shrunk more than twofold loses strokes. The picture is
// first halved with an area filter until it is at most twice the size it covers on the device.
#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace tw {

// Draws all of `picture` into `target` (in the painter's coordinates, with its transform).
void draw_smooth(QPainter& p, const QRectF& target, const QPixmap& picture);

// `picture` halved `halvings` times with an area filter, from Qt's pixmap cache when it can.
QPixmap halved(const QPixmap& picture, int halvings);

}  // namespace tw
