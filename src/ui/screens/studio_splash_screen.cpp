// The studio splash: the intro painted frame by frame as it plays, its still picture, the drawn
// name card while the still is missing, the deadlines and the fade to black.
#include "ui/screens/studio_splash_screen.hpp"

#include "ui/kit/skip_on_input.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/platform_info.hpp"
#include "platform/scheduler.hpp"
#include "services/brand.hpp"
#include "services/game_state.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/studio_card.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

// The intro, painted by the studio card one frame at a time at the view's size in device
// pixels, so painting the view is a plain copy. It lies in the widget stack under the still
// picture and the black fade layer, and starts transparent.
class IntroView : public QWidget {
  public:
    IntroView(const UiContext& ui, QWidget* parent) : QWidget(parent), _ui(ui) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int frame() const { return _shown; }
    // Paints frame `k` of the intro unless it is on show already.
    void show_frame(int k) {
        if (k == _shown) return;
        _shown = k;
        const QSize pixels = size() * devicePixelRatio();
        if (!_card || _card->size() != pixels) _card.emplace(pixels, faces());
        _card->paint(_frame, StudioCard::frame_time(k));
        _frame.setDevicePixelRatio(devicePixelRatio());
        // The intro opens and closes on black: the still stays over the opening, and the
        // closing is where the intro ends.
        const bool lit = intro_frame_lit(_frame);
        if (lit && _on_first_frame) std::exchange(_on_first_frame, nullptr)();
        if (!lit && _was_lit && _on_dark_again) std::exchange(_on_dark_again, nullptr)();
        _was_lit = _was_lit || lit;
        if (_opacity > 0.0) update();
    }
    // The card's sky and the last frame go once the intro is over.
    void release() {
        _card.reset();
        _frame = QImage();
        update();
    }
    // Called once, when the first frame with a picture on it has been painted.
    void set_on_first_frame(std::function<void()> on_first) {
        _on_first_frame = std::move(on_first);
    }
    // Called once, at the first black frame after one with a picture.
    void set_on_dark_again(std::function<void()> on_dark) { _on_dark_again = std::move(on_dark); }
    double opacity() const { return _opacity; }
    void set_opacity(double opacity) {
        opacity = std::clamp(opacity, 0.0, 1.0);
        if (opacity == _opacity) return;
        _opacity = opacity;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (_opacity <= 0.0 || _frame.isNull()) return;
        QPainter painter(this);
        painter.setOpacity(_opacity);
        painter.drawImage(QPointF(0, 0), _frame);
    }

  private:
    const UiContext& _ui;
    std::optional<StudioCard> _card;
    QImage _frame;
    int _shown = -1;
    std::function<void()> _on_first_frame;
    std::function<void()> _on_dark_again;
    bool _was_lit = false;
    double _opacity = 0.0;

    StudioCardFaces faces() const {
        ThemeFaces& theme = ThemeFaces::of(_ui);
        const QFont fallback;
        return {theme.regular().value_or(fallback), theme.bold().value_or(fallback)};
    }
};

// A full-screen black layer at a given alpha; it takes no input.
class ShadeLayer : public QWidget {
  public:
    explicit ShadeLayer(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    double alpha() const { return _alpha; }
    void set_alpha(double alpha) {
        alpha = std::clamp(alpha, 0.0, 1.0);
        if (alpha == _alpha) return;
        _alpha = alpha;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (_alpha <= 0.0) return;
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(_alpha)));
    }

  private:
    double _alpha = 0.0;
};

namespace {

// The studio's name under a small flame, warm on black: what shows when no
// still picture is there, under the intro until its first frame.
void paint_name_card(const UiContext& ui, QPainter& p, const QRectF& area) {
    const QPointF centre = area.center();
    const double unit = std::min(area.width(), area.height() * 0.6) / 10.0;

    QRadialGradient glow(centre - QPointF(0, unit * 1.2), unit * 4.5);
    glow.setColorAt(0.0, ThemeColors::with_alpha(ThemeColors::ORANGE, 0.22));
    glow.setColorAt(1.0, ThemeColors::with_alpha(ThemeColors::ORANGE, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre - QPointF(0, unit * 1.2), unit * 4.5, unit * 4.5);

    // A teardrop flame: round at the bottom, pointed at the top.
    const QPointF base = centre - QPointF(0, unit * 0.9);
    const double r = unit * 0.62;
    QPainterPath flame;
    flame.moveTo(base + QPointF(0, -r * 2.6));
    flame.cubicTo(base + QPointF(r * 0.5, -r * 1.6), base + QPointF(r * 1.1, -r * 0.9),
                  base + QPointF(r, 0));
    flame.arcTo(QRectF(base - QPointF(r, r), QSizeF(r * 2, r * 2)), 0, -180);
    flame.cubicTo(base + QPointF(-r * 1.1, -r * 0.9), base + QPointF(-r * 0.5, -r * 1.6),
                  base + QPointF(0, -r * 2.6));
    p.setBrush(ThemeColors::ORANGE);
    p.drawPath(flame);
    p.setBrush(ThemeColors::SOFT_YELLOW);
    p.drawEllipse(base + QPointF(0, r * 0.15), r * 0.45, r * 0.55);

    QFont fallback;
    fallback.setBold(true);
    const int size = std::max(12, static_cast<int>(std::lround(unit * 0.95)));
    p.setFont(AppTheme::face(ui, true, size, fallback));
    p.setPen(ThemeColors::CREAM);
    const QRectF text_box(area.left(), centre.y() + unit * 0.4, area.width(), unit * 1.6);
    p.drawText(text_box, Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(Brand::STUDIO));
}

}  // namespace

StudioSplashScreen::StudioSplashScreen(const UiContext& ui, const Clock& clock,
                                       Scheduler& scheduler, FrameTicker& frames, Log& log,
                                       QWidget* parent)
    : QWidget(parent),
      _ui(ui),
      _clock(clock),
      _scheduler(scheduler),
      _log(log),
      _frames(frames, [this](double seconds) { advance_frame(seconds); }) {
    new SkipOnInput(this, [this] { _go_meadow(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    _ios_safe = _ui.platform.kind() == PlatformKind::IOS;

    if (!_ios_safe) {
        _intro_view = new IntroView(_ui, this);
        UiFactory::fill_parent(_intro_view);
    }
    if (const QPixmap still = _ui.picture(STILL_PNG); !still.isNull()) {
        _still = new ImageBox(still, ImageBox::Mode::FIT, this);
        _still->setAttribute(Qt::WA_TransparentForMouseEvents);
        UiFactory::fill_parent(_still);
        _still->hide();
    }
    _fade = new ShadeLayer(this);
    UiFactory::fill_parent(_fade);
    _show_still();
}

StudioSplashScreen::~StudioSplashScreen() {
    // No later screen shows the still: its pixels go back with the screen.
    _ui.forget_picture(STILL_PNG);
}

QWidget* StudioSplashScreen::intro_view() const {
    return _intro_view;
}

double StudioSplashScreen::intro_opacity() const {
    return _intro_view ? _intro_view->opacity() : 0.0;
}

int StudioSplashScreen::intro_frame() const {
    return _intro_view ? _intro_view->frame() : -1;
}

bool StudioSplashScreen::still_shown() const {
    return _still && !_still->isHidden();
}

double StudioSplashScreen::fade_alpha() const {
    return _fade->alpha();
}

bool StudioSplashScreen::_qa_hold() const {
    return !_ui.game.qa_force().empty();
}

void StudioSplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    if (!_started) _start();
}

void StudioSplashScreen::_start() {
    _started = true;
    if (_qa_hold()) {
        _show_still();
        return;
    }
    if (_ui.game.settings().reduced_motion) {
        const auto reduced_ms = static_cast<int64_t>(std::lround(REDUCED_SEC * 1000));
        _arm(reduced_ms, reduced_ms);
        return;
    }
    _arm(HOLD_AFTER_PLAY_MS, HARD_GUARD_MS);
    if (_ios_safe) {
        _show_still();
        return;
    }
    // The intro waits until the still has been drawn: painting it is what would otherwise
    // stand between the start and the first picture.
    _intro_waiting = true;
    if (_painted) _after_first_paint();
}

void StudioSplashScreen::_arm(int64_t hold_ms, int64_t guard_ms) {
    _deadline_ms = _clock.monotonic_ms() + std::max(hold_ms, guard_ms);
    QPointer<StudioSplashScreen> self(this);
    // The intro runs on while the game is paused and ignores any time scaling.
    for (int64_t ms : {hold_ms, guard_ms}) {
        _scheduler.after_ms(ms, TimerMode::ALWAYS, [self] {
            if (self) self->_go_meadow();
        });
    }
    _want_frames();
}

void StudioSplashScreen::_after_first_paint() {
    if (!_intro_waiting) return;
    _intro_waiting = false;
    QPointer<StudioSplashScreen> self(this);
    _scheduler.next_frame([self] {
        if (self) self->_play_intro();
    });
}

void StudioSplashScreen::_play_intro() {
    if (_gone) return;
    // The still stays up until there is a frame to show in its place.
    _intro_view->set_on_first_frame([self = QPointer<StudioSplashScreen>(this)] {
        if (self) self->_first_frame();
    });
    // The hold ends with the intro: at its closing fade, or at its end at the latest.
    _intro_view->set_on_dark_again([self = QPointer<StudioSplashScreen>(this)] {
        if (self) self->_go_meadow();
    });
    _intro_start_ms = _clock.monotonic_ms();
    _intro_playing = true;
    _intro_view->show_frame(0);
    _want_frames();
}

// The frame the clock has reached since the intro started, at the intro's own rate.
void StudioSplashScreen::_next_intro_frame() {
    const int64_t elapsed = std::max<int64_t>(0, _clock.monotonic_ms() - _intro_start_ms);
    const int64_t k = elapsed * StudioCard::FPS / 1000;
    if (k >= StudioCard::FRAMES) {
        _go_meadow();
        return;
    }
    _intro_view->show_frame(static_cast<int>(k));
}

void StudioSplashScreen::_first_frame() {
    if (_gone || !_intro_playing) return;
    // Over the still, the frame takes its place at once: a fade would dip through black.
    if (_still && !_still->isHidden()) {
        _intro_view->set_opacity(1.0);
        _still->hide();
    } else {
        _intro_fade_s = 0.0;
    }
    _want_frames();
}

void StudioSplashScreen::_show_still() {
    if (_still) _still->show();
}

void StudioSplashScreen::_go_meadow() {
    if (_gone || !isVisible() || _qa_hold()) return;
    _gone = true;
    _deadline_ms = 0;
    _intro_playing = false;
    _fade_s = 0.0;
    _want_frames();
}

void StudioSplashScreen::advance_frame(double seconds) {
    if (_intro_playing) _next_intro_frame();
    if (_intro_fade_s >= 0.0) {
        _intro_fade_s += seconds;
        _intro_view->set_opacity(_intro_fade_s / INTRO_FADE_IN_SEC);
        if (_intro_fade_s >= INTRO_FADE_IN_SEC) _intro_fade_s = -1.0;
    }
    if (!_gone && _deadline_ms > 0 && _clock.monotonic_ms() >= _deadline_ms) _go_meadow();
    if (_fade_s >= 0.0 && !_done) {
        _fade_s += seconds;
        _fade->set_alpha(_fade_s / FADE_SEC);
        if (_fade_s >= FADE_SEC) {
            _finish();
            return;
        }
    }
    if (!needs_frames()) _frames.stop_frames();
}

void StudioSplashScreen::_finish() {
    _done = true;
    _frames.stop_frames();
    if (_intro_view) _intro_view->release();
    if (isVisible() && _on_done) _on_done();
}

bool StudioSplashScreen::needs_frames() const {
    if (_done) return false;
    return _intro_playing || _intro_fade_s >= 0.0 || _fade_s >= 0.0 || (!_gone && _deadline_ms > 0);
}

void StudioSplashScreen::_want_frames() {
    if (needs_frames()) _frames.request_frames();
}

void StudioSplashScreen::paintEvent(QPaintEvent*) {
    if (!_painted) {
        _painted = true;
        _after_first_paint();
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (_still) return;
    painter.setRenderHint(QPainter::Antialiasing);
    paint_name_card(_ui, painter, QRectF(rect()));
}

}  // namespace tw
