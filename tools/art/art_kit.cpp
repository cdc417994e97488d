// Canvases, PNG output, fonts, the soft blur and the shared motifs of the art tool.
#include "art_kit.hpp"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace tw::art {

namespace {

// The two family names are kept in function-local statics and handed out by reference, so
// load_fonts can assign them and quicksand can read them. Both stay empty until load_fonts has
// run.
QString& regular_family() {
    static QString family;
    return family;
}

QString& bold_family() {
    static QString family;
    return family;
}

// Returns the first family the file offers. An empty string stands for failure, whether Qt refused
// the file (a negative id) or found no family in it; load_fonts tests for exactly that.
QString add_font(const QString& file) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

// One line of pixels blurred by a box `2 * radius + 1` wide, each channel on its own;
// pixels beyond the ends count as transparent.
std::vector<uint32_t> box_blurred(const std::vector<uint32_t>& line, int radius) {
    const int len = static_cast<int>(line.size());
    const auto window = static_cast<uint32_t>(2 * radius + 1);
    std::vector<uint32_t> out(line.size());
    uint32_t sum[4] = {0, 0, 0, 0};
    // Adds or removes one pixel from the four channel sums. Positions outside the line change
    // nothing, which is how they count as transparent. The sums are unsigned, so a pixel may only
    // be removed after it was added.
    auto add = [&](int i, int sign) {
        if (i < 0 || i >= len) return;
        const uint32_t px = line[static_cast<size_t>(i)];
        for (int c = 0; c < 4; ++c) {
            const uint32_t v = (px >> (8 * c)) & 0xFFu;
            sum[c] = sign > 0 ? sum[c] + v : sum[c] - v;
        }
    };
    // Primes the sums one pixel short of a full window; the first step of the main loop adds the
    // last one. With radius 2 this covers -2 to 1, then i = 0 adds 2, writes its result and drops
    // -2.
    for (int i = -radius; i < radius; ++i)
        add(i, 1);
    for (int i = 0; i < len; ++i) {
        add(i + radius, 1);
        uint32_t px = 0;
        // Half the window is added so the division rounds to nearest: with a window of 5, a sum of
        // 12 gives 2 and 13 gives 3. The divisor stays the full window near the ends too, so paint
        // fades there. No average can exceed 255, so no channel spills into the next.
        for (int c = 0; c < 4; ++c)
            px |= ((sum[c] + window / 2) / window) << (8 * c);
        out[static_cast<size_t>(i)] = px;
        add(i - radius, -1);
    }
    return out;
}

// One box pass along rows (`horizontal`) or columns; pixels beyond the edge are transparent.
void box_pass(QImage& img, int radius, bool horizontal) {
    const int lines = horizontal ? img.height() : img.width();
    const int len = horizontal ? img.width() : img.height();
    std::vector<uint32_t> line(static_cast<size_t>(len));
    for (int l = 0; l < lines; ++l) {
        // Maps a position along the current line to its pixel, so rows and columns share the code
        // below. The cast needs a 32-bit format, which blurred ensures by converting first.
        auto at = [&](int i) -> QRgb& {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<QRgb*>(img.scanLine(y))[x];
        };
        // The line is copied out before anything is written back, since each result depends on
        // neighbours that must still hold their old values.
        for (int i = 0; i < len; ++i)
            line[static_cast<size_t>(i)] = at(i);
        const std::vector<uint32_t> blurred = box_blurred(line, radius);
        for (int i = 0; i < len; ++i)
            at(i) = blurred[static_cast<size_t>(i)];
    }
}

}  // namespace

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill old memory would show through
    // wherever nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

bool save_png(const QImage& image, const QString& path, bool quick) {
    // A folder that could not be made is not reported here; it shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Quality 0 asks for the strongest compression; the pixels are the same either way.
    const QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    if (out.save(path, "PNG", quick ? 90 : 0)) return true;
    std::fprintf(stderr, "tumblewick-art: could not write %s\n", qPrintable(path));
    return false;
}

bool load_fonts() {
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/quicksand/");
    regular_family() = add_font(dir + QStringLiteral("Quicksand-Regular.ttf"));
    bold_family() = add_font(dir + QStringLiteral("Quicksand-Bold.ttf"));
    // Each face stands in for the other, so after these two lines the names are either both set or
    // both empty, and testing one is enough. If only the regular file loads, bold text uses its
    // family with the bold weight.
    if (bold_family().isEmpty()) bold_family() = regular_family();
    if (regular_family().isEmpty()) regular_family() = bold_family();
    return !bold_family().isEmpty();
}

QFont quicksand(double pixel_size, bool bold) {
    QFont font;
    const QString& family = bold ? bold_family() : regular_family();
    if (!family.isEmpty()) font.setFamily(family);
    // Qt takes whole pixel sizes above zero: 14.6 becomes 15, and 0.3 would round to 0 but is
    // raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_size))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage blurred(const QImage& image, int radius) {
    // Averaging has to happen on premultiplied colours; otherwise the colour stored in fully
    // transparent pixels would bleed into the soft edge.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= 0) return out;
    // Each pass spreads paint by `radius`, so three reach 3 * radius pixels: 12 for a radius of 4.
    // The canvas needs that much margin around a shape or its glow is cut off.
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(out, radius, true);
        box_pass(out, radius, false);
    }
    return out;
}

QImage soft_fill(const QPainterPath& path, QSize size, const QColor& colour, int radius) {
    QImage layer = canvas(size.width(), size.height());
    {
        // The painter lives in its own block so that it has finished with the layer before the
        // blur reads it.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path, colour);
    }
    return blurred(layer, radius);
}

QImage grown(const QPainterPath& path, double by, QSize size, const QColor& colour) {
    QColor solid = colour;
    solid.setAlpha(255);
    QImage layer = canvas(size.width(), size.height());
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the outline, so half its width falls outside: growing by 3 takes a
        // pen 6 wide. The inner half disappears under the fill of the same colour.
        p.setPen(QPen(solid, 2 * by, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(solid);
        p.drawPath(path);
    }
    if (colour.alpha() == 255) return layer;
    // The alpha goes on the whole layer, so the pen and the fill do not add up where they meet.
    QImage out = canvas(size.width(), size.height());
    QPainter p(&out);
    p.setOpacity(colour.alphaF());
    p.drawImage(0, 0, layer);
    return out;
}

QPainterPath leaf_path(QPointF base, QPointF tip, double width) {
    const QPointF along = tip - base;
    // Perpendicular to the leaf and `width` times its length. It places control points, not the
    // edge itself: from (0,0) to (10,0) with width 0.5 it is (0,5), and halfway along the curve
    // the edge is about 3.6 out.
    const QPointF normal(-along.y() * width, along.x() * width);
    QPainterPath leaf;
    leaf.moveTo(base);
    leaf.cubicTo(base + along * 0.25 + normal, base + along * 0.7 + normal * 0.9, tip);
    leaf.cubicTo(base + along * 0.7 - normal * 0.9, base + along * 0.25 - normal, base);
    leaf.closeSubpath();
    return leaf;
}

void paint_flower(QPainter& p, QPointF centre, double radius, const QColor& petal) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int k = 0; k < 5; ++k) {
        // Starts at -90 degrees, which is straight up because y grows downwards, then steps by 72.
        // Petal centres at 0.52 plus petals of 0.46 reach 0.98 of the radius, so the flower stays
        // within it.
        const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        const QPointF c = centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.52;
        p.drawEllipse(c, radius * 0.46, radius * 0.46);
    }
    QColor heart(0xF2, 0xC2, 0x4E);
    // The heart takes the petals' alpha, so a faded flower fades as a whole.
    heart.setAlphaF(petal.alphaF());
    p.setBrush(heart);
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    p.restore();
}

void paint_clover(QPainter& p, QPointF centre, double radius, const QColor& leaf) {
    p.save();
    p.setPen(QPen(leaf, radius * 0.14, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem;
    stem.moveTo(centre);
    // The stem goes first so the leaflets cover its top. It ends 1.2 radii below the centre, so
    // the clover needs more room below than `radius` suggests.
    stem.quadTo(centre + QPointF(radius * 0.1, radius * 0.7),
                centre + QPointF(radius * 0.35, radius * 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    for (int k = 0; k < 3; ++k) {
        const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 3;
        const QPointF dir(std::cos(a), std::sin(a));
        const QPointF side(-dir.y(), dir.x());
        // Each leaflet is a small heart: two lobes side by side, pointing at the centre.
        const QPointF mid = centre + dir * radius * 0.5;
        p.drawEllipse(mid + side * radius * 0.2, radius * 0.3, radius * 0.3);
        p.drawEllipse(mid - side * radius * 0.2, radius * 0.3, radius * 0.3);
        // Fills the wedge between the centre and the two lobes, giving the heart its point.
        p.drawPath(leaf_path(centre, mid + dir * radius * 0.05, 0.55));
    }
    p.restore();
}

QColor mix(const QColor& c, const QColor& towards, double f) {
    // `f` is not clamped, so keep it between 0 and 1 for the channels to stay in range. An alpha
    // of 1 mixed towards 0 by 0.25 gives 0.75.
    auto lerp = [f](double a, double b) { return static_cast<float>(a + (b - a) * f); };
    return QColor::fromRgbF(lerp(c.redF(), towards.redF()), lerp(c.greenF(), towards.greenF()),
                            lerp(c.blueF(), towards.blueF()), lerp(c.alphaF(), towards.alphaF()));
}

}  // namespace tw::art
