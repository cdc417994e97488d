// The studio splash, the first screen of every run: the studio's intro video on black (or its
// still picture), then a fade to black and the hand-over to the title splash.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"

class QAudioOutput;
class QFile;
class QMediaPlayer;
class QVideoSink;

namespace tw {

class Clock;
class IntroVideoView;
class Log;
class Scheduler;
class ShadeLayer;

class StudioSplashScreen : public QWidget {
    Q_OBJECT

  public:
    static inline const QString VIDEO_OGV = QStringLiteral("assets/brand/pindlebar-intro.ogv");
    static inline const QString VIDEO_MP4 = QStringLiteral("assets/brand/pindlebar-intro.mp4");
    static inline const QString STILL_PNG =
        QStringLiteral("assets/brand/pindlebar-intro-still.png");
    static constexpr int64_t HOLD_AFTER_PLAY_MS = 3500;
    static constexpr int64_t HARD_GUARD_MS = 5000;
    static constexpr double FADE_SEC = 0.25;
    static constexpr double REDUCED_SEC = 0.4;
    static constexpr double VIDEO_FADE_IN_SEC = 0.12;
    static inline const std::string MISSING_VIDEO_LOG = "Missing Zorbalink pindlebar-intro video";

    // Every reference must outlive the screen. It starts when it is first shown; frames come
    // from `frames` only while a deadline is set or a fade runs.
    StudioSplashScreen(const UiContext& ui, const Clock& clock, Scheduler& scheduler,
                       FrameTicker& frames, Log& log, QWidget* parent = nullptr);
    ~StudioSplashScreen() override;

    // Called once, when the fade to black has ended while the screen is still shown; the
    // shell opens the title splash from it.
    void set_on_done(std::function<void()> on_done) { _on_done = std::move(on_done); }

    // One frame, `seconds` after the last: the deadline check and the fades.
    void advance_frame(double seconds);
    bool needs_frames() const;

    // A path the media backend can open: a file inside the Qt resources is copied to a
    // temporary file held by `keep` (null for a file already on disk). Empty on failure.
    static QString playable_path(const QString& path, std::unique_ptr<QFile>& keep);

    // Read-only views for the shell and tests.
    bool gone() const { return _gone; }
    int64_t deadline_ms() const { return _deadline_ms; }
    bool video_playing() const { return _video_playing; }
    bool ios_safe() const { return _ios_safe; }
    // The resource path of the intro chosen, "" when none was.
    const QString& video_source() const { return _video_source; }
    QWidget* video_view() const;  // null on iOS
    double video_opacity() const;
    QWidget* still_picture() const { return _still; }  // null when the picture is missing
    bool still_shown() const;
    double fade_alpha() const;
    QMediaPlayer* player() const { return _player; }
    // Where the player hands its frames; null on iOS.
    QVideoSink* video_sink() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    UiContext _ui;
    const Clock& _clock;
    Scheduler& _scheduler;
    Log& _log;
    FrameClient _frames;
    std::function<void()> _on_done;

    IntroVideoView* _video_view = nullptr;
    QWidget* _still = nullptr;
    ShadeLayer* _fade = nullptr;
    QMediaPlayer* _player = nullptr;
    QAudioOutput* _audio = nullptr;
    std::unique_ptr<QFile> _video_copy;
    QString _video_source;

    bool _started = false;
    bool _painted = false;
    bool _video_waiting = false;  // a video was chosen; its player waits for the first paint
    bool _gone = false;
    bool _done = false;
    bool _video_playing = false;
    bool _ios_safe = false;
    int64_t _deadline_ms = 0;
    double _video_fade_s = -1.0;  // seconds into the video's fade-in; < 0 when none runs
    double _fade_s = -1.0;        // seconds into the fade to black; < 0 before leaving

    void _start();
    void _arm(int64_t hold_ms, int64_t guard_ms);
    void _choose_video();
    void _after_first_paint();
    void _load_video();
    void _play_video();
    void _first_frame();
    void _show_still();
    void _go_meadow();
    void _finish();
    bool _qa_hold() const;
    void _want_frames();
};

}  // namespace tw
