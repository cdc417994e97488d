// The stand-in drawings of the board: a paw stamp, and each friend's face (the one drawing
// of the cast, FaceArt::paint_face) on a round cream badge or with a cream halo. Drawn on a
// 100-unit square and scaled to the size asked for.
#include "ui/board/board_tile_art.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <string>

#include "characters/character_defs.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

QImage blank(int px) {
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin_units(QPainter& p, int px) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(px / 100.0, px / 100.0);
}

QPainterPath ellipse_path(QPointF c, double rx, double ry, double degrees = 0.0) {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    return t.map(path);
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
    FaceArt::paint_face(p, QRectF(16, 18, 68, 68), id);
    return image;
}

QImage BoardTileArt::friend_face(std::string_view id, int px) {
    QImage image = blank(px);
    QPainter p(&image);
    begin_units(p, px);
    // A cream halo keeps the face readable on any meadow colour.
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::CREAM_CARD);
    p.drawEllipse(QPointF(50, 50), 48, 48);
    FaceArt::paint_face(p, QRectF(4, 4, 92, 92), id);
    return image;
}

}  // namespace tw
