// Drawing and keeping tile art. Keys spell out every input of a picture, so two requests with
// the same key would draw the same pixels.
#include "ui/board/tile_art_cache.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

// Draws board pictures on first request and hands out the stored copy afterwards. The inputs of a
// request become a text key, which is looked up in the map for that kind of picture; a miss draws
// and stores a new entry. A backdrop takes its motif from the pattern map, so one miss there can
// fill two maps. Returned references point into the maps and end when a later miss finds that map
// full and clears it, so callers must not hold them across requests.
std::string colour_key(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb).toStdString() : std::string("-");
}

// Keeps ten significant digits: 2.0 becomes "2" and 4/3 becomes "1.333333333". Values that differ
// only beyond that share a key.
std::string number_key(double v) {
    return QString::number(v, 'g', 10).toStdString();
}

std::string size_key(QSizeF s) {
    return number_key(s.width()) + "x" + number_key(s.height());
}

std::string style_key(const TileStyle& s) {
    std::string key =
        colour_key(s.fill) + "/" + std::to_string(s.radius) + "/" + colour_key(s.border);
    // The separator keeps widths 1, 12 apart from 11, 2, which would otherwise both read "112".
    for (int b : s.borders) {
        key += '/';
        key += std::to_string(b);
    }
    return key;
}

template <typename Map>
void keep_bounded(Map& map) {
    // Runs before the insertion, so the new entry survives: at 4096 entries the map is emptied,
    // then holds one.
    if (map.size() >= TileArtCache::MAX_ENTRIES) map.clear();
}

}  // namespace

const QImage& TileArtCache::pattern(const QString& pattern, const QColor& ink, QSizeF size,
                                    double ratio) {
    const std::string key = pattern.toStdString() + "|" + colour_key(ink) + "|" + size_key(size) +
                            "|" + number_key(ratio);
    auto it = _patterns.find(key);
    if (it == _patterns.end()) {
        keep_bounded(_patterns);
        RegionPattern layer;
        layer.pattern = pattern;
        layer.ink = ink;
        layer.redraw(size, ratio);
        ++_patterns_drawn;
        it = _patterns.emplace(key, std::move(layer)).first;
    }
    return it->second.texture();
}

const QPixmap& TileArtCache::backdrop(const TileStyle& s, const QString& pattern_name,
                                      const QColor& ink, QSizeF size, QPointF offset, QSize cover,
                                      double ratio) {
    const std::string key = style_key(s) + "|" + pattern_name.toStdString() + "|" +
                            colour_key(ink) + "|" + size_key(size) + "|" + number_key(offset.x()) +
                            "," + number_key(offset.y()) + "|" + size_key(QSizeF(cover)) + "|" +
                            number_key(ratio);
    auto it = _backdrops.find(key);
    if (it != _backdrops.end()) return it->second;
    keep_bounded(_backdrops);
    // This reference stays good until the motif is painted because everything below changes only
    // `_backdrops`, not `_patterns`.
    const QImage& motif = pattern(pattern_name, ink, size, ratio);
    ++_backdrops_drawn;
    // Allocated in device pixels, 100 × 120 at ratio 1.5 giving 150 × 180, while painting below
    // stays in logical pixels.
    QPixmap out(cover * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(offset, size);
    // The border colour under a fill inset by each side's width.
    QPainterPath outer;
    outer.addRoundedRect(r, s.radius, s.radius);
    const QRectF inner_rect = r.adjusted(s.borders[0], s.borders[1], -s.borders[2], -s.borders[3]);
    const int thickest = *std::max_element(s.borders.begin(), s.borders.end());
    // Radius 12 with a thickest side of 5 leaves 7; radius 3 would go negative and stops at 0.
    const double inner_radius = std::max(0, s.radius - thickest);
    QPainterPath inner;
    inner.addRoundedRect(inner_rect, inner_radius, inner_radius);
    p.fillPath(outer, s.border);
    // A gentle sheen from the top keeps the meadow colours soft without changing their hue.
    QLinearGradient sheen(inner_rect.topLeft(), inner_rect.bottomLeft());
    sheen.setColorAt(0.0, ThemeColors::lightened(s.fill, 0.16));
    sheen.setColorAt(0.55, s.fill);
    sheen.setColorAt(1.0, s.fill);
    p.fillPath(inner, sheen);
    if (!motif.isNull()) {
        // The motif starts at the tile's corner, not the inner one, so the clip cuts off what
        // would cover the border.
        p.setClipPath(inner);
        p.drawImage(offset, motif);
    }
    // Painting must end before the pixmap it targets is moved into the map.
    p.end();
    return _backdrops.emplace(key, std::move(out)).first->second;
}

const QPixmap& TileArtCache::icon(const QString& source_key, const QImage& source,
                                  const QColor& tint, QSize device) {
    const std::string key = source_key.toStdString() + "|" + colour_key(tint) + "|" +
                            std::to_string(device.width()) + "x" + std::to_string(device.height());
    auto it = _icons.find(key);
    if (it != _icons.end()) return it->second;
    keep_bounded(_icons);
    QPixmap out;
    // A null source or empty size stores a null pixmap under the key and leaves the counter alone.
    if (!source.isNull() && !device.isEmpty()) {
        ++_icons_drawn;
        const QImage fitted = source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage tinted = fitted;
        if (tint.isValid()) {
            // A multiplying tint, kept inside the picture's own alpha.
            QPainter p(&tinted);
            // Multiply turns white into the tint and keeps black, but also colours transparent
            // pixels; DestinationIn then cuts the result back to the alpha of the untouched
            // `fitted`.
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(tinted.rect(), tint);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, fitted);
        }
        out = QPixmap::fromImage(tinted);
    }
    return _icons.emplace(key, std::move(out)).first->second;
}

}  // namespace tw
