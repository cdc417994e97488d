// The goose pop-in: its timeline, its poses, the touch guard and its drawing.
#include "ui/board/honk_peek.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/clock.hpp"
#include "services/game_state.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

using TC = ThemeColors;
// One full turn in radians. pose_at() multiplies it by a number of cycles, so sin(TAU * 2.0 * u)
// swings twice while u runs from 0 to 1.
constexpr double TAU = 2.0 * std::numbers::pi;

// Gives a at e = 0 and b at e = 1. Nothing is clamped, so callers keep e within that range.
double lerp(double a, double b, double e) {
    return a + (b - a) * e;
}

// The stand-in goose while the art is missing. Its three main circles (body, head, beak) keep
// their fixed places and colours; the rest is detail that makes it read as a laughing goose.
void paint_goose(QPainter& p, QPointF c, double s) {
    // Every length below is a fraction of s, the shorter side of the posed rectangle, measured
    // from its centre c. All of it stays within 0.5 * s of c, which _goose_bounds() relies on when
    // it repaints only that area.
    const QColor white = TC::WHITE;
    const QColor beak = QColor::fromRgbF(1.0f, 0.55f, 0.15f);
    const QColor line = TC::with_alpha(TC::COCOA, 0.55);
    const QColor ink = TC::darkened(TC::COCOA, 0.35);
    // The outline never gets thinner than 1.5, a floor that applies whenever s is below 125.
    const double pen = std::max(1.5, s * 0.012);

    const QPointF body = c + QPointF(0, 0.08 * s);
    const QPointF head = c + QPointF(0, -0.18 * s);
    const QPointF bill = c + QPointF(0.08 * s, -0.18 * s);

    // A soft shadow grounds the goose on whatever lies beneath.
    p.setPen(Qt::NoPen);
    p.setBrush(TC::with_alpha(TC::COCOA, 0.18));
    p.drawEllipse(body + QPointF(0, 0.245 * s), 0.2 * s, 0.04 * s);

    // Orange feet peek out under the body.
    p.setPen(QPen(TC::darkened(beak, 0.2), pen * 0.8));
    p.setBrush(beak);
    for (double dx : {-0.08, 0.07}) {
        p.drawEllipse(body + QPointF(dx * s, 0.225 * s), 0.055 * s, 0.025 * s);
    }

    // Body, head, neck and tail as one silhouette, so its outline has no seams.
    QPainterPath goose;
    goose.addEllipse(body, 0.22 * s, 0.22 * s);
    QPainterPath part;
    part.addEllipse(head, 0.1 * s, 0.1 * s);
    goose = goose.united(part);
    part.clear();
    // The neck runs from the head's centre down to 0.04 * s, past the body's top at -0.14 * s, so
    // the union stays one connected outline.
    part.addRoundedRect(QRectF(c.x() - 0.06 * s, head.y(), 0.12 * s, 0.22 * s), 0.05 * s, 0.05 * s);
    goose = goose.united(part);
    // Both base corners lie well inside the body, so the tail joins it cleanly.
    QPolygonF tail;
    // The first point is repeated at the end because addPolygon() does not close the shape itself.
    // The base corners are about 0.15 * s from the body's centre, against a radius of 0.22 * s.
    tail << body + QPointF(-0.1 * s, -0.11 * s) << body + QPointF(-0.3 * s, -0.1 * s)
         << body + QPointF(-0.13 * s, 0.07 * s) << body + QPointF(-0.1 * s, -0.11 * s);
    part.clear();
    part.addPolygon(tail);
    goose = goose.united(part);
    p.setPen(QPen(line, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(white);
    p.drawPath(goose);

    // A folded wing.
    p.setPen(QPen(TC::with_alpha(TC::COCOA, 0.35), pen, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(0xF1, 0xEA, 0xE2));
    QPainterPath wing;
    wing.moveTo(body + QPointF(-0.15 * s, -0.02 * s));
    wing.cubicTo(body + QPointF(-0.05 * s, -0.12 * s), body + QPointF(0.13 * s, -0.02 * s),
                 body + QPointF(0.1 * s, 0.1 * s));
    wing.cubicTo(body + QPointF(0.02 * s, 0.14 * s), body + QPointF(-0.14 * s, 0.1 * s),
                 body + QPointF(-0.15 * s, -0.02 * s));
    p.drawPath(wing);

    // The beak, wide open in a laugh.
    p.setPen(QPen(TC::darkened(beak, 0.25), pen));
    p.setBrush(beak);
    p.drawEllipse(bill, 0.05 * s, 0.05 * s);
    QPainterPath mouth;
    mouth.moveTo(bill + QPointF(-0.01 * s, 0));
    mouth.lineTo(bill + QPointF(0.052 * s, -0.022 * s));
    // The two outer corners lie about 0.057 * s from the beak's centre, just past its 0.05 * s
    // radius, so the mouth opens at the beak's edge.
    mouth.lineTo(bill + QPointF(0.052 * s, 0.022 * s));
    mouth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(TC::darkened(beak, 0.55));
    p.drawPath(mouth);

    // Eyes squeezed shut with laughter, and a rosy cheek.
    p.setBrush(TC::with_alpha(TC::SOFT_PINK, 0.9));
    p.drawEllipse(head + QPointF(0.015 * s, 0.04 * s), 0.025 * s, 0.017 * s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, pen * 1.3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath eye;
    const QPointF e = head + QPointF(0.02 * s, -0.025 * s);
    eye.moveTo(e + QPointF(-0.025 * s, 0.01 * s));
    eye.quadTo(e + QPointF(0, -0.025 * s), e + QPointF(0.025 * s, 0.01 * s));
    p.drawPath(eye);

    // Little laugh lines beside the head.
    p.setPen(QPen(TC::with_alpha(TC::COCOA, 0.5), pen * 1.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF a = head + QPointF(0.16 * s, -0.09 * s);
    p.drawLine(a, a + QPointF(0.05 * s, -0.04 * s));
    p.drawLine(a + QPointF(0.02 * s, 0.05 * s), a + QPointF(0.08 * s, 0.04 * s));
    p.drawLine(a + QPointF(-0.04 * s, -0.04 * s), a + QPointF(-0.03 * s, -0.1 * s));
}

}  // namespace

// The goose starts hidden and lets touches through, with a default size so that the geometry
// methods give usable values before the first present(). An owner may drive advance() from
// frames_needed() itself; the connection made here does nothing until attach_ticker() has set
// _frames.
HonkPeek::HonkPeek(const UiContext& ui, const Clock& clock, QWidget* parent)
    : QWidget(parent), _ui(ui), _game(ui.game), _clock(clock) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT);
    hide();
    _load_pictures();
    connect(this, &HonkPeek::frames_needed, this, [this] {
        if (_frames) _frames->request_frames();
    });
}

// Defined here, where FrameClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
HonkPeek::~HonkPeek() = default;

void HonkPeek::attach_ticker(FrameTicker& ticker) {
    // Calling this again replaces the earlier client.
    _frames = std::make_unique<FrameClient>(ticker, [this](double seconds) {
        advance(seconds);
        // Checked after advance(), which may have dismissed the goose. If a slot on finished() has
        // already called present() again, needs_frames() is true and the frames keep coming.
        if (!needs_frames()) _frames->stop_frames();
    });
    // Makes up for a frames_needed() that was emitted before there was a ticker to hear it.
    if (needs_frames()) _frames->request_frames();
}

void HonkPeek::_load_pictures() {
    if (_loaded) return;
    // Set before the lookup, so missing art is looked for once and not at every present(). If both
    // pictures are missing, _show_tex stays null and paint_goose() draws instead.
    _loaded = true;
    _show_tex = _ui.picture(QStringLiteral("assets/characters/honk_laugh.png"));
    if (_show_tex.isNull()) _show_tex = _ui.picture(QStringLiteral("assets/characters/honk.png"));
}

// Takes the parent's size, then its window's, then the default. A size counts only if both sides
// reach MIN_AREA_SIDE, so a parent that has not been laid out yet cannot shrink the goose to
// nothing.
QSize HonkPeek::peek_area() const {
    auto big_enough = [](QSize s) {
        return s.width() >= MIN_AREA_SIDE && s.height() >= MIN_AREA_SIDE;
    };
    if (const QWidget* parent = parentWidget()) {
        if (big_enough(parent->size())) return parent->size();
        if (big_enough(parent->window()->size())) return parent->window()->size();
    }
    return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
}

void HonkPeek::_take_area() {
    setGeometry(QRect(QPoint(0, 0), peek_area()));
}

// Shared by present() and pose_for_qa(). The widget must stop being transparent to the mouse here,
// or presses would pass through to the board.
void HonkPeek::_show_up() {
    const bool was_idle = !visible_now;
    visible_now = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    show();
    raise();
    update();
    // The whole widget counts as painted, so the first _repaint_goose() clears anything left from
    // an earlier pose.
    _painted = rect();
    // Emitted only on the change from hidden to visible; a present() while the goose is up
    // restarts the timeline on the frames already running.
    if (was_idle) Q_EMIT frames_needed();
}

// Restarts the timeline from the current clock reading, even if the goose is already up. The times
// are set first, then a QA pose, the still reduced-motion pose or the full animation is chosen,
// each with its own hide time.
void HonkPeek::present() {
    _load_pictures();
    _take_area();
    raise();
    const int64_t now = _clock.monotonic_ms();
    _started_ms = now;
    _ignore_skip_until_ms = now + SKIP_GRACE_MS;
    _frozen = false;
    _show_up();

    const std::string& qa = _game.qa_force();
    if (qa == "honk_enter" || qa == "honk_laugh" || qa == "honk_exit" || qa == "miss" ||
        qa == "strike") {
        // pose_for_qa() freezes the timeline, so advance() leaves the pose alone and only watches
        // the hide time: 2.2 s for "miss" and "strike", a minute for the named poses.
        pose_for_qa(qa == "honk_enter" ? "enter" : qa == "honk_exit" ? "exit" : "laugh");
        _hide_at_ms = now + ((qa == "miss" || qa == "strike") ? 2200 : 60000);
        return;
    }
    if (_game.settings().reduced_motion) {
        // A still pose from the laugh phase, held for 820 ms in place of the 1100 ms animation.
        _anim_t = 0.46;
        _frozen = true;
        _hide_at_ms = now + static_cast<int64_t>(std::lround(HOLD_REDUCED_S * 1000));
    } else {
        _anim_t = 0.0;
        _hide_at_ms = now + static_cast<int64_t>(std::lround(ANIM_S * 1000));
    }
    update();
}

void HonkPeek::pose_for_qa(const std::string& phase) {
    _frozen = true;
    // Each value falls inside its phase: 0.1 is before ENTER_END (0.22), 0.88 is after LAUGH_END
    // (0.74), and any other phase name gets the laugh at 0.46.
    _anim_t = phase == "enter" ? 0.1 : phase == "exit" ? 0.88 : 0.46;
    _show_up();
}

// May be called at any time; a second call resets the same state but does not emit finished()
// again.
void HonkPeek::dismiss() {
    const bool was_visible = visible_now;
    visible_now = false;
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    _frozen = false;
    _anim_t = 1.0;
    _ignore_skip_until_ms = 0;
    update();
    // Emitted last, once all state is reset, so a slot may call present() straight away without
    // its new values being overwritten.
    if (was_visible) Q_EMIT finished();
}

// The elapsed seconds are ignored. Progress comes from the clock and _started_ms, so late or
// dropped frames make the goose jump ahead instead of running slow: 550 ms after the start gives
// 0.5.
void HonkPeek::advance(double) {
    if (!visible_now) return;
    const QSize area = peek_area();
    // Follows a parent that was resized while the goose is up; a difference of one pixel is left
    // alone.
    if (std::abs(area.width() - width()) > 1 || std::abs(area.height() - height()) > 1 ||
        width() < MIN_AREA_SIDE) {
        _take_area();
    }
    const int64_t now = _clock.monotonic_ms();
    // Reduced motion is read on every frame, so switching it on midway stops the goose where it
    // is. The hide time below still applies.
    if (!_frozen && !_game.settings().reduced_motion) {
        _anim_t = std::clamp(static_cast<double>(now - _started_ms) / (ANIM_S * 1000.0), 0.0, 1.0);
    }
    if (now >= _hide_at_ms) {
        dismiss();
        return;
    }
    _repaint_goose();
}

// Must cover all that paintEvent() draws, or traces of the goose stay behind. The drawn goose is
// neither turned nor stretched, so half its longer side is enough. A 219 × 243 picture needs a
// radius of about 164, or 174 at a stretch of 1.06.
QRect HonkPeek::_goose_bounds() const {
    const Pose pose = pose_at(_anim_t);
    const QRectF posed = rest_rect().translated(pose.offset);
    // Turned and stretched, the picture stays within the circle through its corners.
    const double reach = _show_tex.isNull() ? std::max(posed.width(), posed.height()) / 2
                                            : std::hypot(posed.width(), posed.height()) / 2 *
                                                  std::max(pose.scale_x, pose.scale_y);
    const QPointF c = posed.center();
    return QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach)
        .toAlignedRect()
        .adjusted(-4, -4, 4, 4);
}

void HonkPeek::_repaint_goose() {
    const QRect now = _goose_bounds();
    // The old place must be repainted with the new one, or the previous frame's goose would
    // remain.
    update(_painted.united(now));
    _painted = now;
}

QRectF HonkPeek::rest_rect() const {
    const double w = width();
    const double h = height();
    // A board width under 80 counts as not set, and 90% of the widget's width is used instead. At
    // 393 × 852 without a board or picture, the reference is 353.7, the goose about 219 × 243, and
    // its top left corner near (87, 248).
    const double reference = board_width >= 80 ? board_width : 0.9 * w;
    const double goose_w = std::clamp(reference * GOOSE_FRAC, reference * 0.55, reference * 0.7);
    const double aspect = _show_tex.isNull() ? NO_PICTURE_ASPECT
                                             : static_cast<double>(_show_tex.height()) /
                                                   std::max(1, _show_tex.width());
    const double goose_h = goose_w * aspect;
    const double left = (w - goose_w) / 2;
    const double top = std::clamp(0.42 * h - 0.45 * goose_h, 0.16 * h, 0.52 * h);
    return {left, top, goose_w, goose_h};
}

// Maps progress t from 0 to 1 onto three phases, each with its own u from 0 to 1. Entering eases
// out, leaving eases in. At t = 0.11, u is 0.5 and e is 0.875, so on a height of 852 the goose is
// still about 39 below its rest place.
HonkPeek::Pose HonkPeek::pose_at(double t) const {
    const double w = width();
    const double h = height();
    const double hop = std::max(160.0, 0.42 * h);
    Pose pose;
    if (t <= ENTER_END) {
        const double u = t / ENTER_END;
        const double e = 1.0 - std::pow(1.0 - u, 3);
        pose.offset = {lerp(-0.08 * w, 0.0, e), lerp(hop, -6.0, e)};
        pose.scale_x = lerp(0.78, 1.06, e);
        pose.scale_y = lerp(0.92, 0.94, e);
        pose.rotation = lerp(-0.22, 0.1, e);
    } else if (t <= LAUGH_END) {
        const double u = (t - ENTER_END) / (LAUGH_END - ENTER_END);
        const double s = 1.0 + 0.06 * std::sin(TAU * 2.0 * u);
        pose.offset = {4.0 * std::sin(TAU * u), -11.0 * std::abs(std::sin(TAU * 1.35 * u))};
        // The two scales always add up to 2, so the goose gets narrower as it gets taller, between
        // 0.94 and 1.06.
        pose.scale_x = 2.0 - s;
        pose.scale_y = s;
        pose.rotation = 0.08 * std::sin(TAU * 2.2 * u);
    } else {
        const double u = (t - LAUGH_END) / (1.0 - LAUGH_END);
        const double e = u * u;
        pose.offset = {lerp(0.0, 0.1 * w, e), lerp(-4.0, hop, e)};
        pose.scale_x = lerp(1.0, 0.84, e);
        pose.scale_y = lerp(1.0, 1.08, e);
        pose.rotation = lerp(0.06, 0.2, e);
    }
    return pose;
}

// Only the offset is applied; scale and rotation are left out.
QRectF HonkPeek::posed_rect() const {
    return rest_rect().translated(pose_at(_anim_t).offset);
}

void HonkPeek::paintEvent(QPaintEvent*) {
    if (!visible_now) return;
    if (width() < MIN_AREA_SIDE || height() < MIN_AREA_SIDE) _take_area();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Pose pose = pose_at(_anim_t);
    const QRectF posed = rest_rect().translated(pose.offset);
    if (_show_tex.isNull()) {
        // The drawn goose follows the pose's offset only.
        paint_goose(p, posed.center(), std::min(posed.width(), posed.height()));
        return;
    }
    // The origin moves to the goose's centre first, so that turning and stretching happen about
    // it. The stretch follows the picture's own axes because scale() comes after rotate().
    p.translate(posed.center());
    p.rotate(pose.rotation * 180.0 / std::numbers::pi);
    p.scale(pose.scale_x, pose.scale_y);
    const QRectF target(-posed.width() / 2, -posed.height() / 2, posed.width(), posed.height());
    draw_smooth(p, target, _show_tex);
}

void HonkPeek::_press() {
    // A press within 360 ms of present() is swallowed without effect, so a tap already under way
    // when the goose appears does not send it off.
    if (_clock.monotonic_ms() < _ignore_skip_until_ms) return;
    dismiss();
}

bool HonkPeek::event(QEvent* event) {
    if (!visible_now) return QWidget::event(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt reports the second press of a quick pair as a double click, so it has to count as a
        // press too.
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            event->accept();
            _press();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::Wheel:
            // Nothing beneath the goose may see the rest of the gesture either.
            event->accept();
            return true;
        default:
            return QWidget::event(event);
    }
}

}  // namespace tw
