// The studio splash: intro video through Qt Multimedia, its still picture, the drawn name
// card while neither exists, the deadlines and the fade to black.
#include "ui/screens/studio_splash_screen.hpp"

#include "ui/kit/skip_on_input.hpp"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QTemporaryFile>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/platform_info.hpp"
#include "platform/scheduler.hpp"
#include "services/brand.hpp"
#include "services/game_state.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/screens/intro_frame.hpp"

namespace tw {

// The intro's frames, stretched over the whole screen at the view's opacity. Painting the
// frames ourselves (instead of a QVideoWidget, which in Qt 6.4 is a native child window)
// keeps the view in the widget stack: it can start transparent, fade in, and lie under the
// still picture and the black fade layer. Each frame is converted on the CPU straight to the
// view's size in device pixels, so painting it is a plain copy.
class IntroVideoView : public QWidget {
  public:
    explicit IntroVideoView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Made when first asked for: the first sink brings up the media back end, which can wait
    // until the screen has been drawn.
    QVideoSink* sink() {
        if (_sink) return _sink;
        _sink = new QVideoSink(this);
        connect(_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            const QImage image = intro_frame_image(frame, size() * devicePixelRatio());
            if (image.isNull()) return;
            _frame = image;
            _frame.setDevicePixelRatio(devicePixelRatio());
            // The intro opens and closes on black: the still stays over the opening, and the
            // closing is where the intro ends.
            const bool lit = intro_frame_lit(_frame);
            if (lit && _on_first_frame) std::exchange(_on_first_frame, nullptr)();
            if (!lit && _was_lit && _on_dark_again) std::exchange(_on_dark_again, nullptr)();
            _was_lit = _was_lit || lit;
            if (_opacity > 0.0) update();
        });
        return _sink;
    }
    bool has_frame() const { return !_frame.isNull(); }
    // Called once, when the first frame with a picture on it has been converted.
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
    QVideoSink* _sink = nullptr;
    QImage _frame;
    std::function<void()> _on_first_frame;
    std::function<void()> _on_dark_again;
    bool _was_lit = false;
    double _opacity = 0.0;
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

// The studio's name under a small flame, warm on black: what the intro shows when neither
// its video nor its still picture is there.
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
        _video_view = new IntroVideoView(this);
        UiFactory::fill_parent(_video_view);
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
    // The player goes before the temporary copy it may be reading.
    delete _player;
}

QWidget* StudioSplashScreen::video_view() const {
    return _video_view;
}

QVideoSink* StudioSplashScreen::video_sink() const {
    return _video_view ? _video_view->sink() : nullptr;
}

double StudioSplashScreen::video_opacity() const {
    return _video_view ? _video_view->opacity() : 0.0;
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
    _choose_video();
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

void StudioSplashScreen::_choose_video() {
    for (const QString& game_path : {VIDEO_OGV, VIDEO_MP4}) {
        if (QFile::exists(_ui.resource_path(game_path))) {
            _video_source = game_path;
            break;
        }
    }
    if (_video_source.isEmpty()) {
        _log.error(MISSING_VIDEO_LOG);
        _show_still();
        return;
    }
    // The player, its back end and the file wait until the still has been drawn: they are
    // what would otherwise stand between the start and the first picture.
    _video_waiting = true;
    if (_painted) _after_first_paint();
}

void StudioSplashScreen::_after_first_paint() {
    if (!_video_waiting) return;
    _video_waiting = false;
    QPointer<StudioSplashScreen> self(this);
    _scheduler.next_frame([self] {
        if (self) self->_load_video();
    });
}

void StudioSplashScreen::_load_video() {
    if (_gone) return;
    const QString local = playable_path(_ui.resource_path(_video_source), _video_copy);
    _player = new QMediaPlayer(this);
    _audio = new QAudioOutput(this);
    _audio->setVolume(1.0f);  // 0 dB
    _player->setAudioOutput(_audio);
    _player->setVideoOutput(_video_view->sink());
    // The still stays up until there is a frame to show in its place.
    _video_view->set_on_first_frame([self = QPointer<StudioSplashScreen>(this)] {
        if (self) self->_first_frame();
    });
    // The hold ends with the video: at its closing fade, or at its end at the latest.
    _video_view->set_on_dark_again([self = QPointer<StudioSplashScreen>(this)] {
        if (self) self->_go_meadow();
    });
    connect(_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia) _go_meadow();
    });
    if (!local.isEmpty()) _player->setSource(QUrl::fromLocalFile(local));
    _play_video();
}

QString StudioSplashScreen::playable_path(const QString& path, std::unique_ptr<QFile>& keep) {
    keep.reset();
    if (!path.startsWith(QLatin1Char(':'))) return path;
    // The media backends read files from disk only, not from inside the executable's Qt
    // resources, so the intro is copied out; the copy lives as long as `keep` does.
    QFile resource(path);
    std::unique_ptr<QTemporaryFile> copy(QTemporaryFile::createNativeFile(resource));
    if (!copy) return {};
    const QString local = copy->fileName();
    keep = std::move(copy);
    return local;
}

void StudioSplashScreen::_play_video() {
    if (_gone || !_player) return;
    _player->play();
    _video_playing = true;
}

void StudioSplashScreen::_first_frame() {
    if (_gone || !_video_playing) return;
    // Over the still, the frame takes its place at once: a fade would dip through black.
    if (_still && !_still->isHidden()) {
        _video_view->set_opacity(1.0);
        _still->hide();
    } else {
        _video_fade_s = 0.0;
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
    if (_video_playing && _player) _player->stop();
    _video_playing = false;
    _fade_s = 0.0;
    _want_frames();
}

void StudioSplashScreen::advance_frame(double seconds) {
    if (_video_fade_s >= 0.0) {
        _video_fade_s += seconds;
        _video_view->set_opacity(_video_fade_s / VIDEO_FADE_IN_SEC);
        if (_video_fade_s >= VIDEO_FADE_IN_SEC) _video_fade_s = -1.0;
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
    if (isVisible() && _on_done) _on_done();
}

bool StudioSplashScreen::needs_frames() const {
    if (_done) return false;
    return _video_fade_s >= 0.0 || _fade_s >= 0.0 || (!_gone && _deadline_ms > 0);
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
