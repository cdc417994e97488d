// The title splash: the garden, the logo and the whole cast in one short hop, squash and
// wiggle, then the home screen. Warms the sound and vibration services on the way.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

class Clock;
class Scheduler;
class Services;
class SplashCastLayer;
class SplashDecorLayer;

class SplashScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr double HOLD_SEC = 2.4;
    static constexpr double REDUCED_SEC = 0.4;
    static constexpr double WASH_ALPHA = 0.28;
    static constexpr double LOGO_HEIGHT = 128.0;
    static constexpr int LOGO_TOP = 18;
    static constexpr int LOGO_BOTTOM = 150;
    static constexpr int LOGO_SIDE_INSET = 4;
    static constexpr int FOOTER_SIZE = 13;
    static constexpr int FOOTER_TOP_FROM_BOTTOM = 48;
    static constexpr int FOOTER_BOTTOM_FROM_BOTTOM = 18;
    static constexpr double CAST_SIDE_FRACTION = 0.22;
    static constexpr double CAST_SIDE_MAX = 108.0;
    static constexpr double CAST_DELAY_STEP_SEC = 0.08;
    static constexpr double TWINKLE_START = 0.7;
    static constexpr double TWINKLE_HIGH = 1.0;
    static constexpr double TWINKLE_LOW = 0.55;
    static constexpr double TWINKLE_STEP_SEC = 0.7;

    // One spot per cast member, in cast order, as fractions of the screen's width and height.
    static constexpr std::array<QPointF, 8> CAST_SPOTS = {{{0.16, 0.46},
                                                           {0.38, 0.42},
                                                           {0.62, 0.42},
                                                           {0.84, 0.46},
                                                           {0.2, 0.64},
                                                           {0.4, 0.7},
                                                           {0.6, 0.7},
                                                           {0.8, 0.62}}};

    // One cast member on the splash. `box` is its square at rest; the motion draws it
    // `offset_y` lower, scaled to `scale_y` in height and turned by `angle` radians, all about
    // the square's centre.
    struct CastEntry {
        int index = 0;
        std::string id;
        std::string picture_path;  // portrait or token game path; "" when the face is drawn
        QPixmap picture;
        QPointF spot;
        QRectF box;
        double rest_y = 0.0;
        double offset_y = 0.0;
        double scale_y = 1.0;
        double angle = 0.0;
    };

    // A twinkling dot near the logo and the cast.
    struct Accent {
        int side = 0;
        QPointF centre;  // fractions of the screen
        QColor colour;
        double opacity = 1.0;
    };

    // Every reference must outlive the screen. Warms the sound and vibration services at
    // once; starts when it is first shown.
    SplashScreen(Services& services, const UiContext& ui, const Clock& clock, Scheduler& scheduler,
                 FrameTicker& frames, QWidget* parent = nullptr);
    ~SplashScreen() override;

    // Called once, when the splash goes home; the shell opens the home screen from it.
    void set_on_home(std::function<void()> on_home) { _on_home = std::move(on_home); }

    // One frame, `seconds` after the last: the cast's motions, the twinkle, the deadline.
    void advance_frame(double seconds);
    bool needs_frames() const;

    // Read-only views for the shell and tests.
    bool going() const { return _going; }
    int64_t deadline_ms() const { return _deadline_ms; }
    bool cast_moving() const { return _cast_moving; }
    const std::vector<CastEntry>& cast() const { return _cast; }
    const std::vector<Accent>& accents() const { return _accents; }
    QWidget* logo() const { return _logo; }
    KitLabel* footer() const { return _footer; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    UiContext _ui;
    const Clock& _clock;
    Scheduler& _scheduler;
    FrameClient _frames;
    std::function<void()> _on_home;

    SplashDecorLayer* _decor = nullptr;
    QWidget* _logo = nullptr;
    SplashCastLayer* _cast_layer = nullptr;
    KitLabel* _footer = nullptr;
    std::vector<CastEntry> _cast;
    std::vector<Accent> _accents;

    bool _started = false;
    bool _going = false;
    bool _cast_moving = false;
    bool _twinkling = false;
    int64_t _deadline_ms = 0;
    double _cast_s = 0.0;     // seconds into the cast's motions
    double _twinkle_s = 0.0;  // seconds into the twinkle

    void _build_cast();
    void _layout_cast();
    void _layout_chrome();
    void _start();
    void _hold(double seconds);
    void _pose_cast();
    void _twinkle();
    void _go_home();
    bool _qa_hold() const;
    void _want_frames();
};

}  // namespace tw
