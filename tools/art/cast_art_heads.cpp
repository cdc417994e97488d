// The eight friends' heads, each in a 100 × 100 frame. Every head is built from bold shapes
// first (ears, head, muzzle) so the species still reads when the picture is 24 pixels wide;
// the fine parts (whiskers, highlights) only add to it.
#include <QtGlobal>
#include <array>
#include <string_view>

#include "cast_art_kit.hpp"

namespace tw::art::cast_kit {

namespace {

// Draws animal heads from layered shapes, with paint_head choosing the painter by species name
// after working out the colours once. The painters place paired parts by looping over these two
// signs, so x = 50 + side * offset mirrors them about the middle of the frame. Ears usually go
// down before the head so that it hides their bases, and the eyes, nose and mouth come late so
// nothing covers them. Patches that reach past an edge are drawn inside a clip of the head or ear.
constexpr std::array<double, 2> SIDES = {-1.0, 1.0};

// The usual face: two glossy eyes, blush, a nose and a small smile.
void usual_face(const Sketch& s, const Look& look, double eye_y, double eye_dx, double eye_r,
                double nose_y) {
    // For the bunny (eye_y 57, eye_dx 14) this puts the eyes at x = 36 and 64 and the blush at
    // (28, 68) and (72, 68).
    for (double side : SIDES) {
        blush(s, {50 + side * (eye_dx + 8), eye_y + 11}, 7.5, 4.8);
        glossy_eye(s, {50 + side * eye_dx, eye_y}, eye_r);
    }
    nose(s, {50, nose_y}, 5.2, 3.8, look.nose);
    // The nose's point lies 0.95 of its height radius below its centre, 3.8 * 0.95 = 3.61, so an
    // offset of 3.6 makes the smile start right at that point.
    smile(s, {50, nose_y + 3.6}, 5.5);
}

// The straight sides stop 14% short of the tip and a curve bridges the gap, so the drawn ear never
// quite reaches `tip`: a cat's ear with its tip at y = 13 peaks near 15.2. The closing edge along
// the base is meant to be covered by the head.
QPainterPath pointed_ear(QPointF base_out, QPointF tip, QPointF base_in) {
    // Straight sides with a softly rounded tip.
    const QPointF to_out = (base_out - tip) * 0.14;
    const QPointF to_in = (base_in - tip) * 0.14;
    QPainterPath ear(base_out);
    ear.lineTo(tip + to_out);
    ear.quadTo(tip, tip + to_in);
    ear.lineTo(base_in);
    ear.closeSubpath();
    return ear;
}

// Scales about a fixed point; the last translate acts on the path first. A cat's right ear tip
// (80, 13), scaled by 0.6 about (75, 38), moves to (78, 23), which leaves a rim of body colour
// around the inner ear.
QPainterPath scaled_about(const QPainterPath& path, QPointF about, double k) {
    QTransform t;
    t.translate(about.x(), about.y());
    t.scale(k, k);
    t.translate(-about.x(), -about.y());
    return t.map(path);
}

void paint_bunny(const Sketch& s, const Look& look) {
    for (double side : SIDES) {
        const QPointF c(50 + side * 14, 20);
        // Turning both ellipses about the same root keeps the inner ear centred in the outer one,
        // and side * 9 degrees leans each ear outwards.
        const QPointF root(50 + side * 12, 44);
        s.shape(turned(ellipse(c, 10.5, 25), root, side * 9), look.body);
        s.shape(turned(ellipse(c + QPointF(0, 3), 5.2, 18), root, side * 9),
                shaded(look.inner, QRectF(c.x() - 5, c.y() - 15, 10, 36), 0.25, 0.1), false);
    }
    // The head's top edge is at y = 31, so it covers the ear roots at y = 44.
    s.shape(ellipse({50, 60}, 34, 29), look.body);
    // Puffy white cheeks either side of the nose.
    for (double side : SIDES)
        s.shape(ellipse({50 + side * 6, 72}, 7.5, 5.5), look.light, false);
    usual_face(s, look, 57, 14, 6.2, 67);
    // One little buck tooth.
    QPainterPath tooth;
    tooth.addRoundedRect(QRectF(47.6, 74, 4.8, 4.6), 1.2, 1.2);
    // The tooth is too small for the full outline that Sketch::shape draws, so it gets a thinner
    // pen. It comes after the face so that it lies over the smile.
    s.p.setPen(QPen(ink(), s.line * 0.45));
    s.p.setBrush(QColor(255, 255, 255));
    s.p.drawPath(tooth);
}

void cat_whiskers(const Sketch& s, const Look& look) {
    const QColor whisker = lighter(look.body, 0.72);
    for (double side : SIDES) {
        for (int k = 0; k < 3; ++k) {
            // dy runs through -4.5, 0 and 4.5 and is scaled by 0.4 at the root, so the whiskers
            // start 1.8 apart and fan out to 4.5 apart. Their ends at x = 8 and 92 reach past the
            // head, which is why they are not clipped.
            const double dy = (k - 1) * 4.5;
            QPainterPath w(QPointF(50 + side * 14, 70 + dy * 0.4));
            w.quadTo(QPointF(50 + side * 26, 68 + dy * 0.8), QPointF(50 + side * 42, 67 + dy));
            s.stroke(w, whisker, s.line * 0.42);
        }
    }
}

void paint_cat(const Sketch& s, const Look& look) {
    for (double side : SIDES) {
        const QPainterPath ear =
            pointed_ear({50 + side * 33, 52}, {50 + side * 30, 13}, {50 + side * 4, 36});
        s.shape(ear, look.body);
        s.shape(scaled_about(ear, {50 + side * 25, 38}, 0.6), look.inner, false);
    }
    const QPainterPath head = ellipse({50, 61}, 37, 28);
    s.shape(head, look.body);
    for (double side : SIDES)
        s.shape(ellipse({50 + side * 6.5, 71}, 9, 6.5), look.light, false);
    for (double side : SIDES) {
        blush(s, {50 + side * 24, 68}, 6.5, 4.2);
        // The iris colour is fixed here and does not come from the cast record, unlike the fur and
        // nose.
        bright_eye(s, {50 + side * 15, 57}, 7, QColor(0xC9, 0xE2, 0x5A));
    }
    nose(s, {50, 67}, 4.6, 3.4, look.nose);
    smile(s, {50, 70}, 5);
    cat_whiskers(s, look);
}

// The half begins and ends on x = 50, as symmetric expects, so the mirrored side joins without a
// gap at crown and chin.
QPainterPath fox_head() {
    QPainterPath half(QPointF(50, 30));
    half.cubicTo(QPointF(34, 30), QPointF(18, 38), QPointF(16, 56));
    half.lineTo(QPointF(7, 70));  // cheek tuft
    half.quadTo(QPointF(20, 77), QPointF(30, 82));
    half.quadTo(QPointF(42, 91), QPointF(50, 91));
    return symmetric(half);
}

QPainterPath fox_mask() {
    // The cream cheeks and muzzle, with the orange reaching down between the eyes.
    QPainterPath half(QPointF(50, 62));
    half.quadTo(QPointF(44, 57), QPointF(34, 64));
    half.quadTo(QPointF(22, 68), QPointF(4, 64));
    // The lower corners lie outside the head on purpose; paint_fox clips the mask, so only its
    // upper edge needs to be exact.
    half.lineTo(QPointF(4, 96));
    half.lineTo(QPointF(50, 96));
    return symmetric(half);
}

void paint_fox(const Sketch& s, const Look& look) {
    for (double side : SIDES) {
        const QPainterPath ear =
            pointed_ear({50 + side * 34, 50}, {50 + side * 30, 4}, {50 + side * 5, 33});
        s.shape(ear, look.body);
        // Dark tips on the ears, a fox's own mark.
        s.inside(ear, [&] {
            s.shape(ellipse({50 + side * 30, 4}, 12, 13), darker(look.body, 0.5), false);
        });
        // The clipped tip patch covers the inner half of the ear's outline, so the outline is
        // drawn again without a fill. The head does the same: fill, mask, then outline.
        s.shape(ear, QBrush(Qt::NoBrush));
        s.shape(scaled_about(ear, {50 + side * 24, 36}, 0.55), look.accent, false);
    }
    const QPainterPath head = fox_head();
    s.shape(head, look.body, false);
    s.inside(head, [&] { s.shape(fox_mask(), look.accent, false); });
    s.shape(head, QBrush(Qt::NoBrush));
    for (double side : SIDES) {
        blush(s, {50 + side * 23, 70}, 6.5, 4.2);
        glossy_eye(s, {50 + side * 14, 55}, 6.2);
    }
    nose(s, {50, 77}, 5.4, 4, look.nose);
    smile(s, {50, 80.5}, 4.5);
}

void paint_frog(const Sketch& s, const Look& look) {
    // The eye bumps go first so the head hides their lower parts. The white eyeballs come after
    // the head because they overlap its top edge.
    for (double side : SIDES)
        s.shape(ellipse({50 + side * 20, 38}, 15.5, 15), look.body);
    const QPainterPath head = ellipse({50, 63}, 42, 27);
    s.shape(head, look.body);
    s.inside(head, [&] { s.shape(ellipse({50, 86}, 32, 14), look.light, false); });
    for (double side : SIDES) {
        const QPointF e(50 + side * 20, 37);
        s.shape(ellipse(e, 10.5, 10.5),
                shaded(QColor(255, 255, 255), QRectF(e.x() - 10, e.y() - 10, 20, 20), 0.0, 0.1),
                false);
        // The pupils sit slightly outwards and down from the centre of the whites.
        glossy_eye(s, e + QPointF(side * 0.5, 1.2), 6.4);
        blush(s, {50 + side * 31, 68}, 7, 4.5);
    }
    for (double side : SIDES)
        s.shape(ellipse({50 + side * 5, 56}, 1.5, 1.1), ink(), false);
    QPainterPath grin(QPointF(26, 64));
    grin.cubicTo(QPointF(36, 78), QPointF(64, 78), QPointF(74, 64));
    s.stroke(grin, ink(), s.line * 0.85);
}

// Also the fallback for unknown species, so it must work with the default colours from look_for.
void paint_bear(const Sketch& s, const Look& look) {
    for (double side : SIDES) {
        s.shape(ellipse({50 + side * 26, 33}, 13, 13), look.body);
        s.shape(ellipse({50 + side * 26, 34}, 7, 7), look.inner, false);
    }
    s.shape(ellipse({50, 60}, 36, 30), look.body);
    s.shape(ellipse({50, 72}, 16.5, 12.5), look.light, false);
    for (double side : SIDES) {
        blush(s, {50 + side * 24, 69}, 6.5, 4.2);
        glossy_eye(s, {50 + side * 15, 55}, 6.0);
    }
    nose(s, {50, 67.5}, 6.2, 4.4, look.nose);
    smile(s, {50, 71.5}, 5);
}

void paint_puppy(const Sketch& s, const Look& look) {
    const QPainterPath head = ellipse({50, 58}, 32, 30);
    s.shape(head, look.body);
    s.inside(head, [&] {
        s.shape(ellipse({50, 44}, 6.5, 16), look.light, false);
        s.shape(ellipse({50, 73}, 19, 13.5), look.light, false);
    });
    // Floppy ears hang over the sides of the head.
    const QColor ear = darker(look.body, 0.28);
    // Unlike the other ears, these are painted after the head so they lie over its sides, but
    // before the face so the blush stays on top. The turn swings the lower ends outwards: the
    // right ear's bottom moves from (80, 80) to about (91, 78).
    for (double side : SIDES) {
        s.shape(turned(ellipse({50 + side * 30, 56}, 11, 24), {50 + side * 27, 34}, side * -14),
                ear);
    }
    usual_face(s, look, 56, 13, 6.0, 67);
    // A little pink tongue.
    QPainterPath tongue(QPointF(46.5, 74.5));
    tongue.cubicTo(QPointF(46, 81), QPointF(54, 81), QPointF(53.5, 74.5));
    tongue.closeSubpath();
    s.p.setPen(QPen(ink(), s.line * 0.5));
    s.p.setBrush(QColor(0xF2, 0x7E, 0x92));
    s.p.drawPath(tongue);
}

// The whiskers are 3.5 apart at the muzzle and 6.5 apart at the tips, so the top one rises
// slightly while the others droop.
void otter_whiskers(const Sketch& s, double side) {
    for (int k = 0; k < 3; ++k) {
        QPainterPath w(QPointF(50 + side * 15, 69 + k * 3.5));
        w.quadTo(QPointF(50 + side * 27, 67 + k * 4.5), QPointF(50 + side * 39, 67 + k * 6.5));
        s.stroke(w, faded(ink(), 0.75), s.line * 0.4);
    }
}

void paint_otter(const Sketch& s, const Look& look) {
    // A wide, flat head with tiny ears low on its sides and a broad pale face.
    for (double side : SIDES) {
        s.shape(ellipse({50 + side * 34, 46}, 6.5, 6.5), darker(look.body, 0.08));
        s.shape(ellipse({50 + side * 34, 47}, 3.2, 3.2), darker(look.body, 0.4), false);
    }
    const QPainterPath head = ellipse({50, 60}, 37, 28.5);
    s.shape(head, look.body);
    // The pale face is a wavy upper edge closed by a box larger than the head, and the clip trims
    // it to the head's curve.
    s.inside(head, [&] {
        QPainterPath face(QPointF(8, 62));
        face.cubicTo(QPointF(22, 56), QPointF(36, 64), QPointF(50, 62));
        face.cubicTo(QPointF(64, 64), QPointF(78, 56), QPointF(92, 62));
        face.lineTo(QPointF(92, 92));
        face.lineTo(QPointF(8, 92));
        face.closeSubpath();
        s.shape(face, look.light, false);
        for (double side : SIDES)
            s.shape(ellipse({50 + side * 16, 46}, 7, 3.6), faded(look.light, 0.85), false);
    });
    for (double side : SIDES) {
        s.shape(ellipse({50 + side * 9, 72}, 10.5, 8), lighter(look.light, 0.35), false);
        blush(s, {50 + side * 27, 69}, 6.2, 4.0);
        glossy_eye(s, {50 + side * 16, 55}, 5.8);
        otter_whiskers(s, side);
    }
    nose(s, {50, 66}, 7.5, 5, look.nose);
    smile(s, {50, 70}, 5);
}

void paint_hedgehog(const Sketch& s, const Look& look) {
    // Angles run clockwise from the right, so 150 to 390 goes from lower left over the top (270)
    // to lower right. The open 120 degrees below are left for the face, which is painted later.
    s.shape(spines({50, 60}, 33, 48, 11, 150, 390), look.body);
    // Lighter spines layered inside the crown give it texture.
    s.shape(spines({50, 61}, 27, 39, 11, 160, 380), lighter(look.body, 0.22), false);
    for (double side : SIDES)
        s.shape(ellipse({50 + side * 22, 38}, 6, 6), look.light);
    s.shape(ellipse({50, 63}, 27, 24), look.light);
    s.shape(ellipse({50, 72}, 12, 9), lighter(look.light, 0.2), false);
    for (double side : SIDES) {
        blush(s, {50 + side * 18, 70}, 5.8, 3.8);
        glossy_eye(s, {50 + side * 11, 58}, 5.4);
    }
    nose(s, {50, 69}, 5, 3.8, look.nose);
    smile(s, {50, 72.5}, 4.2);
}

}  // namespace

void paint_head(const Sketch& s, const CastRecord& member) {
    const Look look = look_for(member);
    const std::string_view species = member.species;
    // Names must match exactly, including case. A new species needs a branch here, and one in
    // look_for if the default colours do not suit it.
    if (species == "bunny") return paint_bunny(s, look);
    if (species == "cat") return paint_cat(s, look);
    if (species == "fox") return paint_fox(s, look);
    if (species == "frog") return paint_frog(s, look);
    if (species == "bear") return paint_bear(s, look);
    if (species == "puppy") return paint_puppy(s, look);
    if (species == "otter") return paint_otter(s, look);
    if (species == "hedgehog") return paint_hedgehog(s, look);
    // A string_view need not end in a null, so the length is passed through %.*s, which takes an
    // int. An unknown species only warns and still yields a picture.
    qWarning("cast art: no drawing for species \"%.*s\"; painting a bear",
             static_cast<int>(species.size()), species.data());
    paint_bear(s, look);
}

}  // namespace tw::art::cast_kit
