/*
 * Paints any moment of the intro from the time alone: each fade, pop and shimmer is worked out
 * from `t`, so frames can be asked for in any order. StudioCard::paint lays down black, then the
 * night sky, the emblem, the name and the twinkles, all under one opacity that brings the card out
 * of black and back. The sky does not change with time, so the first visible frame paints it into
 * `_night` and later ones copy it. Positions and sizes are fractions of the card's sides, which
 * keeps the composition alike at different sizes. intro_frame_lit stands apart and judges a
 * finished picture by its brightness.
 */
#include "ui/kit/studio_card.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/kit/drawn_motifs.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

const QColor NIGHT_CENTRE(0x2A, 0x34, 0x5E);
const QColor NIGHT_EDGE(0x12, 0x18, 0x30);
const QColor MOONLIGHT(0xFF, 0xF6, 0xE4);

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// 0 before `from`, 1 after `to`, eased out in between.
double ease_out(double t, double from, double to) {
    // `to` must be later than `from`, as their difference is the divisor. From 0.6 to 1.3, t =
    // 0.95 gives u = 0.5 and a result of 0.875.
    const double u = clamp01((t - from) / (to - from));
    return 1 - (1 - u) * (1 - u) * (1 - u);
}

// Like ease_out, but overshooting a little before it settles.
double ease_back(double t, double from, double to) {
    const double u = clamp01((t - from) / (to - from));
    // Sets how far the curve overshoots: with 1.9 it peaks at about 1.12, a little past halfway,
    // and comes back to 1 at `to`.
    const double k = 1.9;
    const double v = u - 1;
    return 1 + (k + 1) * v * v * v + k * v * v;
}

// The size is kept at 1 or more because Qt refuses a pixel size of zero. Hinting is off so that
// glyphs don't snap to the pixel grid while the name scales and rises.
QFont face_at(QFont face, double pixel_size, bool bold) {
    face.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_size))));
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setHintingPreference(QFont::PreferNoHinting);
    return face;
}

void paint_night(QPainter& p, QSizeF size) {
    QRadialGradient sky(QPointF(size.width() * 0.5, size.height() * 0.44), size.height() * 0.6);
    sky.setColorAt(0, NIGHT_CENTRE);
    sky.setColorAt(1, NIGHT_EDGE);
    p.fillRect(QRectF(QPointF(0, 0), size), sky);
    // A sprinkle of faint stars from a fixed seed.
    Dice dice(7031);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 60; ++k) {
        const QPointF at(dice.unit() * size.width(), dice.unit() * size.height());
        const double r = size.width() * dice.range(0.0015, 0.0035);
        p.setBrush(TC::with_alpha(MOONLIGHT, dice.range(0.15, 0.45)));
        p.drawEllipse(at, r, r);
    }
}

// `grow` scales the glow, disc and paw together about `centre`; it passes 1 for a moment while
// ease_back overshoots.
void paint_emblem(QPainter& p, QPointF centre, double side, double grow) {
    if (grow <= 0) return;
    p.save();
    p.translate(centre);
    p.scale(grow, grow);
    QRadialGradient glow(QPointF(0, 0), side * 0.9);
    glow.setColorAt(0, TC::with_alpha(TC::SOFT_YELLOW, 0.35));
    glow.setColorAt(1, TC::with_alpha(TC::SOFT_YELLOW, 0.0));
    p.fillRect(QRectF(-side, -side, 2 * side, 2 * side), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(TC::with_alpha(MOONLIGHT, 0.12));
    p.drawEllipse(QPointF(0, 0), side * 0.62, side * 0.62);
    p.fillPath(paw_path(QRectF(-side / 2, -side / 2, side, side)), TC::SOFT_YELLOW);
    p.restore();
}

// `top` is where the name's box ends up. Until `shown` reaches 1 the text sits lower, by up to 2%
// of the card's height, and is drawn from 92% of its size upwards.
void paint_name(QPainter& p, const StudioCardFaces& faces, QSizeF size, double top, double shown) {
    if (shown <= 0) return;
    p.save();
    // Multiplied, not replaced, because the painter already carries the card's own fade: a
    // half-shown name on a half-faded card is drawn at 0.25.
    p.setOpacity(p.opacity() * shown);
    const double rise = (1 - shown) * size.height() * 0.02;
    const double scale = 0.92 + 0.08 * shown;
    p.translate(size.width() / 2, top + rise);
    p.scale(scale, scale);
    const QFont name = face_at(faces.bold, size.width() * 0.145, true);
    QFont studio = face_at(faces.regular, size.width() * 0.062, false);
    const double name_h = QFontMetricsF(name).height();
    p.setFont(name);
    p.setPen(MOONLIGHT);
    p.drawText(QRectF(-size.width() / 2, 0, size.width(), name_h), Qt::AlignCenter,
               QStringLiteral("Pindlebar"));
    studio.setLetterSpacing(QFont::PercentageSpacing, 135);
    p.setFont(studio);
    p.setPen(TC::with_alpha(TC::SOFT_YELLOW, 0.9));
    p.drawText(QRectF(-size.width() / 2, name_h * 0.92, size.width(), name_h * 0.6),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("STUDIO"));
    p.restore();
}

void paint_twinkles(QPainter& p, QSizeF size, QPointF around, double t) {
    struct Twinkle {
        // Offsets and radius are fractions of the card's width, `dy` included; `start` is in
        // seconds of the intro.
        double dx, dy, r, start;
    };
    const std::array<Twinkle, 5> twinkles = {{{-0.2, -0.07, 0.03, 0.75},
                                              {0.19, -0.1, 0.022, 0.9},
                                              {0.27, 0.02, 0.016, 1.1},
                                              {-0.27, 0.05, 0.014, 1.25},
                                              {0.1, -0.16, 0.012, 1.0}}};
    for (const Twinkle& tw : twinkles) {
        const double u = t - tw.start;
        if (u <= 0) continue;
        // Each twinkle flares, then keeps a gentle shimmer while the card is held.
        const double flare = std::exp(-u * 3.0) * std::sin(std::min(u, 0.3) / 0.3 * 1.5708);
        const double shimmer = 0.55 + 0.2 * std::sin(u * 7.0);
        // The flare leads at first and the shimmer, ramped in over 0.3 seconds, takes over: at u =
        // 0.1 they are about 0.37 and 0.23, at u = 0.2 about 0.48 and 0.50. After that the shimmer
        // swings between 0.35 and 0.75.
        const double k = std::max(flare, shimmer * clamp01(u / 0.3));
        paint_sparkle(p, around + QPointF(tw.dx, tw.dy) * size.width(),
                      tw.r * size.width() * (0.6 + 0.6 * k), TC::with_alpha(MOONLIGHT, clamp01(k)));
    }
}

}  // namespace

// A side of zero or less is raised to 1, so that images of `_size` can be made.
StudioCard::StudioCard(QSize size, StudioCardFaces faces)
    : _size(size.expandedTo(QSize(1, 1))), _faces(std::move(faces)) {}

// `_size` never changes after construction, so a sky once painted stays valid for the card's life.
const QImage& StudioCard::_night_sky() {
    if (_night.isNull()) {
        _night = QImage(_size, QImage::Format_RGB32);
        QPainter p(&_night);
        p.setRenderHint(QPainter::Antialiasing);
        paint_night(p, QSizeF(_size));
    }
    return _night;
}

void StudioCard::paint(QImage& into, double t) {
    if (into.size() != _size || into.format() != QImage::Format_RGB32)
        into = QImage(_size, QImage::Format_RGB32);
    into.fill(Qt::black);
    // The card comes up from black and goes back to it at the end.
    const double shown = ease_out(t, 0.0, 0.45) * (1 - clamp01((t - 2.4) / 0.55));
    // The opacity is 0 at the very start and again from t = 2.95 (2.4 + 0.55), which leaves a
    // plain black frame; halfway through the fade, at 2.675, it is 0.5.
    if (shown <= 0) return;
    QPainter p(&into);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(_size);
    p.setOpacity(shown);
    p.drawImage(QPointF(0, 0), _night_sky());
    const QPointF emblem(s.width() / 2, s.height() * 0.4);
    paint_emblem(p, emblem, s.width() * 0.2, ease_back(t, 0.3, 0.85));
    // The name settles at 1.3, after the emblem at 0.85 and before the fade out at 2.4, so a still
    // taken at STILL_T shows both at rest.
    paint_name(p, _faces, s, s.height() * 0.47, ease_out(t, 0.6, 1.3));
    paint_twinkles(p, s, emblem + QPointF(0, s.height() * 0.04), t);
}

QImage StudioCard::frame(double t) {
    QImage out;
    paint(out, t);
    return out;
}

bool intro_frame_lit(const QImage& frame) {
    if (frame.isNull()) return false;
    constexpr int GRID = 8;
    int sum = 0;
    for (int gy = 0; gy < GRID; ++gy) {
        for (int gx = 0; gx < GRID; ++gx) {
            // Samples the middle of each grid cell: at a width of 800 the columns are 50, 150 and
            // so on to 750. The result stays below the width, so a tiny picture only has some
            // pixels read more than once.
            const QRgb px = frame.pixel((2 * gx + 1) * frame.width() / (2 * GRID),
                                        (2 * gy + 1) * frame.height() / (2 * GRID));
            sum += std::max({qRed(px), qGreen(px), qBlue(px)});
        }
    }
    // 64 samples at a tenth of 255 make a threshold of 1632, compared as a sum to stay in whole
    // numbers.
    return sum >= GRID * GRID * 255 / 10;
}

}  // namespace tw
