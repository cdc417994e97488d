// The big pictures: the garden behind every screen and the whole cast for the home screen.
// The garden stays pale and low in contrast so the board is always the liveliest thing shown.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

#include "art_kit.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui_art.hpp"

namespace tw::art {

namespace {

using TC = ThemeColors;

// A hill's top edge across the width at height `y` (fractions of the height), swelling by
// `swell` with `bumps` gentle waves.
QPainterPath hill(QSizeF size, double y, double swell, double bumps, double phase) {
    // Runs from the bottom left corner along the wavy edge to the bottom right, so the shape fills
    // everything below the crest.
    QPainterPath path;
    const int steps = 48;
    path.moveTo(0, size.height());
    for (int k = 0; k <= steps; ++k) {
        const double x = static_cast<double>(k) / steps;
        // One unit of `bumps` is half a sine period. The wave is subtracted because y grows
        // downwards, so the edge stays between y - swell and y + swell.
        const double wave = std::sin((x * bumps + phase) * 3.14159265358979);
        path.lineTo(x * size.width(), (y - swell * wave) * size.height());
    }
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

void paint_sky(QPainter& p, QSizeF size) {
    // Below 62% of the height the gradient holds its last colour. The farthest hill's edge is
    // never lower than 0.525, so that part ends up hidden.
    QLinearGradient sky(0, 0, 0, size.height() * 0.62);
    sky.setColorAt(0, QColor(0xE4, 0xF1, 0xF4));
    sky.setColorAt(0.6, QColor(0xF3, 0xF2, 0xE9));
    sky.setColorAt(1, QColor(0xF7, 0xF1, 0xE4));
    p.fillRect(QRectF(QPointF(0, 0), size), sky);
}

void paint_clouds(QPainter& p, QSizeF size) {
    // The clouds get a layer of their own so they can be blurred without touching the sky. It
    // covers only the top 40% of the height.
    QImage layer = canvas(static_cast<int>(size.width()), static_cast<int>(size.height() * 0.4));
    QPainter c(&layer);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(Qt::NoPen);
    // Half-clear white, so puffs grow denser where they overlap.
    c.setBrush(QColor(255, 255, 255, 150));
    const double w = size.width();
    struct Puff {
        double x, y, r;
    };
    // Three clouds, of four, four and three puffs. x and r are fractions of the width, while y is
    // scaled by 2.2 layer heights: 0.315 on a 2556-pixel garden lands near 708, well inside the
    // 1022-pixel layer.
    const std::array<Puff, 11> puffs = {{{0.12, 0.10, 0.07},
                                         {0.2, 0.085, 0.09},
                                         {0.29, 0.1, 0.065},
                                         {0.17, 0.115, 0.06},
                                         {0.66, 0.2, 0.06},
                                         {0.74, 0.185, 0.085},
                                         {0.83, 0.2, 0.065},
                                         {0.9, 0.21, 0.045},
                                         {0.42, 0.31, 0.04},
                                         {0.48, 0.3, 0.055},
                                         {0.54, 0.315, 0.04}}};
    for (const Puff& puff : puffs)
        c.drawEllipse(QPointF(puff.x * w, puff.y * layer.height() * 2.2), puff.r * w,
                      puff.r * w * 0.8);
    c.end();
    p.drawImage(0, 0, blurred(layer, static_cast<int>(w * 0.008)));
}

void paint_hills(QPainter& p, QSizeF size) {
    struct Layer {
        double y, swell, bumps, phase;
        QColor top, bottom;
    };
    // Listed from far to near. Each hill fills down to the bottom edge, so a later one must cover
    // the one before.
    const std::array<Layer, 3> layers = {{
        {0.5, 0.025, 1.6, 0.2, QColor(0xE6, 0xEF, 0xD6), QColor(0xDF, 0xEB, 0xCC)},
        {0.58, 0.03, 1.2, 1.1, QColor(0xDD, 0xEC, 0xC9), QColor(0xD6, 0xE8, 0xC0)},
        {0.7, 0.025, 1.4, 0.6, QColor(0xD5, 0xE8, 0xBE), QColor(0xCC, 0xE2, 0xB3)},
    }};
    for (const Layer& l : layers) {
        // Starts at the highest point the crest can reach, so the top colour falls on the ridge.
        QLinearGradient fill(0, (l.y - l.swell) * size.height(), 0, size.height());
        fill.setColorAt(0, l.top);
        fill.setColorAt(1, l.bottom);
        p.fillPath(hill(size, l.y, l.swell, l.bumps, l.phase), fill);
    }
}

// Faint flowers, clover and grass tufts over the meadow, from a fixed seed.
void paint_meadow_life(QPainter& p, QSizeF size) {
    Dice dice(20240611);
    const std::array<QColor, 4> petals = {QColor(255, 255, 255, 120),
                                          TC::with_alpha(TC::SOFT_PINK, 0.5),
                                          TC::with_alpha(TC::SOFT_YELLOW, 0.55),
                                          TC::with_alpha(TC::lightened(TC::LAVENDER, 0.4), 0.45)};
    const double w = size.width();
    for (int k = 0; k < 46; ++k) {
        // Starts below the farthest hill's lowest edge, 0.525, so nothing grows in the sky. The
        // draws come in a fixed order, y, x, then kind; adding or swapping one rearranges the
        // whole meadow.
        const double y = dice.range(0.55, 0.99);
        const double x = dice.range(0.02, 0.98);
        // Nearer the bottom things grow larger, as if closer.
        const double scale = 0.6 + (y - 0.55) * 1.6;
        const double kind = dice.unit();
        const QPointF at(x * w, y * size.height());
        // Shares out the kinds: 40% flowers, 30% clover and the rest grass tufts.
        if (kind < 0.4) {
            // The colour follows the counter instead of the dice, so changing the palette leaves
            // every position as it was.
            paint_flower(p, at, w * 0.014 * scale, petals[static_cast<size_t>(k) % petals.size()]);
        } else if (kind < 0.7) {
            paint_clover(p, at, w * 0.016 * scale, QColor(0x8C, 0xC0, 0x78, 70));
        } else {
            p.setPen(
                QPen(QColor(0x9C, 0xC8, 0x84, 80), w * 0.004 * scale, Qt::SolidLine, Qt::RoundCap));
            // Three blades fan out from one root, leaning left, upright and right.
            for (int blade = -1; blade <= 1; ++blade) {
                p.drawLine(at, at + QPointF(blade * w * 0.008 * scale, -w * 0.02 * scale));
            }
        }
    }
}

}  // namespace

QImage garden(QSize size) {
    // The new image's pixels are uninitialised, so the sky has to come first and fill the whole
    // rectangle. The other layers then go on from back to front.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(size);
    paint_sky(p, s);
    paint_clouds(p, s);
    paint_hills(p, s);
    paint_meadow_life(p, s);
    return img;
}

QImage cast_hero(QSize size) {
    QImage img = canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int count = static_cast<int>(CharacterDefs::CAST.size());
    const double h = size.height();
    const double fig = h * 0.6;
    // Spreads the left edges so that the last figure ends at the right border; it needs at least
    // two friends. With eight at 1152 × 384, figures 230 wide stand about 132 apart and overlap.
    const double step = (size.width() - fig) / (count - 1);
    // The middle friends stand a little higher, so the row reads as a cheerful arc; they are
    // painted first so that the outer ones overlap them.
    std::array<int, 8> order = {3, 4, 2, 5, 1, 6, 0, 7};
    // The order holds indices into CAST, so it must be changed along with the cast's length.
    for (int i : order) {
        // Runs from -1 for the first friend to 1 for the last. Squared below, it gives the outer
        // two no lift and friends 3 and 4 about 98% of the full 0.2 h.
        const double from_mid = (i - (count - 1) / 2.0) / ((count - 1) / 2.0);
        const double x = i * step;
        const double y = h - fig - h * 0.04 - h * 0.2 * (1 - from_mid * from_mid);
        const QRectF box(x, y, fig, fig);
        QPainterPath ground;
        ground.addEllipse(QPointF(box.center().x(), box.bottom() - fig * 0.05), fig * 0.3,
                          fig * 0.06);
        // Painted just before its own figure, so the shadow lies under that friend but over
        // neighbours already painted.
        p.drawImage(0, 0,
                    soft_fill(ground, img.size(), TC::with_alpha(TC::COCOA, 0.22),
                              static_cast<int>(h * 0.012)));
        paint_cast(p, box, CharacterDefs::CAST[static_cast<size_t>(i)], CastPose::Portrait);
    }
    return img;
}

}  // namespace tw::art
