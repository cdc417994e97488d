// Pictures shrunk by halves, cached by picture and level, so a breathing or turning picture
// reuses the same few levels frame after frame.
#include "ui/kit/smooth_picture.hpp"

#include <QPainter>
#include <QPixmapCache>
#include <QString>
#include <algorithm>

namespace tw {

// Each level is made from the one before, so asking for level 3 makes levels 1 and 2 on the way
// unless they are cached. Sides round down but stay at least 1: 101 by 3 becomes 50 by 1, then 25
// by 1.
QPixmap halved(const QPixmap& picture, int halvings) {
    if (halvings <= 0 || picture.isNull()) return picture;
    const QString key = QStringLiteral("tw-halved:%1:%2").arg(picture.cacheKey()).arg(halvings);
    QPixmap out;
    if (QPixmapCache::find(key, &out)) return out;
    const QPixmap bigger = halved(picture, halvings - 1);
    out = bigger.scaled(std::max(1, bigger.width() / 2), std::max(1, bigger.height() / 2),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, out);
    return out;
}

void draw_smooth(QPainter& p, const QRectF& target, const QPixmap& picture) {
    if (picture.isNull() || target.isEmpty()) return;
    const QRectF covered = p.deviceTransform().mapRect(target);
    int halvings = 0;
    // Halves only while the result still covers the target in device pixels, both ways. A square
    // picture of 1000 drawn at 200 passes 500 and 250 but not 125, so it is halved twice.
    while (halvings < 8 && picture.width() >> (halvings + 1) >= covered.width() &&
           picture.height() >> (halvings + 1) >= covered.height()) {
        ++halvings;
    }
    const QPixmap level = halved(picture, halvings);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, level, QRectF(level.rect()));
    p.restore();
}

}  // namespace tw
