// Effect timings and the confetti's flight: each effect is a pure function of the time since
// it began, so any frame rate gives the same poses.
#include "ui/board/effects.hpp"

#include <QPainter>
#include <algorithm>

#include "platform/random.hpp"
#include "services/game_state.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {
namespace {

using TC = ThemeColors;
using FX = TileEffects;

// Frame durations add up with rounding; an effect this close to its end has ended.
constexpr double END_SLACK_S = 1e-9;
// The phases add up to 0.05 + 0.08 + 0.07 = 0.2 s for a wobble and 0.1 + 0.12 = 0.22 s for a
// pulse. advance() ends each effect against these sums, so they must cover the same phases as the
// two curves below.
constexpr double WOBBLE_S = FX::WOBBLE_OUT_S + FX::WOBBLE_SWING_S + FX::WOBBLE_BACK_S;
constexpr double PULSE_S = FX::PULSE_UP_S + FX::PULSE_DOWN_S;

// Rotation of a wobble `t` seconds in: out, across and back, each at constant speed.
double wobble_angle(double t) {
    if (t < FX::WOBBLE_OUT_S) return FX::WOBBLE_ANGLE * t / FX::WOBBLE_OUT_S;
    // Taking off each finished phase restarts `t` at 0 for the next one. At 0.09 s, 0.04 s remain,
    // half of the swing, so the angle is 0.1 - 0.2 * 0.5 = 0.
    t -= FX::WOBBLE_OUT_S;
    if (t < FX::WOBBLE_SWING_S)
        return FX::WOBBLE_ANGLE - 2 * FX::WOBBLE_ANGLE * t / FX::WOBBLE_SWING_S;
    t -= FX::WOBBLE_SWING_S;
    if (t < FX::WOBBLE_BACK_S) return -FX::WOBBLE_ANGLE + FX::WOBBLE_ANGLE * t / FX::WOBBLE_BACK_S;
    return 0.0;
}

// Two straight ramps that meet at PULSE_SCALE: 0.05 s in gives 1.06 on the way up, and 0.16 s in
// gives 1.06 again on the way down.
double pulse_scale(double t) {
    if (t < FX::PULSE_UP_S) return 1.0 + (FX::PULSE_SCALE - 1.0) * t / FX::PULSE_UP_S;
    t -= FX::PULSE_UP_S;
    if (t < FX::PULSE_DOWN_S)
        return FX::PULSE_SCALE - (FX::PULSE_SCALE - 1.0) * t / FX::PULSE_DOWN_S;
    return 1.0;
}

}  // namespace

double uniform_between(Random& random, double lo, double hi) {
    // The divisor is 2^32, one more than the largest 32-bit draw, so the fraction stays below 1
    // and `hi` itself is left out.
    return lo + (hi - lo) * (static_cast<double>(random.next_u32()) / 4294967296.0);
}

// --- TileEffects ---------------------------------------------------------------------------

double TileEffects::Sparkle::opacity() const {
    return std::max(0.0, 1.0 - age / SPARKLE_S);
}

// Only the clock is reset, so a wobble already running starts over; the angle changes at the next
// advance().
void TileEffects::wobble() {
    _wobble_t = 0.0;
}

void TileEffects::pulse() {
    _pulse_t = 0.0;
}

void TileEffects::sparkle(Random& random, QSizeF tile, int dots) {
    for (int k = 0; k < dots; ++k) {
        // Each dot takes two draws, x before y, so the order decides which picture a given random
        // sequence makes. New dots join those still fading.
        const double x = uniform_between(random, 0.0, tile.width());
        const double y = uniform_between(random, 0.0, SPARKLE_HEIGHT_SHARE * tile.height());
        _sparkles.push_back({QPointF(x, y), 0.0});
    }
}

bool TileEffects::running() const {
    return _wobble_t >= 0.0 || _pulse_t >= 0.0 || !_sparkles.empty();
}

// The clocks are left alone, so the next advance() works out the pose from the time already run.
void TileEffects::settle_pose() {
    _rotation = 0.0;
    _icon_scale = 1.0;
}

void TileEffects::advance(double seconds) {
    // A negative duration counts as zero, so no effect can run backwards into the negative range
    // that means "none".
    const double dt = std::max(0.0, seconds);
    if (_wobble_t >= 0.0) {
        _wobble_t += dt;
        _rotation = wobble_angle(_wobble_t);
        if (_wobble_t >= WOBBLE_S - END_SLACK_S) {
            _wobble_t = -1.0;
            // The end may be taken a hair early because of END_SLACK_S, when the curve is not
            // quite at 0, so the resting angle is set outright.
            _rotation = 0.0;
        }
    }
    if (_pulse_t >= 0.0) {
        _pulse_t += dt;
        _icon_scale = pulse_scale(_pulse_t);
        if (_pulse_t >= PULSE_S - END_SLACK_S) {
            _pulse_t = -1.0;
            _icon_scale = 1.0;
        }
    }
    for (auto& s : _sparkles)
        s.age += dt;
    std::erase_if(_sparkles, [](const Sparkle& s) { return s.age >= SPARKLE_S - END_SLACK_S; });
}

// --- ConfettiBurst -------------------------------------------------------------------------

const std::array<QColor, 5> ConfettiBurst::COLORS = {TC::ORANGE, TC::MINT, TC::LAVENDER,
                                                     TC::SOFT_YELLOW, QColor(0x4A, 0x9E, 0xD4)};

ConfettiBurst::ConfettiBurst(const GameState& game, Random& random, QWidget* parent,
                             const Shower& shower)
    : QWidget(parent), _game(game), _random(random), _shower(shower) {
    setObjectName(QStringLiteral("confetti"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    UiFactory::fill_parent(this);
    show();
    raise();
}

// Defined here because deleting the unique_ptr needs the full FrameClient type, which the header
// only declares.
ConfettiBurst::~ConfettiBurst() = default;

void ConfettiBurst::_spawn() {
    _spawned = true;
    const double w = width();
    const double h = height();
    const Shower& s = _shower;
    _bits.reserve(static_cast<size_t>(s.count));
    for (int i = 0; i < s.count; ++i) {
        Bit bit;
        // Sources split the width into equal gaps with none on the edges: three sources on 400 px
        // stand at 100, 200 and 300, a single one at 200. `w` is a double, so nothing is lost to
        // integer division.
        const double source = w * (i % s.sources + 1) / (s.sources + 1);
        bit.p = QPointF(source + uniform_between(_random, -s.spread, s.spread), 0.22 * h);
        const double vx = uniform_between(_random, -s.vx, s.vx);
        const double vy = uniform_between(_random, s.vy_min, s.vy_max);
        bit.v = QPointF(vx, vy);
        bit.c = COLORS[static_cast<size_t>(i) % COLORS.size()];
        bit.s = uniform_between(_random, s.size_min, s.size_max);
        bit.a = 1.0;
        // Without spin, turn and speed stay exactly 0, which paintEvent() tests to choose its
        // plain path.
        if (s.spin > 0) {
            bit.r = uniform_between(_random, 0, 6.283);
            bit.w = uniform_between(_random, -s.spin, s.spin);
        }
        _bits.push_back(bit);
    }
}

// Stopping is final: advance() returns at once afterwards and needs_frames() turns false. There is
// no client to stop until attach_ticker() has run.
void ConfettiBurst::_stop() {
    _stopped = true;
    if (_frames) _frames->stop_frames();
}

void ConfettiBurst::advance(double seconds) {
    if (_stopped) return;
    if (!_spawned) {
        // A burst added to a screen that is not laid out yet waits for its size.
        if (width() < MIN_SIDE || height() < MIN_SIDE) return;
        if (_game.settings().reduced_motion) {
            _stop();
            return;
        }
        // The first frame with room only places the bits; its duration neither moves them nor
        // counts towards the hold time.
        _spawn();
        update(_bits_bounds());
        return;
    }
    const double dt = std::max(0.0, seconds);
    // Taken before the bits move, so the repaint also wipes the places they leave.
    const QRect before = _bits_bounds();
    _age += dt;
    const bool fading = _age > _shower.hold_s + 1e-9;
    bool any_left = false;
    for (Bit& bit : _bits) {
        // Speed changes before position, so a bit moves at its new speed: from -280 px/s, a 0.1 s
        // step gives -228 and lifts it 22.8 px.
        bit.v.ry() += GRAVITY * dt;
        bit.p += bit.v * dt;
        bit.r += bit.w * dt;
        if (fading) bit.a -= FADE_PER_S * dt;
        if (bit.a > 0) any_left = true;
    }
    if (!any_left) {
        _bits.clear();
        _stop();
        // The bits are gone by now, so only the area they last covered needs repainting.
        update(before);
        return;
    }
    update(before.united(_bits_bounds()));
}

QRect ConfettiBurst::_bits_bounds() const {
    QRectF area;
    for (const Bit& bit : _bits) {
        if (bit.a <= 0) continue;
        area = area.united(QRectF(bit.p, QSizeF(bit.s, 0.6 * bit.s)));
    }
    // A turned bit reaches up to half its width past its box.
    const int reach = _shower.spin > 0 ? static_cast<int>(_shower.size_max / 2) + 2 : 2;
    return area.toAlignedRect().adjusted(-reach, -reach, reach, reach);
}

void ConfettiBurst::attach_ticker(FrameTicker& ticker) {
    _frames = std::make_unique<FrameClient>(ticker, [this](double seconds) {
        advance(seconds);
        if (!needs_frames()) _frames->stop_frames();
    });
    // Frames are asked for before any bits exist, because the spawn itself happens in advance().
    if (needs_frames()) _frames->request_frames();
}

void ConfettiBurst::paintEvent(QPaintEvent*) {
    if (_bits.empty()) return;
    QPainter painter(this);
    for (const Bit& bit : _bits) {
        if (bit.a <= 0) continue;
        painter.setOpacity(std::clamp(bit.a, 0.0, 1.0));
        const QRectF box(bit.p, QSizeF(bit.s, 0.6 * bit.s));
        if (bit.w == 0.0) {
            painter.fillRect(box, bit.c);
            continue;
        }
        // Turning in the plane and fluttering: the paper shows its edge every half turn.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(box.center());
        // QPainter::rotate takes degrees, hence the factor 180 / pi. The origin was moved to the
        // box's centre first, so the bit turns about its middle.
        painter.rotate(bit.r * 57.29578);
        // The floor of 0.15 keeps an edge-on bit visible as a thin strip.
        painter.scale(1.0, std::max(0.15, std::abs(std::cos(bit.r * 1.7))));
        painter.fillRect(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()),
                         bit.c);
        painter.restore();
    }
}

}  // namespace tw
