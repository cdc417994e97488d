// The board widget on a real play state over the shipped levels: layout figures, tile looks
// (kinds, borders, patterns, icons, previews), dirty-tile repaints, touch and mouse routing
// through the gesture interpreter, focus loss, the wrong-seat flash and wobble, the
// celebration, the meadow patterns, and screenshots of each look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "puzzle/colour_vision.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/effects.hpp"
#include "ui/board/region_pattern.hpp"
#include "ui/board/tile_art_cache.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

using test::touch_screen;

using T = PuzzleTypes;
using TC = ThemeColors;
using Kind = BoardView::TileKind;

// Puts the shared prefix in front, so "8x8_empty" is saved under the name "board_8x8_empty".
void save_shot(QWidget& widget, const QString& name) {
    test::save_grab(widget, QStringLiteral("board_") + name);
}

// Lets queued paint requests reach the offscreen window.
void settle() {
    // Runs the event loop for at least 40 ms of real time. The world's own time stands still
    // meanwhile, so a held tap or a flash does not run out here; use tick() or frame() for that.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 40)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A board view that remembers which tiles its paint events drew.
class RecordingView : public BoardView {
  public:
    using BoardView::BoardView;
    // Tiles in the order they were painted, with repeats when a tile is painted twice. It grows
    // until a test clears it, and start() leaves it empty.
    std::vector<int> drawn;

  protected:
    void tile_drawn(int index) override { drawn.push_back(index); }
};

// Fixture with one world for the whole test. start() may be called again: it replaces the host and
// the view, while settings, `ui` and the art shared through it carry on. Input goes in as Qt
// events or as direct calls on the play state, time moves through tick() and frame(), and results
// are read from board(), look() and the view's repaint records. `view` belongs to `host` and dies
// with it.
class BoardViewTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    FrameTicker ticker;
    std::unique_ptr<QWidget> host;
    RecordingView* view = nullptr;

    GameState& game() { return world.game(); }
    const PuzzleBoard& board() { return *world.game().board(); }

    void start(int64_t level_id, int size, QSize view_size = {300, 400}) {
        game().start_level(level_id);
        ASSERT_TRUE(game().board().has_value());
        ASSERT_EQ(game().board()->size, size);
        world.clock.advance(1000);
        // Assigning a new host destroys the one before it, and with it the previous view, before
        // the next view is made.
        host = std::make_unique<QWidget>();
        host->setAutoFillBackground(true);
        // Gives the area around the board a fixed colour, so the pictures do not depend on the
        // desktop's palette.
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, TC::CREAM_CARD);
        host->setPalette(palette);
        host->resize(view_size);
        view = new RecordingView(game(), ui, world.clock, world.scheduler, world.random, ticker,
                                 host.get());
        view->setGeometry(0, 0, view_size.width(), view_size.height());
        view->rebuild();
        view->set_frame_request([] {});  // frames are driven by hand
        host->show();
        settle();
        // Touch play: the keyboard's cursor, which the first press would clear, is not shown.
        view->clearFocus();
        settle();
        // The first paints cover the whole board; clearing them here means that `drawn` shows only
        // what the test itself causes.
        view->drawn.clear();
    }
    void TearDown() override { host.reset(); }

    QPointF centre(int i) const { return view->cell_rect(i).center(); }
    const BoardView::TileLook& look(int i) const { return view->tile_look(i); }
    // Moves the world's time and runs what falls due, but leaves the view's animations where they
    // are.
    void tick(int64_t ms) { world.scheduler.advance(ms); }
    // Time moves first, then the view takes one step of the same length in seconds: 16 ms becomes
    // 0.016. A tap whose wait ends in this step is therefore confirmed by the same call.
    void frame(int64_t ms = 16) {
        tick(ms);
        view->advance(static_cast<double>(ms) / 1000.0);
    }

    // Sends a touch event with a single point, given in the view's coordinates, and tells whether
    // the view accepted it. The id stays the same by default, so a down, its moves and its up
    // belong to one finger.
    bool touch(QEvent::Type type, QEventPoint::State state, QPointF pos, int id = 1) {
        QEventPoint point(id, state, pos, view->mapToGlobal(pos));
        QTouchEvent event(type, touch_screen(), Qt::NoModifier, {point});
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }
    bool touch_down(int i) { return touch(QEvent::TouchBegin, QEventPoint::Pressed, centre(i)); }
    bool touch_up(int i) { return touch(QEvent::TouchEnd, QEventPoint::Released, centre(i)); }
    bool touch_move(QPointF pos) { return touch(QEvent::TouchUpdate, QEventPoint::Updated, pos); }
    void touch_tap(int i) {
        touch_down(i);
        touch_up(i);
    }
    // `button` is the one that caused the event and `buttons` those still held. A move therefore
    // has NoButton with the held button in the set, and a release has the button with an empty
    // set.
    bool mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    }

    // A copy, so it stays usable while later calls change the board. The order is that of the
    // solution set.
    std::vector<int> solution() {
        return {board().solution_set.begin(), board().solution_set.end()};
    }
    // Finds a tile where a seat is wrong only by the solution: it is empty and breaks no placement
    // rule now. `skip` lets a test ask for a second tile different from the first. When nothing
    // fits, the test is marked as failed and -1 comes back.
    int empty_tile_off_solution(int skip = -1) {
        for (int i = 0; board().in_board(i); ++i) {
            if (i != skip && board().cells[i] == T::CELL_EMPTY && !board().is_solution_cell(i) &&
                !board().placement_violation(i).violates) {
                return i;
            }
        }
        ADD_FAILURE() << "no free tile off the solution";
        return -1;
    }
    Resident resident_of(int i) {
        return MeadowResidents::resident(game().region_residents(), board().regions[i]);
    }
    // A meadow whose resident has no id shows "pip", so expected image names must go through this
    // and not through the id itself.
    std::string friend_of(int i) {
        const std::string id = resident_of(i).id;
        return id.empty() ? "pip" : id;
    }
    std::set<int> drawn_set() const { return {view->drawn.begin(), view->drawn.end()}; }
};

// --- layout ------------------------------------------------------------------------------

TEST(BoardViewLayout, RulesWithoutAView) {
    EXPECT_EQ(BoardView::pad_for(8), 4.0);
    EXPECT_EQ(BoardView::pad_for(9), 2.0);
    // Padding on both sides and the gaps between tiles come off first: (300 - 2 × 4 - 3 × 4) / 4 =
    // 70. With ten tiles the padding and gaps are 2, so (300 - 2 × 2 - 9 × 2) / 10 = 27.8.
    EXPECT_DOUBLE_EQ(BoardView::cell_size_for(300, 4), 70.0);
    EXPECT_DOUBLE_EQ(BoardView::cell_size_for(300, 10), 27.8);
    EXPECT_EQ(BoardView::icon_inset_for(6), 3);
    EXPECT_EQ(BoardView::icon_inset_for(7), 2);
    EXPECT_EQ(BoardView::icon_inset_for(8), 2);
    EXPECT_EQ(BoardView::icon_inset_for(9), 0);
    // The key joins its three parts with bars, the kind in lower case, so looks that differ in one
    // part do not share a cached style.
    EXPECT_EQ(BoardView::style_key(3, Kind::HL, 6), "3|hl|6");
    EXPECT_EQ(BoardView::style_key(0, Kind::ERROR, 10), "0|error|10");
}

TEST_F(BoardViewTest, FourByFourInThreeHundredByFourHundred) {
    start(1, 4);
    EXPECT_DOUBLE_EQ(view->cell_size(), 70.0);
    // The board takes the smaller side, 300, and is centred in the height of 400: 50 above, plus 4
    // of padding, gives y = 54. Tiles follow every 70 + 4 = 74, so tile 1 is at x = 78, tile 4 at
    // y = 128 and tile 15 at 4 + 3 × 74 = 226 and 54 + 3 × 74 = 276.
    EXPECT_EQ(view->cell_rect(0), QRectF(4, 54, 70, 70));
    EXPECT_EQ(view->cell_rect(1), QRectF(78, 54, 70, 70));
    EXPECT_EQ(view->cell_rect(4), QRectF(4, 128, 70, 70));
    EXPECT_EQ(view->cell_rect(15), QRectF(226, 276, 70, 70));
    // An index off the board on either side gives a null rectangle, so callers can ask without
    // checking the range first.
    EXPECT_TRUE(view->cell_rect(16).isNull());
    EXPECT_TRUE(view->cell_rect(-1).isNull());
    EXPECT_TRUE(view->cell_global_rect(16).isNull());
    EXPECT_EQ(view->cell_global_rect(1),
              QRectF(QPointF(view->mapToGlobal(QPointF(78, 54))), QSizeF(70, 70)));

    // Left and top edges belong to a tile; right and bottom edges and the gaps do not.
    EXPECT_EQ(view->index_at({4, 54}), 0);
    EXPECT_EQ(view->index_at({73.99, 123.99}), 0);
    EXPECT_EQ(view->index_at({74, 60}), -1);
    EXPECT_EQ(view->index_at({76, 60}), -1);
    EXPECT_EQ(view->index_at({78, 54}), 1);
    EXPECT_EQ(view->index_at({10, 124}), -1);
    EXPECT_EQ(view->index_at({150, 20}), -1);
    EXPECT_EQ(view->index_at({3.9, 60}), -1);

    // A new size lays the board out again, centred on the smaller side.
    view->resize(400, 300);
    // Now the width has the 100 pixels to spare, so the offset of 50 moves from y to x.
    EXPECT_EQ(view->cell_rect(0), QRectF(54, 4, 70, 70));
}

TEST_F(BoardViewTest, TenByTenUsesNarrowGaps) {
    start(231, 10);
    EXPECT_NEAR(view->cell_size(), 27.8, 1e-9);
    EXPECT_NEAR(view->cell_rect(0).left(), 2.0, 1e-9);
    EXPECT_NEAR(view->cell_rect(0).top(), 52.0, 1e-9);
    EXPECT_NEAR(view->cell_rect(1).left(), 2.0 + 27.8 + 2.0, 1e-9);
    // The last tile ends at 2 + 10 × 27.8 + 9 × 2 = 298, leaving the same padding of 2 as on the
    // left. A tolerance is used because 27.8 has no exact binary value.
    EXPECT_NEAR(view->cell_rect(99).right(), 298.0, 1e-9);
    EXPECT_EQ(view->tile_count(), 100);
}

// --- tile looks --------------------------------------------------------------------------

TEST_F(BoardViewTest, MeadowsAreOutlinedThickAndTheirTilesJoinedByThinSeams) {
    start(101, 8);
    const int n = 8;
    // One outline per pair of side-by-side tiles of two meadows, none inside a meadow.
    int pairs_apart = 0;
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        // Looking only right and down counts each neighbouring pair once. The last column and the
        // last row have no neighbour that way and are left out.
        if (c < n - 1 && board().regions[i] != board().regions[i + 1]) ++pairs_apart;
        if (r < n - 1 && board().regions[i] != board().regions[i + n]) ++pairs_apart;
        // A plain tile has no border of its own: its meadow's outline and seams frame it.
        EXPECT_EQ(look(i).style.borders, (std::array<int, 4>{0, 0, 0, 0})) << "tile " << i;
        EXPECT_EQ(look(i).kind, Kind::NORMAL);
    }
    ASSERT_EQ(static_cast<int>(view->meadow_lines().size()), pairs_apart);
    for (int k = 1; k <= PuzzleTypes::MAX_SIZE; ++k)
        EXPECT_GT(BoardView::meadow_line_width(k), BoardView::seam_width(k)) << k;

    // Painted: the middle of every outline is the outline colour; the middle of the gap
    // between two tiles of one meadow is not.
    const QImage shot = view->grab().toImage();
    // Compared through rgb(), which leaves the alpha value out of the comparison.
    const QColor line_colour = view->meadow_line_colour();
    for (const QLineF& line : view->meadow_lines()) {
        const QPoint mid = line.center().toPoint();
        EXPECT_EQ(shot.pixelColor(mid).rgb(), line_colour.rgb()) << mid.x() << "," << mid.y();
    }
    int seams = 0;
    for (int i = 0; i + 1 < n * n; ++i) {
        // At the end of a row, i + 1 is the first tile of the next row and not a neighbour; pairs
        // from two meadows have an outline there instead of a seam.
        if (i % n == n - 1 || board().regions[i] != board().regions[i + 1]) continue;
        const QRectF a = view->cell_rect(i);
        // The point halfway across the gap, at the height of the tile's middle.
        const QPoint gap =
            QPointF((a.right() + view->cell_rect(i + 1).left()) / 2, a.center().y()).toPoint();
        EXPECT_NE(shot.pixelColor(gap).rgb(), line_colour.rgb()) << "seam after tile " << i;
        ++seams;
    }
    // Without this the loop could pass on a board where it found no seam to look at.
    EXPECT_GT(seams, 0);

    // Normal tiles take the meadow's colour, and radius 6 on 7 × 7 and 8 × 8.
    const Resident r0 = resident_of(0);
    EXPECT_EQ(look(0).style.fill, TC::from_hex(r0.color));
    EXPECT_EQ(look(0).style.radius, 6);
    save_shot(*host, "8x8_empty");
}

TEST_F(BoardViewTest, EveryMeadowHasItsOwnMotifInkedToStandOut) {
    start(25, 6);
    std::set<QString> patterns;
    for (int i = 0; i < 36; ++i) {
        const Resident r = resident_of(i);
        EXPECT_EQ(look(i).pattern, QString::fromStdString(r.pattern));
        const QColor fill = look(i).style.fill;
        const QColor ink = look(i).ink;
        // The ink is partly transparent, so its contrast is measured after it is laid over the
        // tile's fill; the bare ink colour would give a different figure from what the player
        // sees.
        const Rgb under{fill.redF(), fill.greenF(), fill.blueF()};
        const Rgb inked =
            ColourVision::over({ink.redF(), ink.greenF(), ink.blueF()}, ink.alphaF(), under);
        EXPECT_GE(ColourVision::contrast(inked, under), MeadowResidents::MOTIF_CONTRAST) << i;
        patterns.insert(look(i).pattern);
    }
    // Six meadows and six different names in the set, so no two meadows share a motif.
    EXPECT_EQ(patterns.size(), 6u);
    EXPECT_EQ(look(0).style.radius, 10);
    // One cached style per meadow and kind, shared by the meadow's tiles.
    EXPECT_EQ(view->style_cache_size(), 6u);
    save_shot(*host, "6x6_empty");
}

TEST_F(BoardViewTest, TheColourBlindPaletteRepaintsTheBoardWhereItStands) {
    start(25, 6);
    const Resident r0 = resident_of(0);
    const MeadowColours blind = MeadowResidents::colours(r0, MeadowPalette::COLOUR_BLIND);
    // The two palettes must differ for this meadow, or the colour checks that follow would pass
    // without any repaint.
    ASSERT_NE(blind.color, r0.color);
    // The view is neither rebuilt nor refreshed by the test: the looks must change through the
    // theme alone.
    Theme::of(ui).follow(ThemeChoice::LIGHT, false, MeadowPalette::COLOUR_BLIND);
    EXPECT_EQ(look(0).style.fill, TC::from_hex(blind.color));
    EXPECT_EQ(look(0).pattern, QString::fromStdString(r0.pattern));
    settle();
    const QImage shot = view->grab().toImage();
    // Samples below the middle of the tile by 0.3 of its size, and the loop then tries 17 points
    // from 8 left to 8 right of it until one matches.
    const QPointF inside = view->cell_rect(0).center() + QPointF(0, view->cell_size() * 0.3);
    // The sheen and the motif vary the tile; somewhere along a row it shows the new colour.
    bool seen = false;
    for (int dx = -8; dx <= 8 && !seen; ++dx) {
        const QColor px = shot.pixelColor((inside + QPointF(dx, 0)).toPoint());
        seen = px.rgb() == TC::from_hex(blind.color).rgb();
    }
    EXPECT_TRUE(seen);
    save_shot(*host, "6x6_colour_blind");
    // The dark theme with the standard palette brings the first fill colour back: the theme
    // changes the outline here, while the palette decides the meadow's colour.
    Theme::of(ui).follow(ThemeChoice::DARK, false, MeadowPalette::STANDARD);
    EXPECT_EQ(look(0).style.fill, TC::from_hex(r0.color));
    EXPECT_EQ(view->meadow_line_colour(), BoardView::DARK_MEADOW_LINE);
    Theme::restyle(host.get(), ThemeMode::DARK);
    settle();
    save_shot(*host, "6x6_dark");
}

TEST_F(BoardViewTest, StampsFriendsAndWrongSeatsShowTheirImages) {
    start(1, 4);
    const int seat = solution()[0];
    game().double_tap_tile(seat);
    tick(400);
    // Picked after the first seat, so the placement check already takes that friend into account
    // and the refusal comes from the solution only.
    const int wrong = empty_tile_off_solution();
    game().double_tap_tile(wrong);
    tick(400);
    int mark = -1;
    // The first tile still empty, which rules out the friend and the wrong stamp placed above.
    for (int i = 0; i < 16 && mark < 0; ++i) {
        if (board().cells[i] == T::CELL_EMPTY) mark = i;
    }
    game().single_tap_tile(mark);
    ASSERT_EQ(board().cells[seat], T::CELL_ANIMAL);
    ASSERT_EQ(board().cells[wrong], T::CELL_WRONG);
    ASSERT_EQ(board().cells[mark], T::CELL_MARKED);

    // 4 × 4: icon inset 3, stamp inset 3 + 6; friends as tokens.
    EXPECT_EQ(
        look(seat).icon,
        (BoardView::TileIcon{QString::fromStdString("token:" + friend_of(seat)), {}, 1.0, 3}));
    EXPECT_EQ(look(mark).icon, (BoardView::TileIcon{"paw", {}, 1.0, 9}));
    // A wrong stamp uses the same paw and inset as an ordinary one; the tint is what tells them
    // apart.
    EXPECT_EQ(look(wrong).icon, (BoardView::TileIcon{"paw", BoardView::WRONG_TINT, 1.0, 9}));
    int empty = -1;
    for (int i = 0; i < 16 && empty < 0; ++i) {
        if (board().cells[i] == T::CELL_EMPTY) empty = i;
    }
    EXPECT_EQ(look(empty).icon, (BoardView::TileIcon{"", {}, 1.0, 3}));
    // By now 900 ms have passed since the wrong seat, beyond its flash, so the refresh shows the
    // resting look in the picture.
    tick(500);
    view->refresh();
    settle();
    save_shot(*host, "4x4_stamps_friend_wrong");
}

TEST_F(BoardViewTest, NineByNineHasNoIconInsetAndSmallCorners) {
    start(161, 9);
    const int seat = solution()[0];
    game().double_tap_tile(seat);
    // Takes tile 0 unless the friend is there, and moves on to tile 2 if the choice turns out not
    // to be empty, because a tap on a marked tile would lift the paw instead of adding one.
    int mark = seat == 0 ? 1 : 0;
    if (board().cells[mark] != T::CELL_EMPTY) mark = 2;
    game().single_tap_tile(mark);
    EXPECT_EQ(look(seat).icon.inset, 0);
    EXPECT_EQ(look(seat).icon.image, QString::fromStdString("face:" + friend_of(seat)));
    // The stamp is inset less here than on small boards: 0 + 3, against 3 + 6 on a 4 × 4.
    EXPECT_EQ(look(mark).icon.inset, 3);
    EXPECT_EQ(look(0).style.radius, 4);
}

TEST_F(BoardViewTest, FriendFilesAreFacesFromEightUpAndFallBackToTokens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "assets/characters");
    QImage token(16, 16, QImage::Format_ARGB32);
    token.fill(Qt::blue);
    // Every friend gets a token file, but only "pip" gets a face below. Asking for the face of
    // "mochi" must then fall back to its token.
    for (const auto& cast : CharacterDefs::CAST) {
        ASSERT_TRUE(token.save(root + QString::fromStdString(CharacterDefs::token_path(cast.id))));
    }
    ASSERT_TRUE(token.save(root + QString::fromStdString(CharacterDefs::face_path("pip"))));

    ui.resource_root = root;
    start(56, 7);
    // The second argument asks for a face; false asks for the token directly.
    EXPECT_EQ(view->friend_image_source("mochi", false),
              root + QString::fromStdString(CharacterDefs::token_path("mochi")));
    EXPECT_EQ(view->friend_image_source("pip", true),
              root + QString::fromStdString(CharacterDefs::face_path("pip")));
    EXPECT_EQ(view->friend_image_source("mochi", true),
              root + QString::fromStdString(CharacterDefs::token_path("mochi")));
    const int seat7 = solution()[0];
    game().double_tap_tile(seat7);
    // The image name gives the kind of picture the board size calls for: tokens on 7 × 7, faces on
    // 8 × 8.
    EXPECT_EQ(look(seat7).icon.image, QString::fromStdString("token:" + friend_of(seat7)));
    EXPECT_EQ(look(seat7).icon.inset, 2);

    ui.resource_root = root + QStringLiteral("no-art/");
    start(101, 8);
    const int seat8 = solution()[0];
    game().double_tap_tile(seat8);
    // The name still says "face:" although the folder holds no files, so it is chosen by board
    // size; where the picture comes from is a separate question, answered below with an empty
    // path.
    EXPECT_EQ(look(seat8).icon.image, QString::fromStdString("face:" + friend_of(seat8)));
    // Without files every friend is drawn, and nothing is reported.
    EXPECT_EQ(view->friend_image_source("mochi", true), "");
    EXPECT_TRUE(world.log.lines.empty());
}

TEST_F(BoardViewTest, HintHighlightsAndPreviews) {
    start(25, 6);
    const int n = 6;
    const int seated = solution()[0];
    game().double_tap_tile(seated);
    tick(400);
    // A tile in row 5 away from the highlight.
    const int region_tile = 33;
    const int rid = board().regions[region_tile];
    int preview_stamp = -1;
    int preview_friend = -1;
    // Starting at 6 leaves out the highlighted row, and the check on `rid` leaves out the
    // highlighted meadow. The two tiles found are thus touched by the preview alone.
    for (int i = 6; i < 36; ++i) {
        if (board().cells[i] != T::CELL_EMPTY || board().regions[i] == rid) continue;
        if (preview_stamp < 0) {
            preview_stamp = i;
        } else if (preview_friend < 0) {
            preview_friend = i;
        }
    }
    HintRecord hint;
    hint.ok = true;
    hint.type = "row";
    hint.highlight_rows = std::vector<int>{0};
    hint.highlight_regions = std::vector<int>{rid};
    hint.preview_marks = std::vector<int>{preview_stamp};
    hint.preview_animal = preview_friend;
    // The record is written straight into the play state, which tells nobody, so board_changed is
    // emitted by hand to make the view rebuild its looks.
    test::edit(game()).highlight = hint;
    game().board_changed.emit();
    settle();

    for (int c = 0; c < n; ++c) {
        // In row 0 the column number is also the tile index, so this leaves out the seated friend
        // if it is in that row.
        if (c == seated) continue;
        EXPECT_EQ(look(c).kind, Kind::HL) << c;
    }
    const Resident r0 = resident_of(1);
    // A highlight keeps the meadow's own colour, lightened, and adds a border of 4 on all sides
    // where a plain tile has 0.
    EXPECT_EQ(look(1).style.fill, TC::lightened(TC::from_hex(r0.color), BoardView::HINT_LIGHTEN));
    EXPECT_EQ(look(1).style.border, TC::COCOA);
    EXPECT_EQ(look(1).style.borders, (std::array<int, 4>{4, 4, 4, 4}));
    EXPECT_EQ(look(region_tile).kind, Kind::HL);

    EXPECT_EQ(look(preview_stamp).kind, Kind::PREVIEW);
    EXPECT_EQ(look(preview_stamp).style.border, TC::ORANGE);
    EXPECT_EQ(look(preview_stamp).style.borders, (std::array<int, 4>{4, 4, 4, 4}));
    EXPECT_EQ(look(preview_stamp).icon, (BoardView::TileIcon{"paw", {}, 1.0, 9}));
    EXPECT_EQ(look(preview_friend).kind, Kind::PREVIEW);
    // A proposed friend is shown at half opacity, which sets it apart from one that is really
    // seated.
    EXPECT_EQ(look(preview_friend).icon,
              (BoardView::TileIcon{
                  QString::fromStdString("token:" + friend_of(preview_friend)), {}, 0.5, 3}));
    save_shot(*host, "6x6_hint_previews");

    // A proposed seat on a friend already seated shows it at full opacity.
    hint.preview_animal = seated;
    test::edit(game()).highlight = hint;
    game().board_changed.emit();
    EXPECT_EQ(look(seated).kind, Kind::PREVIEW);
    EXPECT_EQ(look(seated).icon.opacity, 1.0);
    // The highlight going away repaints the whole board back to normal.
    game().clear_highlight();
    // Nothing is emitted here by the test: clear_highlight() by itself has to bring the looks
    // back.
    EXPECT_EQ(look(1).kind, Kind::NORMAL);
    EXPECT_EQ(look(preview_stamp).icon.image, "");
}

TEST_F(BoardViewTest, ConflictsShowOnlyWhileSomethingAsksForThem) {
    start(1, 4);
    GameState& g = game();
    // Two friends side by side, put there directly: a conflict the play state would refuse.
    test::put_tiles(g, {"@@..", "....", "....", "...."});
    // put_tiles() writes the grid directly, with '@' for a friend and '.' for an empty tile, so
    // the view is refreshed by hand.
    view->refresh();
    // The two friends clash already, but with auto_check off the board keeps quiet about it.
    EXPECT_EQ(look(0).kind, Kind::NORMAL);
    test::edit(g).settings.auto_check = true;
    view->refresh();
    EXPECT_EQ(look(0).kind, Kind::CONFLICT);
    EXPECT_EQ(look(1).kind, Kind::CONFLICT);
    EXPECT_EQ(look(0).style.border, TC::CONFLICT);
    // A conflict changes the border and leaves the meadow's fill; the error look below replaces
    // the fill too.
    EXPECT_EQ(look(0).style.fill, TC::from_hex(resident_of(0).color));
    // Tile 5 lies right below tile 1 but holds no friend, so it takes no part in the conflict.
    EXPECT_EQ(look(5).kind, Kind::NORMAL);
    settle();
    save_shot(*host, "4x4_conflict");

    // During the flash the error tile is "error" although in conflict; afterwards "conflict".
    test::edit(g).last_error.cell = 0;
    // Emitting the signal directly starts the flash without a real refusal; the tile to flash has
    // been set in last_error just before.
    g.invalid_placement.emit(0, "x", 1);
    EXPECT_EQ(look(0).kind, Kind::ERROR);
    EXPECT_TRUE(look(0).warn);
    EXPECT_EQ(look(0).style.fill, TC::CONFLICT);
    EXPECT_EQ(look(0).style.border, TC::ORANGE_DEEP);
    EXPECT_EQ(look(0).style.borders, (std::array<int, 4>{4, 4, 4, 4}));
    // The flash ends at 420 ms and the repaint that removes it comes at 450 ms. The conflict was
    // there all along and shows again.
    tick(450);
    EXPECT_EQ(look(0).kind, Kind::CONFLICT);
    EXPECT_FALSE(look(0).warn);
}

// --- repainting --------------------------------------------------------------------------

TEST_F(BoardViewTest, TileArtIsDrawnOncePerLookAndSharedByTheWindowsBoards) {
    start(25, 6);
    // The cache belongs to the window's context and not to the view, so this reference is still
    // good after the second start() below replaces the view.
    const TileArtCache& art = ui.shared<TileArtCache>();
    // Six meadows, one motif each at one tile size; backdrops differ by border and position.
    EXPECT_EQ(art.patterns_drawn(), 6);
    EXPECT_GT(art.backdrops_drawn(), 0);
    // At most one backdrop for each of the 36 tiles; tiles with the same border and position on
    // the art can share one.
    EXPECT_LE(art.backdrops_drawn(), 36);
    const int backdrops = art.backdrops_drawn();
    const QImage first = host->grab().toImage();

    // The same board opened again in the same window draws nothing new, and looks the same.
    start(25, 6);
    EXPECT_EQ(art.patterns_drawn(), 6);
    EXPECT_EQ(art.backdrops_drawn(), backdrops);
    EXPECT_EQ(host->grab().toImage(), first);

    // Another window has tile art of its own.
    UiContext other{world.services->audio, world.platform, world.game()};
    EXPECT_EQ(other.shared<TileArtCache>().patterns_drawn(), 0);
}

// Just after a board opens, each of its friends is fitted once at the tiles' size (tokens on
// small boards, faces from 8x8), so the first seat of every friend draws no picture of its own.
TEST_F(BoardViewTest, FriendsAreFittedJustAfterTheBoardOpensSoFirstSeatsDrawNoPicture) {
    for (const auto& [level, size] : std::vector<std::pair<int64_t, int>>{{25, 6}, {101, 8}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        start(level, size);
        const TileArtCache& art = ui.shared<TileArtCache>();
        // Taken per level because the cache keeps what the previous level added; only the
        // difference belongs to this board.
        const int before = art.icons_drawn();
        std::set<std::string> friends;
        // A set, because the cache fits a friend once even if two meadows were to show the same
        // one. A resident without an id counts as "pip", the friend drawn for it.
        for (int rid = 0; rid < size; ++rid) {
            const Resident r = MeadowResidents::resident(game().region_residents(), rid);
            friends.insert(r.id.empty() ? "pip" : r.id);
        }
        // The fitting waits for the scheduler's next frame, so it does not hold up the opening of
        // the board. The count read before this call does not include it.
        world.scheduler.run_frame();
        EXPECT_EQ(art.icons_drawn() - before, static_cast<int>(friends.size()));
        const int warmed = art.icons_drawn();
        for (int seat : solution()) {
            game().try_place_animal(seat);
            ASSERT_EQ(board().cells[seat], T::CELL_ANIMAL);
            // Both calls paint at once, so a picture that had not been fitted in advance would be
            // drawn here and raise the count.
            view->repaint();
            host->grab();
        }
        EXPECT_EQ(art.icons_drawn(), warmed);
    }
}

TEST_F(BoardViewTest, OneSeatRepaintsOnlyItsTile) {
    start(101, 8);
    const int seat = solution()[0];
    // Motif redraws are counted per tile. Seating a friend changes the icon only, so the counts
    // must be the same afterwards, even for the seat's own tile.
    std::vector<int> redraws_before;
    for (int i = 0; i < 64; ++i)
        redraws_before.push_back(view->pattern_redraws(i));
    // A tap and a second press on the same tile make a double tap, and the seat happens at that
    // press; the release comes later.
    touch_tap(seat);
    touch_down(seat);
    ASSERT_EQ(board().cells[seat], T::CELL_ANIMAL);
    EXPECT_EQ(view->last_repainted(), std::vector<int>{seat});
    touch_up(seat);
    settle();
    // The list of repainted tiles tells which looks were rebuilt, while this tells which tiles the
    // paint events really drew.
    EXPECT_EQ(drawn_set(), std::set<int>{seat});
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(view->pattern_redraws(i), redraws_before[i]) << i;

    // A dirty list of one tile repaints that tile; an empty one rebuilds every look but only
    // invalidates the tiles whose look changed.
    view->drawn.clear();
    game().mark_dirty(5);
    game().board_changed.emit();
    EXPECT_EQ(view->last_repainted(), std::vector<int>{5});
    // An undo leaves no dirty list, so all 64 looks are rebuilt. Only the seat's look differs from
    // before, so it alone is invalidated.
    game().undo();
    EXPECT_EQ(view->last_repainted().size(), 64u);
    EXPECT_EQ(view->last_invalidated(), std::vector<int>{seat});
    settle();
    // Tile 5 is painted because it was named dirty, although its look had not changed; the seat is
    // painted because of the undo.
    EXPECT_EQ(drawn_set(), (std::set<int>{5, seat}));

    // Out-of-range dirty indices are skipped.
    game().mark_dirty(64);
    game().mark_dirty(2);
    game().board_changed.emit();
    EXPECT_EQ(view->last_repainted(), std::vector<int>{2});
}

TEST_F(BoardViewTest, RefusedSeatFlashesWobblesAndIsRestoredLater) {
    start(1, 4);
    const int wrong = empty_tile_off_solution();
    touch_tap(wrong);
    touch_down(wrong);
    touch_up(wrong);
    ASSERT_EQ(board().cells[wrong], T::CELL_WRONG);
    EXPECT_EQ(game().strikes(), 1);
    // The flash is timed by the world's clock, counted from the press that was refused.
    EXPECT_EQ(view->flash_until_ms(), world.clock.ms + 420);
    EXPECT_EQ(look(wrong).kind, Kind::ERROR);
    EXPECT_TRUE(look(wrong).warn);
    EXPECT_EQ(look(wrong).icon, (BoardView::TileIcon{"paw", BoardView::WRONG_TINT, 1.0, 9}));
    // The wobble is an animation, so the view asks for frames until it has played out.
    EXPECT_TRUE(view->needs_frames());
    settle();
    save_shot(*host, "4x4_error_flash");

    // The wobble: +0.1 rad at 0.05 s, -0.1 at 0.13 s, back to 0 at 0.2 s.
    view->advance(0.025);
    EXPECT_NEAR(view->tile_rotation(wrong), 0.05, 1e-9);
    view->advance(0.025);
    EXPECT_NEAR(view->tile_rotation(wrong), 0.1, 1e-9);
    view->advance(0.04);
    EXPECT_NEAR(view->tile_rotation(wrong), 0.0, 1e-9);
    view->advance(0.04);
    EXPECT_NEAR(view->tile_rotation(wrong), -0.1, 1e-9);
    view->advance(0.035);
    EXPECT_NEAR(view->tile_rotation(wrong), -0.05, 1e-9);
    view->advance(0.035);
    EXPECT_NEAR(view->tile_rotation(wrong), 0.0, 1e-9);
    // The wobble is over while the flash is still on: advance() moved the animation by 0.2 s but
    // not the world's clock.
    EXPECT_FALSE(view->needs_frames());

    // One millisecond short of the 420 ms, so the error look must still be there.
    tick(419);
    EXPECT_EQ(look(wrong).kind, Kind::ERROR);
    // 419 + 31 = 450 ms. The look goes back to normal only when this repaint runs, since the end
    // of the flash does not repaint by itself.
    tick(31);  // the repaint at 0.45 s
    EXPECT_EQ(look(wrong).kind, Kind::NORMAL);
    EXPECT_FALSE(look(wrong).warn);
    // The tile is still a wrong stamp on the board, so the tint stays when the flash and the "!"
    // go.
    EXPECT_EQ(look(wrong).icon.tint, BoardView::WRONG_TINT);
}

TEST_F(BoardViewTest, ReducedMotionShortensTheFlashAndSkipsTheWobble) {
    start(1, 4);
    test::edit(game()).settings.reduced_motion = true;
    const int wrong = empty_tile_off_solution();
    game().double_tap_tile(wrong);
    // The flash lasts 90 ms here instead of 420.
    EXPECT_EQ(view->flash_until_ms(), world.clock.ms + 90);
    EXPECT_EQ(look(wrong).kind, Kind::ERROR);
    EXPECT_FALSE(view->needs_frames());
    view->advance(0.05);
    EXPECT_EQ(view->tile_rotation(wrong), 0.0);
    // No delayed repaint: the error look stays until the tile is next repainted.
    tick(1000);
    EXPECT_EQ(look(wrong).kind, Kind::ERROR);
    // The flash time has long passed, so any repaint now gives the normal look; this stands in for
    // one that another change would bring.
    view->refresh();
    EXPECT_EQ(look(wrong).kind, Kind::NORMAL);
}

TEST_F(BoardViewTest, DelayedRepaintIsDroppedWithTheView) {
    start(1, 4);
    game().double_tap_tile(empty_tile_off_solution());
    // The host is destroyed while the repaint at 450 ms is still waiting in the scheduler, which
    // lives on in the world.
    host.reset();
    view = nullptr;
    tick(450);  // must not touch the destroyed view
    SUCCEED();
}

// --- touch and mouse routing -------------------------------------------------------------

TEST_F(BoardViewTest, TapShowsTheStampAtOnceAndConfirmsAfterTheWindow) {
    start(1, 4);
    int frames_asked = 0;
    // Without a frame request of its own the view keeps a ticker; with one it asks instead.
    view->set_frame_request([&] { ++frames_asked; });
    const int tile = empty_tile_off_solution();
    EXPECT_TRUE(touch_down(tile));
    // The tile under the finger is known while it is down; at the release it moves from
    // press_cell() to pending_cell().
    EXPECT_EQ(view->press_cell(), tile);
    EXPECT_EQ(look(tile).icon.image, "paw");
    // The paw is only a preview in the view. The play state hears of the tap when the wait is
    // over, so a second press can still turn it into a seat.
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
    EXPECT_TRUE(touch_up(tile));
    EXPECT_EQ(view->press_cell(), -1);
    EXPECT_EQ(view->pending_cell(), tile);
    EXPECT_EQ(look(tile).icon.image, "paw");
    // Frames are needed although nothing moves: the wait for a second tap is checked as frames go
    // by.
    EXPECT_TRUE(view->needs_frames());
    EXPECT_GE(frames_asked, 1);

    // The wait is 280 ms. After 279 the tap is still held, and one more millisecond confirms it.
    frame(279);
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
    EXPECT_EQ(look(tile).icon.image, "paw");
    frame(1);
    EXPECT_EQ(board().cells[tile], T::CELL_MARKED);
    EXPECT_EQ(view->pending_cell(), -1);
    EXPECT_EQ(look(tile).icon, (BoardView::TileIcon{"paw", {}, 1.0, 9}));
    EXPECT_FALSE(view->needs_frames());
}

TEST_F(BoardViewTest, WithoutAFrameRequestTheViewDrivesItselfWhileATapIsPending) {
    start(1, 4);
    // With no request set, the view falls back to its own ticker, which the other tests keep out
    // of play.
    view->set_frame_request(nullptr);
    const int tile = empty_tile_off_solution();
    touch_tap(tile);
    // Real time passes here, but the tap is measured on the world's time, which has not moved, so
    // the tile must still be empty.
    settle();
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
    tick(280);
    // The wait is now over on the world's clock; running the event loop gives the view's own
    // frames the chance to notice it.
    settle();
    EXPECT_EQ(board().cells[tile], T::CELL_MARKED);
    EXPECT_FALSE(view->needs_frames());
}

TEST_F(BoardViewTest, TapOnAStampHidesItUntilTheTileIsEmpty) {
    start(1, 4);
    const int tile = empty_tile_off_solution();
    game().single_tap_tile(tile);
    ASSERT_EQ(look(tile).icon.image, "paw");
    touch_down(tile);
    // The press on a stamp previews its removal, as a press on an empty tile previews a paw.
    EXPECT_EQ(look(tile).icon.image, "");
    touch_up(tile);
    EXPECT_EQ(look(tile).icon.image, "");
    view->refresh();  // any repaint in the window keeps the provisional removal
    EXPECT_EQ(look(tile).icon.image, "");
    EXPECT_EQ(board().cells[tile], T::CELL_MARKED);
    // 300 ms is past the wait of 280, so the lift is now made on the board and the preview is no
    // longer needed.
    frame(300);
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
    EXPECT_EQ(look(tile).icon, (BoardView::TileIcon{"", {}, 1.0, 3}));
}

TEST_F(BoardViewTest, DoubleTapSeatsAtTheSecondPress) {
    start(1, 4);
    const int seat = solution()[0];
    touch_tap(seat);
    // 100 ms is within the wait of 280, so the first tap is still held when the second press
    // comes.
    frame(100);
    touch_down(seat);
    EXPECT_EQ(board().cells[seat], T::CELL_ANIMAL);
    EXPECT_EQ(look(seat).icon.image, QString::fromStdString("token:" + friend_of(seat)));
    touch_up(seat);
    // The release that ends a double tap must not start a new tap, which would preview a change on
    // the friend just seated.
    EXPECT_EQ(look(seat).icon.image, QString::fromStdString("token:" + friend_of(seat)));
    frame(500);
    EXPECT_EQ(board().cells[seat], T::CELL_ANIMAL);
    // One entry only: the first tap was used up by the seat and did not record a paw of its own.
    EXPECT_EQ(game().undo_stack().size(), 1u);
}

TEST_F(BoardViewTest, DoubleTapOnAWrongStampLeavesItShowing) {
    start(1, 4);
    const int wrong = empty_tile_off_solution();
    game().double_tap_tile(wrong);
    // Lets the flash of the first refusal run out, so the icon checked below is the resting one.
    tick(1000);
    view->refresh();
    touch_tap(wrong);
    touch_down(wrong);  // the play state refuses a seat on a wrong stamp and says nothing
    touch_up(wrong);
    EXPECT_EQ(board().cells[wrong], T::CELL_WRONG);
    // The first tap had begun to preview the stamp's removal. With the seat refused in silence no
    // signal comes to repaint the tile, yet the stamp must be back in view.
    EXPECT_EQ(look(wrong).icon, (BoardView::TileIcon{"paw", BoardView::WRONG_TINT, 1.0, 9}));
}

TEST_F(BoardViewTest, SwipeStampsEveryEmptyTileItCrosses) {
    start(25, 6);
    test::edit(game()).settings.drag_mark = true;
    std::vector<int> row;
    // Tiles 12 to 17, the third row of a 6 × 6 board. The swipe covers the first four, which
    // leaves 16 to show where it stopped.
    for (int c = 0; c < 6; ++c)
        row.push_back(12 + c);
    for (int i : row)
        ASSERT_EQ(board().cells[i], T::CELL_EMPTY);
    const size_t undo_before = game().undo_stack().size();
    touch_down(row[0]);
    // Moves go from centre to centre, each onto the next tile, after the press on the first one.
    for (int k = 1; k < 4; ++k)
        EXPECT_TRUE(touch_move(centre(row[k])));
    touch_up(row[3]);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(board().cells[row[k]], T::CELL_MARKED) << k;
    EXPECT_EQ(board().cells[row[4]], T::CELL_EMPTY);
    // Four stamps make one entry, so a single undo takes back the whole swipe.
    EXPECT_EQ(game().undo_stack().size(), undo_before + 1);
    EXPECT_EQ(look(row[3]).icon.image, "paw");
    // The release of a swipe is not held like a tap, so nothing is left to wait for.
    EXPECT_FALSE(view->needs_frames());

    // Without drag marking the same movement is a tap on the release tile.
    test::edit(game()).settings.drag_mark = false;
    touch_down(24);
    // The finger goes straight from 24 to 27. The tap counts for the tile it is lifted from, and
    // 25, which it passed over, stays empty.
    touch_move(centre(27));
    touch_up(27);
    EXPECT_EQ(view->pending_cell(), 27);
    frame(300);
    EXPECT_EQ(board().cells[27], T::CELL_MARKED);
    EXPECT_EQ(board().cells[25], T::CELL_EMPTY);
}

TEST_F(BoardViewTest, FocusLossDuringASwipePutsTheBoardBack) {
    start(25, 6);
    test::edit(game()).settings.drag_mark = true;
    touch_down(12);
    touch_move(centre(13));
    // A swipe stamps while the finger moves and does not wait for the release, so there is
    // something to put back when the focus goes.
    ASSERT_EQ(board().cells[13], T::CELL_MARKED);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(view, &deactivate);
    // Both the tile of the press and the tile moved onto are restored, although no release has
    // arrived.
    EXPECT_EQ(board().cells[12], T::CELL_EMPTY);
    EXPECT_EQ(board().cells[13], T::CELL_EMPTY);
    EXPECT_EQ(look(13).icon.image, "");
    EXPECT_FALSE(view->input().pressing);
}

TEST_F(BoardViewTest, FocusLossWithAPendingTapMakesNoStamp) {
    start(1, 4);
    const int tile = empty_tile_off_solution();
    touch_tap(tile);
    ASSERT_EQ(look(tile).icon.image, "paw");
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(view, &deactivate);
    EXPECT_EQ(view->pending_cell(), -1);
    EXPECT_EQ(look(tile).icon.image, "");
    EXPECT_FALSE(view->needs_frames());
    // Far beyond the wait of 280 ms: the tap was dropped, not merely put off.
    frame(1000);
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
}

TEST_F(BoardViewTest, MouseCopyOfATouchIsIgnoredForFiftyMilliseconds) {
    start(1, 4);
    const int a = empty_tile_off_solution();
    const int b = empty_tile_off_solution(a);
    touch_tap(a);
    // The touch ended 49 ms ago, so a mouse event is still taken for the copy that a system may
    // send after a touch. The press, the move and the release are all refused.
    tick(49);
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, centre(b), Qt::LeftButton, Qt::LeftButton));
    EXPECT_FALSE(view->input().pressing);
    EXPECT_FALSE(mouse(QEvent::MouseMove, centre(b), Qt::NoButton, Qt::LeftButton));
    EXPECT_FALSE(mouse(QEvent::MouseButtonRelease, centre(b), Qt::LeftButton, Qt::NoButton));
    // The refused events did not disturb the tap that was waiting; a press on `b` would otherwise
    // have confirmed it.
    EXPECT_EQ(view->pending_cell(), a);
    // This makes 50 ms, the first moment at which the mouse counts again. It is also well inside
    // the wait of 280 ms, so the stamp found on `a` below was confirmed by the press and not by
    // time.
    tick(1);
    EXPECT_TRUE(mouse(QEvent::MouseButtonPress, centre(b), Qt::LeftButton, Qt::LeftButton));
    EXPECT_TRUE(view->input().pressing);
    EXPECT_EQ(board().cells[a], T::CELL_MARKED);  // the press elsewhere confirmed the tap
    // A move of one pixel stays on the tile, so the release still ends a tap on `b`.
    EXPECT_TRUE(mouse(QEvent::MouseMove, centre(b) + QPointF(1, 1), Qt::NoButton, Qt::LeftButton));
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, centre(b), Qt::LeftButton, Qt::NoButton));
    EXPECT_EQ(view->pending_cell(), b);
}

TEST_F(BoardViewTest, NothingIsRoutedWhileALevelCompletes) {
    start(1, 4);
    // Set directly, so the board looks playable but the play state says that a clear is running.
    test::edit(game()).completing = true;
    const int tile = empty_tile_off_solution();
    EXPECT_FALSE(touch_down(tile));
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, centre(tile), Qt::LeftButton, Qt::LeftButton));
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, centre(tile), Qt::RightButton, Qt::RightButton));
    EXPECT_FALSE(view->input().pressing);
    EXPECT_EQ(view->press_cell(), -1);
    // Refused input leaves no preview either; the view must not show a paw that the play state
    // will not hear of.
    EXPECT_EQ(look(tile).icon.image, "");
    EXPECT_EQ(board().cells[tile], T::CELL_EMPTY);
}

TEST_F(BoardViewTest, StopsListeningWhenDestroyed) {
    // Counted before the view exists, because the world may have listeners of its own. The view
    // adds exactly one to each signal.
    const size_t before = game().board_changed.size();
    const size_t invalid_before = game().invalid_placement.size();
    start(1, 4);
    EXPECT_EQ(game().board_changed.size(), before + 1);
    EXPECT_EQ(game().invalid_placement.size(), invalid_before + 1);
    host.reset();
    EXPECT_EQ(game().board_changed.size(), before);
    EXPECT_EQ(game().invalid_placement.size(), invalid_before);
    // A change after the view is gone; a connection left behind would be called here.
    game().single_tap_tile(0);
}

// --- feedback that must read at a glance ---------------------------------------------------

// The average colour of a tile's inside, clear of its border.
QColor inside_of(const QImage& shot, const QRectF& tile) {
    // Takes 8 pixels off each side, so a tile of 70 leaves 54 × 54 to average. The bounds of a
    // QRect are inclusive, hence the <= in both loops.
    const QRect r = tile.adjusted(8, 8, -8, -8).toRect();
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++n;
        }
    }
    // A tile of 16 pixels or less may leave nothing to average; the invalid colour then avoids a
    // division by zero.
    return n ? QColor(static_cast<int>(red / n), static_cast<int>(green / n),
                      static_cast<int>(blue / n))
             : QColor();
}

// Straight-line distance between two colours in red, green and blue, with alpha left out.
// Differences of 30, 30 and 15 give the square root of 900 + 900 + 225, which is 45, the least
// that the hint test accepts.
double gap(const QColor& a, const QColor& b) {
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The box around the pixels of `tile` that differ from `empty`, the same tile with nothing on.
QRect drawn_box(const QImage& shot, const QImage& empty, const QRectF& tile) {
    QRect box;
    const QRect r = tile.toRect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // A distance of 40 or less is ignored, so faint changes at soft edges do not widen the
            // box. If no pixel passes, the box stays null.
            if (gap(shot.pixelColor(x, y), empty.pixelColor(x, y)) > 40)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// A hinted row stands out from the rest of its meadows on every meadow colour, with no motion
// to find it by, on the smallest and the largest boards, in the colour-blind palette and in
// the dark.
TEST_F(BoardViewTest, HintedTilesStandOutOnEveryMeadow) {
    struct Case {
        int64_t level;
        int size;
        ThemeChoice theme;
        MeadowPalette palette;
        const char* shot;
    };
    const ThemeChoice light = ThemeChoice::LIGHT;
    const MeadowPalette standard = MeadowPalette::STANDARD;
    for (const Case& c : {
             Case{2, 4, light, standard, "4x4_hint_highlight"},
             Case{231, 10, light, standard, "10x10_hint_highlight"},
             Case{2, 4, light, MeadowPalette::COLOUR_BLIND, "4x4_hint_highlight_colour_blind"},
             Case{231, 10, light, MeadowPalette::COLOUR_BLIND, "10x10_hint_highlight_colour_blind"},
             Case{231, 10, ThemeChoice::DARK, standard, "10x10_hint_highlight_dark"},
         }) {
        SCOPED_TRACE(c.shot);
        start(c.level, c.size, {400, 400});
        Theme::of(ui).follow(c.theme, false, c.palette);
        Theme::restyle(host.get(),
                       c.theme == ThemeChoice::DARK ? ThemeMode::DARK : ThemeMode::LIGHT);
        // With reduced motion on, the highlight has to be found by its colour alone.
        test::edit(game()).settings.reduced_motion = true;
        HintRecord hint;
        hint.ok = true;
        hint.type = "row";
        hint.highlight_rows = std::vector<int>{1};
        test::edit(game()).highlight = hint;
        game().board_changed.emit();
        settle();
        const QImage shot = host->grab().toImage();
        int compared = 0;
        for (int col = 0; col < c.size; ++col) {
            // Row 1 is highlighted, so its tiles are c.size + col: 4 to 7 on a 4 × 4, 10 to 19 on
            // a 10 × 10.
            const int hinted = c.size + col;
            // Looks from row 2 downwards for the first tile of the same meadow and compares just
            // that one. A hinted tile whose meadow does not reach below the row is not compared.
            for (int other = 2 * c.size; other < c.size * c.size; ++other) {
                if (board().regions[other] != board().regions[hinted]) continue;
                EXPECT_GE(gap(inside_of(shot, view->cell_rect(hinted)),
                              inside_of(shot, view->cell_rect(other))),
                          45.0)
                    << "tile " << hinted << " against " << other;
                ++compared;
                break;
            }
        }
        // Fails if no hinted tile found a partner, since the test would then have measured
        // nothing.
        EXPECT_GT(compared, 0);
        save_shot(*host, QString::fromLatin1(c.shot));
    }
}

// From the press to the confirmed stamp the paw keeps one size: no pop when the tap lands.
TEST_F(BoardViewTest, ATappedPawKeepsOneSize) {
    // At 393 a tile measures (393 - 8 - 12) / 4 = 93.25, so this also covers tiles that do not
    // fall on whole pixels.
    start(2, 4, {393, 393});
    const int i = 5;
    ASSERT_EQ(board().cells[i], T::CELL_EMPTY);
    // The picture without a paw, taken before the press; the three boxes below are the pixels that
    // differ from it.
    const QImage empty = host->grab().toImage();
    touch_down(i);
    settle();
    const QRect pressed = drawn_box(host->grab().toImage(), empty, view->cell_rect(i));
    save_shot(*host, "4x4_paw_pressed");
    touch_up(i);
    frame(100);
    settle();
    const QRect pending = drawn_box(host->grab().toImage(), empty, view->cell_rect(i));
    save_shot(*host, "4x4_paw_pending");
    // 20 steps of 20 ms, with the 100 above, make 500 ms: past the wait of 280 and with time for
    // an animation to show itself or end.
    for (int t = 0; t < 20; ++t)
        frame(20);
    settle();
    ASSERT_EQ(board().cells[i], T::CELL_MARKED);
    const QRect confirmed = drawn_box(host->grab().toImage(), empty, view->cell_rect(i));
    save_shot(*host, "4x4_paw_confirmed");
    // Also guards the two comparisons below: three null boxes would be equal to one another.
    EXPECT_GT(pressed.width(), view->cell_size() / 2);
    EXPECT_EQ(pending, pressed);
    EXPECT_EQ(confirmed, pressed);
}

// The "!" of a wrong seat reads against what lies under it, and the paw stamp against every
// meadow of a ten-meadow board, the cocoa one included.
TEST_F(BoardViewTest, WarningAndStampsReadOnTheirTiles) {
    start(231, 10, {400, 400});
    // The first tile outside the solution. On a freshly opened board it is enough for the seat to
    // be refused.
    const int wrong = [&] {
        for (int i = 0; i < 100; ++i)
            if (!board().is_solution_cell(i)) return i;
        return -1;
    }();
    game().double_tap_tile(wrong);
    settle();
    ASSERT_TRUE(look(wrong).warn);
    QImage shot = host->grab().toImage();
    const QPointF mid = view->cell_rect(wrong).center();
    // Start values at the opposite ends, so the first samples replace them.
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    for (double dy = -6; dy <= 6; dy += 1) {
        const QColor c = shot.pixelColor((mid + QPointF(0, dy)).toPoint());
        if (c.lightness() < darkest.lightness()) darkest = c;
        const QColor side = shot.pixelColor((mid + QPointF(4, dy)).toPoint());
        if (side.lightness() > lightest.lightness()) lightest = side;
    }
    EXPECT_GE(test::contrast_ratio(darkest, lightest), 4.5);
    save_shot(*host, "10x10_warning");

    std::set<std::string> colours;
    bool cocoa = false;
    // Stamps the free tiles directly through the play state, with no tap to wait for.
    for (int i = 0; i < 100; ++i)
        game().mark_empty_x(i);  // refused on the tiles that are not empty
    view->set_frame_request([] {});
    // Takes the clock past the flash, so the refresh shows the wrong tile at rest.
    world.clock.advance(1000);
    view->refresh();
    settle();
    shot = host->grab().toImage();
    for (int i = 0; i < 100; ++i) {
        if (board().cells[i] != T::CELL_MARKED) continue;
        const std::string colour = resident_of(i).color;
        // insert() reports false in `second` for a colour already seen, so one stamped tile per
        // meadow colour is measured.
        if (!colours.insert(colour).second) continue;
        cocoa = cocoa || colour == "C4844E";
        const QRectF r = view->cell_rect(i);
        // The paw's palm, and the meadow along the tile's top: the colour most of that strip
        // shows, since any one pixel may be part of the meadow's motif.
        const QColor palm =
            shot.pixelColor((r.topLeft() + QPointF(r.width() * 0.5, r.height() * 0.64)).toPoint());
        // Counts how often each colour occurs in rows 1 to 4 of the tile, leaving out the
        // outermost pixels where the edge is drawn.
        std::map<QRgb, int> strip;
        for (int y = 1; y < 5; ++y) {
            for (int x = 1; x + 1 < static_cast<int>(r.width()); ++x)
                ++strip[shot.pixel((r.topLeft() + QPointF(x, y)).toPoint())];
        }
        const QColor meadow = QColor::fromRgb(
            std::max_element(strip.begin(), strip.end(), [](const auto& a, const auto& b) {
                // Orders the entries by how often they occur and not by the colour value, so
                // max_element gives the most common colour.
                return a.second < b.second;
            })->first);
        EXPECT_GE(test::contrast_ratio(palm, meadow), 1.9) << "meadow " << colour;
    }
    // Makes sure that this level really has the meadow the test names, and that it was measured.
    EXPECT_TRUE(cocoa);
    save_shot(*host, "10x10_stamped");
    save_shot(*host, "10x10_stamps");
}

// The celebration's sparkles show on every meadow, the light yellow and pink ones included.
TEST_F(BoardViewTest, SparklesShowOnEveryMeadow) {
    start(231, 10, {400, 400});
    // The solution seats one friend in every meadow.
    for (int t : board().solution_set)
        game().double_tap_tile(t);
    // The last seat solves the board, so the level is completing, which is the moment at which a
    // celebration is shown.
    ASSERT_TRUE(game().completing());
    view->refresh();
    settle();
    // The board with its friends but no sparkles; each sparkle is then measured against the very
    // pixels it covers.
    const QImage seated = host->grab().toImage();
    view->celebrate();
    settle();
    // No advance() has been called, so the sparkles are seen as they are at the start of the
    // celebration.
    const QImage shot = host->grab().toImage();
    save_shot(*host, "10x10_sparkles");
    int checked = 0;
    for (int i = 0; i < 100; ++i) {
        for (const QPointF& p : view->sparkle_points(i)) {
            // Sparkle points are given from the tile's top-left corner, so the tile's position is
            // added before looking in the window's picture.
            const QRectF box(view->cell_rect(i).topLeft() + p,
                             QSizeF(TileEffects::SPARKLE_SIDE, TileEffects::SPARKLE_SIDE));
            const QRect inside = box.intersected(view->cell_rect(i)).toRect();
            // 1.0 is the contrast of a colour with itself, the least there can be. The best pixel
            // in the box decides, since a sparkle does not fill its square.
            double best = 1.0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    best = std::max(
                        best, test::contrast_ratio(shot.pixelColor(x, y), seated.pixelColor(x, y)));
            // A sparkle cut by the tile's edge to less than 4 pixels either way shows too little
            // to be judged.
            if (inside.width() < 4 || inside.height() < 4) continue;
            EXPECT_GE(best, 3.0) << "tile " << i << " meadow " << resident_of(i).color;
            ++checked;
        }
    }
    // Keeps the test from passing when most of the sparkles were left out by the check above.
    EXPECT_GT(checked, 10);
}

// --- celebration -------------------------------------------------------------------------

TEST_F(BoardViewTest, CelebrationSparklesAndPulsesTheFirstTwelveFriends) {
    start(231, 10);
    // A friend on every seventh tile: 0, 7, 14, ... 91.
    test::put_tiles(game(), {
                                "@......@..",
                                "....@.....",
                                ".@......@.",
                                ".....@....",
                                "..@......@",
                                "......@...",
                                "...@......",
                                "@......@..",
                                "....@.....",
                                ".@........",
                            });
    // The grid was written directly, so the view needs a refresh before it can celebrate the
    // friends in it.
    view->refresh();
    view->celebrate();
    // Fourteen friends are on the board. Those at k = 0 to 11 get three sparkles each; k = 12 and
    // 13, tiles 84 and 91, get none.
    for (int k = 0; k < 14; ++k) {
        const int i = k * 7;
        EXPECT_EQ(view->sparkle_count(i), k < 12 ? 3 : 0) << i;
        for (const QPointF& p : view->sparkle_points(i)) {
            EXPECT_GE(p.x(), 0.0);
            EXPECT_LT(p.x(), view->cell_size());
            EXPECT_GE(p.y(), 0.0);
            // Sparkles start in the upper part of the tile: below 45 % of its height no point may
            // lie.
            EXPECT_LT(p.y(), 0.45 * view->cell_size());
        }
    }
    EXPECT_TRUE(view->needs_frames());
    // The pulse grows from 1 to 1.12 in 0.1 s and shrinks back over the next 0.12 s in a straight
    // line. At 0.16 s half of that has passed, which gives 1.06, and at 0.22 s it is 1 again.
    view->advance(0.1);
    EXPECT_NEAR(view->icon_scale(0), 1.12, 1e-9);
    // Tile 84 holds the thirteenth friend, which is left out of the pulse as well as of the
    // sparkles.
    EXPECT_EQ(view->icon_scale(12 * 7), 1.0);
    settle();
    save_shot(*host, "10x10_celebration");
    view->advance(0.06);
    EXPECT_NEAR(view->icon_scale(0), 1.06, 1e-9);
    view->advance(0.06);
    EXPECT_NEAR(view->icon_scale(0), 1.0, 1e-9);
    // The sparkles outlast the pulse: they are still there at 0.22 s and gone at 0.28 s, and only
    // then does the view stop asking for frames.
    EXPECT_EQ(view->sparkle_count(0), 3);
    view->advance(0.06);
    EXPECT_EQ(view->sparkle_count(0), 0);
    EXPECT_FALSE(view->needs_frames());
}

TEST_F(BoardViewTest, CelebrationSizesAndReducedMotion) {
    start(101, 8);
    const int seat = solution()[0];
    game().double_tap_tile(seat);
    view->celebrate();
    // Five sparkles for a friend on an 8 × 8 board, where the 10 × 10 above has three.
    EXPECT_EQ(view->sparkle_count(seat), 5);
    // Lets the first celebration end, so the count of 0 below is about the second call and not
    // about leftovers.
    view->advance(0.3);
    test::edit(game()).settings.reduced_motion = true;
    view->celebrate();
    EXPECT_EQ(view->sparkle_count(seat), 0);
    EXPECT_FALSE(view->needs_frames());
}

// --- screenshots of whole boards ---------------------------------------------------------

TEST_F(BoardViewTest, ScreenshotsOfPlayedBoards) {
    struct Board {
        int64_t level;
        int size;
        const char* name;
    };
    for (const Board& b : {Board{1, 4, "4x4"}, Board{101, 8, "8x8"}, Board{231, 10, "10x10"}}) {
        start(b.level, b.size);
        save_shot(*host, QString::fromLatin1(b.name) + "_empty");
        // One refused seat, so the picture has a wrong stamp in it; the tick that follows lets its
        // flash run out.
        game().double_tap_tile(empty_tile_off_solution());
        tick(500);
        const std::vector<int> seats = solution();
        // Seats three friends at most and leaves the last one free, so the level does not complete
        // and seats.back() can be the proposed seat. On the 4 × 4 these are seats 0, 1 and 2 of
        // four.
        for (size_t k = 0; k + 1 < seats.size() && k < 3; ++k) {
            game().double_tap_tile(seats[k]);
            tick(400);
        }
        int stamps = 0;
        for (int i = 0; board().in_board(i) && stamps < b.size; ++i) {
            // Paws go where a friend is ruled out by those already seated, as a player would put
            // them, and no more of them than the board is wide.
            if (board().cells[i] == T::CELL_EMPTY && board().placement_violation(i).violates) {
                game().single_tap_tile(i);
                ++stamps;
            }
        }
        // A hint on show with a proposed seat and stamps, over a friend put in conflict.
        test::edit(game()).settings.auto_check = true;
        HintRecord hint;
        hint.ok = true;
        hint.highlight_rows = std::vector<int>{b.size - 1};
        std::vector<int> marks;
        for (int c = 0; c < b.size && marks.size() < 2; ++c) {
            // Walks along the last row: on a 4 × 4 board these are tiles 12 to 15. Solution tiles
            // are passed over, so a suggested paw does not contradict the answer.
            const int i = (b.size - 1) * b.size + c;
            if (board().cells[i] == T::CELL_EMPTY && !board().is_solution_cell(i))
                marks.push_back(i);
        }
        hint.preview_marks = marks;
        hint.preview_animal = seats.back();
        test::edit(game()).highlight = hint;
        // The tile to the right, or the one to the left in the last column. For seat 3 on a 4 × 4
        // board, 3 + 1 is not below 4, so tile 2 is taken; tile 4 would be in the next row.
        const int neighbour = seats[0] % b.size + 1 < b.size ? seats[0] + 1 : seats[0] - 1;
        // Reads the whole grid as it stands, changes one character and writes it back, so the
        // seats and stamps made above are kept.
        std::vector<std::string> tiles = test::tiles_shown(game());
        tiles[static_cast<size_t>(neighbour / b.size)][static_cast<size_t>(neighbour % b.size)] =
            '@';
        test::put_tiles(game(), tiles);
        game().board_changed.emit();
        settle();
        // The first seat must show the conflict, which needs the added neighbour and auto_check
        // both in place.
        EXPECT_EQ(look(seats[0]).kind, Kind::CONFLICT);
        save_shot(*host, QString::fromLatin1(b.name) + "_played");
    }
}

// --- meadow patterns ---------------------------------------------------------------------

using Shape = PatternShape::Kind;

// Compared together with the total size in the test below: if both equal the expected count, the
// motif has no shape of another kind.
size_t count_of(const std::vector<PatternShape>& shapes, Shape kind) {
    return static_cast<size_t>(std::count_if(
        shapes.begin(), shapes.end(), [kind](const PatternShape& s) { return s.kind == kind; }));
}

TEST(RegionPattern, MotifCountsOnASixtyPixelTile) {
    struct Case {
        const char* name;
        Shape kind;
        size_t count;
        double width;
    };
    // The counts follow from the spacing on 60 pixels. Stripes stand at x = 2, 9, ... 58, which is
    // 9. Dots run from 6 to 54 in steps of 8, so 7 × 7 = 49. Crosses and diamonds run from 8 to 52
    // in steps of 11, so 25, and a cross has two lines, which makes 50. Dashes fill 7 rows with 6
    // each, so 42. "meadowy" is not in the table and gets the dots.
    for (const Case& c :
         {Case{"stripes", Shape::LINE, 9, 1.5}, Case{"plus", Shape::LINE, 50, 1.3},
          Case{"dots", Shape::FILLED_CIRCLE, 49, 0.0},
          Case{"diamonds", Shape::CLOSED_OUTLINE, 25, 1.2}, Case{"dashes", Shape::LINE, 42, 1.4},
          Case{"waves", Shape::POLYLINE, 7, 1.4}, Case{"hatch", Shape::LINE, 15, 1.2},
          Case{"meadowy", Shape::FILLED_CIRCLE, 49, 0.0}}) {
        const auto shapes = RegionPattern::shapes(c.name, 60, 60);
        EXPECT_EQ(shapes.size(), c.count) << c.name;
        EXPECT_EQ(count_of(shapes, c.kind), c.count) << c.name;
        if (!shapes.empty()) {
            EXPECT_DOUBLE_EQ(shapes[0].width, c.width) << c.name;
        }
    }
}

TEST(RegionPattern, MotifGeometry) {
    const auto stripes = RegionPattern::shapes("stripes", 60, 60);
    // A margin of 2 is kept at the top and bottom, so a stripe runs from 2 to 60 - 2 = 58.
    EXPECT_EQ(stripes.front().points, (QVector<QPointF>{{2, 2}, {2, 58}}));
    EXPECT_EQ(stripes.back().points, (QVector<QPointF>{{58, 2}, {58, 58}}));

    const auto plus = RegionPattern::shapes("plus", 60, 60);
    // The first cross is centred on (8, 8) with arms of 3: the level line comes first, then the
    // upright one.
    EXPECT_EQ(plus[0].points, (QVector<QPointF>{{5, 8}, {11, 8}}));
    EXPECT_EQ(plus[1].points, (QVector<QPointF>{{8, 5}, {8, 11}}));

    const auto diamonds = RegionPattern::shapes("diamonds", 60, 60);
    // Top, right, bottom, left and the top again: the first point is repeated to close the
    // outline.
    EXPECT_EQ(diamonds[0].points, (QVector<QPointF>{{8, 5}, {11, 8}, {8, 11}, {5, 8}, {8, 5}}));
    // The last centre is 8 + 4 × 11 = 52 both ways, and the first point of a diamond is its top, 3
    // higher at 49.
    EXPECT_EQ(diamonds.back().points[0], QPointF(52, 49));

    const auto dots = RegionPattern::shapes("dots", 60, 60);
    EXPECT_EQ(dots[0].points[0], QPointF(6, 6));
    EXPECT_DOUBLE_EQ(dots[0].size, 1.4);
    EXPECT_EQ(dots.back().points[0], QPointF(54, 54));

    // The checkerboard of a 20-pixel tile: its corners and its centre.
    const auto checks = RegionPattern::shapes("checks", 20, 20);
    ASSERT_EQ(checks.size(), 5u);
    std::vector<QPointF> corners;
    for (const auto& s : checks) {
        EXPECT_EQ(s.kind, Shape::FILLED_SQUARE);
        EXPECT_DOUBLE_EQ(s.size, 5.5);
        corners.push_back(s.points[0]);
    }
    // Squares stand on a grid with steps of 7, at 2, 9 and 16, and every second place is filled:
    // row by row two, one and two, five in all.
    EXPECT_EQ(corners, (std::vector<QPointF>{{2, 2}, {16, 2}, {9, 9}, {2, 16}, {16, 16}}));

    const auto hatch = RegionPattern::shapes("hatch", 60, 40);
    // The lines lean to the right on their way down, so the first starts at minus the height, left
    // of the tile, to cover the lower left corner. The part outside has to be clipped by whoever
    // draws it.
    EXPECT_EQ(hatch.front().points, (QVector<QPointF>{{-40, 2}, {0, 38}}));
    EXPECT_EQ(hatch.back().points[0].x(), 56);

    const auto waves = RegionPattern::shapes("waves", 60, 60);
    // A wave has a point every 4 pixels from x = 2, so the second is at x = 6 and the fourteenth
    // at 54. The height is the row's y plus 2 × sin(0.35 × x).
    EXPECT_EQ(waves[0].points.size(), 14);
    EXPECT_NEAR(waves[0].points[1].y(), 6 + 2 * std::sin(0.35 * 6), 1e-12);
    EXPECT_NEAR(waves.back().points[0].y(), 54 + 2 * std::sin(0.35 * 2), 1e-12);

    const auto dashes = RegionPattern::shapes("dashes", 60, 60);
    EXPECT_EQ(dashes[0].points, (QVector<QPointF>{{3, 6}, {8, 6}}));
    // The sixth dash starts at 3 + 5 × 10 = 53 and is 5 long, which ends it exactly at the margin
    // of 58.
    EXPECT_EQ(dashes[5].points, (QVector<QPointF>{{53, 6}, {58, 6}}));
}

TEST(RegionPattern, TooSmallDrawsNothingAndRedrawOnlyOnRequest) {
    // With a margin of 2 on each side, 3 pixels leave no room. One short side is enough to give an
    // empty list, whichever side it is.
    EXPECT_TRUE(RegionPattern::shapes("stripes", 3, 50).empty());
    EXPECT_TRUE(RegionPattern::shapes("dots", 50, 3).empty());

    RegionPattern layer;
    EXPECT_EQ(layer.pattern, "dots");
    // A tolerance is needed because QColor stores its channels as whole numbers of limited
    // precision.
    EXPECT_NEAR(layer.ink.redF(), 0.2, 1e-3);
    EXPECT_NEAR(layer.ink.alphaF(), 0.16, 1e-3);
    EXPECT_TRUE(layer.texture().isNull());
    layer.pattern = "stripes";
    // Setting the pattern or the ink draws nothing; the texture appears only with redraw(), so
    // several changes cost one drawing.
    EXPECT_TRUE(layer.texture().isNull());
    layer.ink = QColor(0, 0, 0);
    layer.redraw({60, 60});
    EXPECT_EQ(layer.redraw_count(), 1);
    // A stripe at x = 2 is inked; between stripes the layer is clear.
    EXPECT_GT(layer.texture().pixelColor(2, 30).alpha(), 100);
    // Stripes stand at 2 and 9 and are 1.5 wide, so x = 5 is clear. Below, y = 0 is clear because
    // a stripe begins at 2.
    EXPECT_EQ(layer.texture().pixelColor(5, 30).alpha(), 0);
    EXPECT_EQ(layer.texture().pixelColor(2, 0).alpha(), 0);
}

// The ten looks' motifs and the six of a board's second lap, in board order.
QStringList all_motifs() {
    // The order matters to the sample sheet, which finds the meadow for a motif from its position
    // in this list.
    QStringList names;
    for (const Resident& r : MeadowResidents::MEADOWS())
        names << QString::fromStdString(r.pattern);
    for (const std::string& lap : MeadowResidents::SECOND_LAP_PATTERNS())
        names << QString::fromStdString(lap);
    return names;
}

QImage motif_picture(const QString& name, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Filling it with white makes two pictures differ only by
    // what the motif draws.
    image.fill(Qt::white);
    QPainter p(&image);
    RegionPattern::draw(p, name, Qt::black, QSizeF(side, side));
    return image;
}

TEST(RegionPattern, EveryMotifDrawsAPictureOfItsOwnAtTheSmallestTiles) {
    const QStringList names = all_motifs();
    ASSERT_EQ(names.size(), 16);
    // 16 × 16 boards leave tiles of about 20 pixels; every motif still repeats on one.
    for (int side : {20, 30, 60}) {
        // Collected anew for each tile size, so motifs are compared only with others drawn at the
        // same size.
        std::vector<QImage> pictures;
        for (const QString& name : names) {
            pictures.push_back(motif_picture(name, side));
            // At least two shapes, so the motif can be seen to repeat even on the smallest tile.
            EXPECT_GE(RegionPattern::shapes(name, side, side).size(), 2u)
                << name.toStdString() << " " << side;
        }
        // Starting j after i compares each pair once: 16 motifs give 120 pairs per size.
        for (size_t i = 0; i < pictures.size(); ++i) {
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j])
                    << names[i].toStdString() << " " << names[j].toStdString() << " " << side;
        }
        // Only "dots" looks like the fallback of a name outside the table.
        const QImage fallback = motif_picture(QStringLiteral("meadowy"), side);
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_EQ(pictures[i] == fallback, names[i] == "dots") << names[i].toStdString();
    }
}

TEST(RegionPattern, SampleSheet) {
    const QStringList names = all_motifs();
    for (MeadowPalette palette : {MeadowPalette::STANDARD, MeadowPalette::COLOUR_BLIND}) {
        // Sixteen motifs in two rows of eight, each in a cell of 72 pixels: a sheet of 576 × 144.
        QImage sheet(8 * 72, 2 * 72, QImage::Format_ARGB32);
        sheet.fill(TC::CREAM_CARD);
        QPainter p(&sheet);
        for (int k = 0; k < names.size(); ++k) {
            // There are ten meadows for sixteen motifs, so the six of the second lap, k = 10 to
            // 15, are shown on meadows 0 to 5.
            const Resident& r = MeadowResidents::MEADOWS()[static_cast<size_t>(k % 10)];
            const MeadowColours c = MeadowResidents::colours(r, palette);
            const MotifInk ink = MeadowResidents::motif_ink(c);
            // A tile of 64 with 4 pixels around it in its cell. For k = 11 the column is 3 and the
            // row 1, which puts it at (220, 76).
            const QPointF at((k % 8) * 72 + 4, (k / 8) * 72 + 4);
            p.fillRect(QRectF(at, QSizeF(64, 64)), TC::from_hex(c.color));
            // Motifs are drawn from (0, 0), so the painter is moved to the tile, and the clip cuts
            // off hatch lines that begin outside it. restore() undoes both, or the next tile would
            // be moved and clipped on top of this one.
            p.save();
            p.translate(at);
            p.setClipRect(QRectF(0, 0, 64, 64));
            RegionPattern::draw(
                p, names[k],
                QColor::fromRgbF(static_cast<float>(ink.colour.r), static_cast<float>(ink.colour.g),
                                 static_cast<float>(ink.colour.b), static_cast<float>(ink.alpha)),
                {64, 64});
            p.restore();
        }
        // The painter has to finish with the image before it is saved.
        p.end();
        const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        // The palette's name is part of the file name, so the second sheet does not replace the
        // first.
        EXPECT_TRUE(sheet.save(dir + "/board_patterns_" +
                               QString::fromLatin1(MeadowResidents::palette_name(palette)) +
                               ".png"));
    }
}

}  // namespace
}  // namespace tw
