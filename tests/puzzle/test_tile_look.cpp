// The tile look rules without a screen: which style a tile takes (error over conflict over
// preview over highlight), and which icon it shows for each tile state under a press, a
// pending tap and a hint's previews, with the insets of each board size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/hint_engine.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/tile_look.hpp"
#include "support/board_text.hpp"

namespace tw {
namespace {

const std::vector<std::string> MEADOWS = {
    "AABB",
    "AABB",
    "CCDD",
    "CCDD",
};
// Tile 0 empty, 1 stamped, 2 a friend, 3 a wrong-seat stamp; the rest empty.
const std::vector<std::string> STATES = {
    ".x@!",
    "....",
    "....",
    "....",
};

PuzzleBoard board_of(const std::vector<std::string>& meadows,
                     const std::vector<std::string>& states) {
    PuzzleBoard b;
    EXPECT_TRUE(b.setup(static_cast<int>(meadows.size()), test::regions_of(meadows)));
    b.cells = test::states_of(states);
    return b;
}

TileIconLook icon(TileImage image, int inset, bool wrong = false, double opacity = 1.0) {
    return {image, wrong, opacity, inset};
}

std::string name(TileImage image) {
    switch (image) {
        case TileImage::NONE:
            return "none";
        case TileImage::PAW:
            return "paw";
        case TileImage::FRIEND:
            return "friend";
    }
    return "?";
}

TEST(TileLook, InsetsAndFacesFollowTheBoardSize) {
    const struct {
        int n, icon, stamp;
        bool faces;
    } cases[] = {{4, 3, 9, false}, {6, 3, 9, false}, {7, 2, 5, false},
                 {8, 2, 5, true},  {9, 0, 3, true},  {10, 0, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(icon_inset_for(c.n), c.icon);
        EXPECT_EQ(stamp_inset_for(c.n), c.stamp);
        EXPECT_EQ(friends_as_faces(c.n), c.faces);
    }
}

// The icon of each tile state alone, under the finger (press or pending tap), and as the
// seat a hint proposes. On 4 × 4 the icon inset is 3 and a stamp's 9.
TEST(TileLook, IconByStateFingerAndProposedSeat) {
    const PuzzleBoard b = board_of(MEADOWS, STATES);
    const BoardMarks plain = BoardMarks::from(b, nullptr, {});
    enum Touch { NOTHING, PRESS, PENDING, PROPOSED };
    const struct {
        const char* name;
        int tile;
        Touch touch;
        TileIconLook expected;
    } cases[] = {
        {"empty", 0, NOTHING, icon(TileImage::NONE, 3)},
        {"stamp", 1, NOTHING, icon(TileImage::PAW, 9)},
        {"friend", 2, NOTHING, icon(TileImage::FRIEND, 3)},
        {"wrong seat", 3, NOTHING, icon(TileImage::PAW, 9, true)},
        // The finger shows the stamp a tap would leave, and takes one off a stamped tile.
        {"pressed empty", 0, PRESS, icon(TileImage::PAW, 9)},
        {"pending empty", 0, PENDING, icon(TileImage::PAW, 9)},
        {"pressed stamp", 1, PRESS, icon(TileImage::NONE, 9)},
        {"pending stamp", 1, PENDING, icon(TileImage::NONE, 9)},
        {"pending wrong seat", 3, PENDING, icon(TileImage::NONE, 9)},
        {"pressed friend", 2, PRESS, icon(TileImage::FRIEND, 3)},
        {"pending friend", 2, PENDING, icon(TileImage::FRIEND, 3)},
        // A proposed seat shows the friend at half strength, unless one already sits there.
        {"proposed on empty", 0, PROPOSED, icon(TileImage::FRIEND, 3, false, 0.5)},
        {"proposed on friend", 2, PROPOSED, icon(TileImage::FRIEND, 3)},
        {"proposed on wrong seat", 3, PROPOSED, icon(TileImage::FRIEND, 9, false, 0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileMoment moment;
        BoardMarks marks = plain;
        if (c.touch == PRESS) moment.press_cell = c.tile;
        if (c.touch == PENDING) moment.pending_cell = c.tile;
        if (c.touch == PROPOSED) {
            HintRecord hint;
            hint.preview_animal = c.tile;
            marks = BoardMarks::from(b, &hint, {});
        }
        const TileIconLook got = tile_look(b, marks, moment, c.tile).icon;
        EXPECT_EQ(name(got.image), name(c.expected.image));
        EXPECT_EQ(got, c.expected);
        // Only the tile under the finger changes.
        const int other = (c.tile + 5) % 16;
        EXPECT_EQ(tile_look(b, marks, moment, other).icon,
                  tile_look(b, plain, TileMoment{}, other).icon);
    }
}

TEST(TileLook, PreviewStampOnAnEmptyTileIsProvisional) {
    const PuzzleBoard b = board_of(MEADOWS, STATES);
    HintRecord hint;
    hint.preview_marks = std::vector<int>{0, 1};
    const BoardMarks marks = BoardMarks::from(b, &hint, {});
    EXPECT_EQ(tile_look(b, marks, {}, 0).icon, icon(TileImage::PAW, 9));
    EXPECT_EQ(tile_look(b, marks, {}, 0).kind, TileKind::PREVIEW);
    // A tile already stamped keeps its stamp.
    EXPECT_EQ(tile_look(b, marks, {}, 1).icon, icon(TileImage::PAW, 9));
}

TEST(TileLook, KindsTakeTheirPrecedence) {
    const PuzzleBoard b = board_of(MEADOWS, STATES);
    HintRecord hint;
    hint.highlight_rows = std::vector<int>{3};     // tiles 12..15
    hint.highlight_cols = std::vector<int>{0};     // 0, 4, 8, 12
    hint.highlight_regions = std::vector<int>{1};  // meadow B: 2, 3, 6, 7
    hint.highlight_cells = std::vector<int>{9};
    hint.cell = 10;
    hint.preview_marks = std::vector<int>{5};
    hint.preview_animal = 4;
    const BoardMarks marks = BoardMarks::from(b, &hint, {4, 8, 2});
    TileMoment flash;
    flash.error_cell = 8;
    flash.flashing = true;
    const struct {
        int tile;
        TileKind expected;
        TileKind after_flash;
    } cases[] = {
        {8, TileKind::ERROR, TileKind::CONFLICT},     // the error tile, in conflict too
        {4, TileKind::CONFLICT, TileKind::CONFLICT},  // a conflict over a proposed seat
        {2, TileKind::CONFLICT, TileKind::CONFLICT},  // a conflict over a highlight
        {5, TileKind::PREVIEW, TileKind::PREVIEW},
        {0, TileKind::HL, TileKind::HL},   // its column
        {14, TileKind::HL, TileKind::HL},  // its row
        {7, TileKind::HL, TileKind::HL},   // its meadow
        {9, TileKind::HL, TileKind::HL},   // named tile
        {10, TileKind::HL, TileKind::HL},  // the hint's own tile
        {1, TileKind::NORMAL, TileKind::NORMAL},
        {11, TileKind::NORMAL, TileKind::NORMAL},
    };
    TileMoment over = flash;
    over.flashing = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        const TileAppearance during = tile_look(b, marks, flash, c.tile);
        EXPECT_EQ(during.kind, c.expected);
        EXPECT_EQ(during.warn, c.expected == TileKind::ERROR);
        EXPECT_EQ(tile_look(b, marks, over, c.tile).kind, c.after_flash);
    }
}

TEST(TileLook, MarksIgnoreIndicesOffTheBoard) {
    const PuzzleBoard b = board_of(MEADOWS, STATES);
    HintRecord hint;
    hint.highlight_rows = std::vector<int>{-1, 4};
    hint.highlight_cols = std::vector<int>{9};
    hint.highlight_cells = std::vector<int>{-3, 16};
    hint.cell = 99;
    hint.preview_marks = std::vector<int>{16};
    hint.preview_animal = 16;
    const BoardMarks marks = BoardMarks::from(b, &hint, {-1, 40});
    EXPECT_EQ(marks.preview_friend, -1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tile_look(b, marks, {}, i).kind, TileKind::NORMAL) << i;
    }
}

TEST(TileLook, MeadowEdgesAreTheSidesFacingAnotherMeadow) {
    const PuzzleBoard b = board_of(MEADOWS, STATES);
    const struct {
        int tile;
        std::array<bool, 4> expected;  // left, top, right, bottom
    } cases[] = {
        {0, {false, false, false, false}},   // the board's corner, inside meadow A
        {5, {false, false, true, true}},     // meadow A's inner corner
        {6, {true, false, false, true}},     // meadow B's, across from A
        {15, {false, false, false, false}},  // the opposite corner: the board's edge is no meadow's
    };
    for (const auto& c : cases) {
        EXPECT_EQ(meadow_edges(b, c.tile), c.expected) << c.tile;
    }
}

}  // namespace
}  // namespace tw
