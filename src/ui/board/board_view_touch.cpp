// BoardView, touch half: pointer routing into the gesture interpreter, the press and
// pending-tap previews, focus loss, and the wobble, flash, pulse and sparkle effects.
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QTouchEvent>

#include "puzzle/puzzle_types.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/safe_input.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

constexpr double SPARKLE_S = 0.28;
constexpr double PULSE_UP_S = 0.1;
constexpr double PULSE_DOWN_S = 0.12;
constexpr double PULSE_SCALE = 1.12;
constexpr double WOBBLE_ANGLE = 0.1;
constexpr double WOBBLE_OUT_S = 0.05;
constexpr double WOBBLE_SWING_S = 0.08;
constexpr double WOBBLE_BACK_S = 0.07;
// Frame durations add up with rounding; an effect this close to its end has ended.
constexpr double END_SLACK_S = 1e-9;

// Marks a used pointer event as handled so nothing beneath the board acts on it.
bool handled(QWidget* view, QEvent* event) {
    if (!SafeInput::mark_handled(QPointer<QWidget>(view), event)) event->ignore();
    return event->isAccepted();
}

// Rotation of a wobble `t` seconds in: out, across and back, each at constant speed.
double wobble_angle(double t) {
    if (t < WOBBLE_OUT_S) return WOBBLE_ANGLE * t / WOBBLE_OUT_S;
    t -= WOBBLE_OUT_S;
    if (t < WOBBLE_SWING_S) return WOBBLE_ANGLE - 2 * WOBBLE_ANGLE * t / WOBBLE_SWING_S;
    t -= WOBBLE_SWING_S;
    if (t < WOBBLE_BACK_S) return -WOBBLE_ANGLE + WOBBLE_ANGLE * t / WOBBLE_BACK_S;
    return 0.0;
}

double pulse_scale(double t) {
    if (t < PULSE_UP_S) return 1.0 + (PULSE_SCALE - 1.0) * t / PULSE_UP_S;
    t -= PULSE_UP_S;
    if (t < PULSE_DOWN_S) return PULSE_SCALE - (PULSE_SCALE - 1.0) * t / PULSE_DOWN_S;
    return 1.0;
}

}  // namespace

void BoardView::_connect_input() {
    BoardInput& in = *_input;
    _links.push_back(in.press_began.connect([this](int i) { _on_press_began(i); }));
    _links.push_back(in.press_ended.connect([this] { _clear_press_preview(); }));
    _links.push_back(in.pending_preview.connect([this](int i) { _on_pending_preview(i); }));
    // The pending tile is forgotten first, so the play state's repaint shows the real tile;
    // the tile is repainted once more in case the play state refused and changed nothing.
    _links.push_back(in.toggled_mark.connect([this](int i) {
        _pending_cell = -1;
        _game.single_tap_tile(i);
        repaint_tiles({i});
    }));
    _links.push_back(in.place_requested.connect([this](int i) {
        _pending_cell = -1;
        _game.double_tap_tile(i);
        repaint_tiles({i});
    }));
    _links.push_back(in.swipe_began.connect([this] {
        _pending_cell = -1;
        _clear_press_preview();
        _game.begin_mark_gesture();
    }));
    _links.push_back(in.swipe_painted.connect([this](int i) { _game.mark_in_gesture(i); }));
    _links.push_back(in.swipe_ended.connect([this] { _game.end_mark_gesture(); }));
    _links.push_back(in.swipe_cancelled.connect([this] { _game.cancel_mark_gesture(); }));
}

// --- routing -----------------------------------------------------------------------------

bool BoardView::_can_route() const {
    return _game.board && !_game.completing && _input;
}

void BoardView::_route_press(QPointF pos, bool pressed) {
    _input->swipe_enabled = _game.drag_mark;
    const int index = index_at(pos);
    if (pressed) {
        _input->down(index, {pos.x(), pos.y()});
    } else {
        _input->up(index);
    }
    _want_frames();
}

void BoardView::_route_move(QPointF pos) {
    _input->swipe_enabled = _game.drag_mark;
    _input->move(index_at(pos), {pos.x(), pos.y()});
}

bool BoardView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return _handle_touch(static_cast<QTouchEvent*>(event));
        case QEvent::TouchCancel:
            if (!_can_route()) break;
            focus_lost(isVisible());
            return handled(this, event);
        case QEvent::WindowDeactivate:
            focus_lost(isVisible());
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool BoardView::_handle_touch(QTouchEvent* event) {
    if (!_can_route()) {
        event->ignore();
        return false;
    }
    // Every finger drives the one interpreter. Positions come from the screen point, which
    // every touch source fills in, also for events handed on from another widget.
    for (const QEventPoint& point : event->points()) {
        const QPointF pos = mapFromGlobal(point.globalPosition());
        switch (point.state()) {
            case QEventPoint::Pressed:
                _last_screen_ms = _clock.monotonic_ms();
                _route_press(pos, true);
                break;
            case QEventPoint::Released:
                _last_screen_ms = _clock.monotonic_ms();
                _route_press(pos, false);
                break;
            case QEventPoint::Updated:
                _last_screen_ms = _clock.monotonic_ms();
                _route_move(pos);
                break;
            default:
                break;
        }
    }
    return handled(this, event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (!_can_route()) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::RightButton) {
        const int index = index_at(event->position());
        if (index >= 0) _game.cycle_tile(index, true);
        handled(this, event);
        return;
    }
    // The platform's mouse copy of a touch arrives within a few milliseconds of it.
    if (event->button() != Qt::LeftButton ||
        _clock.monotonic_ms() - _last_screen_ms < MOUSE_COPY_MS) {
        event->ignore();
        return;
    }
    _route_press(event->position(), true);
    handled(this, event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (!_can_route() || event->button() != Qt::LeftButton ||
        _clock.monotonic_ms() - _last_screen_ms < MOUSE_COPY_MS) {
        event->ignore();
        return;
    }
    _route_press(event->position(), false);
    handled(this, event);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!_can_route() || !(event->buttons() & Qt::LeftButton) ||
        _clock.monotonic_ms() - _last_screen_ms < MOUSE_COPY_MS) {
        event->ignore();
        return;
    }
    _route_move(event->position());
    handled(this, event);
}

// --- previews ----------------------------------------------------------------------------

void BoardView::_on_press_began(int index) {
    _clear_press_preview();
    _press_cell = index;
    _audio.haptic_for("touch");
    if (index < 0 || index >= tile_count() || !_game.board) return;
    // Instant feedback: only the icon's picture changes, ahead of the play state.
    Tile& tile = _tiles[index];
    tile.icon_scale = 1.0;
    const int state = _game.board->cells[index];
    if (state == T::CELL_EMPTY) {
        tile.look.icon.image = QStringLiteral("paw");
        tile.look.icon.tint = QColor();
    } else if (state == T::CELL_MARKED || state == T::CELL_WRONG) {
        tile.look.icon.image.clear();
        tile.look.icon.tint = QColor();
    }
    _invalidate(index);
}

void BoardView::_clear_press_preview() {
    const int index = _press_cell;
    _press_cell = -1;
    if (index < 0 || index >= tile_count()) return;
    Tile& tile = _tiles[index];
    update(_paint_bounds(index).toAlignedRect());
    tile.icon_scale = 1.0;
    tile.look.icon.tint = QColor();
    tile.rotation = 0.0;
    _invalidate(index);
    // A tap carries its picture on as the pending preview; any other ending shows the tile as
    // the play state has it, even when the play state refused and repainted nothing.
    if (index != _pending_cell) repaint_tiles({index});
}

void BoardView::_on_pending_preview(int index) {
    _pending_cell = index;
    if (index >= 0 && index < tile_count() && _game.board) {
        Tile& tile = _tiles[index];
        tile.icon_scale = 1.0;
        const int state = _game.board->cells[index];
        if (state == T::CELL_EMPTY) {
            tile.look.icon.image = QStringLiteral("paw");
            tile.look.icon.tint = QColor();
        } else if (state == T::CELL_MARKED || state == T::CELL_WRONG) {
            tile.look.icon.image.clear();
            tile.look.icon.tint = QColor();
        }
        _invalidate(index);
    }
    _want_frames();
}

void BoardView::focus_lost(bool on_screen) {
    if (!_input) return;
    const int press = _press_cell;
    const int pending = _pending_cell;
    _input->cancel();
    _pending_cell = -1;
    if (!on_screen) return;
    std::vector<int> tiles;
    for (int i : {press, pending}) {
        if (i >= 0) tiles.push_back(i);
    }
    if (!tiles.empty()) repaint_tiles(tiles);
}

void BoardView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    focus_lost(false);
}

// --- effects -----------------------------------------------------------------------------

void BoardView::_on_invalid_placement(int cell) {
    const bool reduced = _game.reduced_motion;
    _flash_until_ms = _clock.monotonic_ms() + (reduced ? REDUCED_FLASH_MS : FLASH_MS);
    refresh();
    _wobble(cell);
    if (reduced) return;
    // By then the flash has run out; the tile goes back to its own look.
    QPointer<BoardView> self(this);
    _scheduler.after_ms(RESTORE_DELAY_MS, TimerMode::GAME, [self] {
        if (self) self->refresh();
    });
}

void BoardView::_wobble(int index) {
    if (index < 0 || index >= tile_count() || _game.reduced_motion) return;
    _tiles[index].wobble_t = 0.0;
    _want_frames();
}

void BoardView::_sparkle(int index) {
    if (_game.reduced_motion || index < 0 || index >= tile_count() || !_game.board) return;
    Tile& tile = _tiles[index];
    const int dots = _game.board->size >= 9 ? 3 : 5;
    auto* random = QRandomGenerator::global();
    for (int k = 0; k < dots; ++k) {
        const double x = random->generateDouble() * tile.rect.width();
        const double y = random->generateDouble() * 0.45 * tile.rect.height();
        tile.sparkles.push_back({QPointF(x, y), 0.0});
    }
    _invalidate(index);
}

void BoardView::celebrate() {
    if (_game.reduced_motion || !_game.board || tile_count() == 0) return;
    int taken = 0;
    for (int i = 0; i < tile_count() && taken < MAX_CELEBRATED; ++i) {
        if (_game.board->cells[i] != T::CELL_ANIMAL) continue;
        ++taken;
        _sparkle(i);
        _tiles[i].pulse_t = 0.0;
    }
    _want_frames();
}

// --- frames ------------------------------------------------------------------------------

bool BoardView::needs_frames() const {
    if (_input && _input->has_pending()) return true;
    return std::any_of(_tiles.begin(), _tiles.end(), [](const Tile& t) {
        return t.wobble_t >= 0.0 || t.pulse_t >= 0.0 || !t.sparkles.empty();
    });
}

void BoardView::advance(double dt_seconds) {
    if (_input) _input->flush_due();
    const double dt = std::max(0.0, dt_seconds);
    for (int i = 0; i < tile_count(); ++i) {
        Tile& t = _tiles[i];
        if (t.wobble_t < 0.0 && t.pulse_t < 0.0 && t.sparkles.empty()) continue;
        update(_paint_bounds(i).toAlignedRect());
        if (t.wobble_t >= 0.0) {
            t.wobble_t += dt;
            t.rotation = wobble_angle(t.wobble_t);
            if (t.wobble_t >= WOBBLE_OUT_S + WOBBLE_SWING_S + WOBBLE_BACK_S - END_SLACK_S) {
                t.wobble_t = -1.0;
                t.rotation = 0.0;
            }
        }
        if (t.pulse_t >= 0.0) {
            t.pulse_t += dt;
            t.icon_scale = pulse_scale(t.pulse_t);
            if (t.pulse_t >= PULSE_UP_S + PULSE_DOWN_S - END_SLACK_S) {
                t.pulse_t = -1.0;
                t.icon_scale = 1.0;
            }
        }
        for (auto& s : t.sparkles)
            s.age += dt;
        std::erase_if(t.sparkles,
                      [](const Sparkle& s) { return s.age >= SPARKLE_S - END_SLACK_S; });
        update(_paint_bounds(i).toAlignedRect());
    }
}

void BoardView::set_frame_request(std::function<void()> request) {
    _frame_request = std::move(request);
    if (_frame_request) _ticker.stop();
}

void BoardView::_want_frames() {
    if (!needs_frames()) return;
    if (_frame_request) {
        _frame_request();
        return;
    }
    if (!_ticker.isActive()) {
        _tick_clock.start();
        _ticker.start();
    }
}

void BoardView::_tick() {
    const double dt = static_cast<double>(_tick_clock.restart()) / 1000.0;
    advance(dt);
    if (!needs_frames()) _ticker.stop();
}

}  // namespace tw
