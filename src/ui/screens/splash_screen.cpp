// The title splash: its layers, the cast's four motions, the twinkling accents and the hold
// before the home screen.
#include "ui/screens/splash_screen.hpp"

#include "ui/kit/skip_on_input.hpp"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "characters/character_defs.hpp"
#include "platform/clock.hpp"
#include "platform/scheduler.hpp"
#include "services/brand.hpp"
#include "services/game_state.hpp"
#include "services/services.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"

#include "ui/kit/theme.hpp"

namespace tw {

// _build_cast reads CAST_SPOTS with each cast index, so a cast larger than the spot table would
// read past its end. A smaller cast just leaves the last spots unused.
static_assert(CharacterDefs::CAST.size() <= SplashScreen::CAST_SPOTS.size(),
              "every cast member needs a spot on the title splash");

// The cream wash over the garden and the accents on it; takes no input.
class SplashDecorLayer : public QWidget {
  public:
    SplashDecorLayer(QWidget* parent, const std::vector<SplashScreen::Accent>& accents)
        : QWidget(parent), _accents(accents) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Turns the fractional centre into pixels and adds a one-pixel margin for the antialiased
    // edge. An 18-pixel dot centred at (44, 196) spans 35 to 53 across and gets a rectangle from
    // 34 to 54.
    QRect accent_rect(const SplashScreen::Accent& accent) const {
        const QPointF centre(accent.centre.x() * width(), accent.centre.y() * height());
        const double half = accent.side / 2.0;
        return QRectF(centre - QPointF(half, half), QSizeF(accent.side, accent.side))
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    }
    void refresh_accents() {
        for (const auto& accent : _accents)
            update(accent_rect(accent));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(),
                   ThemeColors::with_alpha(Theme::fill(Theme::mode_at(this), ThemeColors::CREAM),
                                           SplashScreen::WASH_ALPHA));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (const auto& accent : _accents) {
            // Takes the repaint margin off again, so the dot is drawn at its own size inside the
            // area that refresh_accents invalidates.
            const QRectF box = QRectF(accent_rect(accent)).adjusted(1, 1, -1, -1);
            p.setOpacity(accent.opacity);
            p.setBrush(accent.colour);
            p.drawEllipse(box);
            // A small highlight, so the dots read as sparkles rather than holes.
            p.setBrush(ThemeColors::with_alpha(ThemeColors::WHITE, 0.55));
            const double r = box.width() * 0.18;
            p.drawEllipse(box.center() - QPointF(box.width() * 0.17, box.height() * 0.17), r, r);
        }
    }

  private:
    const std::vector<SplashScreen::Accent>& _accents;
};

// The cast, each member drawn in its pose about its square's centre; takes no input.
class SplashCastLayer : public QWidget {
  public:
    SplashCastLayer(QWidget* parent, const std::vector<SplashScreen::CastEntry>& cast)
        : QWidget(parent), _cast(cast) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Qt applies these steps to a point in reverse order: centre to the origin, squash, turn, then
    // back with the offset. The offset therefore stays vertical on screen even for a turned
    // member. A box from 150 to 250 with scale_y 0.86 is drawn from 157 to 243, shrinking at both
    // top and bottom.
    static QTransform pose(const SplashScreen::CastEntry& entry) {
        const QPointF centre = entry.box.center();
        QTransform t;
        t.translate(centre.x(), centre.y() + entry.offset_y);
        t.rotateRadians(entry.angle);
        t.scale(1.0, entry.scale_y);
        t.translate(-centre.x(), -centre.y());
        return t;
    }
    // The bounding box of the posed square, with two pixels to spare for smoothed edges. The paint
    // test and the repaint areas in _pose_cast both rely on it, so it must cover what the pose
    // draws.
    static QRect drawn_rect(const SplashScreen::CastEntry& entry) {
        return pose(entry).mapRect(entry.box).toAlignedRect().adjusted(-2, -2, 2, 2);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const auto& entry : _cast) {
            // Boxes stay empty until _layout_cast has run with a width above zero.
            if (entry.box.isEmpty() || !event->rect().intersects(drawn_rect(entry))) continue;
            p.save();
            p.setTransform(pose(entry));
            if (!entry.picture.isNull()) {
                draw_smooth(p, FaceArt::fitted(QSizeF(entry.picture.size()), entry.box),
                            entry.picture);
            } else {
                FaceArt::paint_face(p, entry.box, entry.id);
            }
            p.restore();
        }
    }

  private:
    const std::vector<SplashScreen::CastEntry>& _cast;
};

namespace {

// One leg of a motion: to `to` over `seconds`.
struct Leg {
    double seconds;
    double to;
    QEasingCurve::Type ease = QEasingCurve::Linear;
};

// Names the CastEntry field a motion drives; the other two keep their resting values.
enum class Moves { OFFSET, SCALE_Y, ANGLE };

struct Motion {
    Moves what;
    double from;  // the value from the start of the animation, through the delay
    std::vector<Leg> legs;

    // The length of the legs alone; the member's start delay is not included.
    double seconds() const {
        double total = 0.0;
        for (const Leg& leg : legs)
            total += leg.seconds;
        return total;
    }
    // Walks the legs, each starting from the value where the one before ended, and keeps the last
    // target once all are over. For the hop at 0.33 s, the first leg has used 0.22 s and left -12;
    // the remaining 0.11 s is half of the second leg, giving -6. Expects t of 0 or more, which
    // _pose_cast ensures.
    double at(double t) const {
        double value = from;
        for (const Leg& leg : legs) {
            if (t < leg.seconds) {
                const double k = QEasingCurve(leg.ease).valueForProgress(t / leg.seconds);
                return value + (leg.to - value) * k;
            }
            t -= leg.seconds;
            value = leg.to;
        }
        return value;
    }
};

// Member i's motion, by i modulo 4: hop, squash, wiggle, pop up.
const Motion& motion_for(int index) {
    // In the squash, the 0.45 s leg from 1.0 to 1.0 is a pause between two dips. OutBack
    // overshoots its target, so the pop-up rises a little above its resting place before it
    // settles.
    static const std::array<Motion, 4> MOTIONS = {{
        {Moves::OFFSET,
         0.0,
         {{0.22, -12.0, QEasingCurve::InOutSine},
          {0.22, 0.0, QEasingCurve::InOutSine},
          {0.18, -8.0, QEasingCurve::InOutSine},
          {0.18, 0.0, QEasingCurve::InOutSine}}},
        {Moves::SCALE_Y, 1.0, {{0.08, 0.86}, {0.12, 1.0}, {0.45, 1.0}, {0.08, 0.86}, {0.12, 1.0}}},
        {Moves::ANGLE, 0.0, {{0.18, 0.14}, {0.22, -0.12}, {0.18, 0.0}}},
        {Moves::OFFSET, 16.0, {{0.32, 0.0, QEasingCurve::OutBack}}},
    }};
    return MOTIONS[static_cast<size_t>(index % 4)];
}

// Staggers the starts by cast order. With eight members the last to finish is index 5, whose 0.4 s
// delay and 0.85 s squash end at 1.25 s, well inside HOLD_SEC.
double delay_for(int index) {
    return SplashScreen::CAST_DELAY_STEP_SEC * index;
}

double ease_sine(double from, double to, double t) {
    return from + (to - from) * QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t);
}

}  // namespace

SplashScreen::SplashScreen(Services& services, const UiContext& ui, const Clock& clock,
                           Scheduler& scheduler, FrameTicker& frames, QWidget* parent)
    : QWidget(parent),
      _ui(ui),
      _clock(clock),
      _scheduler(scheduler),
      _frames(frames, [this](double seconds) { advance_frame(seconds); }) {
    // Input leads to the same _go_home as the timer and the deadline, so its guards cover all
    // three.
    new SkipOnInput(this, [this] { _go_home(); });
    setFocusPolicy(Qt::StrongFocus);

    // Sibling widgets stack in the order they are added, so the background comes first and the
    // wash, logo, cast and footer follow.
    UiFactory::garden_background(_ui, this);
    // The first frame of a long sound or pulse should not wait for the device.
    services.audio.warm();
    services.haptics.warm();

    const bool still = _ui.game.settings().reduced_motion;
    _accents = {
        {18, {0.11, 0.245}, ThemeColors::lightened(ThemeColors::ORANGE, 0.35), 1.0},
        {14, {0.89, 0.27}, ThemeColors::PEACH, 1.0},
        {10, {0.5, 0.315}, ThemeColors::MINT, 1.0},
        {10, {0.08, 0.575}, ThemeColors::SKY, 1.0},
        {8, {0.9, 0.775}, ThemeColors::LAVENDER, 1.0},
    };
    // Starts at the value _twinkle gives for time 0, so the first frame causes no jump. With
    // reduced motion the dots keep full opacity and ask for no frames.
    if (!still) {
        for (Accent& accent : _accents)
            accent.opacity = TWINKLE_START;
        _twinkling = true;
    }
    _decor = new SplashDecorLayer(this, _accents);

    _logo = UiFactory::wordmark(_ui, LOGO_HEIGHT);
    _logo->setParent(this);
    _logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    _build_cast();
    _cast_layer = new SplashCastLayer(this, _cast);

    _footer = UiFactory::caption_label(_ui, QString::fromUtf8(Brand::STUDIO), FOOTER_SIZE);
    _footer->setParent(this);
    _footer->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Needs the layers, logo and footer to exist already, as it sets the geometry of all four.
    _layout_chrome();
    _want_frames();
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::_build_cast() {
    _cast.clear();
    for (size_t i = 0; i < CharacterDefs::CAST.size(); ++i) {
        CastEntry entry;
        entry.index = static_cast<int>(i);
        entry.id = std::string(CharacterDefs::CAST[i].id);
        entry.spot = CAST_SPOTS[i];
        // The portrait is preferred and the token is the fallback. If neither loads, the picture
        // stays null and the cast layer paints the face from the id.
        for (const std::string& path :
             {CharacterDefs::portrait_path(entry.id), CharacterDefs::token_path(entry.id)}) {
            const QPixmap picture = _ui.picture(path);
            if (picture.isNull()) continue;
            entry.picture = picture;
            entry.picture_path = path;
            break;
        }
        _cast.push_back(std::move(entry));
    }
}

// A non-empty qa_force keeps the splash on screen: _start sets no motion or deadline, and _go_home
// refuses to leave. The twinkle still runs unless motion is reduced.
bool SplashScreen::_qa_hold() const {
    return !_ui.game.qa_force().empty();
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layout_chrome();
    _layout_cast();
}

void SplashScreen::_layout_chrome() {
    _decor->setGeometry(rect());
    _cast_layer->setGeometry(rect());
    // The width is held at 0 or more for a screen narrower than the two insets.
    _logo->setGeometry(LOGO_SIDE_INSET, LOGO_TOP, std::max(0, width() - 2 * LOGO_SIDE_INSET),
                       LOGO_BOTTOM - LOGO_TOP);
    _footer->setGeometry(0, height() - FOOTER_TOP_FROM_BOTTOM, width(),
                         FOOTER_TOP_FROM_BOTTOM - FOOTER_BOTTOM_FROM_BOTTOM);
}

void SplashScreen::_layout_cast() {
    const double w = width();
    const double h = height();
    // The square follows the width until the cap: 88 pixels on a 400-pixel screen, and 108 from
    // about 491 upwards. Pose fields are left alone, so a resize does not restart a motion.
    const double side = std::min(CAST_SIDE_FRACTION * w, CAST_SIDE_MAX);
    for (CastEntry& entry : _cast) {
        const QPointF centre(entry.spot.x() * w, entry.spot.y() * h);
        entry.box = QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
        entry.rest_y = entry.box.top();
    }
    _cast_layer->update();
}

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    // A widget can be shown more than once; the flag keeps a later show from replaying the motions
    // or setting a new hold.
    if (!_started) _start();
}

void SplashScreen::_start() {
    _started = true;
    _layout_cast();
    if (_qa_hold()) return;
    if (_ui.game.settings().reduced_motion) {
        _hold(REDUCED_SEC);
        return;
    }
    _cast_moving = true;
    _cast_s = 0.0;
    // Applies the starting values before the first frame, so the pop-up members already sit 16
    // pixels low while they wait out their delay.
    _pose_cast();
    _hold(HOLD_SEC);
}

void SplashScreen::_hold(double seconds) {
    const auto ms = static_cast<int64_t>(std::lround(seconds * 1000));
    // The deadline backs up the scheduled call: advance_frame checks it too, and whichever comes
    // first goes home.
    _deadline_ms = _clock.monotonic_ms() + ms;
    // Becomes null if the screen is destroyed before the timer fires, which turns the callback
    // into a no-op.
    QPointer<SplashScreen> self(this);
    // The splash runs on while the game is paused and ignores any time scaling.
    _scheduler.after_ms(ms, TimerMode::ALWAYS, [self] {
        if (self) self->_go_home();
    });
    // With reduced motion nothing has asked for frames so far; the deadline now gives a reason to.
    _want_frames();
}

void SplashScreen::_pose_cast() {
    bool moving = false;
    for (CastEntry& entry : _cast) {
        const Motion& motion = motion_for(entry.index);
        const double t = _cast_s - delay_for(entry.index);
        const double value = motion.at(std::max(0.0, t));
        // Also true while t is negative, so a member still waiting for its turn keeps the
        // animation going. Index 3 at 0.1 s has t = -0.14 and holds its starting value.
        if (t < motion.seconds()) moving = true;

        // Must be taken before the field changes: the repaint joins the old and new areas, and
        // without the old one the previous pose would leave traces.
        const QRect before = SplashCastLayer::drawn_rect(entry);
        double& field = motion.what == Moves::OFFSET    ? entry.offset_y
                        : motion.what == Moves::SCALE_Y ? entry.scale_y
                                                        : entry.angle;
        if (field == value) continue;
        field = value;
        _cast_layer->update(before.united(SplashCastLayer::drawn_rect(entry)));
    }
    _cast_moving = moving;
}

void SplashScreen::_twinkle() {
    double opacity = 0.0;
    if (_twinkle_s < TWINKLE_STEP_SEC) {
        opacity = ease_sine(TWINKLE_START, TWINKLE_HIGH, _twinkle_s / TWINKLE_STEP_SEC);
    } else {
        // After the first rise from 0.7 to 1.0, the opacity loops every 1.4 s, down to 0.55 and
        // back. At 1.75 s the phase is 1.05, halfway up again, which gives 0.775.
        const double phase = std::fmod(_twinkle_s - TWINKLE_STEP_SEC, 2 * TWINKLE_STEP_SEC);
        opacity = phase < TWINKLE_STEP_SEC
                      ? ease_sine(TWINKLE_HIGH, TWINKLE_LOW, phase / TWINKLE_STEP_SEC)
                      : ease_sine(TWINKLE_LOW, TWINKLE_HIGH,
                                  (phase - TWINKLE_STEP_SEC) / TWINKLE_STEP_SEC);
    }
    for (Accent& accent : _accents)
        accent.opacity = opacity;
    _decor->refresh_accents();
}

void SplashScreen::advance_frame(double seconds) {
    if (_going) {
        _frames.stop_frames();
        return;
    }
    if (_cast_moving) {
        _cast_s += seconds;
        _pose_cast();
    }
    if (_twinkling) {
        _twinkle_s += seconds;
        _twinkle();
    }
    // Zero means no deadline is set. The clock is read directly, so the hold does not depend on
    // the frame times passed in.
    if (_deadline_ms > 0 && _clock.monotonic_ms() >= _deadline_ms) {
        _go_home();
        return;
    }
    if (!needs_frames()) _frames.stop_frames();
}

// The twinkle has no end of its own, so with full motion frames are wanted until the splash goes
// home.
bool SplashScreen::needs_frames() const {
    return !_going && (_cast_moving || _twinkling || _deadline_ms > 0);
}

void SplashScreen::_want_frames() {
    if (needs_frames()) _frames.request_frames();
}

void SplashScreen::_go_home() {
    // A call while hidden changes nothing and leaves the deadline set, so a later frame can still
    // go home once the screen is visible.
    if (_going || !isVisible() || _qa_hold()) return;
    // Set before the callback runs, so a second call from input, timer or frame returns early and
    // _on_home runs at most once.
    _going = true;
    _deadline_ms = 0;
    _frames.stop_frames();
    if (_on_home) _on_home();
}

}  // namespace tw
