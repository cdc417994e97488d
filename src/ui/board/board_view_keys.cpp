// BoardView, keyboard half: a cursor over the tiles that the arrows move, and the keys that
// act on its tile as the finger's gestures do (Space a tap, Enter a double tap, Shift+arrows a
// swipe), plus Backspace or Delete to clear a stamp. Undo and hints are the screen's keys.
#include <QKeyEvent>
#include <QPainter>

#include "platform/platform_info.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/game_state.hpp"
#include "ui/board/board_accessible.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/focus_ring.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

bool is_arrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool is_tile_action(int key) {
    switch (key) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool BoardView::cursor_shown() const {
    return _keys_last && hasFocus() && _cursor >= 0 && _cursor < tile_count();
}

// A new board puts the cursor top-left. On a desktop it shows at once, so the keyboard's way
// in is plain to see; on a phone only a key shows it.
void BoardView::_reset_cursor() {
    _end_key_stamp();
    _cursor = 0;
    _keys_last = _ui.platform.kind() == PlatformKind::OTHER;
}

void BoardView::_pointer_used() {
    _end_key_stamp();
    const bool shown = cursor_shown();
    _keys_last = false;
    if (shown) update(_cursor_bounds(_cursor));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    if (_act_on_key(event->key(), event->modifiers(), event->isAutoRepeat())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift) _end_key_stamp();
    QWidget::keyReleaseEvent(event);
}

// The ring comes and goes with the focus.
void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (_keys_last && _cursor < tile_count()) update(_cursor_bounds(_cursor));
    BoardAccessible::announce_cursor(this);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    _end_key_stamp();
    if (_keys_last && _cursor < tile_count()) update(_cursor_bounds(_cursor));
    QWidget::focusOutEvent(event);
}

// True when the key was the board's. Other modifiers than Shift (and the keypad's) leave the
// key to the screen, so Ctrl+Z undoes wherever the focus is.
bool BoardView::_act_on_key(int key, Qt::KeyboardModifiers modifiers, bool repeat) {
    if (!_can_route() || tile_count() == 0) return false;
    const Qt::KeyboardModifiers extra = modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (extra != Qt::NoModifier || (!is_arrow(key) && !is_tile_action(key))) return false;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (!is_arrow(key) || !shift) _end_key_stamp();
    // A tap still waiting for its double-tap window lands before the key acts.
    if (_input->has_pending()) _input->confirm_pending();
    if (is_arrow(key)) {
        _step_cursor(key, shift);
        return true;
    }
    _show_cursor_at(_cursor);
    // Held down, these would flip the tile back and forth; one press, one action.
    if (repeat) return true;
    const CellState state = _game.board()->cells[_cursor];
    switch (key) {
        case Qt::Key_Space:
            _game.single_tap_tile(_cursor);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            _game.double_tap_tile(_cursor);
            break;
        default:  // Backspace, Delete: a stamp goes; a friend stays, as under a tap
            if (state == T::CELL_MARKED || state == T::CELL_WRONG) _game.single_tap_tile(_cursor);
            break;
    }
    repaint_tiles({_cursor});
    return true;
}

// Moves the cursor one tile, stopping at the edges. With Shift the tiles left and reached are
// stamped as a swipe over them would, in one undo step until Shift comes up.
void BoardView::_step_cursor(int key, bool stamp) {
    const int n = _game.board()->size;
    int row = _cursor / n;
    int col = _cursor % n;
    if (key == Qt::Key_Left) col = std::max(0, col - 1);
    if (key == Qt::Key_Right) col = std::min(n - 1, col + 1);
    if (key == Qt::Key_Up) row = std::max(0, row - 1);
    if (key == Qt::Key_Down) row = std::min(n - 1, row + 1);
    const int to = row * n + col;
    if (stamp && _game.settings().drag_mark) {
        if (!_key_stamping) {
            _game.begin_mark_gesture();
            _key_stamping = true;
        }
        _game.mark_in_gesture(_cursor);
        _game.mark_in_gesture(to);
    }
    _show_cursor_at(to);
}

void BoardView::_end_key_stamp() {
    if (!_key_stamping) return;
    _key_stamping = false;
    _game.end_mark_gesture();
}

void BoardView::_show_cursor_at(int index) {
    const int from = _cursor;
    _cursor = index;
    _keys_last = true;
    for (int i : {from, index}) {
        if (i >= 0 && i < tile_count()) update(_cursor_bounds(i));
    }
    if (from != index) BoardAccessible::announce_cursor(this);
}

// The ring straddles the tile's edge, half in the gap around it, so it stands out from the
// meadow's own outline.
QRect BoardView::_cursor_bounds(int index) const {
    const double out = _pad / 2.0;
    return _tiles[index].rect.adjusted(-out, -out, out, out).toAlignedRect();
}

void BoardView::_draw_cursor(QPainter& painter) {
    if (!cursor_shown()) return;
    const double out = _pad / 2.0;
    const QRectF r = _tiles[_cursor].rect.adjusted(-out, -out, out, out);
    // Bolder on big tiles, never thinner than the buttons' ring.
    const double width = std::max(FocusRing::WIDTH, r.width() * 0.05);
    FocusRing::paint(painter, r, std::min(12.0, r.width() * 0.2), 1.0, width);
}

}  // namespace tw
