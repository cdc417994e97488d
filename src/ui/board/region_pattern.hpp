// RegionPattern: the repeating motif that tells the meadows apart besides their colour.
// One layer per board tile; it redraws only when asked, into a cached texture.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <vector>

class QPainter;

namespace tw {

// One stroke or fill of a motif, in the layer's coordinates (origin at its top-left).
struct PatternShape {
    enum class Kind {
        LINE,
        POLYLINE,
        CLOSED_OUTLINE,
        FILLED_SQUARE,
        FILLED_CIRCLE,
        FILLED_POLYGON
    };
    Kind kind = Kind::LINE;
    // LINE: 2; POLYLINE, CLOSED_OUTLINE, FILLED_POLYGON: its corners; FILLED_SQUARE and
    // FILLED_CIRCLE: one.
    QVector<QPointF> points;
    double size = 0.0;   // FILLED_SQUARE: side (points[0] is the top-left); FILLED_CIRCLE: radius
    double width = 0.0;  // stroke width in pixels; 0 for fills
};

class RegionPattern {
  public:
    static inline const QColor DEFAULT_INK = QColor::fromRgbF(0.2f, 0.15f, 0.1f, 0.16f);

    QString pattern = QStringLiteral("dots");
    QColor ink = DEFAULT_INK;

    // The motif for a layer of w × h pixels: empty below 4 pixels either way. A name outside
    // the sixteen motifs draws dots.
    static std::vector<PatternShape> shapes(const QString& pattern, double w, double h);
    // Strokes and fills `shapes(...)` in `ink` at the painter's origin.
    static void draw(QPainter& painter, const QString& pattern, const QColor& ink, QSizeF size);

    // Draws the cached texture again from the current fields, for a layer of `size` pixels
    // on a screen of `device_ratio` device pixels per pixel.
    void redraw(QSizeF size, double device_ratio = 1.0);
    // The texture from the last redraw; null before the first.
    const QImage& texture() const { return _texture; }
    QSizeF drawn_size() const { return _drawn_size; }
    int redraw_count() const { return _redraws; }

  private:
    QImage _texture;
    QSizeF _drawn_size;
    int _redraws = 0;
};

}  // namespace tw
