// BoardView, touch half: pointer routing into the gesture interpreter, the press and
// pending-tap previews, focus loss, and the wobble, flash, pulse and sparkles on the tiles.
#include <QMouseEvent>
#include <QPointer>
#include <QTouchEvent>

#include "puzzle/puzzle_types.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/safe_input.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

// Marks a used pointer event as handled so nothing beneath the board acts on it.
bool handled(QWidget* view, QEvent* event) {
    if (!SafeInput::mark_handled(QPointer<QWidget>(view), event)) event->ignore();
    return event->isAccepted();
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
    return _game.board() && !_game.completing() && _input;
}

void BoardView::_route_press(QPointF pos, bool pressed) {
    if (pressed) _pointer_used();
    _input->swipe_enabled = _game.settings().drag_mark;
    const int index = index_at(pos);
    if (pressed) {
        _input->down(index, {pos.x(), pos.y()});
    } else {
        _input->up(index);
    }
    _want_frames();
}

void BoardView::_route_move(QPointF pos) {
    _input->swipe_enabled = _game.settings().drag_mark;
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
    // The secondary button stamps or clears a paw at once, as a confirmed tap does; it never
    // seats, so it never costs a strike. A tap still pending lands first.
    if (event->button() == Qt::RightButton) {
        _pointer_used();
        const int index = index_at(event->position());
        if (_input->has_pending()) _input->confirm_pending();
        if (index >= 0 && _game.board()->cells[index] != T::CELL_ANIMAL) {
            _game.single_tap_tile(index);
            repaint_tiles({index});
        }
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
// What the finger shows on a tile is the tile's look with the press or the pending tap in it
// (tile_look), repainted at once, ahead of the play state.

void BoardView::_on_press_began(int index) {
    _clear_press_preview();
    _press_cell = index;
    _audio.haptic_for("touch");
    if (index >= 0 && index < tile_count() && _game.board()) repaint_tiles({index});
}

void BoardView::_clear_press_preview() {
    const int index = _press_cell;
    _press_cell = -1;
    // A tap carries its picture on as the pending preview; any other ending shows the tile as
    // the play state has it, even when the play state refused and repainted nothing.
    if (index >= 0 && index < tile_count()) repaint_tiles({index});
}

void BoardView::_on_pending_preview(int index) {
    _pending_cell = index;
    if (index >= 0 && index < tile_count() && _game.board()) repaint_tiles({index});
    _want_frames();
}

void BoardView::focus_lost(bool on_screen) {
    if (!_input) return;
    _end_key_stamp();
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
    const bool reduced = _game.settings().reduced_motion;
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
    if (index < 0 || index >= tile_count() || _game.settings().reduced_motion) return;
    _tiles[index].effects.wobble();
    _want_frames();
}

void BoardView::_sparkle(int index) {
    if (_game.settings().reduced_motion || index < 0 || index >= tile_count() || !_game.board())
        return;
    Tile& tile = _tiles[index];
    tile.effects.sparkle(_random, tile.rect.size(), _game.board()->size >= 9 ? 3 : 5);
    _invalidate(index);
}

void BoardView::celebrate() {
    if (_game.settings().reduced_motion || !_game.board() || tile_count() == 0) return;
    int taken = 0;
    for (int i = 0; i < tile_count() && taken < MAX_CELEBRATED; ++i) {
        if (_game.board()->cells[i] != T::CELL_ANIMAL) continue;
        ++taken;
        _sparkle(i);
        _tiles[i].effects.pulse();
    }
    _want_frames();
}

// --- frames ------------------------------------------------------------------------------

bool BoardView::needs_frames() const {
    if (_input && _input->has_pending()) return true;
    return std::any_of(_tiles.begin(), _tiles.end(),
                       [](const Tile& t) { return t.effects.running(); });
}

void BoardView::advance(double dt_seconds) {
    if (_input) _input->flush_due();
    for (int i = 0; i < tile_count(); ++i) {
        TileEffects& fx = _tiles[i].effects;
        if (!fx.running()) continue;
        update(_paint_bounds(i).toAlignedRect());
        fx.advance(dt_seconds);
        update(_paint_bounds(i).toAlignedRect());
    }
}

void BoardView::set_frame_request(std::function<void()> request) {
    _frame_request = std::move(request);
    if (_frame_request) _frames->stop_frames();
}

void BoardView::_want_frames() {
    if (!needs_frames()) return;
    if (_frame_request) {
        _frame_request();
        return;
    }
    _frames->request_frames();
}

}  // namespace tw
