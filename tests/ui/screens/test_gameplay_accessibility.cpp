// The gameplay screen read as a screen reader reads it: the board is a table of rows and
// columns whose cells name their row, column, meadow colour and state, and follow every
// stamp and seat made by touch.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "support/accessibility_walk.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_accessible.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/setting_row.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/rules_strip.hpp"

namespace tw {
namespace {

using test::layout_now;
using test::touch_screen;

// Level 2, 4 × 4. Its meadows 0..3 are orange, blue, gold and cocoa (the residents start at
// the second look); friends sit on tiles 1, 7, 8 and 14, and a seat on 10 is wrong.
constexpr int64_t LEVEL_2 = 2;
// The index is the region number held in board.regions, so the order counts: tile 0 lies in region
// 3 and must be read as cocoa.
const std::vector<std::string> LEVEL_2_HUES{"orange", "blue", "gold", "cocoa"};

// Each test calls open() once and then drives the screen by touch, by key or through the game. No
// time passes in the world by itself: frame() moves it on, which is what makes taps, double taps
// and flashes repeatable.
class GameplayAccessibilityTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    std::optional<UiContext> ui;
    std::unique_ptr<GameplayScreen> screen;

    // The screen is handed ui, ticker and parts of world, so it is destroyed while all of them
    // still exist.
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }

    // The level is started before the screen is built, so the constructor already meets a game
    // with a board. Tests that want another level later start it on the game and rebuild the view,
    // keeping this screen.
    void open(int64_t level_id) {
        world.save().mark_tutorial_shown(level_id);
        game().start_level(level_id);
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        screen = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                  world.scheduler, world.random, ticker);
        screen->resize(393, 852);
        screen->show();
        test::settle(30);
    }

    // Moves the scheduler and the screen by the same step, timers first, so that whatever falls
    // due within the step has run before the screen advances. The screen takes seconds: 16 ms is
    // passed on as 0.016.
    void frame(int64_t ms = 16) {
        world.scheduler.advance(ms);
        screen->advance_frame(static_cast<double>(ms) / 1000.0);
    }
    // Layout is brought up to date first, since cell_rect() gives the tile's place only for the
    // present layout. Press and release follow with no time between them; whether this is a single
    // or a double tap is decided by the time the caller lets pass afterwards.
    void finger_tap(int index) {
        layout_now();
        BoardView* view = screen->board_view();
        const QPointF local = view->cell_rect(index).center();
        const QPointF global = view->mapToGlobal(local);
        for (auto [type, state] : {std::pair{QEvent::TouchBegin, QEventPoint::Pressed},
                                   std::pair{QEvent::TouchEnd, QEventPoint::Released}}) {
            // Both events carry point id 1 at the same place, so the view sees one finger going
            // down and up without moving.
            QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                              {QEventPoint(1, state, local, global)});
            QApplication::sendEvent(view, &event);
        }
    }
    // A lone tap becomes a stamp only once no second tap can follow. The frames add up to at least
    // DOUBLE_MS + 40 ms, so the next tap, even on the same tile, begins a new gesture.
    void stamp(int index) {
        finger_tap(index);
        for (int t = 0; t < BoardInput::DOUBLE_MS + 40; t += 16)
            frame();
    }
    // Two taps 60 ms apart. That gap has to stay below BoardInput::DOUBLE_MS, or the pair would
    // count as two stamps.
    void seat(int index) {
        finger_tap(index);
        frame(60);
        finger_tap(index);
        frame();
    }

    // The board as the walk from the screen finds it.
    QAccessibleInterface* board_table() {
        return test::first_with_role(screen.get(), QAccessible::Table);
    }
    // Needs a table in the tree, which the tests check first. A missing cell gives a readable
    // text, so the comparison fails with a message where a null pointer would crash the run.
    QString name_of(int index) {
        QAccessibleInterface* cell = board_table()->child(index);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }
};

// Reaches each cell by table position, by child index and by screen point, and expects all three
// to give the same interface object.
TEST_F(GameplayAccessibilityTest, TheBoardIsATableWhoseCellsNameRowColumnMeadowAndState) {
    open(LEVEL_2);
    QAccessibleInterface* table = board_table();
    ASSERT_NE(table, nullptr) << "no table in the gameplay screen's accessible tree";
    EXPECT_EQ(table->object(), screen->board_view());
    EXPECT_EQ(table->text(QAccessible::Name), "Board");
    EXPECT_TRUE(table->text(QAccessible::Description).startsWith("4 rows and 4 columns"));
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(table->childCount(), 16);
    EXPECT_EQ(grid->rowDescription(1), "Row 2");
    EXPECT_EQ(grid->columnDescription(3), "Column 4");

    const PuzzleBoard& board = *game().board();
    // The anchors make the whole name count: a tile with a paw, or any extra word, fails to match.
    // The groups capture row, column and colour, and a colour must be a single word.
    const QRegularExpression pattern(
        QStringLiteral("^Row (\\d+), column (\\d+), (\\w+) meadow, empty$"));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Tiles are numbered row by row: row 3, column 2, both from zero, is tile 3 * 4 + 2 =
            // 14.
            const int index = r * 4 + c;
            QAccessibleInterface* cell = grid->cellAt(r, c);
            ASSERT_NE(cell, nullptr) << r << "," << c;
            // Pointers are compared here, so an equal but separate cell object would fail.
            EXPECT_EQ(cell, table->child(index));
            EXPECT_EQ(table->indexOfChild(cell), index);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), table);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), r);
            EXPECT_EQ(place->columnIndex(), c);
            EXPECT_EQ(place->table(), table);

            const QString name = cell->text(QAccessible::Name);
            const QRegularExpressionMatch match = pattern.match(name);
            ASSERT_TRUE(match.hasMatch()) << name.toStdString();
            // Spoken places count from one and the interface's from zero: rowIndex() 0 is read as
            // "Row 1".
            EXPECT_EQ(match.captured(1).toInt(), r + 1) << name.toStdString();
            EXPECT_EQ(match.captured(2).toInt(), c + 1) << name.toStdString();
            const size_t region = static_cast<size_t>(board.regions[static_cast<size_t>(index)]);
            EXPECT_EQ(match.captured(3).toStdString(), LEVEL_2_HUES[region]) << index;

            // A tool that points at the tile finds this cell, and the cell's box is the tile.
            const QRect box = cell->rect();
            // toAlignedRect() rounds outwards to whole pixels, so the cell has to round its box
            // the same way when a tile's edges fall between pixels.
            EXPECT_EQ(box, screen->board_view()->cell_global_rect(index).toAlignedRect());
            EXPECT_EQ(table->childAt(box.center().x(), box.center().y()), cell);
        }
    }
    // Two names written out in full, so the check does not rest on the pattern and the board data
    // alone.
    EXPECT_EQ(name_of(0), "Row 1, column 1, cocoa meadow, empty");
    EXPECT_EQ(name_of(14), "Row 4, column 3, gold meadow, empty");
    // One row past the end and one column before the start. Both must give null, since plain
    // arithmetic would turn them into tiles 16 and -1.
    EXPECT_EQ(grid->cellAt(4, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, -1), nullptr);
    test::save_grab(*screen, QStringLiteral("accessibility_gameplay_board"));
}

TEST_F(GameplayAccessibilityTest, CellsFollowStampsSeatsAndWrongSeatsAndReportJustThoseTiles) {
    open(LEVEL_2);
    // take_changed_tiles() belongs to BoardAccessible, not to Qt's interface, so the table must
    // really be of that class.
    auto* table = dynamic_cast<BoardAccessible*>(board_table());
    ASSERT_NE(table, nullptr);
    // Opening the screen counts as no change. Each later call hands over the tiles changed since
    // the call before, so a step sees only its own.
    EXPECT_TRUE(table->take_changed_tiles().empty());

    struct Step {
        const char* what;
        std::function<void()> act;
        int tile;
        const char* name;
    };
    // The order matters, as every step acts on the board the last one left: the flash can end only
    // after the wrong seat, and the second stamp(0) clears the paw put there by the first.
    const std::vector<Step> steps{
        {"stamp", [&] { stamp(0); }, 0, "Row 1, column 1, cocoa meadow, paw"},
        {"seat", [&] { seat(1); }, 1, "Row 1, column 2, orange meadow, friend"},
        {"wrong seat", [&] { seat(10); }, 10, "Row 3, column 3, blue meadow, wrong paw"},
        // The flash's end changes the tile's description, not its name.
        {"flash ends",
         [&] {
             // Runs frames for at least RESTORE_DELAY_MS + 50 ms, which takes the board past the
             // moment the flash ends.
             for (int t = 0; t < BoardView::RESTORE_DELAY_MS + 50; t += 16)
                 frame();
         },
         10, "Row 3, column 3, blue meadow, wrong paw"},
        {"unstamp", [&] { stamp(0); }, 0, "Row 1, column 1, cocoa meadow, empty"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(name_of(step.tile), step.name) << step.what;
        // Exactly one tile each time. In the flash step this is the only proof of a change,
        // because the name expected there is the same as before.
        EXPECT_EQ(table->take_changed_tiles(), std::vector<int>{step.tile}) << step.what;
        // The std::string makes this a comparison of characters; two const char* would be compared
        // by address. The description is read inside the loop because the next step ends the flash
        // that gives it.
        if (step.what == std::string("wrong seat")) {
            EXPECT_EQ(table->child(10)->text(QAccessible::Description), "Wrong seat");
        }
    }
    EXPECT_EQ(table->child(10)->text(QAccessible::Description), "");
    // Undo takes the last change back, and the cell says so.
    game().undo();
    // The last change was the unstamp of tile 0, so one undo brings that paw back and leaves the
    // seats alone.
    EXPECT_EQ(name_of(0), "Row 1, column 1, cocoa meadow, paw");
    EXPECT_EQ(table->take_changed_tiles(), std::vector<int>{0});
    test::save_grab(*screen, QStringLiteral("accessibility_gameplay_after_moves"));
}

// The keyboard's cursor is the focus inside the table: a reader follows it tile by tile.
TEST_F(GameplayAccessibilityTest, TheKeyboardCursorIsTheFocusedCell) {
    open(LEVEL_2);
    BoardView* view = screen->board_view();
    QAccessibleInterface* table = board_table();
    ASSERT_NE(table, nullptr);
    // The screen may have given the board the focus when it was shown, so it is taken away before
    // the case without focus is checked.
    view->clearFocus();
    EXPECT_EQ(table->focusChild(), nullptr) << "no focus inside a board without the focus";
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->hasFocus());
    // The cursor starts on tile 0 and walks round a square: right to 1, down a row of four to 5,
    // left to 4 and up to 0.
    for (const auto& [key, expected] : std::vector<std::pair<int, int>>{
             {Qt::Key_Right, 1}, {Qt::Key_Down, 5}, {Qt::Key_Left, 4}, {Qt::Key_Up, 0}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        ASSERT_EQ(view->cursor_cell(), expected);
        QAccessibleInterface* focused = table->focusChild();
        ASSERT_NE(focused, nullptr) << "after key " << key;
        EXPECT_EQ(focused, table->child(expected));
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(focused->text(QAccessible::Name)
                        .startsWith(QStringLiteral("Row %1, column %2,")
                                        .arg(expected / 4 + 1)
                                        .arg(expected % 4 + 1)));
        // These are all the tiles the walk visits, so a tile that kept the focused state after the
        // cursor moved on is caught.
        for (int other : {0, 1, 4, 5})
            if (other != expected) {
                EXPECT_FALSE(table->child(other)->state().focused) << other;
            }
    }
}

TEST_F(GameplayAccessibilityTest, ANewBoardOfAnotherSizeRenamesEveryCellAndDropsTheRest) {
    open(LEVEL_2);
    auto* table = dynamic_cast<BoardAccessible*>(board_table());
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* last = table->child(15);
    ASSERT_NE(last, nullptr);
    // The id is kept because it can be looked up later, even if the cell behind it has gone.
    const QAccessible::Id last_id = QAccessible::uniqueId(last);

    // Level 3 is 5 × 5, drawn in the same view.
    game().start_level(3);
    screen->board_view()->rebuild();
    EXPECT_EQ(table->tableInterface()->rowCount(), 5);
    EXPECT_EQ(table->childCount(), 25);
    // All 25 tiles are reported, not just the nine added ones, because a new width moves the old
    // ones too: tile 4 was row 2, column 1 and is now row 1, column 5.
    EXPECT_EQ(table->take_changed_tiles().size(), 25u);
    EXPECT_TRUE(name_of(24).startsWith("Row 5, column 5, "));

    // Back to 4 × 4: the cells of tiles 16..24 are gone, not left speaking of old tiles.
    QAccessibleInterface* beyond = table->child(20);
    ASSERT_NE(beyond, nullptr);
    // Taken before the board shrinks. Afterwards the pointer must not be used, and only the id can
    // show whether the cell is still registered.
    const QAccessible::Id beyond_id = QAccessible::uniqueId(beyond);
    game().start_level(LEVEL_2);
    screen->board_view()->rebuild();
    EXPECT_EQ(table->childCount(), 16);
    // Only tiles that still exist are reported, so 16 and not 25.
    EXPECT_EQ(table->take_changed_tiles().size(), 16u);
    EXPECT_EQ(QAccessible::accessibleInterface(beyond_id), nullptr);
    // Tile 15 exists on both boards, and its cell lives through both rebuilds under the same id.
    EXPECT_EQ(QAccessible::accessibleInterface(last_id), table->child(15));
    EXPECT_EQ(table->child(16), nullptr);
}

// What the painting adds to a tile, a hint's highlight above all, is read as its description.
TEST_F(GameplayAccessibilityTest, AHintsTilesAreDescribedAndTheDescriptionGoesWithTheHint) {
    open(LEVEL_2);
    auto* table = dynamic_cast<BoardAccessible*>(board_table());
    ASSERT_NE(table, nullptr);
    // Gathers the tiles with a description in rising order and accepts no text but the two hint
    // phrases. The list is compared directly with take_changed_tiles(), which therefore has to
    // report in rising order as well.
    const auto described = [&] {
        std::vector<int> out;
        for (int i = 0; i < table->childCount(); ++i) {
            const QString text = table->child(i)->text(QAccessible::Description);
            if (text.isEmpty()) continue;
            EXPECT_TRUE(text == "Part of the hint" || text == "The hint's move")
                << i << ": " << text.toStdString();
            out.push_back(i);
        }
        return out;
    };
    EXPECT_TRUE(described().empty());

    screen->hint_button()->click();
    ASSERT_TRUE(game().pending_hint().has_value());
    const std::vector<int> lit = described();
    // Without this, a hint that lit nothing would pass, as the two lists would both be empty.
    EXPECT_FALSE(lit.empty());
    // Those tiles, and only those, changed for a listener: their names stay as they were.
    EXPECT_EQ(table->take_changed_tiles(), lit);
    test::save_grab(*screen, QStringLiteral("accessibility_gameplay_hint"));

    game().cancel_pending_hint();
    EXPECT_TRUE(described().empty());
    // Cancelling changes the same tiles a second time, now because they lose their description.
    EXPECT_EQ(table->take_changed_tiles(), lit);
}

// Asks the widget's own interface for its name; the fallback text makes a widget without one fail
// by comparison.
QString spoken(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST_F(GameplayAccessibilityTest, HeaderRosterPawsAndStatusLineSayWhatTheyShow) {
    open(LEVEL_2);
    EXPECT_EQ(spoken(screen->back_button()), "Back");
    EXPECT_EQ(spoken(screen->pause_button()), "Pause and settings");
    EXPECT_EQ(spoken(screen->rules_strip()), "Rules");
    EXPECT_EQ(spoken(screen->roster()), "Friends: 0 of 4 seated");
    EXPECT_EQ(spoken(screen->roster()->count_label()), "0 of 4 seated");
    EXPECT_EQ(spoken(screen->paws()), "Strikes: 0 of 3");

    // Level 2's friends in seat order: Finn (orange) on tile 1, Olive (blue) on 7, Maple
    // (cocoa) on 8 and Pip (gold) on 14.
    std::vector<QString> portraits;
    // Portraits follow the tiles 1, 7, 8 and 14, not the meadow numbers, so cocoa's Maple comes
    // before gold's Pip.
    for (RosterPortrait* portrait : screen->roster()->portraits())
        portraits.push_back(spoken(portrait));
    EXPECT_EQ(portraits, (std::vector<QString>{"Finn, not seated yet", "Olive, not seated yet",
                                               "Maple, not seated yet", "Pip, not seated yet"}));

    seat(1);
    EXPECT_EQ(spoken(screen->roster()), "Friends: 1 of 4 seated");
    EXPECT_EQ(spoken(screen->roster()->portraits().front()), "Finn, seated");

    // A wrong seat costs one strike, and the paws are used up from the left: the first is taken,
    // the second still left.
    seat(10);
    EXPECT_EQ(spoken(screen->paws()), "Strikes: 1 of 3");
    EXPECT_EQ(spoken(screen->paws()->paws()[0]), "Strike taken");
    EXPECT_EQ(spoken(screen->paws()->paws()[1]), "Strike left");
    // The status line is read as the reason it shows.
    ASSERT_FALSE(screen->status_line()->text().isEmpty());
    EXPECT_EQ(spoken(screen->status_line()), screen->status_line()->text());

    // The pause card's toggles say which setting they switch.
    screen->_toggle_pause();
    test::layout_now();
    std::vector<QString> toggles;
    // The checks below go by position, so they rely on the card's first three rows being sound,
    // haptics and reduced motion. Further rows may follow them.
    for (SettingRow* row : screen->pause_layer()->findChildren<SettingRow*>())
        toggles.push_back(spoken(row->toggle()));
    ASSERT_GE(toggles.size(), 3u);
    EXPECT_EQ(toggles[0], "Sound: on");
    EXPECT_EQ(toggles[1], "Haptics: on");
    EXPECT_EQ(toggles[2], "Reduced Motion: off");
    test::save_grab(*screen, QStringLiteral("accessibility_gameplay_pause"));
}

}  // namespace
}  // namespace tw
