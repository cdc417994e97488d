// What a board tile shows, decided from the board, the hint on show, the conflicts, the error
// flash and the finger: its kind (which tile style it takes) and its icon (a paw stamp, a
// friend or nothing, with its tint, opacity and inset). The board view paints what this says;
// every rule about which picture sits on a tile lives here, so a press, a pending tap and a
// repaint can never disagree.
#pragma once

#include <array>
#include <vector>

namespace tw {

class PuzzleBoard;
struct HintRecord;

// The tile styles, in the order they win: an error flash over a conflict, over a hint's
// preview, over a hint's highlight.
enum class TileKind { NORMAL, CONFLICT, HL, PREVIEW, ERROR };

enum class TileImage { NONE, PAW, FRIEND };

struct TileIconLook {
    TileImage image = TileImage::NONE;
    bool wrong_tint = false;  // the red of a wrong-seat stamp
    double opacity = 1.0;     // 0.5 for the seat a hint proposes
    int inset = 0;            // pixels on every side of the tile
    bool operator==(const TileIconLook&) const = default;
};

struct TileAppearance {
    TileKind kind = TileKind::NORMAL;
    TileIconLook icon;
    bool warn = false;  // the "!" of the error flash
    bool operator==(const TileAppearance&) const = default;
};

// Where the finger and the flash are at this moment; -1 for none.
struct TileMoment {
    int error_cell = -1;
    bool flashing = false;
    int press_cell = -1;
    int pending_cell = -1;
};

// The per-board sets every tile is looked up in, built once per repaint.
struct BoardMarks {
    int n = 0;
    std::vector<char> conflict;
    std::vector<char> highlight;
    std::vector<char> preview_marks;
    int preview_friend = -1;

    // `hint` may be null (no hint on show); `conflict_cells` are the friends in conflict,
    // already filtered by whoever decided the conflicts show. Indices off the board are
    // ignored.
    static BoardMarks from(const PuzzleBoard& board, const HintRecord* hint,
                           const std::vector<int>& conflict_cells);
};

// Board-size rules of the icon, usable without a board.
int icon_inset_for(int n);
int stamp_inset_for(int n);
// Friends show their face picture from 8 × 8 up, their token below.
bool friends_as_faces(int n);

// The look of tile `index`, which must lie on the board the marks were built from.
TileAppearance tile_look(const PuzzleBoard& board, const BoardMarks& marks,
                         const TileMoment& moment, int index);

// Which sides of a tile (left, top, right, bottom) face another meadow. The board draws its
// meadows' outlines along them, and joins the tiles across every other inner side.
std::array<bool, 4> meadow_edges(const PuzzleBoard& board, int index);

}  // namespace tw
