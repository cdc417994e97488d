// TileArtCache: the one place board tile art is rendered and kept. A meadow motif, a tile's
// background (its panel with the motif) and a fitted, tinted icon are each drawn once per
// look, size and device pixel ratio, and shared by every tile and every board of the window
// that shows the same thing. Owned by the UI context.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <map>
#include <string>

#include "ui/board/region_pattern.hpp"

namespace tw {

// A tile's panel: fill, one corner radius, border colour and widths (left, top, right, bottom).
struct TileStyle {
    QColor fill;
    int radius = 0;
    QColor border;
    std::array<int, 4> borders{};
    bool operator==(const TileStyle&) const = default;
};

class TileArtCache {
  public:
    // Past this many pictures of one kind the oldest looks are dropped all at once; a board
    // needs far fewer.
    static constexpr size_t MAX_ENTRIES = 4096;

    // The motif `pattern` in `ink` for a tile of `size` pixels at `ratio`.
    const QImage& pattern(const QString& pattern, const QColor& ink, QSizeF size, double ratio);

    // The tile's background panel with its motif clipped inside the border, for a tile whose
    // rectangle starts `offset` into its device-aligned cover of `cover` pixels.
    const QPixmap& backdrop(const TileStyle& style, const QString& pattern, const QColor& ink,
                            QSizeF size, QPointF offset, QSize cover, double ratio);

    // `source` fitted to `device` pixels (aspect kept) with a multiplying `tint` (none when
    // invalid). `source_key` names the source picture, so a cached result is reused for it.
    const QPixmap& icon(const QString& source_key, const QImage& source, const QColor& tint,
                        QSize device);

    // How many pictures were drawn, for tests and benchmarks.
    int patterns_drawn() const { return _patterns_drawn; }
    int backdrops_drawn() const { return _backdrops_drawn; }
    int icons_drawn() const { return _icons_drawn; }

  private:
    std::map<std::string, RegionPattern> _patterns;
    std::map<std::string, QPixmap> _backdrops;
    std::map<std::string, QPixmap> _icons;
    int _patterns_drawn = 0;
    int _backdrops_drawn = 0;
    int _icons_drawn = 0;
};

}  // namespace tw
