// The friends' sitting bodies for the portraits, in a 100 × 100 frame with the ground at
// y = 94: a round body with a pale belly, two paws and two feet, and each species' own tail.
#include <array>
#include <string_view>

#include "cast_art_kit.hpp"

namespace tw::art::cast_kit {

namespace {

// Multiplied into x offsets and angles, so one set of numbers places the left part (-1) and its
// mirror image on the right (1).
constexpr std::array<double, 2> SIDES = {-1.0, 1.0};

// Only the left half is written out, from the top at (50,50) to the bottom at (50,93). Both curves
// meet at y = 74 with their control points straight above and below, so the side is smooth and
// widest there: x = 29 for a half width of 21.
QPainterPath body_blob(double half_width) {
    QPainterPath half(QPointF(50, 50));
    half.cubicTo(QPointF(42, 50), QPointF(50 - half_width, 58), QPointF(50 - half_width, 74));
    half.cubicTo(QPointF(50 - half_width, 88), QPointF(40, 93), QPointF(50, 93));
    return symmetric(half);
}

void feet(const Sketch& s, const QColor& colour, const QColor& pads) {
    for (double side : SIDES) {
        const QPointF c(50 + side * 11, 90.5);
        s.shape(ellipse(c, 9, 5.5), colour);
        s.shape(ellipse(c + QPointF(0, 0.6), 4, 2.6), pads, false);
    }
}

void paws(const Sketch& s, const QColor& colour) {
    // Short arms resting at the body's sides, tips turned in.
    for (double side : SIDES) {
        const QPointF c(50 + side * 15.5, 73);
        s.shape(turned(ellipse(c, 5.2, 8.5), c, side * -22), colour);
    }
}

// The common sitting friend: body, belly, paws and feet.
void sitting(const Sketch& s, const Look& look, const QColor& belly, double half_width = 21) {
    const QPainterPath body = body_blob(half_width);
    s.shape(body, look.body);
    // The belly reaches down to y = 95, past the body's bottom at 93, so it is painted through
    // `inside` to keep to the body.
    s.inside(body, [&] { s.shape(ellipse({50, 80}, half_width * 0.62, 15), belly, false); });
    paws(s, look.body);
    feet(s, look.body, lighter(belly, 0.1));
}

// Tails are painted before the body, which then hides their inner part. This one reaches x = 78.5,
// while the body ends at 71.
void bunny_tail(const Sketch& s, const Look& look) {
    s.shape(ellipse({70, 84}, 8.5, 8), look.light);
}

void cat_tail(const Sketch& s, const Look& look) {
    QPainterPath tail(QPointF(62, 89));
    tail.cubicTo(QPointF(86, 92), QPointF(92, 72), QPointF(84, 58));
    s.limb(tail, look.body, 6.5);
}

void fox_tail(const Sketch& s, const Look& look) {
    QPainterPath tail(QPointF(60, 91));
    tail.cubicTo(QPointF(94, 96), QPointF(100, 62), QPointF(86, 44));
    tail.cubicTo(QPointF(82, 58), QPointF(72, 70), QPointF(60, 74));
    tail.closeSubpath();
    s.shape(tail, look.body, false);
    s.inside(tail, [&] { s.shape(ellipse({88, 44}, 12, 13), look.accent, false); });
    // The tail is drawn again without a brush, after the tip, so the tip's colour is not covered
    // by a second fill.
    s.shape(tail, QBrush(Qt::NoBrush));
}

void puppy_tail(const Sketch& s, const Look& look) {
    QPainterPath tail(QPointF(64, 84));
    tail.quadTo(QPointF(80, 84), QPointF(82, 68));
    s.limb(tail, look.body, 6);
}

void otter_tail(const Sketch& s, const Look& look) {
    QPainterPath tail(QPointF(60, 82));
    tail.cubicTo(QPointF(78, 80), QPointF(92, 85), QPointF(97, 93));
    tail.cubicTo(QPointF(84, 96), QPointF(70, 96), QPointF(60, 93));
    tail.closeSubpath();
    s.shape(tail, darker(look.body, 0.08));
}

void paint_frog_body(const Sketch& s, const Look& look) {
    // A frog squats: folded legs beside a wide body and big webbed feet.
    for (double side : SIDES) {
        // The legs come before the body, which overlaps their inner edges: they span x = 15 to 85
        // in total, the body 28 to 72.
        s.shape(ellipse({50 + side * 23, 84}, 12, 9.5), look.body);
    }
    const QPainterPath body = ellipse({50, 76}, 22, 18);
    s.shape(body, look.body);
    s.inside(body, [&] { s.shape(ellipse({50, 82}, 15, 13), look.light, false); });
    for (double side : SIDES) {
        const QPointF foot(50 + side * 29, 92);
        // Toes sit 4.5 apart but are 7.2 wide, so they overlap into one foot. Multiplying by
        // `side` makes the outermost toe the last one painted on both feet.
        for (int toe = -1; toe <= 1; ++toe)
            s.shape(ellipse(foot + QPointF(side * toe * 4.5, 0), 3.6, 3), look.body);
        s.shape(ellipse({50 + side * 9, 91}, 6.5, 3.8), look.body);
    }
    paws(s, look.body);
}

void paint_hedgehog_body(const Sketch& s, const Look& look) {
    s.shape(spines({50, 74}, 20, 29, 8, 160, 380), look.body);
    // The spines are already down, and a half width of 18 instead of the default 21 leaves more of
    // them showing around the body.
    sitting(s, look, lighter(look.light, 0.15), 18);
}

}  // namespace

// Paints from back to front: ground shadow, tail, then the body; draw_portrait adds the head on
// top. Frog and hedgehog return early with bodies of their own. The others share `sitting`, and a
// species with no match here gets that body without a tail.
void paint_body(const Sketch& s, const CastRecord& member) {
    const Look look = look_for(member);
    soft_shadow(s.p, {50, 93.5}, 34, 5.5);
    const std::string_view species = member.species;
    if (species == "frog") return paint_frog_body(s, look);
    if (species == "hedgehog") return paint_hedgehog_body(s, look);
    if (species == "bunny") bunny_tail(s, look);
    if (species == "cat") cat_tail(s, look);
    if (species == "fox") fox_tail(s, look);
    if (species == "puppy") puppy_tail(s, look);
    if (species == "otter") otter_tail(s, look);
    // The bear's tail is a small stub that shows only slightly past the body, to x = 74.5.
    if (species == "bear") s.shape(ellipse({69, 87}, 5.5, 5), look.body);
    // An otter is long and sturdy under its wide head.
    sitting(s, look, look.light, species == "otter" ? 24 : 21);
}

}  // namespace tw::art::cast_kit
