// The sixteen meadow motifs as lists of shapes, and their painting into a tile's texture.
#include "ui/board/region_pattern.hpp"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tw {
namespace {

using Kind = PatternShape::Kind;
using Shapes = std::vector<PatternShape>;

PatternShape line(double x1, double y1, double x2, double y2, double width) {
    return {Kind::LINE, {QPointF(x1, y1), QPointF(x2, y2)}, 0.0, width};
}

// Lines across the layer at a slope of +1 (rising to the right when `rising`), `step` apart,
// covering it from edge to edge.
void diagonals(Shapes& out, double w, double h, double step, bool rising, double width) {
    // Each line drifts h to the right on its way, so starting at -h is what covers the left side.
    // A 20 × 20 layer with step 9 gets lines at -20, -11, -2, 7 and 16.
    for (double x = -h; x < w; x += step) {
        if (rising) {
            out.push_back(line(x, h, x + h, 0, width));
        } else {
            out.push_back(line(x, 0, x + h, h, width));
        }
    }
}

void stripes(Shapes& out, double w, double h) {
    for (double x = 2; x < w; x += 7)
        out.push_back(line(x, 2, x, h - 2, 1.5));
}

// Samples a sine every 4 units, 2 high either way and about 18 long.
void waves(Shapes& out, double w, double h) {
    for (double y = 6; y < h - 2; y += 8) {
        PatternShape wave{Kind::POLYLINE, {}, 0.0, 1.4};
        for (double x = 2; x < w - 2; x += 4)
            wave.points.push_back({x, y + 2 * std::sin(0.35 * x)});
        // A single point makes no line. This happens when w is 8 or less, since the second point
        // at x = 6 needs w - 2 above 6.
        if (wave.points.size() >= 2) out.push_back(std::move(wave));
    }
}

void plus(Shapes& out, double w, double h) {
    for (double x = 8; x < w; x += 12) {
        for (double y = 8; y < h; y += 12) {
            out.push_back(line(x - 3, y, x + 3, y, 1.3));
            out.push_back(line(x, y - 3, x, y + 3, 1.3));
        }
    }
}

// Squares of 5.5 on a pitch of 7 leave gaps of 1.5; only cells with an even i + j are filled. The
// point is the square's top left corner.
void checks(Shapes& out, double w, double h) {
    for (int i = 0; 2 + 7 * i < h; ++i) {
        for (int j = 0; 2 + 7 * j < w; ++j) {
            if ((i + j) % 2 != 0) continue;
            out.push_back({Kind::FILLED_SQUARE, {QPointF(2 + 7 * j, 2 + 7 * i)}, 5.5, 0.0});
        }
    }
}

void diamonds(Shapes& out, double w, double h) {
    for (double x = 8; x < w; x += 11) {
        for (double y = 8; y < h; y += 11) {
            // The first point is repeated at the end because draw() uses drawPolyline(), which
            // does not close the outline.
            out.push_back({Kind::CLOSED_OUTLINE,
                           {QPointF(x, y - 3), QPointF(x + 3, y), QPointF(x, y + 3),
                            QPointF(x - 3, y), QPointF(x, y - 3)},
                           0.0,
                           1.2});
        }
    }
}

void dashes(Shapes& out, double w, double h) {
    for (double y = 6; y < h; y += 8) {
        for (double x = 3; x < w - 4; x += 10)
            out.push_back(line(x, y, x + 5, y, 1.4));
    }
}

void zigzag(Shapes& out, double w, double h) {
    for (double y = 6; y < h - 2; y += 8) {
        PatternShape zig{Kind::POLYLINE, {}, 0.0, 1.4};
        int k = 0;
        // k alternates the points 2 above and 2 below the row's middle, starting above.
        for (double x = 2; x < w - 2; x += 4, ++k)
            zig.points.push_back({x, y + (k % 2 == 0 ? -2.0 : 2.0)});
        if (zig.points.size() >= 2) out.push_back(std::move(zig));
    }
}

void triangles(Shapes& out, double w, double h) {
    for (double x = 6; x < w; x += 10) {
        for (double y = 7; y < h; y += 10) {
            // Three points are enough here, since drawPolygon() closes the shape itself.
            out.push_back(
                {Kind::FILLED_POLYGON,
                 {QPointF(x, y - 3), QPointF(x + 3.2, y + 2.5), QPointF(x - 3.2, y + 2.5)},
                 0.0,
                 0.0});
        }
    }
}

void grid(Shapes& out, double w, double h) {
    for (double x = 3; x < w; x += 8)
        out.push_back(line(x, 0, x, h, 1.0));
    for (double y = 3; y < h; y += 8)
        out.push_back(line(0, y, w, y, 1.0));
}

void crosshatch(Shapes& out, double w, double h) {
    diagonals(out, w, h, 9, false, 1.0);
    diagonals(out, w, h, 9, true, 1.0);
}

void bricks(Shapes& out, double w, double h) {
    int row = 0;
    for (double y = 4; y < h; y += 8, ++row) {
        out.push_back(line(0, y, w, y, 1.1));
        // Odd rows start 5 further along, half the brick length of 10, so the upright joints are
        // staggered.
        for (double x = row % 2 == 0 ? 4 : 9; x < w; x += 10)
            out.push_back(line(x, y, x, std::min(h, y + 8), 1.1));
    }
}

void tartan(Shapes& out, double w, double h) {
    for (double x = 4; x < w; x += 13) {
        out.push_back(line(x, 0, x, h, 1.0));
        out.push_back(line(x + 3, 0, x + 3, h, 1.0));
    }
    for (double y = 4; y < h; y += 13) {
        out.push_back(line(0, y, w, y, 1.0));
        out.push_back(line(0, y + 3, w, y + 3, 1.0));
    }
}

// One square of the weave at (x, y): two strokes across it, or two down it.
void basket_square(Shapes& out, double x, double y, bool across) {
    for (double d : {2.5, 5.5}) {
        if (across) {
            out.push_back(line(x + 1, y + d, x + 7, y + d, 1.1));
        } else {
            out.push_back(line(x + d, y + 1, x + d, y + 7, 1.1));
        }
    }
}

// Squares sit on a pitch of 9, and the stroke direction flips with i + j, so neighbours along a
// row or column always differ.
void basket(Shapes& out, double w, double h) {
    for (int i = 0; 1 + 9 * i < h; ++i) {
        for (int j = 0; 1 + 9 * j < w; ++j)
            basket_square(out, 1 + 9 * j, 1 + 9 * i, (i + j) % 2 == 0);
    }
}

void lattice(Shapes& out, double w, double h) {
    diagonals(out, w, h, 10, true, 1.0);
    for (double y = 5; y < h; y += 10)
        out.push_back(line(0, y, w, y, 1.0));
}

// The strokes stop 2 short of the top and bottom but still move h sideways, so they lean slightly
// flatter than the lines from diagonals().
void hatch(Shapes& out, double w, double h) {
    // Starting left of the layer covers its left edge too.
    for (double x = -h; x < w; x += 8)
        out.push_back(line(x, 2, x + h, h - 2, 1.2));
}

// Any other name, and the meadows that have none.
void dots(Shapes& out, double w, double h) {
    for (double x = 6; x < w; x += 8) {
        for (double y = 6; y < h; y += 8) {
            out.push_back({Kind::FILLED_CIRCLE, {QPointF(x, y)}, 1.4, 0.0});
        }
    }
}

struct NamedPattern {
    const char* name;
    void (*add)(Shapes& out, double w, double h);
};

// A new motif needs its function and an entry here; a name that is not listed is drawn as dots.
constexpr NamedPattern PATTERNS[] = {
    {"stripes", stripes},       {"waves", waves},         {"plus", plus},
    {"checks", checks},         {"diamonds", diamonds},   {"dashes", dashes},
    {"zigzag", zigzag},         {"triangles", triangles}, {"grid", grid},
    {"crosshatch", crosshatch}, {"bricks", bricks},       {"tartan", tartan},
    {"basket", basket},         {"lattice", lattice},     {"hatch", hatch},
};

}  // namespace

// Builds the shapes in the layer's own units without painting. The result is empty only for a
// layer under 4 on either side.
std::vector<PatternShape> RegionPattern::shapes(const QString& pattern, double w, double h) {
    std::vector<PatternShape> out;
    if (w < 4 || h < 4) return out;
    for (const NamedPattern& named : PATTERNS) {
        // The match is exact and case-sensitive, so "Stripes" would give dots.
        if (pattern == QLatin1String(named.name)) {
            named.add(out, w, h);
            return out;
        }
    }
    dots(out, w, h);
    return out;
}

// Leaves the painter's pen, brush and hints as they were. No clip is set, and some motifs start or
// end outside `size`, so the caller's surface has to cut them off.
void RegionPattern::draw(QPainter& painter, const QString& pattern, const QColor& ink,
                         QSizeF size) {
    const auto list = shapes(pattern, size.width(), size.height());
    if (list.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each case sets both pen and brush, so no shape inherits them from the one before.
    for (const auto& s : list) {
        switch (s.kind) {
            case Kind::FILLED_CIRCLE:
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                // `size` is a radius here, but the side length for FILLED_SQUARE.
                painter.drawEllipse(s.points[0], s.size, s.size);
                break;
            case Kind::FILLED_POLYGON:
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                painter.drawPolygon(s.points.constData(), static_cast<int>(s.points.size()));
                break;
            case Kind::FILLED_SQUARE:
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                painter.drawRect(QRectF(s.points[0], QSizeF(s.size, s.size)));
                break;
            case Kind::LINE:
            case Kind::POLYLINE:
            case Kind::CLOSED_OUTLINE:
                // Flat caps end each stroke exactly at its points, which keeps the gaps between
                // dashes at full length.
                painter.setPen(QPen(ink, s.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(s.points.constData(), static_cast<int>(s.points.size()));
                break;
        }
    }
    painter.restore();
}

// Replaces the texture completely and counts the call, even when the size is empty.
void RegionPattern::redraw(QSizeF size, double device_ratio) {
    ++_redraws;
    _drawn_size = size;
    // Rounded up so that a fraction of a pixel at the edge is still covered: 33.5 at a ratio of
    // 1.5 is 50.25, which gives 51 pixels.
    const QSize pixels(static_cast<int>(std::ceil(size.width() * device_ratio)),
                       static_cast<int>(std::ceil(size.height() * device_ratio)));
    if (pixels.isEmpty()) {
        _texture = QImage();
        return;
    }
    _texture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so draw() works in the same units as `size` while the
    // strokes use the full pixel density.
    _texture.setDevicePixelRatio(device_ratio);
    // A new QImage holds undefined pixels, and the motif does not cover them all.
    _texture.fill(Qt::transparent);
    QPainter painter(&_texture);
    draw(painter, pattern, ink, size);
}

}  // namespace tw
