// Honk the goose hops up over the board after a counted wrong seat, laughs and drops away
// again in about a second; `finished` tells the gameplay screen that the goose has gone.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/kit/ui_context.hpp"

namespace tw {

class Clock;
class FrameClient;
class FrameTicker;
class GameState;

// A child of the gameplay screen that covers it whole while the goose is up, swallowing every
// touch. Advanced by the frame ticker through advance(); it asks for frames with
// frames_needed() and needs them while needs_frames() says so.
class HonkPeek : public QWidget {
    Q_OBJECT

  public:
    static constexpr double ANIM_S = 1.1;
    static constexpr double HOLD_REDUCED_S = 0.82;
    static constexpr double ENTER_END = 0.22;
    static constexpr double LAUGH_END = 0.74;
    static constexpr double GOOSE_FRAC = 0.62;
    static constexpr int64_t SKIP_GRACE_MS = 360;
    static constexpr int DEFAULT_WIDTH = 393;
    static constexpr int DEFAULT_HEIGHT = 852;
    static constexpr int MIN_AREA_SIDE = 32;
    static constexpr double NO_PICTURE_ASPECT = 1.11;

    struct Pose {
        QPointF offset;  // added to the rest rectangle's position
        double scale_x = 1.0;
        double scale_y = 1.0;
        double rotation = 0.0;  // radians, about the goose's centre
    };

    // `game` (QA hook, reduced motion) and `clock` must outlive the goose.
    // Reads the play state through `ui.game`; pictures come from `ui`.
    HonkPeek(const UiContext& ui, const Clock& clock, QWidget* parent = nullptr);
    ~HonkPeek() override;

    bool visible_now = false;
    double board_width = 0.0;  // set by the gameplay screen before each present()

    void present();
    void dismiss();
    void pose_for_qa(const std::string& phase);

    void advance(double seconds);
    bool needs_frames() const { return visible_now; }
    // Lets `ticker` call advance() while the goose is up, instead of the owner. The ticker
    // may go away first.
    void attach_ticker(FrameTicker& ticker);

    // Geometry, in the goose's own coordinates.
    QSize peek_area() const;
    QRectF rest_rect() const;
    Pose pose_at(double t) const;
    QRectF posed_rect() const;

    double anim_t() const { return _anim_t; }
    bool frozen() const { return _frozen; }
    int64_t started_ms() const { return _started_ms; }
    int64_t hide_at_ms() const { return _hide_at_ms; }
    int64_t ignore_skip_until_ms() const { return _ignore_skip_until_ms; }
    bool has_picture() const { return !_show_tex.isNull(); }

  signals:
    void finished();
    void frames_needed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    UiContext _ui;
    const GameState& _game;
    const Clock& _clock;
    std::unique_ptr<FrameClient> _frames;
    bool _loaded = false;
    double _anim_t = 0.0;
    bool _frozen = false;
    int64_t _started_ms = 0;
    int64_t _hide_at_ms = 0;
    int64_t _ignore_skip_until_ms = 0;
    QPixmap _show_tex;
    QRect _painted;  // where the goose was last drawn, to be cleared on the next frame

    void _load_pictures();
    void _take_area();
    void _show_up();
    void _press();
    QRect _goose_bounds() const;
    void _repaint_goose();
};

}  // namespace tw
