// Friend pictures and the animated face. The drawn faces work in a 100 × 100 box scaled to
// the target, with pens kept at least one device pixel wide so a 24-pixel face still reads.
#include "ui/board/animal_face.hpp"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "characters/character_defs.hpp"
#include "services/game_state.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

QColor ink() {
    return TC::darkened(TC::COCOA, 0.35);
}

// Pens and dots are given in box units; `unit_px` is how many device pixels one unit is.
struct Sketch {
    QPainter& p;
    double unit_px;

    // Raises a size in box units until it covers `px` device pixels. At 24 pixels a unit is 0.24
    // pixels, so a 2.6-unit pen would be 0.62 wide; it becomes 1 / 0.24, about 4.2 units. Needs
    // unit_px above zero.
    double at_least_px(double units, double px) const { return std::max(units, px / unit_px); }

    // A default-constructed colour is invalid, and that is how callers ask for no outline. The
    // brush and pen stay set afterwards, so code that draws on the painter directly has to set its
    // own.
    void ellipse(QPointF c, double rx, double ry, const QColor& fill, const QColor& line = {},
                 double line_units = 2.6) {
        p.setBrush(fill);
        if (line.isValid()) {
            p.setPen(QPen(line, at_least_px(line_units, 1.0), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawEllipse(c, rx, ry);
    }
    void circle(QPointF c, double r, const QColor& fill, const QColor& line = {}) {
        ellipse(c, r, r, fill, line);
    }
    // An ellipse turned by `degrees` about its centre.
    void tilted(QPointF c, double rx, double ry, double degrees, const QColor& fill,
                const QColor& line = {}) {
        p.save();
        // Moving the origin to the centre before rotating makes the ellipse turn in place; the
        // other order would swing it around the box's corner.
        p.translate(c);
        p.rotate(degrees);
        ellipse({0, 0}, rx, ry, fill, line);
        p.restore();
    }
    void polygon(std::initializer_list<QPointF> pts, const QColor& fill, const QColor& line = {}) {
        p.setBrush(fill);
        if (line.isValid()) {
            p.setPen(QPen(line, at_least_px(2.6, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            p.setPen(Qt::NoPen);
        }
        p.drawPolygon(QPolygonF(QList<QPointF>(pts)));
    }
    void curve(QPointF a, QPointF ctrl, QPointF b, const QColor& color, double units) {
        QPainterPath path(a);
        path.quadTo(ctrl, b);
        // Without this, drawPath would fill the area under the curve with the brush left by the
        // previous shape.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, at_least_px(units, 1.0), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    // Dark eyes with a catch-light once there is room for one.
    void eyes(QPointF left, QPointF right, double r, const QColor& color = ink()) {
        // At 24 pixels a 4.6-unit eye would have a radius of 1.1 pixels; the floor lifts it to
        // 1.3, about 5.4 units. The catch-light is placed from the raised radius, so it stays
        // inside the eye.
        const double rr = at_least_px(r, 1.3);
        for (QPointF e : {left, right}) {
            ellipse(e, rr, rr * 1.1, color);
            if (unit_px * 100 >= 40)
                circle(e + QPointF(-rr * 0.3, -rr * 0.4), rr * 0.38, TC::WHITE);
        }
    }
    void cheeks(QPointF left, QPointF right, double r, const QColor& color) {
        // unit_px times 100 is the face's side in device pixels, the measure behind the other
        // detail limits too. Below 26 the cheeks are left out, as is the smile.
        if (unit_px * 100 < 26) return;
        circle(left, r, color);
        circle(right, r, color);
    }
    void smile(QPointF nose, double half_width, const QColor& color = ink()) {
        if (unit_px * 100 < 26) return;
        // Two arcs leave one point 4 units under the nose, each sagging before it rises to its
        // corner. For a nose at (50, 66) and a half width of 6 they start at (50, 70) and end at
        // (44, 70.5) and (56, 70.5).
        const QPointF mid = nose + QPointF(0, 4);
        curve(mid, mid + QPointF(-half_width * 0.5, 4), mid + QPointF(-half_width, 0.5), color,
              2.0);
        curve(mid, mid + QPointF(half_width * 0.5, 4), mid + QPointF(half_width, 0.5), color, 2.0);
    }
    // Fills beneath `clip_to` only, so a muzzle never spills past the head's edge.
    template <typename F>
    void inside(const QPainterPath& clip_to, F draw) {
        p.save();
        // Intersecting keeps a clip the caller's painter already has; replacing it could let the
        // face draw outside the region being repainted.
        p.setClipPath(clip_to, Qt::IntersectClip);
        draw();
        p.restore();
    }
};

QPainterPath ellipse_path(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// Like the other painters here, this one layers back to front, so the order of calls matters. The
// ears reach down to about y 44 while the head starts at y 32, and the head, drawn later, hides
// their lower ends.
void paint_bunny(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    s.tilted({37, 23}, 9.5, 21, -9, body, line);
    s.tilted({63, 23}, 9.5, 21, 9, body, line);
    s.tilted({37, 25}, 4.5, 14, -9, accent);
    s.tilted({63, 25}, 4.5, 14, 9, accent);
    s.ellipse({50, 61}, 33, 29, body, line);
    s.cheeks({29, 68}, {71, 68}, 6, TC::with_alpha(accent, 0.75));
    s.eyes({39, 58}, {61, 58}, 4.6);
    s.ellipse({50, 66}, 4.5, 3.2, accent);
    s.smile({50, 66}, 6);
}

void paint_cat(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    // The ear triangles run down to y 48, well under the head's top at y 29. They and their inner
    // triangles must be drawn before the head, which covers the straight bases.
    s.polygon({{19, 48}, {23, 9}, {48, 30}}, body, line);
    s.polygon({{81, 48}, {77, 9}, {52, 30}}, body, line);
    s.polygon({{27, 38}, {28, 19}, {41, 30}}, accent);
    s.polygon({{73, 38}, {72, 19}, {59, 30}}, accent);
    s.ellipse({50, 59}, 35, 30, body, line);
    s.cheeks({28, 68}, {72, 68}, 6, TC::with_alpha(accent, 0.45));
    // Golden eyes: dark dots would vanish on a dark face.
    const double eye = s.at_least_px(6, 1.5);
    for (QPointF e : {QPointF(37, 56), QPointF(63, 56)}) {
        s.ellipse(e, eye, eye * 1.08, TC::SOFT_YELLOW);
        // The pupil is a tall slit, about 2 by 5.1 units in a 6-unit eye. Under 40 pixels it is
        // dropped and the eye stays a plain yellow dot.
        if (s.unit_px * 100 >= 40) s.ellipse(e, eye * 0.33, eye * 0.85, ink());
    }
    s.ellipse({50, 66}, 4.2, 3.0, accent);
    s.smile({50, 66}, 6, TC::lightened(accent, 0.3));
    // Whiskers wait for 60 pixels. Even there 1.4 units is only 0.84 pixels, so curve still widens
    // them to one.
    if (s.unit_px * 100 >= 60) {
        const QColor whisker = TC::with_alpha(TC::lightened(accent, 0.5), 0.8);
        s.curve({30, 68}, {20, 66}, {9, 66}, whisker, 1.4);
        s.curve({30, 72}, {20, 73}, {10, 76}, whisker, 1.4);
        s.curve({70, 68}, {80, 66}, {91, 66}, whisker, 1.4);
        s.curve({70, 72}, {80, 73}, {90, 76}, whisker, 1.4);
    }
}

void paint_fox(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    s.polygon({{17, 46}, {19, 5}, {47, 27}}, body, line);
    s.polygon({{83, 46}, {81, 5}, {53, 27}}, body, line);
    s.polygon({{24, 37}, {24, 16}, {39, 28}}, accent);
    s.polygon({{76, 37}, {76, 16}, {61, 28}}, accent);
    const QPainterPath head = ellipse_path({50, 59}, 37, 30);
    // Filled without an outline for now: the muzzle circles are painted over this fill and would
    // cover the inner half of the line. The same path then serves as clip and as outline.
    s.ellipse({50, 59}, 37, 30, body);
    // The fox's muzzle: cream cheeks meeting under the nose.
    s.inside(head, [&] {
        s.circle({29, 77}, 19, accent);
        s.circle({71, 77}, 19, accent);
        s.circle({50, 84}, 14, accent);
    });
    // The brush must be cleared, or stroking the head would also fill it and wipe out the muzzle.
    s.p.setBrush(Qt::NoBrush);
    s.p.setPen(QPen(line, s.at_least_px(2.6, 1.0)));
    s.p.drawPath(head);
    s.eyes({37, 55}, {63, 55}, 4.6);
    s.ellipse({50, 67}, 5.5, 4.0, ink());
    s.smile({50, 67}, 5.5);
}

void paint_frog(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    const QPainterPath head = ellipse_path({50, 63}, 41, 28);
    s.ellipse({50, 63}, 41, 28, body, line);
    // The pale patch reaches y 94 but the head ends at y 91, so the clip trims its lower edge.
    s.inside(head, [&] { s.ellipse({50, 82}, 28, 12, accent); });
    // The big eyes sit on top of the head.
    for (QPointF e : {QPointF(30, 37), QPointF(70, 37)}) {
        s.circle(e, 15, body, line);
        s.circle(e, 10, TC::WHITE);
        const double pupil = s.at_least_px(5.5, 1.3);
        s.circle(e + QPointF(0, 1), pupil, ink());
        if (s.unit_px * 100 >= 40) s.circle(e + QPointF(-1.8, -1.2), pupil * 0.4, TC::WHITE);
    }
    s.cheeks({23, 66}, {77, 66}, 5.5, TC::with_alpha(TC::SOFT_PINK, 0.9));
    // Drawn at each size, unlike smile, which drops out under 26 pixels. The control point is not
    // on the curve: with ends at y 65 and control at y 80 the mouth's lowest point is y 72.5.
    s.curve({31, 65}, {50, 80}, {69, 65}, ink(), 2.6);
}

void paint_bear(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    s.circle({24, 31}, 13, body, line);
    s.circle({76, 31}, 13, body, line);
    s.circle({24, 31}, 6.5, accent);
    s.circle({76, 31}, 6.5, accent);
    s.ellipse({50, 58}, 35, 31, body, line);
    // This muzzle ends at y 82 and the head at y 89, so it fits without a clip.
    s.ellipse({50, 70}, 16, 12, accent);
    s.cheeks({27, 66}, {73, 66}, 5.5, TC::with_alpha(TC::SOFT_PINK, 0.7));
    s.eyes({36, 53}, {64, 53}, 4.6);
    s.ellipse({50, 65}, 6, 4.2, ink());
    s.smile({50, 65}, 5.5);
}

void paint_puppy(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    s.ellipse({50, 56}, 32, 31, body, line);
    s.ellipse({50, 70}, 18, 13, accent);
    // A lighter patch around the left eye only. It has to come before the eyes, which are centred
    // almost on top of it.
    s.ellipse({39, 52}, 9, 9, TC::lightened(body, 0.25));
    // Floppy ears hang over the sides of the head.
    const QColor ear = TC::darkened(body, 0.28);
    s.tilted({19, 50}, 10.5, 23, 16, ear, line);
    s.tilted({81, 50}, 10.5, 23, -16, ear, line);
    s.cheeks({30, 68}, {70, 68}, 5, TC::with_alpha(TC::SOFT_PINK, 0.7));
    s.eyes({39, 53}, {61, 53}, 4.6);
    s.ellipse({50, 64}, 6.2, 4.6, ink());
    // Uses the same 26-pixel limit as smile, so the tongue does not appear without a mouth.
    if (s.unit_px * 100 >= 26) s.ellipse({50, 79}, 4, 5, QColor(0xF2, 0x8C, 0x9A));
    s.smile({50, 64}, 6.5);
}

void paint_otter(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    const QColor ear = TC::darkened(body, 0.15);
    s.circle({22, 39}, 8.5, ear, line);
    s.circle({78, 39}, 8.5, ear, line);
    const QPainterPath head = ellipse_path({50, 57}, 35, 31);
    s.ellipse({50, 57}, 35, 31, body, line);
    // A wide pale muzzle with whisker pads.
    s.inside(head, [&] {
        // The muzzle reaches y 90, two units past the bottom of the head, so it relies on the
        // clip.
        s.ellipse({50, 73}, 27, 17, accent);
        s.ellipse({38, 45}, 9, 7, TC::with_alpha(accent, 0.55));
        s.ellipse({62, 45}, 9, 7, TC::with_alpha(accent, 0.55));
    });
    s.eyes({37, 52}, {63, 52}, 4.6);
    s.ellipse({50, 63}, 7, 4.8, ink());
    if (s.unit_px * 100 >= 40) {
        for (QPointF d : {QPointF(39, 71), QPointF(43, 75), QPointF(61, 71), QPointF(57, 75)})
            s.circle(d, 1.3, TC::darkened(accent, 0.4));
    }
    s.smile({50, 63}, 6);
}

void paint_hedgehog(Sketch& s, const QColor& body, const QColor& accent, const QColor& line) {
    // A crown of spines from ear to ear, over the top.
    QPolygonF spines;
    const QPointF c(50, 58);
    const int points = 13;
    // The 27 points alternate between radius 33 and 46 and sweep 230 degrees from 155, giving 13
    // tips. With y pointing down, 270 degrees is straight up: k = 13 lands there, is odd, and puts
    // the middle tip near y 14.
    for (int k = 0; k <= points * 2; ++k) {
        const double a = (155.0 + 230.0 * k / (points * 2)) * std::numbers::pi / 180.0;
        const double r = (k % 2 == 0) ? 33.0 : 46.0;
        spines << c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.95);
    }
    // These two points close the outline at (70, 76) and (30, 76). Both lie within the face
    // ellipse drawn next, so the flat bottom edge is hidden.
    spines << c + QPointF(20, 18) << c + QPointF(-20, 18);
    s.p.setBrush(body);
    s.p.setPen(QPen(line, s.at_least_px(2.6, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    s.p.drawPolygon(spines);
    s.ellipse({50, 63}, 29, 26, accent, TC::darkened(accent, 0.35));
    s.cheeks({31, 70}, {69, 70}, 5, TC::with_alpha(TC::SOFT_PINK, 0.85));
    s.eyes({40, 59}, {60, 59}, 4.4);
    s.circle({50, 68}, 4.8, ink());
    s.smile({50, 68}, 5);
}

}  // namespace

QRectF FaceArt::fitted(const QSizeF& inner, const QRectF& outer) {
    // Nothing can be scaled to or from an empty size, so the result is a zero-size rectangle at
    // the outer centre. Otherwise a 200 × 100 picture in a 50 × 50 box becomes 50 × 25, centred.
    if (inner.isEmpty() || outer.isEmpty()) return {outer.center(), QSizeF(0, 0)};
    const QSizeF size = inner.scaled(outer.size(), Qt::KeepAspectRatio);
    return {outer.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

void FaceArt::paint_face(QPainter& p, const QRectF& box, std::string_view character_id) {
    const double side = std::min(box.width(), box.height());
    if (side <= 0) return;
    const CastRecord& cast = CharacterDefs::by_id(character_id);
    const QColor body = TC::from_hex(std::string(cast.body));
    const QColor accent = TC::from_hex(std::string(cast.accent));
    const QColor line = TC::darkened(body, body.lightnessF() > 0.3 ? 0.38 : 0.45);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The face takes the largest centred square. An 80 × 60 box gives a side of 60, a shift of 10
    // to the right and a scale of 0.6.
    p.translate(box.center() - QPointF(side / 2, side / 2));
    p.scale(side / 100.0, side / 100.0);
    // Read after the scaling above, so it includes the caller's transform and the screen's pixel
    // ratio: a 48-pixel face at ratio 2 counts as 96. A mirrored painter gives a negative value
    // and a quarter turn gives zero, hence the abs and the fallback.
    const double device_scale = std::abs(p.deviceTransform().m11());
    Sketch s{p, device_scale > 0 ? device_scale : side / 100.0};

    const std::string_view species = cast.species;
    if (species == "bunny") {
        paint_bunny(s, body, accent, line);
    } else if (species == "cat") {
        paint_cat(s, body, accent, line);
    } else if (species == "fox") {
        paint_fox(s, body, accent, line);
    } else if (species == "frog") {
        paint_frog(s, body, accent, line);
    } else if (species == "bear") {
        paint_bear(s, body, accent, line);
    } else if (species == "puppy") {
        paint_puppy(s, body, accent, line);
    } else if (species == "otter") {
        paint_otter(s, body, accent, line);
    } else {
        // Any species not named above ends here, so a new one needs its own branch to avoid being
        // drawn as a hedgehog.
        paint_hedgehog(s, body, accent, line);
    }
    p.restore();
}

// --- AnimalFace ---------------------------------------------------------------------------

AnimalFace::AnimalFace(const UiContext& ui, QWidget* parent)
    : QWidget(parent), _ui(ui), _game(ui.game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Until attach_ticker has run there is no client and the signal does nothing here;
    // attach_ticker makes up for the missed request by checking needs_frames itself.
    connect(this, &AnimalFace::frames_needed, this, [this] {
        if (_frames) _frames->request_frames();
    });
}

// Defined where FrameClient is a complete type, which the owning pointer needs in order to delete
// it.
AnimalFace::~AnimalFace() = default;

void AnimalFace::attach_ticker(FrameTicker& ticker) {
    _frames = std::make_unique<FrameClient>(ticker, [this](double seconds) {
        advance(seconds);
        // Checked after advancing, so the tick that finishes a pop also ends the requests when
        // nothing else is moving.
        if (!needs_frames()) _frames->stop_frames();
    });
    if (needs_frames()) _frames->request_frames();
}

QSize AnimalFace::sizeHint() const {
    const QSize min = minimumSize();
    return min.isEmpty() ? QSize(DEFAULT_SIDE, DEFAULT_SIDE) : min;
}

void AnimalFace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show sets things up; hiding and showing again does not restart the breathing.
    if (_entered) return;
    _entered = true;
    // isNull means both sides are zero, so a minimum set on even one side is left alone.
    if (minimumSize().isNull()) {
        setMinimumSize(DEFAULT_SIDE, DEFAULT_SIDE);
        if (width() < DEFAULT_SIDE || height() < DEFAULT_SIDE) {
            resize(std::max(width(), DEFAULT_SIDE), std::max(height(), DEFAULT_SIDE));
        }
    }
    _choose_picture();
    if (!_game.settings().reduced_motion) {
        _breathing = true;
        _breath_from = _squash;
        _breath_to = BREATH_WIDE;
        _breath_elapsed = 0.0;
    }
    if (needs_frames()) Q_EMIT frames_needed();
}

void AnimalFace::set_character(const std::string& id) {
    character_id = id;
    _choose_picture();
    update();
}

void AnimalFace::do_react() {
    if (_game.settings().reduced_motion) return;
    // Like a fresh tween: it starts from wherever an earlier pop left the scale.
    const bool was_idle = !needs_frames();
    _reacting = true;
    _react_from = _react_scale;
    _react_elapsed = 0.0;
    if (was_idle) Q_EMIT frames_needed();
}

bool AnimalFace::needs_frames() const {
    return _breathing || _reacting || celebrate;
}

double AnimalFace::face_opacity() const {
    // Swings between 0.84 and 1.0 as the pulse runs.
    return celebrate ? 0.92 + 0.08 * std::sin(_pulse) : 1.0;
}

void AnimalFace::advance(double seconds) {
    if (!needs_frames()) return;
    if (seconds < 0) seconds = 0;
    if (_breathing) _advance_breath(seconds);
    if (_reacting) _advance_react(seconds);
    if (celebrate) _pulse += PULSE_RATE * seconds;
    update();
}

void AnimalFace::_advance_breath(double seconds) {
    _breath_elapsed += seconds;
    // A loop, not a single test, so a long frame keeps the rhythm. After 2.5 steps at once the
    // direction flips twice and half a step is carried over, which also keeps the progress below
    // 1.
    while (_breath_elapsed >= BREATH_STEP_S) {
        _breath_elapsed -= BREATH_STEP_S;
        _breath_from = _breath_to;
        _breath_to = (_breath_to == BREATH_WIDE) ? BREATH_NARROW : BREATH_WIDE;
    }
    static const QEasingCurve sine(QEasingCurve::InOutSine);
    const double e = sine.valueForProgress(_breath_elapsed / BREATH_STEP_S);
    _squash = _breath_from + (_breath_to - _breath_from) * e;
}

void AnimalFace::_advance_react(double seconds) {
    _react_elapsed += seconds;
    if (_react_elapsed < REACT_GROW_S) {
        // Growth starts at the scale do_react saved, so a second tap during a pop does not jump.
        // The shrink starts from REACT_SCALE, where growth ends.
        _react_scale = _react_from + (REACT_SCALE - _react_from) * (_react_elapsed / REACT_GROW_S);
    } else if (_react_elapsed < REACT_GROW_S + REACT_SHRINK_S) {
        const double u = (_react_elapsed - REACT_GROW_S) / REACT_SHRINK_S;
        _react_scale = REACT_SCALE + (1.0 - REACT_SCALE) * u;
    } else {
        // Set exactly, since a long frame can skip the shrink and would otherwise leave the face
        // enlarged.
        _react_scale = 1.0;
        _reacting = false;
    }
}

void AnimalFace::_choose_picture() {
    // Set even if no picture loads, so paintEvent does not search again on each repaint.
    _chosen = true;
    const std::string preferred = use_token ? CharacterDefs::token_path(character_id)
                                            : CharacterDefs::portrait_path(character_id);
    for (const std::string& path : {preferred, CharacterDefs::portrait_path("pip")}) {
        _picture = _ui.picture(path);
        if (!_picture.isNull()) {
            _picture_path = path;
            return;
        }
    }
    // With no picture left the path must not name an earlier one; paintEvent then draws the face
    // by hand.
    _picture_path.clear();
}

void AnimalFace::paintEvent(QPaintEvent*) {
    // Covers a face rendered before its first show event, when no picture has been chosen.
    if (!_chosen) _choose_picture();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(face_opacity());
    // The pop grows from the top-left corner.
    p.scale(_react_scale, _react_scale);

    const QRectF area(rect());
    // The drawn face has no natural size, so a 1 × 1 shape stands in and yields a square target.
    const QSizeF natural = _picture.isNull() ? QSizeF(1, 1) : QSizeF(_picture.size());
    const QRectF target = FaceArt::fitted(natural, area);
    // Breathing widens the picture as it flattens, about its own centre.
    p.translate(target.center());
    // The two factors add up to 2: a squash of 1.02 draws the picture 2 percent wider and 2
    // percent flatter. The translations on either side keep its centre still.
    p.scale(_squash, 2.0 - _squash);
    p.translate(-target.center());
    if (_picture.isNull()) {
        FaceArt::paint_face(p, target, character_id);
    } else {
        draw_smooth(p, target, _picture);
    }
}

}  // namespace tw
