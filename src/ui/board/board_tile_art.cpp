// The stand-in drawings: each friend's species gets its own ears and muzzle in the cast's
// body and accent colours, drawn on a 100-unit square and scaled to the size asked for.
#include "ui/board/board_tile_art.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <string>

#include "characters/character_defs.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

const QColor INK{0x3A, 0x2A, 0x22};
const QColor BLUSH{0xF4, 0x9A, 0xA6};

QImage blank(int px) {
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin_units(QPainter& p, int px) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(px / 100.0, px / 100.0);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c) {
    return QPolygonF({a, b, c});
}

QPointF mirror(QPointF p) {
    return {100.0 - p.x(), p.y()};
}

QPolygonF mirror(const QPolygonF& poly) {
    QPolygonF out;
    for (const auto& p : poly)
        out << mirror(p);
    return out;
}

QPainterPath ellipse_path(QPointF c, double rx, double ry, double degrees = 0.0) {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    return t.map(path);
}

QPainterPath polygon_path(const QPolygonF& poly) {
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// One friend's face: the parts behind the head, the head, and the features on it.
struct Face {
    QPainterPath back;      // ears, spikes, eye bumps: body colour
    QPainterPath back_alt;  // parts behind the head in a darker body colour
    QPainterPath inner;     // inner ears: accent
    QPainterPath head;
    QPainterPath muzzle;  // accent, on the head
    QPainterPath front;   // floppy ears over the head: darker body colour
    QPointF eye_l{38, 56}, eye_r{62, 56};
    double eye_r_units = 4.6;
    bool light_eyes = false;  // for dark fur
    bool frog_eyes = false;
    QPointF nose{50, 64};
    bool nose_pink = false;
    bool whiskers = false;
    bool tongue = false;
    double mouth_y = 68;
};

Face face_for(std::string_view species) {
    Face f;
    f.head = ellipse_path({50, 58}, 32, 30);
    if (species == "bunny") {
        for (int side = 0; side < 2; ++side) {
            const double s = side == 0 ? -1 : 1;
            f.back.addPath(ellipse_path({50 + s * 13, 22}, 8.5, 21, s * 9));
            f.inner.addPath(ellipse_path({50 + s * 13, 24}, 4, 14, s * 9));
        }
        f.nose_pink = true;
        f.whiskers = true;
    } else if (species == "cat") {
        const QPolygonF ear = triangle({21, 46}, {24, 13}, {47, 31});
        const QPolygonF in = triangle({27, 40}, {28, 21}, {41, 32});
        f.back.addPath(polygon_path(ear));
        f.back.addPath(polygon_path(mirror(ear)));
        f.inner.addPath(polygon_path(in));
        f.inner.addPath(polygon_path(mirror(in)));
        f.light_eyes = true;
        f.nose_pink = true;
        f.whiskers = true;
    } else if (species == "fox") {
        const QPolygonF ear = triangle({18, 48}, {20, 7}, {48, 30});
        const QPolygonF in = triangle({25, 40}, {25, 17}, {41, 31});
        f.back.addPath(polygon_path(ear));
        f.back.addPath(polygon_path(mirror(ear)));
        f.inner.addPath(polygon_path(in));
        f.inner.addPath(polygon_path(mirror(in)));
        f.head = QPainterPath();
        f.head.moveTo(18, 52);
        f.head.cubicTo(18, 30, 82, 30, 82, 52);
        f.head.cubicTo(82, 70, 62, 86, 50, 88);
        f.head.cubicTo(38, 86, 18, 70, 18, 52);
        f.muzzle.moveTo(19, 60);
        f.muzzle.cubicTo(30, 60, 44, 64, 50, 72);
        f.muzzle.cubicTo(56, 64, 70, 60, 81, 60);
        f.muzzle.cubicTo(78, 74, 62, 86, 50, 88);
        f.muzzle.cubicTo(38, 86, 22, 74, 19, 60);
        f.nose = {50, 74};
        f.mouth_y = 79;
    } else if (species == "frog") {
        f.head = ellipse_path({50, 62}, 37, 26);
        f.back.addPath(ellipse_path({31, 38}, 14, 13));
        f.back.addPath(ellipse_path({69, 38}, 14, 13));
        f.muzzle = ellipse_path({50, 74}, 24, 11);
        f.frog_eyes = true;
        f.eye_l = {31, 37};
        f.eye_r = {69, 37};
        f.nose = {-100, -100};
        f.mouth_y = 66;
    } else if (species == "bear") {
        f.back.addPath(ellipse_path({25, 32}, 12, 12));
        f.back.addPath(ellipse_path({75, 32}, 12, 12));
        f.inner.addPath(ellipse_path({25, 32}, 6.5, 6.5));
        f.inner.addPath(ellipse_path({75, 32}, 6.5, 6.5));
        f.muzzle = ellipse_path({50, 70}, 15, 11.5);
        f.nose = {50, 65};
    } else if (species == "puppy") {
        f.front.addPath(ellipse_path({21, 52}, 10, 21, 18));
        f.front.addPath(ellipse_path({79, 52}, 10, 21, -18));
        f.muzzle = ellipse_path({50, 70}, 16, 12);
        f.nose = {50, 65};
        f.tongue = true;
    } else if (species == "otter") {
        f.back.addPath(ellipse_path({24, 40}, 8, 8));
        f.back.addPath(ellipse_path({76, 40}, 8, 8));
        f.inner.addPath(ellipse_path({24, 40}, 4, 4));
        f.inner.addPath(ellipse_path({76, 40}, 4, 4));
        f.muzzle.addPath(ellipse_path({41, 70}, 11.5, 9.5));
        f.muzzle.addPath(ellipse_path({59, 70}, 11.5, 9.5));
        f.muzzle = f.muzzle.simplified();
        f.nose = {50, 64};
        f.whiskers = true;
    } else {  // hedgehog
        QPolygonF spikes;
        const int count = 9;
        for (int k = 0; k <= count * 2; ++k) {
            const double t = 3.14159265 * (1.0 + static_cast<double>(k) / (count * 2));
            const double r = k % 2 == 0 ? 33.0 : 45.0;
            spikes << QPointF(50 + r * std::cos(t), 58 + r * std::sin(t) * 0.95);
        }
        spikes << QPointF(83, 70) << QPointF(17, 70);
        f.back_alt.addPolygon(spikes);
        f.back_alt.closeSubpath();
        f.muzzle = ellipse_path({50, 68}, 24, 20);
        f.nose = {50, 68};
        f.mouth_y = 74;
    }
    return f;
}

void draw_eye(QPainter& p, QPointF c, double r, bool light) {
    if (light) {
        p.setBrush(ThemeColors::SOFT_YELLOW);
        p.drawEllipse(c, r * 1.25, r * 1.25);
        p.setBrush(INK);
        p.drawEllipse(c, r * 0.55, r * 1.05);
    } else {
        p.setBrush(INK);
        p.drawEllipse(c, r, r * 1.1);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.38, r * 0.38);
}

void draw_face(QPainter& p, std::string_view id, bool halo) {
    const CastRecord& cast = CharacterDefs::by_id(id);
    const QColor body = ThemeColors::from_hex(std::string(cast.body));
    const QColor accent = ThemeColors::from_hex(std::string(cast.accent));
    const QColor body_dark = ThemeColors::darkened(body, 0.22);
    const bool dark_fur = body.lightnessF() < 0.3;
    const QColor outline = dark_fur ? ThemeColors::darkened(body, 0.5) : ThemeColors::COCOA;
    const Face f = face_for(cast.species);

    const QPainterPath silhouette = f.back.united(f.back_alt).united(f.head).united(f.front);
    if (halo) {
        p.setPen(QPen(ThemeColors::CREAM_CARD, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ThemeColors::CREAM_CARD);
        p.drawPath(silhouette);
    }
    const QPen line(outline, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(ThemeColors::darkened(body, 0.3));
    p.drawPath(f.back_alt);
    p.setBrush(body);
    p.drawPath(f.back);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(f.inner);
    p.setPen(line);
    p.setBrush(body);
    p.drawPath(f.head);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(f.muzzle.intersected(f.head));
    p.setPen(line);
    p.setBrush(body_dark);
    p.drawPath(f.front);

    // Soft cheeks, then the eyes on top.
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::with_alpha(BLUSH, dark_fur ? 0.75 : 0.6));
    const double cheek_y = f.frog_eyes ? 66 : f.eye_l.y() + 10;
    p.drawEllipse(QPointF(f.frog_eyes ? 26 : f.eye_l.x() - 8, cheek_y), 6, 4);
    p.drawEllipse(QPointF(f.frog_eyes ? 74 : f.eye_r.x() + 8, cheek_y), 6, 4);
    if (f.frog_eyes) {
        p.setBrush(Qt::white);
        p.drawEllipse(f.eye_l, 8.5, 8.5);
        p.drawEllipse(f.eye_r, 8.5, 8.5);
    }
    draw_eye(p, f.eye_l, f.eye_r_units, f.light_eyes);
    draw_eye(p, f.eye_r, f.eye_r_units, f.light_eyes);

    const QColor feature = dark_fur ? ThemeColors::lightened(body, 0.55) : INK;
    if (f.nose.x() > 0) {
        p.setBrush(f.nose_pink ? QColor(0xE8, 0x78, 0x88) : INK);
        QPainterPath nose;
        nose.moveTo(f.nose + QPointF(-4.5, -2.5));
        nose.cubicTo(f.nose + QPointF(-4.5, -4.5), f.nose + QPointF(4.5, -4.5),
                     f.nose + QPointF(4.5, -2.5));
        nose.cubicTo(f.nose + QPointF(4.5, 0), f.nose + QPointF(1.5, 2.5),
                     f.nose + QPointF(0, 2.5));
        nose.cubicTo(f.nose + QPointF(-1.5, 2.5), f.nose + QPointF(-4.5, 0),
                     f.nose + QPointF(-4.5, -2.5));
        p.drawPath(nose);
    }
    if (f.tongue) {
        p.setBrush(QColor(0xF0, 0x86, 0x96));
        p.drawEllipse(QPointF(50, f.mouth_y + 5), 3.6, 4.4);
    }
    // A small "w" smile under the nose; the frog gets one wide grin.
    p.setPen(QPen(feature, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    if (f.frog_eyes) {
        mouth.moveTo(36, f.mouth_y);
        mouth.quadTo(50, f.mouth_y + 9, 64, f.mouth_y);
    } else {
        const double y = f.mouth_y;
        mouth.moveTo(43, y);
        mouth.quadTo(46.5, y + 4, 50, y);
        mouth.quadTo(53.5, y + 4, 57, y);
        if (f.nose.x() > 0) {
            mouth.moveTo(50, f.nose.y() + 2.5);
            mouth.lineTo(50, y);
        }
    }
    p.drawPath(mouth);
    if (f.whiskers) {
        p.setPen(QPen(ThemeColors::with_alpha(feature, 0.55), 1.4, Qt::SolidLine, Qt::RoundCap));
        const double y = f.nose.y() + 2;
        for (int side = 0; side < 2; ++side) {
            const double s = side == 0 ? -1 : 1;
            p.drawLine(QPointF(50 + s * 14, y), QPointF(50 + s * 27, y - 3));
            p.drawLine(QPointF(50 + s * 14, y + 3.5), QPointF(50 + s * 27, y + 5));
        }
    }
}

}  // namespace

QImage BoardTileArt::paw_stamp(int px) {
    QImage image = blank(px);
    QPainter p(&image);
    begin_units(p, px);
    QPainterPath paw;
    paw.addPath(ellipse_path({50, 63}, 20, 17));
    paw.addPath(ellipse_path({27, 42}, 7.5, 9.5, -18));
    paw.addPath(ellipse_path({42, 28}, 7.5, 10, -6));
    paw.addPath(ellipse_path({58, 28}, 7.5, 10, 6));
    paw.addPath(ellipse_path({73, 42}, 7.5, 9.5, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::with_alpha(ThemeColors::COCOA, 0.22));
    p.drawPath(paw.translated(0, 2.5));
    p.setPen(QPen(ThemeColors::COCOA_SOFT, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ThemeColors::CREAM_CARD);
    p.drawPath(paw);
    return image;
}

QImage BoardTileArt::friend_token(std::string_view id, int px) {
    QImage image = blank(px);
    QPainter p(&image);
    begin_units(p, px);
    const CastRecord& cast = CharacterDefs::by_id(id);
    const QColor accent = ThemeColors::from_hex(std::string(cast.accent));
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::with_alpha(ThemeColors::COCOA, 0.2));
    p.drawEllipse(QPointF(50, 52.5), 46, 46);
    p.setBrush(ThemeColors::CREAM_CARD);
    p.setPen(QPen(ThemeColors::lightened(ThemeColors::COCOA, 0.25), 3));
    p.drawEllipse(QPointF(50, 50), 45, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::with_alpha(ThemeColors::lightened(accent, 0.3), 0.45));
    p.drawEllipse(QPointF(50, 50), 38, 38);
    p.translate(50, 52);
    p.scale(0.8, 0.8);
    p.translate(-50, -52);
    draw_face(p, id, false);
    return image;
}

QImage BoardTileArt::friend_face(std::string_view id, int px) {
    QImage image = blank(px);
    QPainter p(&image);
    begin_units(p, px);
    p.translate(50, 50);
    p.scale(0.9, 0.9);
    p.translate(-50, -48);
    draw_face(p, id, true);
    return image;
}

}  // namespace tw
