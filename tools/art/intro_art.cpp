// The studio card and its three-second intro: the night sky comes up out of black, a paw
// pops in with a glow, the studio's name rises into place, twinkles come and go, and the
// whole card fades back to black so the video ends on the splash screen's own black.
#include <QDir>
#include <QFontMetricsF>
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

const QColor NIGHT_CENTRE(0x2A, 0x34, 0x5E);
const QColor NIGHT_EDGE(0x12, 0x18, 0x30);
const QColor MOONLIGHT(0xFF, 0xF6, 0xE4);

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// 0 before `from`, 1 after `to`, eased out in between.
double ease_out(double t, double from, double to) {
    const double u = clamp01((t - from) / (to - from));
    return 1 - (1 - u) * (1 - u) * (1 - u);
}

// Like ease_out, but overshooting a little before it settles.
double ease_back(double t, double from, double to) {
    const double u = clamp01((t - from) / (to - from));
    const double k = 1.9;
    const double v = u - 1;
    return 1 + (k + 1) * v * v * v + k * v * v;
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

void paint_name(QPainter& p, QSizeF size, double top, double shown) {
    if (shown <= 0) return;
    p.save();
    p.setOpacity(p.opacity() * shown);
    const double rise = (1 - shown) * size.height() * 0.02;
    const double scale = 0.92 + 0.08 * shown;
    p.translate(size.width() / 2, top + rise);
    p.scale(scale, scale);
    const QFont name = quicksand(size.width() * 0.145, true);
    const QFont studio = quicksand(size.width() * 0.062, false);
    const double name_h = QFontMetricsF(name).height();
    p.setFont(name);
    p.setPen(MOONLIGHT);
    p.drawText(QRectF(-size.width() / 2, 0, size.width(), name_h), Qt::AlignCenter,
               QStringLiteral("Pindlebar"));
    QFont spaced = studio;
    spaced.setLetterSpacing(QFont::PercentageSpacing, 135);
    p.setFont(spaced);
    p.setPen(TC::with_alpha(TC::SOFT_YELLOW, 0.9));
    p.drawText(QRectF(-size.width() / 2, name_h * 0.92, size.width(), name_h * 0.6),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("STUDIO"));
    p.restore();
}

void paint_twinkles(QPainter& p, QSizeF size, QPointF around, double t) {
    struct Twinkle {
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
        const double k = std::max(flare, shimmer * clamp01(u / 0.3));
        paint_sparkle(p, around + QPointF(tw.dx, tw.dy) * size.width(),
                      tw.r * size.width() * (0.6 + 0.6 * k), TC::with_alpha(MOONLIGHT, clamp01(k)));
    }
}

}  // namespace

QImage studio_card(QSize size, double t) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(size);
    // The card comes up from black and goes back to it at the end.
    const double up = ease_out(t, 0.0, 0.45);
    const double down = 1 - clamp01((t - 2.4) / 0.55);
    p.setOpacity(up * down);
    paint_night(p, s);
    const QPointF emblem(s.width() / 2, s.height() * 0.4);
    paint_emblem(p, emblem, s.width() * 0.2, ease_back(t, 0.3, 0.85));
    paint_name(p, s, s.height() * 0.47, ease_out(t, 0.6, 1.3));
    paint_twinkles(p, s, emblem + QPointF(0, s.height() * 0.04), t);
    return img;
}

bool write_intro_frames(const QString& out_dir, QSize size) {
    QDir().mkpath(out_dir);
    const int frames = static_cast<int>(std::lround(INTRO_SECONDS * INTRO_FPS));
    for (int k = 0; k < frames; ++k) {
        const QString path =
            out_dir + QStringLiteral("/frame_%1.png").arg(k, 4, 10, QLatin1Char('0'));
        if (!save_png(studio_card(size, static_cast<double>(k) / INTRO_FPS), path, true))
            return false;
    }
    return true;
}

}  // namespace tw::art
