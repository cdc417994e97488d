// The board under the keyboard and the secondary mouse button: the cursor and its ring, the
// keys that act as taps, seats, clears and swipes, and the right-click paw that never seats.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <optional>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/game_state_access.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/focus_ring.hpp"
#include "ui/kit/frame_ticker.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

// Fixture for tests that send Qt events to a real BoardView and read the outcome from the play
// state. A test calls start() first, since until then `world`, `ui` and `view` are empty. `view`
// is a raw pointer owned by `host`, its Qt parent, so it is valid only while `host` lives. Members
// are destroyed in reverse order, which puts `host` ahead of the ticker, context and world that
// the view was built on.
class BoardKeysTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    std::unique_ptr<test::MemoryUserFiles> files;
    std::unique_ptr<test::TestWorld> world;
    std::optional<UiContext> ui;
    FrameTicker ticker;
    std::unique_ptr<QWidget> host;
    BoardView* view = nullptr;

    GameState& game() { return world->game(); }
    const PuzzleBoard& board() { return *world->game().board(); }

    // A fresh world each time, so no unfinished board carries over.
    void start(int64_t level_id, int size) {
        // Old objects go in reverse order of dependence: the view was built on the world, and the
        // world on `files`. `ui` is emplaced again only once the new world exists, because it is
        // built from that world's services.
        host.reset();
        world.reset();
        files = std::make_unique<test::MemoryUserFiles>();
        world = std::make_unique<test::TestWorld>(resources, *files);
        ui.emplace(world->services->audio, world->platform, world->game());
        game().start_level(level_id);
        // The ASSERT macros return from the function they stand in and need it to be void, so a
        // failure here ends start() but not the test that called it.
        ASSERT_TRUE(game().board().has_value());
        ASSERT_EQ(game().board()->size, size);
        world->clock.advance(1000);
        host = std::make_unique<QWidget>();
        host->resize(300, 300);
        // No delete is needed: passing `host` as the parent hands it the view, and host.reset()
        // destroys both.
        view = new BoardView(game(), *ui, world->clock, world->scheduler, world->random, ticker,
                             host.get());
        view->setGeometry(0, 0, 300, 300);
        view->rebuild();
        // With a request set, the view asks for frames instead of keeping a ticker. An empty one
        // means no animation or tap timing moves on by itself during these tests.
        view->set_frame_request([] {});
        host->show();
        // The cursor is shown only while the board has the focus, so a test that starts without
        // this call would find no ring. Focus is given after show(), and settle() lets the queued
        // events arrive.
        view->setFocus(Qt::OtherFocusReason);
        test::settle();
    }
    void TearDown() override { host.reset(); }

    // The result tells whether the view took the key: the tests expect true for board keys and
    // false for keys left to the screen.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return test::key(view, k, mods);
    }
    // The bare Shift press that comes before the arrows of a swipe. It is paired with shift_up(),
    // after which the swipe test expects a single undo entry.
    void shift_down() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(view, &press);
    }
    void shift_up() {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }
    // Walks the cursor from wherever it is to `index` with the arrows.
    void go_to(int index) {
        // Rows first, then columns. From 0 to 6 on a 4 × 4 board: row 0 is above row 1, so one
        // Down gives 4; column 0 is left of column 2, so two Rights give 6. Each loop ends only
        // because its key moves the cursor, so call this while the board is taking keys.
        const int n = board().size;
        while (view->cursor_cell() / n > index / n)
            key(Qt::Key_Up);
        while (view->cursor_cell() / n < index / n)
            key(Qt::Key_Down);
        while (view->cursor_cell() % n > index % n)
            key(Qt::Key_Left);
        while (view->cursor_cell() % n < index % n)
            key(Qt::Key_Right);
        ASSERT_EQ(view->cursor_cell(), index);
    }
    // Reads the first tile of the solution, so a level with a non-empty solution must be open.
    int solution_tile() { return *board().solution_set.begin(); }
    int free_tile_off_solution() {
        // Three conditions together: the tile is empty, it is not in the solution, and a friend
        // there breaks no placement rule at present. A seat tried on it is therefore wrong only
        // because of the solution, which is the case that stamps CELL_WRONG.
        for (int i = 0; board().in_board(i); ++i) {
            if (board().cells[i] == T::CELL_EMPTY && !board().is_solution_cell(i) &&
                !board().placement_violation(i).violates)
                return i;
        }
        // ADD_FAILURE is used because this method returns a value, which a fatal ASSERT does not
        // allow. The -1 then reaches the caller as an index.
        ADD_FAILURE() << "no free tile off the solution";
        return -1;
    }
    bool right_click(int index) {
        // The position is in the view's own coordinates, and mapToGlobal supplies the matching
        // screen position that the event also carries.
        const QPointF at = view->cell_rect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        // The answer comes from the press alone; the release is sent to complete the click, but
        // whether it was accepted is not reported.
        return press.isAccepted();
    }
    // Puts a tile in `state` through the play state's own actions.
    void make(int index, CellState state) {
        // The caller must pick a tile that suits the state: try_place_animal() gives CELL_ANIMAL
        // on a solution tile and CELL_WRONG off it, with a strike for the latter. CELL_EMPTY
        // matches neither branch, so the tile is just checked to be empty already.
        if (state == T::CELL_MARKED) game().single_tap_tile(index);
        if (state == T::CELL_WRONG || state == T::CELL_ANIMAL) game().try_place_animal(index);
        world->clock.advance(2000);  // past the strike debounce
        ASSERT_EQ(board().cells[index], state);
    }
};

TEST_F(BoardKeysTest, ArrowsMoveTheCursorAndStopAtTheEdges) {
    start(1, 4);
    EXPECT_EQ(view->cursor_cell(), 0);  // top-left when the board opens
    EXPECT_TRUE(view->cursor_shown());

    struct Case {
        std::vector<int> keys;
        int cursor;
    };
    // The cases run on one board and each begins where the last ended. From 0, Left and Up stay at
    // 0; two Rights and a Down give 2, then 6; five Rights reach 7 and stop there instead of
    // wrapping to 8; four Downs go 11, 15 and stop; Left and Up give 14, then 10.
    const std::vector<Case> cases = {
        {{Qt::Key_Left, Qt::Key_Up}, 0},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, 6},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 7},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 15},
        {{Qt::Key_Left, Qt::Key_Up}, 10},
    };
    const std::vector<CellState> cells = board().cells;
    for (size_t k = 0; k < cases.size(); ++k) {
        // An arrow that meets an edge is still taken, though the cursor stays put, so it is not
        // passed on to the screen.
        for (int arrow : cases[k].keys)
            EXPECT_TRUE(key(arrow));
        EXPECT_EQ(view->cursor_cell(), cases[k].cursor) << "case " << k;
    }
    EXPECT_EQ(board().cells, cells);  // moving stamps nothing
    EXPECT_TRUE(game().undo_stack().empty());
}

TEST_F(BoardKeysTest, KeysActOnTheCursorTileAsTheFingerWould) {
    struct Case {
        const char* what;
        bool on_solution;
        CellState before;
        int key;
        CellState after;
        int strikes;
    };
    // The strike column is the total at the end, including what make() cost. Deleting a wrong
    // stamp therefore expects 1: the strike came from making the stamp, and clearing it gives
    // nothing back.
    const std::vector<Case> cases = {
        {"space stamps an empty tile", false, T::CELL_EMPTY, Qt::Key_Space, T::CELL_MARKED, 0},
        {"space lifts a paw", false, T::CELL_MARKED, Qt::Key_Space, T::CELL_EMPTY, 0},
        {"enter seats a friend", true, T::CELL_EMPTY, Qt::Key_Return, T::CELL_ANIMAL, 0},
        {"keypad enter seats too", true, T::CELL_MARKED, Qt::Key_Enter, T::CELL_ANIMAL, 0},
        {"enter off the solution", false, T::CELL_EMPTY, Qt::Key_Return, T::CELL_WRONG, 1},
        {"backspace clears a paw", false, T::CELL_MARKED, Qt::Key_Backspace, T::CELL_EMPTY, 0},
        {"delete clears a wrong stamp", false, T::CELL_WRONG, Qt::Key_Delete, T::CELL_EMPTY, 1},
        {"backspace leaves an empty tile", false, T::CELL_EMPTY, Qt::Key_Backspace, T::CELL_EMPTY,
         0},
        {"delete leaves a friend", true, T::CELL_ANIMAL, Qt::Key_Delete, T::CELL_ANIMAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps the strikes and stamps of one case out of the next.
        start(1, 4);
        const int tile = c.on_solution ? solution_tile() : free_tile_off_solution();
        make(tile, c.before);
        go_to(tile);
        // The key counts as taken even where it changes nothing, as with Backspace on an empty
        // tile or Delete on a friend.
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(board().cells[tile], c.after);
        EXPECT_EQ(game().strikes(), c.strikes);
        // Compares two booleans: the tile shows no image exactly when the expected state is empty,
        // so the view is checked along with the board.
        EXPECT_EQ(view->tile_look(tile).icon.image.isEmpty(), c.after == T::CELL_EMPTY);
    }
}

TEST_F(BoardKeysTest, ATapStillPendingLandsBeforeAKeyActs) {
    start(1, 4);
    const int tile = free_tile_off_solution();
    const QPointF at = view->cell_rect(tile).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    // The release has not stamped the tile yet; the tap is held in case a second one turns it into
    // a seat.
    ASSERT_EQ(view->pending_cell(), tile);
    EXPECT_FALSE(view->cursor_shown());  // the mouse was used last
    // An arrow to the right has no stamping effect of its own here, so the paw found on `tile`
    // next can only be the held tap, confirmed before the cursor moved.
    key(Qt::Key_Right);
    EXPECT_EQ(board().cells[tile], T::CELL_MARKED);
    EXPECT_EQ(view->pending_cell(), -1);
    EXPECT_TRUE(view->cursor_shown());
}

TEST_F(BoardKeysTest, ShiftArrowsStampTheWayAsOneSwipe) {
    start(1, 4);
    // Shift with arrows stamps only while drag marking is on, so the setting is fixed here and
    // turned off again for the last part.
    test::edit(game()).settings.drag_mark = true;
    const int friend_tile = solution_tile();
    go_to(4);
    make(friend_tile, T::CELL_ANIMAL);  // a friend on the way is passed over
    // Counted after the friend is seated, so that the swipe alone accounts for the one entry
    // added.
    const size_t undo = game().undo_stack().size();
    const std::vector<CellState> before = board().cells;
    shift_down();
    // Three arrows from 4 end at 7 yet cover four tiles, because the tile the swipe starts on is
    // stamped as well.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(key(Qt::Key_Right, Qt::ShiftModifier));
    shift_up();
    EXPECT_EQ(view->cursor_cell(), 7);
    for (int i = 4; i < 8; ++i) {
        // Works wherever the level's friend sits: a tile of the row that was empty must now be
        // marked, and one that was not must be as it was.
        const CellState expected = before[i] == T::CELL_EMPTY ? T::CELL_MARKED : before[i];
        EXPECT_EQ(board().cells[i], expected) << i;
    }
    EXPECT_EQ(game().undo_stack().size(), undo + 1);
    // One undo takes back the whole row, which shows that the stamps were grouped and not recorded
    // tile by tile.
    game().undo();
    EXPECT_EQ(board().cells, before);

    // Without drag marking Shift only moves.
    test::edit(game()).settings.drag_mark = false;
    // From 7, Down gives 7 + 4 = 11, and the tiles keep their states.
    EXPECT_TRUE(key(Qt::Key_Down, Qt::ShiftModifier));
    shift_up();
    EXPECT_EQ(view->cursor_cell(), 11);
    EXPECT_EQ(board().cells, before);
}

TEST_F(BoardKeysTest, OtherKeysAndModifiersAreLeftToTheScreen) {
    start(1, 4);
    const std::vector<CellState> cells = board().cells;
    EXPECT_FALSE(key(Qt::Key_Z));
    EXPECT_FALSE(key(Qt::Key_H));
    EXPECT_FALSE(key(Qt::Key_Z, Qt::ControlModifier));
    // Space on its own stamps a tile, so this shows that a held Control is enough for the board to
    // leave its own key alone.
    EXPECT_FALSE(key(Qt::Key_Space, Qt::ControlModifier));
    EXPECT_FALSE(key(Qt::Key_Escape));
    EXPECT_EQ(board().cells, cells);

    // While a clear plays out, the keys go by untouched as touches do.
    test::edit(game()).completing = true;
    EXPECT_FALSE(key(Qt::Key_Right));
    EXPECT_EQ(view->cursor_cell(), 0);
}

TEST_F(BoardKeysTest, TheCursorRingIsDrawnOnlyWhileTheBoardHasTheFocus) {
    start(1, 4);
    go_to(5);
    ASSERT_TRUE(view->hasFocus());
    const QRectF tile = view->cell_rect(5);
    // The ring's dark band straddles the tile's top edge.
    const QPoint band(static_cast<int>(tile.center().x()), static_cast<int>(tile.top()));
    // grab() renders the widget at once, so the picture holds the ring as it stands with the focus
    // on tile 5.
    QImage shot = view->grab().toImage();
    test::save_grab(*view, QStringLiteral("board_keys_cursor"));
    EXPECT_EQ(shot.pixelColor(band), FocusRing::INK);
    // Tile 1 lies directly above tile 5 (5 - 4 = 1), so the same x on its top edge is the matching
    // spot without the ring. This shows that the dark pixel comes from the cursor and not from
    // every tile's edge.
    EXPECT_NE(shot.pixelColor(band.x(), static_cast<int>(view->cell_rect(1).top())),
              FocusRing::INK);

    view->clearFocus();
    test::settle();
    EXPECT_FALSE(view->cursor_shown());
    shot = view->grab().toImage();
    EXPECT_NE(shot.pixelColor(band), FocusRing::INK);
    EXPECT_EQ(view->cursor_cell(), 5);  // it waits where it was

    // A new board puts it back at the top-left.
    view->setFocus(Qt::OtherFocusReason);
    // The same view takes on another level here, so the cursor's return to 0 comes from rebuild()
    // and not from a newly made widget.
    game().start_level(2);
    view->rebuild();
    EXPECT_EQ(view->cursor_cell(), 0);
}

TEST_F(BoardKeysTest, RightClickStampsOrClearsAPawAndNeverSeats) {
    struct Case {
        const char* what;
        bool on_solution;
        CellState before;
        CellState after;
    };
    // The second case is the important one: a solution tile still gets only a paw, so a right
    // click gives away nothing about the answer.
    const std::vector<Case> cases = {
        {"a paw on an empty tile", false, T::CELL_EMPTY, T::CELL_MARKED},
        {"a paw, not a friend, on a solution tile", true, T::CELL_EMPTY, T::CELL_MARKED},
        {"a paw lifted", true, T::CELL_MARKED, T::CELL_EMPTY},
        {"a wrong stamp lifted", false, T::CELL_WRONG, T::CELL_EMPTY},
        {"a friend stays", true, T::CELL_ANIMAL, T::CELL_ANIMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1, 4);
        const int tile = c.on_solution ? solution_tile() : free_tile_off_solution();
        make(tile, c.before);
        // Read after make(), which costs a strike when it prepares a wrong stamp; only a strike
        // caused by the click itself would fail the check below.
        const int strikes = game().strikes();
        EXPECT_TRUE(right_click(tile));
        EXPECT_EQ(board().cells[tile], c.after);
        EXPECT_EQ(game().strikes(), strikes);
        // The stamp lands at once. No tap is left waiting for a second one, and no press is left
        // open in the gesture state.
        EXPECT_EQ(view->pending_cell(), -1);
        EXPECT_FALSE(view->input().pressing);
    }

    // Over a gap it is taken and changes nothing.
    start(1, 4);
    const std::vector<CellState> cells = board().cells;
    // Tiles are 70 wide with gaps of 4, so tile 0 ends at (74, 74) and tile 5 begins at (78, 78).
    // The point (75, 75) lies between them.
    const QPointF gap = view->cell_rect(0).bottomRight() + QPointF(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, gap, view->mapToGlobal(gap), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(board().cells, cells);
    EXPECT_TRUE(game().undo_stack().empty());
}

}  // namespace
}  // namespace tw
