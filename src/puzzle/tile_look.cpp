// The tile look rules: the kind by precedence, then the icon by the tile's state with the
// provisional results of a press, a pending tap and a hint's preview laid over it.
#include "puzzle/tile_look.hpp"

#include <algorithm>

#include "puzzle/hint_engine.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_types.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

// Sets the flag of each listed index and skips those outside the set, so callers pass hint and
// conflict lists unfiltered. A duplicate only sets the same flag again.
void mark_all(std::vector<char>& set, const std::vector<int>& indices) {
    const int count = static_cast<int>(set.size());
    for (int i : indices) {
        if (i >= 0 && i < count) set[i] = 1;
    }
}

// Needs the three sets already sized to n × n, since the row and column loops write to them
// without going through mark_all. A tile named by several parts of the hint is simply highlighted
// once.
void mark_hint(BoardMarks& m, const PuzzleBoard& b, const HintRecord& h) {
    const int n = m.n;
    mark_all(m.highlight, h.cells());
    for (int r : h.rows()) {
        if (r < 0 || r >= n) continue;
        for (int c = 0; c < n; ++c)
            m.highlight[r * n + c] = 1;
    }
    for (int c : h.cols()) {
        if (c < 0 || c >= n) continue;
        for (int r = 0; r < n; ++r)
            m.highlight[r * n + c] = 1;
    }
    const auto regions = h.regions();
    // The region list can be shorter or longer than the board, so the loop stops at the smaller
    // count and neither array is read or written past its end.
    const int count = std::min(n * n, static_cast<int>(b.regions.size()));
    for (int i = 0; i < count; ++i) {
        if (std::find(regions.begin(), regions.end(), b.regions[i]) != regions.end()) {
            m.highlight[i] = 1;
        }
    }
    if (h.cell) mark_all(m.highlight, {*h.cell});
    mark_all(m.preview_marks, h.marks());
    // A seat off the board becomes -1, which equals no tile index, so later comparisons need no
    // range check.
    const int friend_tile = h.preview_animal_or_none();
    m.preview_friend = friend_tile >= 0 && friend_tile < n * n ? friend_tile : -1;
}

// The order of the tests is the precedence. The error cell wins only while it flashes; between
// flashes it falls through to the conflict, preview and highlight tests like any other tile.
TileKind kind_of(const BoardMarks& m, const TileMoment& moment, int i) {
    if (i == moment.error_cell && moment.flashing) return TileKind::ERROR;
    if (m.conflict[i]) return TileKind::CONFLICT;
    if (m.preview_marks[i] || i == m.preview_friend) return TileKind::PREVIEW;
    if (m.highlight[i]) return TileKind::HL;
    return TileKind::NORMAL;
}

TileIconLook icon_of(CellState state, const BoardMarks& m, const TileMoment& moment, int i) {
    const bool stamped = state == T::CELL_MARKED || state == T::CELL_WRONG;
    const bool fingered = i == moment.pending_cell || i == moment.press_cell;
    // A press, a pending tap or a hint's preview shows the stamp an empty tile would get.
    const bool provisional = state == T::CELL_EMPTY && (m.preview_marks[i] || fingered);
    TileIconLook icon;
    // The inset is settled first because both overrides below replace the whole icon but carry
    // this value over.
    icon.inset = stamped || provisional ? stamp_inset_for(m.n) : icon_inset_for(m.n);
    if (stamped || provisional) icon.image = TileImage::PAW;
    if (state == T::CELL_ANIMAL) icon.image = TileImage::FRIEND;
    icon.wrong_tint = state == T::CELL_WRONG;
    if (state != T::CELL_ANIMAL && i == m.preview_friend) {
        icon = {TileImage::FRIEND, false, 0.5, icon.inset};
    }
    // ... and takes the stamp off a stamped one, ahead of the play state.
    if (stamped && fingered) icon = {TileImage::NONE, false, 1.0, icon.inset};
    return icon;
}

}  // namespace

BoardMarks BoardMarks::from(const PuzzleBoard& board, const HintRecord* hint,
                            const std::vector<int>& conflict_cells) {
    BoardMarks m;
    // A negative size would turn into a huge count once cast to size_t, so it is treated as an
    // empty board.
    m.n = std::max(0, board.size);
    const size_t count = static_cast<size_t>(m.n) * static_cast<size_t>(m.n);
    m.conflict.assign(count, 0);
    m.highlight.assign(count, 0);
    m.preview_marks.assign(count, 0);
    mark_all(m.conflict, conflict_cells);
    if (hint != nullptr) mark_hint(m, board, *hint);
    return m;
}

int icon_inset_for(int n) {
    if (n >= 9) return 0;
    if (n >= 7) return 2;
    return 3;
}

// Both insets step down as boards grow: 6 × 6 gives 3 + 6 = 9 pixels, 7 × 7 gives 2 + 3 = 5, and 9
// × 9 gives 0 + 3 = 3.
int stamp_inset_for(int n) {
    return icon_inset_for(n) + (n <= 6 ? 6 : 3);
}

bool friends_as_faces(int n) {
    return n >= 8;
}

// Neither the marks nor the cells are range-checked here, so a bad index reads out of bounds.
TileAppearance tile_look(const PuzzleBoard& board, const BoardMarks& marks,
                         const TileMoment& moment, int index) {
    TileAppearance look;
    look.kind = kind_of(marks, moment, index);
    look.warn = look.kind == TileKind::ERROR;
    look.icon = icon_of(board.cells[index], marks, moment, index);
    return look;
}

std::array<bool, 4> meadow_edges(const PuzzleBoard& b, int index) {
    const int n = b.size;
    const int r = index / n;
    const int c = index % n;
    const int rid = b.regions[index];
    auto other = [&](int rr, int cc) { return b.regions[rr * n + cc] != rid; };
    // Each border test comes before its lookup. On a 4 × 4 board, tile 4 has c = 0, so its left
    // side is false without comparing it to tile 3, which ends the row above.
    return {c > 0 && other(r, c - 1), r > 0 && other(r - 1, c), c < n - 1 && other(r, c + 1),
            r < n - 1 && other(r + 1, c)};
}

}  // namespace tw
