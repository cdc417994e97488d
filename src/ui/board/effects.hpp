// The small decorative effects, moved on by frames and drawing their randomness from the
// program's Random port: a tile's wobble, pulse and sparkles (the board's wrong seat and
// cleared-board celebration), and the confetti burst over the completion screen.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace tw {

class FrameClient;
class FrameTicker;
class GameState;
class Random;

// A uniform draw in [lo, hi) from `random`.
double uniform_between(Random& random, double lo, double hi);

// One tile's running effects. Advanced by the board with each frame's duration.
class TileEffects {
  public:
    static constexpr double SPARKLE_S = 0.28;
    static constexpr double SPARKLE_SIDE = 9.0;
    static constexpr double SPARKLE_HEIGHT_SHARE = 0.45;  // of the tile, from its top
    static constexpr double PULSE_UP_S = 0.1;
    static constexpr double PULSE_DOWN_S = 0.12;
    static constexpr double PULSE_SCALE = 1.12;
    static constexpr double WOBBLE_ANGLE = 0.1;
    static constexpr double WOBBLE_OUT_S = 0.05;
    static constexpr double WOBBLE_SWING_S = 0.08;
    static constexpr double WOBBLE_BACK_S = 0.07;

    struct Sparkle {
        QPointF pos;  // top-left, in the tile's coordinates
        double age = 0.0;
        double opacity() const;
    };

    // Turns the tile to +0.1 rad, across to -0.1 and back.
    void wobble();
    // Grows the icon to 1.12 and back.
    void pulse();
    // `dots` sparkles at random points of the upper part of a tile of `tile` pixels.
    void sparkle(Random& random, QSizeF tile, int dots);

    void advance(double seconds);
    bool running() const;

    double rotation() const { return _rotation; }      // radians, about the tile's centre
    double icon_scale() const { return _icon_scale; }  // about the icon's centre
    const std::vector<Sparkle>& sparkles() const { return _sparkles; }
    // A repaint puts the tile back upright at its normal size; the effects run on.
    void settle_pose();

  private:
    double _wobble_t = -1.0;  // seconds in; negative when none
    double _pulse_t = -1.0;
    double _rotation = 0.0;
    double _icon_scale = 1.0;
    std::vector<Sparkle> _sparkles;
};

// The shower of paper bits over a screen. Takes no touches; covers its parent. The first
// frame with room spawns the bits; later frames move them until every bit has faded.
class ConfettiBurst : public QWidget {
    Q_OBJECT

  public:
    struct Bit {
        QPointF p;  // top-left corner, from the burst's top-left, y down
        QPointF v;  // pixels per second
        QColor c;
        double s = 0.0;  // width; the height is 0.6 of it
        double a = 1.0;  // opacity
        double r = 0.0;  // turn, in radians
        double w = 0.0;  // turning speed, radians per second
    };

    // How a shower is thrown: `count` bits from `sources` points spread evenly across the
    // width, each within `spread` pixels of its point; speeds and sizes drawn uniformly from
    // their ranges; the bits stay opaque for `hold_s` seconds before they fade; bits turn
    // (and flutter) only when `spin` is above 0.
    struct Shower {
        int count;
        int sources;
        double spread;
        double vx;  // across, either way
        double vy_min, vy_max;
        double size_min, size_max;
        double hold_s;
        double spin;
    };
    // The completion screen's short puff.
    static constexpr Shower PUFF{28, 1, 40, 180, -280, -80, 5, 10, 0.0, 0.0};
    // The meadow moment's shower: three fountains of larger, fluttering bits that hang in the
    // air a second before they fade, about 2.8 s in all.
    static constexpr Shower CHEER{96, 3, 30, 240, -520, -200, 7, 13, 1.0, 7.0};

    static constexpr int BIT_COUNT = PUFF.count;
    static constexpr int MIN_SIDE = 8;
    static constexpr double GRAVITY = 520.0;
    static constexpr double FADE_PER_S = 0.55;
    static const std::array<QColor, 5> COLORS;

    // `game` (reduced motion) and `random` (the program's unseeded source) must outlive it.
    ConfettiBurst(const GameState& game, Random& random, QWidget* parent,
                  const Shower& shower = PUFF);
    ~ConfettiBurst() override;

    void advance(double seconds);
    bool needs_frames() const { return !_stopped; }
    void attach_ticker(FrameTicker& ticker);

    const std::vector<Bit>& bits() const { return _bits; }
    bool spawned() const { return _spawned; }
    bool stopped() const { return _stopped; }

  Q_SIGNALS:
    void frames_needed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const GameState& _game;
    Random& _random;
    Shower _shower;
    double _age = 0.0;
    std::unique_ptr<FrameClient> _frames;
    std::vector<Bit> _bits;
    bool _spawned = false;
    bool _stopped = false;

    void _spawn();
    void _stop();
    QRect _bits_bounds() const;
};

}  // namespace tw
