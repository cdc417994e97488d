// Honk, the cast's goose, in a 100 × 111 frame: a white goose turned three-quarters to the
// right, with an orange beak and feet. Laughing opens the beak and squints the eyes.
#include <QTransform>
#include <array>

#include "cast_art_kit.hpp"

namespace tw::art::cast_kit {

namespace {

// Paints one goose from fixed coordinates, working from back to front: shadow, legs, crown
// feathers, a single merged body outline, wing, then the face. Later shapes cover earlier ones, so
// the order in paint_honk hides the tops of the legs and the roots of the tuft behind the body.
// Both beak halves are built around HINGE, and the laughing pose turns those same paths about that
// point instead of drawing new ones. The laughing flag matters only in face, which picks the eyes
// and beak and tilts them.
const QColor FEATHER(0xFB, 0xFA, 0xF7);
const QColor WING(0xE6, 0xE8, 0xEE);
const QColor BEAK(0xF7, 0x9B, 0x2E);
const QColor FEET(0xF2, 0x88, 0x2A);
const QPointF HEAD(58.5, 25.0);
const QPointF HINGE(71.0, 33.0);  // where the two halves of the beak meet

// With ankle (40, 100) and `toward` 1 the fan runs from (33, 105) behind to (52, 105) in front; -1
// mirrors it. The curve ends at height 6.5 are the dips between the toes.
QPainterPath webbed_foot(QPointF ankle, double toward) {
    // A fan of three toes, spread forward in the direction `toward` (±1).
    QPainterPath foot(ankle);
    foot.lineTo(ankle + QPointF(-7 * toward, 5));
    foot.quadTo(ankle + QPointF(-4 * toward, 8), ankle + QPointF(-0.5 * toward, 6.5));
    foot.quadTo(ankle + QPointF(3 * toward, 9), ankle + QPointF(6 * toward, 6.5));
    foot.quadTo(ankle + QPointF(10 * toward, 8), ankle + QPointF(12 * toward, 5));
    foot.closeSubpath();
    return foot;
}

void legs_and_feet(const Sketch& s) {
    // Each leg ends 10 below its hip, exactly at the ankle given to webbed_foot below, so the two
    // sets of coordinates must move together.
    for (const QPointF& hip : {QPointF(40, 90), QPointF(58, 90)}) {
        QPainterPath leg(hip);
        leg.lineTo(hip + QPointF(0, 10));
        s.limb(leg, FEET, 3.4);
    }
    s.shape(webbed_foot({40, 100}, 1), FEET);
    s.shape(webbed_foot({58, 100}, 1), FEET);
}

QPainterPath silhouette() {
    QPainterPath body = turned(ellipse({46, 77}, 32, 19), {46, 77}, -6);
    QPainterPath tail(QPointF(20, 66));
    tail.lineTo(QPointF(4, 58));
    tail.quadTo(QPointF(5, 70), QPointF(17, 82));
    tail.closeSubpath();
    QPainterPath neck_line(QPointF(60, 72));
    neck_line.cubicTo(QPointF(66, 56), QPointF(52, 46), QPointF(57, 32));
    // The stroker turns the open neck line into an area 15 wide, which can then be united with the
    // body. Joining everything into one path gives one outline and one gradient, with no seams at
    // the neck, tail or head.
    QPainterPathStroker stroker;
    stroker.setWidth(15);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath whole = body.united(tail).united(stroker.createStroke(neck_line));
    return whole.united(ellipse(HEAD, 16.5, 16)).simplified();
}

void wing(const Sketch& s) {
    QPainterPath w(QPointF(22, 70));
    w.cubicTo(QPointF(34, 60), QPointF(56, 62), QPointF(64, 74));
    w.quadTo(QPointF(60, 84), QPointF(53, 82));
    w.quadTo(QPointF(48, 88), QPointF(41, 84));
    w.quadTo(QPointF(34, 88), QPointF(29, 82));
    w.quadTo(QPointF(20, 80), QPointF(22, 70));
    // Pen and brush are set by hand because Sketch::shape would draw the outline at full width;
    // the folded wing gets a lighter one.
    s.p.setBrush(shaded(WING, w.boundingRect(), 0.5, 0.08));
    s.p.setPen(QPen(ink(), s.line * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    s.p.drawPath(w);
}

QPainterPath upper_beak() {
    QPainterPath b(HINGE + QPointF(-1.5, -7));
    b.cubicTo(HINGE + QPointF(9.5, -10), HINGE + QPointF(19.5, -6), HINGE + QPointF(24, -1));
    b.quadTo(HINGE + QPointF(13.5, 0.5), HINGE);
    b.closeSubpath();
    return b;
}

QPainterPath lower_beak() {
    QPainterPath b(HINGE);
    b.quadTo(HINGE + QPointF(11.5, 0), HINGE + QPointF(20.5, 0));
    b.quadTo(HINGE + QPointF(13.5, 6), HINGE + QPointF(0.5, 4));
    b.closeSubpath();
    return b;
}

// The lower half goes first so that the upper half, whose tip reaches 3.5 further out, overlaps
// it.
void closed_beak(const Sketch& s) {
    s.shape(lower_beak(), darker(BEAK, 0.08));
    s.shape(upper_beak(), BEAK);
    s.shape(ellipse(HINGE + QPointF(7.5, -4.5), 1.3, 0.9), darker(BEAK, 0.45), false);
    // The corner of the beak turns up: Honk is pleased with itself.
    QPainterPath smirk(HINGE + QPointF(1, 0.5));
    smirk.quadTo(HINGE + QPointF(-2, 0.5), HINGE + QPointF(-3.5, -2.5));
    s.stroke(smirk, ink(), s.line * 0.7);
}

// The calls read backwards: a point is first moved so HINGE is the origin, then rotated, then
// moved back. With y pointing down a negative angle lifts, so HINGE + (19, 0) at -17 degrees lands
// near (89.2, 27.4).
QPointF turned_point(QPointF pt, double degrees) {
    QTransform t;
    t.translate(HINGE.x(), HINGE.y());
    t.rotate(degrees);
    t.translate(-HINGE.x(), -HINGE.y());
    return t.map(pt);
}

constexpr double UPPER_OPEN = -17;
constexpr double LOWER_OPEN = 26;

void open_beak(const Sketch& s) {
    // The open mouth between the two halves, with a tongue.
    const QPointF top = turned_point(HINGE + QPointF(19, 0), UPPER_OPEN);
    const QPointF bottom = turned_point(HINGE + QPointF(17, 0), LOWER_OPEN);
    QPainterPath mouth(HINGE + QPointF(-1, 0));
    mouth.lineTo(top);
    mouth.quadTo((top + bottom) / 2 + QPointF(5, 0), bottom);
    mouth.closeSubpath();
    s.shape(mouth, QColor(0x6B, 0x2A, 0x2E));
    s.inside(mouth, [&] {
        s.shape(ellipse(bottom + QPointF(-3, -1.5), 8, 4.5), QColor(0xF2, 0x7E, 0x92), false);
    });
    s.shape(turned(lower_beak(), HINGE, LOWER_OPEN), darker(BEAK, 0.08));
    s.shape(turned(upper_beak(), HINGE, UPPER_OPEN), BEAK);
    s.shape(ellipse(turned_point(HINGE + QPointF(7.5, -4.5), UPPER_OPEN), 1.3, 0.9),
            darker(BEAK, 0.45), false);
}

// A tuft of three little feathers on the crown: Honk's cowlick.
void tuft(const Sketch& s) {
    // The root lies inside the head, whose top is at y = 9, so the silhouette painted afterwards
    // hides where the feathers meet.
    const QPointF root(57, 11.5);
    const std::array<double, 3> turns = {-40, -6, 28};
    const std::array<double, 3> lengths = {9.0, 12.0, 9.5};
    for (size_t k = 0; k < turns.size(); ++k) {
        QPainterPath f(root);
        f.quadTo(root + QPointF(-5, -lengths[k] * 0.55), root + QPointF(0, -lengths[k]));
        f.quadTo(root + QPointF(5, -lengths[k] * 0.55), root);
        s.shape(turned(f, root, turns[k]), FEATHER);
    }
}

// `brow_lift` raises only the start and middle of the brow, while its right end stays at 1.55 r
// above `c`. The differing values per eye make one brow arch more than the other.
void sly_eye(const Sketch& s, QPointF c, double r, double brow_lift, double brow_reach) {
    const QPointF ball = c + QPointF(r * 0.2, 0);
    glossy_eye(s, ball, r);
    // A lowered upper lid gives the sideways, up-to-something look.
    QPainterPath lid;
    lid.addRect(QRectF(c.x() - r * 1.4, c.y() - r * 1.6, r * 2.8, r * 1.1));
    // The clip is slightly larger than the eyeball (1.14 r against 1.12 r high), so no dark rim
    // shows above the feather-coloured lid.
    s.inside(ellipse(ball, r * 1.02, r * 1.14), [&] { s.shape(lid, FEATHER, false); });
    QPainterPath lid_line(c + QPointF(-r * 0.8, -r * 0.42));
    lid_line.quadTo(c + QPointF(r * 0.2, -r * 0.62), c + QPointF(r * 1.2, -r * 0.56));
    s.stroke(lid_line, ink(), s.line * 0.6);
    QPainterPath brow(c + QPointF(-r * 0.9, -r * (1.3 + brow_lift)));
    brow.quadTo(c + QPointF(0, -r * (1.95 + brow_lift)), c + QPointF(r * brow_reach, -r * 1.55));
    s.stroke(brow, ink(), s.line * 0.7);
}

void face(const Sketch& s, bool laughing) {
    // Laughing throws the head back a little.
    s.p.save();
    // Only the eyes, blush and beak tilt about HEAD; the head outline and tuft are already painted
    // and stay put.
    if (laughing) {
        s.p.translate(HEAD);
        s.p.rotate(-8);
        s.p.translate(-HEAD);
    }
    blush(s, {55.5, 34.5}, 5.5, 3.5);
    const std::array<QPointF, 2> eyes = {QPointF(55, 23), QPointF(66.5, 22)};
    const std::array<double, 2> sizes = {5.2, 4.4};
    for (size_t k = 0; k < eyes.size(); ++k) {
        if (laughing) {
            happy_eye(s, eyes[k], sizes[k]);
        } else {
            sly_eye(s, eyes[k], sizes[k], k == 0 ? 0.5 : 0.0, k == 0 ? 1.1 : 0.6);
        }
    }
    if (laughing) {
        open_beak(s);
    } else {
        closed_beak(s);
    }
    s.p.restore();
}

}  // namespace

void paint_honk(const Sketch& s, bool laughing) {
    soft_shadow(s.p, {48, 104.5}, 32, 5);
    legs_and_feet(s);
    tuft(s);
    const QPainterPath goose = silhouette();
    // A light amount of 0 keeps the near-white feathers from washing out, leaving only the edges
    // darkened.
    s.shape(goose, shaded(FEATHER, goose.boundingRect(), 0.0, 0.12));
    wing(s);
    face(s, laughing);
}

}  // namespace tw::art::cast_kit
