// The studio splash, the first screen of every run: the studio's intro on black (or its still
// picture), then a fade to black and the hand-over to the title splash.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

class Clock;
class IntroView;
class Log;
class Scheduler;
class ShadeLayer;

class StudioSplashScreen : public QWidget {
    Q_OBJECT

  public:
    static inline const QString STILL_PNG =
        QStringLiteral("assets/brand/pindlebar-intro-still.png");
    static constexpr int64_t HOLD_AFTER_PLAY_MS = 3500;
    static constexpr int64_t HARD_GUARD_MS = 5000;
    static constexpr double FADE_SEC = 0.25;
    static constexpr double REDUCED_SEC = 0.4;
    static constexpr double INTRO_FADE_IN_SEC = 0.12;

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

    // Read-only views for the shell and tests.
    bool gone() const { return _gone; }
    int64_t deadline_ms() const { return _deadline_ms; }
    bool intro_playing() const { return _intro_playing; }
    bool ios_safe() const { return _ios_safe; }
    QWidget* intro_view() const;  // null on iOS
    double intro_opacity() const;
    // The intro's frame on show (StudioCard::FRAMES of them), -1 before the first.
    int intro_frame() const;
    QWidget* still_picture() const { return _still; }  // null when the picture is missing
    bool still_shown() const;
    double fade_alpha() const;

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

    IntroView* _intro_view = nullptr;
    QWidget* _still = nullptr;
    ShadeLayer* _fade = nullptr;

    bool _started = false;
    bool _painted = false;
    bool _intro_waiting = false;  // the intro waits for the still's first paint
    bool _gone = false;
    bool _done = false;
    bool _intro_playing = false;
    bool _ios_safe = false;
    int64_t _deadline_ms = 0;
    int64_t _intro_start_ms = 0;
    double _intro_fade_s = -1.0;  // seconds into the intro's fade-in; < 0 when none runs
    double _fade_s = -1.0;        // seconds into the fade to black; < 0 before leaving

    void _start();
    void _arm(int64_t hold_ms, int64_t guard_ms);
    void _after_first_paint();
    void _play_intro();
    void _next_intro_frame();
    void _first_frame();
    void _show_still();
    void _go_meadow();
    void _finish();
    bool _qa_hold() const;
    void _want_frames();
};

}  // namespace tw
