// The small interface pictures: tile stamps, the wordmark, the application icon, and the
// cast and goose pictures framed on their canvases.
#include "ui_art.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "art_kit.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw::art {

namespace {

using TC = ThemeColors;

// Deep enough to read on the cocoa, lavender and slate meadows as well as on the light ones.
const QColor STAMP_BROWN(0x74, 0x50, 0x3A);
const QColor STAMP_RIM(0xFF, 0xF8, 0xEE);

// A stamp's look: a cream rim so it reads on every meadow colour, a brown body with a light
// top, and a soft edge. The board tints it by multiplying, so it stays one warm hue.
QImage stamp(int side, const QPainterPath& shape) {
    QImage img = canvas(side, side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    p.drawImage(0, 0,
                soft_fill(shape.translated(0, s * 0.02), img.size(),
                          TC::with_alpha(TC::COCOA, 0.22), std::max(1, side / 64)));
    p.drawImage(0, 0, grown(shape, s * 0.035, img.size(), TC::with_alpha(STAMP_RIM, 0.92)));
    QLinearGradient body(0, s * 0.15, 0, s * 0.9);
    body.setColorAt(0, STAMP_BROWN.lighter(118));
    body.setColorAt(1, STAMP_BROWN.darker(112));
    p.fillPath(shape, body);
    p.setClipPath(shape);
    QRadialGradient shine(QPointF(s * 0.4, s * 0.35), s * 0.5);
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), shine);
    return img;
}

// The wordmark's letters, each tipped a little as if tumbling, with the "i" left dotless so a
// leaf can sit in its place; `dot` receives the centre and radius of the dot it had.
QPainterPath tumbling_letters(const QString& text, const QFont& font, QPointF origin, QPointF* dot,
                              double* dot_r) {
    static const double tilt[] = {-5, 3, -2, 4, -3, 2, -4, 5, -2, 3};
    static const double lift[] = {0.00, 0.03, -0.02, 0.02, -0.03, 0.02, -0.01, 0.03, -0.02, 0.01};
    const QFontMetricsF metrics(font);
    QPainterPath all;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const double x = origin.x() + metrics.horizontalAdvance(text.left(i));
        const double y = origin.y() - lift[i % 10] * font.pixelSize();
        QPainterPath glyph;
        glyph.addText(QPointF(x, y), font, QString(text[i]));
        if (text[i] == QLatin1Char('i')) {
            // The dot is the glyph's topmost outline; drop it and remember where it was.
            const QList<QPolygonF> parts = glyph.toSubpathPolygons();
            QPainterPath kept;
            QRectF top;
            for (const QPolygonF& part : parts) {
                const QRectF r = part.boundingRect();
                if (top.isNull() || r.top() < top.top()) top = r;
            }
            for (const QPolygonF& part : parts) {
                if (part.boundingRect() != top) kept.addPolygon(part);
            }
            kept.closeSubpath();
            glyph = kept;
            *dot = top.center();
            *dot_r = top.width() / 2;
        }
        const QPointF pivot = glyph.boundingRect().center();
        QTransform turn;
        turn.translate(pivot.x(), pivot.y());
        turn.rotate(tilt[i % 10]);
        turn.translate(-pivot.x(), -pivot.y());
        if (text[i] == QLatin1Char('i')) *dot = turn.map(*dot);
        all.addPath(turn.map(glyph));
    }
    all.setFillRule(Qt::WindingFill);
    return all;
}

// Two leaves on a short stem, standing where the "i" had its dot.
QPainterPath leaf_sprig(QPointF centre, double r) {
    QPainterPath sprig =
        leaf_path(centre + QPointF(-r * 0.1, r * 0.9), centre + QPointF(r * 1.5, -r * 1.6), 0.36);
    sprig.addPath(
        leaf_path(centre + QPointF(-r * 0.2, r * 0.9), centre + QPointF(-r * 1.6, -r * 0.9), 0.34));
    sprig.setFillRule(Qt::WindingFill);
    return sprig;
}

}  // namespace

QImage paw_stamp(int side) {
    const double m = side * 0.1;
    return stamp(side, paw_path(QRectF(m, m, side - 2 * m, side - 2 * m)));
}

QImage cross_stamp(int side) {
    const double s = side;
    QPainterPath arms;
    arms.moveTo(s * 0.27, s * 0.27);
    arms.lineTo(s * 0.73, s * 0.73);
    arms.moveTo(s * 0.73, s * 0.27);
    arms.lineTo(s * 0.27, s * 0.73);
    QPainterPathStroker pen;
    pen.setWidth(s * 0.15);
    pen.setCapStyle(Qt::RoundCap);
    return stamp(side, pen.createStroke(arms).simplified());
}

QImage logo(QSize size) {
    QImage img = canvas(size.width(), size.height());
    const QString word = QStringLiteral("Tumblewick");
    QFont font = quicksand(size.height() * 0.5, true);
    const double target_w = size.width() * 0.8;
    font.setPixelSize(static_cast<int>(font.pixelSize() * target_w /
                                       QFontMetricsF(font).horizontalAdvance(word)));
    const QFontMetricsF metrics(font);
    const double text_w = metrics.horizontalAdvance(word);
    const double baseline = size.height() * 0.5 + metrics.capHeight() * 0.5 + size.height() * 0.04;
    QPointF dot;
    double dot_r = 0;
    const QPainterPath letters = tumbling_letters(
        word, font, QPointF((size.width() - text_w - size.height() * 0.17) / 2, baseline), &dot,
        &dot_r);
    const QPainterPath sprig = leaf_sprig(dot + QPointF(0, dot_r * 0.2), dot_r * 1.6);

    const double h = size.height();
    // A little paw trotting after the last letter.
    const double pw = h * 0.16;
    const QPainterPath paw =
        paw_path(QRectF(letters.boundingRect().right() + h * 0.005, baseline - pw * 0.95, pw, pw));
    QPainterPath whole = letters;
    whole.addPath(sprig);
    whole.addPath(paw);
    whole.setFillRule(Qt::WindingFill);
    const double halo = h * 0.0425;

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0,
                blurred(grown(whole.translated(0, h * 0.03), halo, img.size(),
                              TC::with_alpha(TC::COCOA, 0.34)),
                        static_cast<int>(h * 0.02)));
    p.drawImage(0, 0, grown(whole, h * 0.05, img.size(), TC::with_alpha(TC::COCOA, 0.55)));
    p.drawImage(0, 0, grown(whole, halo, img.size(), TC::CREAM_CARD));

    QLinearGradient warm(0, baseline - metrics.ascent() * 0.8, 0, baseline);
    warm.setColorAt(0, QColor(0xFF, 0xA8, 0x5E));
    warm.setColorAt(1, TC::ORANGE_DEEP);
    p.fillPath(letters, warm);
    QLinearGradient green(0, dot.y() - dot_r * 2, 0, dot.y() + dot_r);
    green.setColorAt(0, QColor(0x8E, 0xDB, 0x9C));
    green.setColorAt(1, QColor(0x4F, 0xB0, 0x6C));
    p.fillPath(sprig, green);

    // A soft sheen on the upper half of the letters.
    p.setClipPath(letters);
    QLinearGradient sheen(0, baseline - metrics.ascent() * 0.85, 0,
                          baseline - metrics.xHeight() * 0.4);
    sheen.setColorAt(0, QColor(255, 255, 255, 90));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), sheen);
    p.setClipping(false);

    p.fillPath(paw, TC::COCOA_SOFT);
    return img;
}

namespace {

// The icon's meadow inside `shape` on a `side`-pixel canvas: a green gradient over the tile,
// a gentle hill behind Pip, so the tile reads as a meadow even at a glance, and at larger
// sizes a clover and a flower.
void paint_icon_meadow(QPainter& p, const QPainterPath& shape, double side) {
    const double s = side;
    const QRectF tile = shape.boundingRect();
    QLinearGradient meadow(0, tile.top(), 0, tile.bottom());
    meadow.setColorAt(0, QColor(0x8F, 0xDC, 0xA4));
    meadow.setColorAt(1, QColor(0x4F, 0xB5, 0x72));
    p.fillPath(shape, meadow);
    p.save();
    p.setClipPath(shape);
    QPainterPath hill;
    hill.moveTo(tile.left(), s * 0.78);
    hill.cubicTo(s * 0.3, s * 0.62, s * 0.7, s * 0.62, tile.right(), s * 0.76);
    hill.lineTo(tile.bottomRight());
    hill.lineTo(tile.bottomLeft());
    hill.closeSubpath();
    p.fillPath(hill, QColor(0x46, 0xA8, 0x66, 110));
    if (side >= 48) {
        paint_clover(p, QPointF(s * 0.16, s * 0.2), s * 0.06, QColor(255, 255, 255, 70));
        paint_flower(p, QPointF(s * 0.85, s * 0.86), s * 0.05, QColor(255, 255, 255, 110));
    }
    p.restore();
}

// Pip's face, `share` of the canvas wide, centred a little low.
void paint_icon_face(QPainter& p, double side, double share) {
    const double face = side * share;
    paint_cast(p, QRectF((side - face) / 2, (side - face) / 2 + side * 0.02, face, face),
               CharacterDefs::by_id("pip"), CastPose::Face);
}

QPainterPath whole_canvas(double side) {
    QPainterPath all;
    all.addRect(QRectF(0, 0, side, side));
    return all;
}

}  // namespace

QImage app_icon(int side) {
    QImage img = canvas(side, side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.22, s * 0.22);
    paint_icon_meadow(p, rounded, s);
    paint_icon_face(p, s, 0.8);
    return img;
}

QImage launcher_background(int side) {
    QImage img = canvas(side, side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint_icon_meadow(p, whole_canvas(side), side);
    return img;
}

QImage launcher_foreground(int side) {
    QImage img = canvas(side, side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The face fits the central 66 of 108 dp that every launcher's mask keeps.
    paint_icon_face(p, side, 0.56);
    return img;
}

QImage store_icon(int side) {
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(QColor(0x8F, 0xDC, 0xA4));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint_icon_meadow(p, whole_canvas(side), side);
    paint_icon_face(p, side, 0.8);
    return img;
}

QImage cast_picture(const CastRecord& member, CastPose pose, int side) {
    QImage img = canvas(side, side);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_cast(p, QRectF(0, 0, side, side), member, pose);
    return img;
}

QImage goose_picture(bool laughing, QSize size) {
    QImage img = canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_goose(p, QRectF(0, 0, size.width(), size.height()), laughing);
    return img;
}

}  // namespace tw::art
