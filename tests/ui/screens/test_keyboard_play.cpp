// The screens without a pointer: each screen's first focus, Tab and Shift+Tab over its
// buttons with the focus ring, Enter on a button, Esc on the gameplay screen and on every card
// laid over it, the play keys (Z, Ctrl+Z, H) and the hint's Apply reached from the board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/game_state_access.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/focus_ring.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/kit_button.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/screen_host.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"

namespace tw {
namespace {

using T = PuzzleTypes;

// Asks the window and not QApplication, because a window remembers its focus widget even while it
// is not the active one. The answer may be null, or a widget outside the given screen.
QWidget* focus_of(QWidget* screen) {
    return screen->window()->focusWidget();
}

// Accepts null, so a failure message can be built even when nothing has the focus.
QString name_of(QWidget* w) {
    return w ? w->objectName() : QStringLiteral("(none)");
}

class KeyboardPlayTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    // The world is built from the two members above it, so they must stay declared before it.
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    std::optional<UiContext> ui;
    // The screens sit in the game's own window, so Tab runs over the same chain as in play.
    std::unique_ptr<ScreenHost> window;
    // Not owned here: the window holds the screen, and open() points this at the newest one. It
    // stays null in tests that use put_up() directly.
    GameplayScreen* screen = nullptr;
    int went_home = 0;

    // Takes the window and its screen down while the world, the ticker and the context they were
    // built with still exist.
    void TearDown() override { window.reset(); }
    template <typename S>
    S* put_up(std::unique_ptr<S> s) {
        // The window is made on first use and then kept, so a test that opens several screens puts
        // them all in the same one.
        if (!window) {
            window = std::make_unique<ScreenHost>();
            window->resize(393, 852);
            window->show();
        }
        // The plain pointer has to be taken before the move, which leaves the unique_ptr null.
        S* shown = s.get();
        window->show_screen(std::move(s));
        test::settle(30);
        return shown;
    }
    GameState& game() { return world.game(); }
    const PuzzleBoard& board() { return *world.game().board(); }

    // Level 2 with its tip card confirmed, unless `with_tip`.
    void open(bool with_tip = false) {
        // The tip is marked as seen before the screen is made. Nothing here clears the mark, so a
        // test that wants the tip must ask for it before any plain open().
        if (!with_tip) world.save().mark_tutorial_shown(2);
        game().start_level(2);
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        auto made = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                     world.scheduler, world.random, ticker);
        // Going home is only counted; the callback puts up no other screen, so a test can go home
        // twice from the same one.
        made->set_on_home([this] { ++went_home; });
        screen = put_up(std::move(made));
    }
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return test::key_to_focus(screen, k, mods);
    }
    // Tab (or Shift+Tab) until the board has the focus again; the names met on the way.
    std::vector<QString> tab_round(bool forward) {
        std::vector<QString> names;
        // The key is sent before the check, so a walk that starts on the board does not end at
        // once. The cap of 30 turns a focus chain that misses the board into a failure instead of
        // an endless loop.
        for (int k = 0; k < 30; ++k) {
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab);
            if (focus_of(screen) == screen->board_view()) return names;
            names.push_back(name_of(focus_of(screen)));
        }
        ADD_FAILURE() << "Tab never came back to the board";
        return names;
    }
};

TEST_F(KeyboardPlayTest, TheBoardHasTheFirstFocusAndTabVisitsEveryButton) {
    open();
    ASSERT_EQ(focus_of(screen), screen->board_view());
    EXPECT_TRUE(screen->board_view()->cursor_shown());

    key(Qt::Key_Tab);
    EXPECT_FALSE(screen->board_view()->cursor_shown());  // the ring goes with the focus
    key(Qt::Key_Backtab);
    ASSERT_EQ(focus_of(screen), screen->board_view());
    EXPECT_TRUE(screen->board_view()->cursor_shown());

    const std::vector<QString> forward = tab_round(true);
    // Creation order: the board, the tool row, then round to the header.
    const std::vector<QString> expected = {"undo_button", "hint_button",  "restart_button",
                                           "back_button", "rules_button", "pause_button"};
    // The walk may also stop at widgets that are not in the list, so the names are filtered first;
    // what is checked is that all six buttons appear, once each and in this order.
    std::vector<QString> buttons;
    for (const QString& n : forward) {
        if (std::find(expected.begin(), expected.end(), n) != expected.end()) buttons.push_back(n);
    }
    EXPECT_EQ(buttons, expected);
    // The reversed backward walk is compared with the unfiltered forward one, so every stop has to
    // match and not just the six named buttons.
    std::vector<QString> backward = tab_round(false);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(focus_of(screen), screen->board_view());
}

TEST_F(KeyboardPlayTest, AFocusedButtonShowsItsRingAndEnterPressesIt) {
    test::edit(game()).settings.reduced_motion = true;  // the ring is there at once
    open();
    // Marks cell 0, where the cursor starts, so that undo has a move to take back.
    key(Qt::Key_Space);
    ASSERT_EQ(board().cells[0], T::CELL_MARKED);
    KitButton* undo = screen->undo_button();
    // This loop has no cap of its own and relies on the undo button being in the Tab chain.
    while (focus_of(screen) != undo)
        key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(undo->focus_ring(), 1.0);
    test::save_grab(*screen, QStringLiteral("keyboard_focus_ring_undo"));
    // Grabs the button by itself, so the sampled pixel, halfway across and one row below the top
    // edge, is in the button's own coordinates. The same pixel is read again once the focus has
    // moved on, which shows that the ink belonged to the ring.
    const QImage shot = undo->grab().toImage();
    EXPECT_EQ(shot.pixelColor(undo->width() / 2, 1), FocusRing::INK);
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(board().cells[0], T::CELL_EMPTY);

    key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(undo->focus_ring(), 0.0);
    EXPECT_NE(undo->grab().toImage().pixelColor(undo->width() / 2, 1), FocusRing::INK);
}

TEST_F(KeyboardPlayTest, TheRingFadesInUnlessMotionIsReduced) {
    open();
    KitButton* undo = screen->undo_button();
    undo->setFocus(Qt::TabFocusReason);
    // Read straight after setFocus(), before any settling, so the ring must still be growing.
    EXPECT_LT(undo->focus_ring(), 1.0);
    // Waits for the whole growth time plus 80 ms to spare, because the next check wants exactly
    // 1.0 and not merely close to it.
    test::settle(FocusRing::GROW_MS + 80);
    EXPECT_DOUBLE_EQ(undo->focus_ring(), 1.0);
}

TEST_F(KeyboardPlayTest, PlayKeysUndoAndAskForAHintWhereverTheFocusIs) {
    open();
    // Right moves the cursor from cell 0 to cell 1, so the mark lands on cell 1.
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    ASSERT_EQ(board().cells[1], T::CELL_MARKED);
    EXPECT_TRUE(key(Qt::Key_Z));
    EXPECT_EQ(board().cells[1], T::CELL_EMPTY);
    // The cursor is still on cell 1, so this marks it again and gives the second undo something to
    // remove.
    key(Qt::Key_Space);
    screen->restart_button()->setFocus(Qt::TabFocusReason);  // not on the board
    EXPECT_TRUE(key(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(board().cells[1], T::CELL_EMPTY);

    // The focus goes back to the board because the Tab order checked below is counted from there.
    screen->board_view()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(key(Qt::Key_H));
    ASSERT_TRUE(game().pending_hint().has_value());
    EXPECT_FALSE(screen->status_line()->text().isEmpty());
    ASSERT_TRUE(screen->apply_button()->isVisible());
    // From the board, Tab reaches the hint's buttons first.
    key(Qt::Key_Tab);
    EXPECT_EQ(focus_of(screen), screen->apply_button());
    key(Qt::Key_Tab);
    EXPECT_EQ(focus_of(screen), screen->cancel_button());
    // The focus is on Cancel, so Space presses that button and drops the hint instead of marking a
    // cell.
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_FALSE(game().pending_hint().has_value());
}

TEST_F(KeyboardPlayTest, EscGoesHomeFromTheBoardAndFromAButton) {
    open();
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(went_home, 1);
    // The first Esc left the same screen up, so the second key can be tried from a button; the
    // count goes from 1 to 2.
    screen->pause_button()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(key(Qt::Key_Back));  // Android's Back does the same
    EXPECT_EQ(went_home, 2);
}

TEST_F(KeyboardPlayTest, EveryCardTakesTheKeysAndEscClosesIt) {
    struct Case {
        const char* card;
        bool with_tip;
        std::function<void(GameplayScreen&)> open;
        // A function and not a pointer, because the layer exists only once the card is open and is
        // asked for again after Esc, when it should be null.
        std::function<OverlayLayer*(GameplayScreen&)> layer;
        const char* first;
        // 1 only for the retry card, where Esc leaves for home; on the other cards it just closes
        // the card.
        int homes_after_esc;
    };
    // The tip first: once confirmed it does not come back.
    const std::vector<Case> cases = {
        {"tip", true, [](GameplayScreen&) {}, [](GameplayScreen& s) { return s.rules_layer(); },
         "tip_ok", 0},
        {"rules", false, [](GameplayScreen& s) { s._open_rules(); },
         [](GameplayScreen& s) { return s.rules_layer(); }, "rules_close", 0},
        {"pause", false, [](GameplayScreen& s) { s._toggle_pause(); },
         [](GameplayScreen& s) { return s.pause_layer(); }, "pause_resume", 0},
        {"retry", false, [](GameplayScreen& s) { s._show_retry(); },
         [](GameplayScreen& s) { return s.retry_layer(); }, "retry_try_again", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // The count belongs to the fixture and would otherwise carry over from one card to the
        // next.
        went_home = 0;
        // Starts level 2 again for each card and puts up a new screen, so no card is left over
        // from the case before.
        open(c.with_tip);
        c.open(*screen);
        OverlayLayer* layer = c.layer(*screen);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(name_of(focus_of(screen)), QString::fromLatin1(c.first));
        test::save_grab(*screen, QStringLiteral("keyboard_card_") + QLatin1String(c.card));
        // Tab stays on the card, and the play keys do nothing beneath it.
        for (int k = 0; k < 12; ++k) {
            // Two steps forward, then one back: the twelve keys make eight Tabs and four
            // Shift+Tabs, so both directions are tried at different places on the card.
            key(k % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            EXPECT_TRUE(layer->isAncestorOf(focus_of(screen)))
                << "Tab left the card for " << name_of(focus_of(screen)).toStdString();
        }
        const std::vector<CellState> cells = board().cells;
        // The mark is made directly on the game, past the card, so that Z has something to undo.
        // If the key got through, cell 5 would be empty again at the check below.
        game().single_tap_tile(5);
        key(Qt::Key_H);
        key(Qt::Key_Z);
        EXPECT_EQ(board().cells[5], T::CELL_MARKED);
        // Takes the test's own mark back. The cells then equal the copy made before it, so neither
        // key changed anything else.
        game().undo();
        EXPECT_EQ(board().cells, cells);
        EXPECT_FALSE(game().pending_hint().has_value());

        EXPECT_TRUE(key(Qt::Key_Escape));
        // Lets the closing finish before the layer and the focus are looked at.
        test::settle();
        EXPECT_EQ(went_home, c.homes_after_esc);
        // A card that closes hands the keyboard back to the board; one that leaves for home
        // goes with the screen.
        if (c.homes_after_esc == 0) {
            EXPECT_EQ(c.layer(*screen), nullptr);
            EXPECT_EQ(focus_of(screen), screen->board_view());
        }
    }
    EXPECT_TRUE(world.save().tutorial_shown(2));  // Esc on the tip card is its "OK"
}

TEST_F(KeyboardPlayTest, HomeStartsOnPlayAndItsDialogKeepsTheKeys) {
    std::vector<HomeScreen::PlayStart> plays;
    // This screen is built by hand instead of through open(), so `screen` stays null and the keys
    // go through test::key_to_focus() with `home`.
    UiContext context{world.services->audio, world.platform, world.game()};
    auto made = std::make_unique<HomeScreen>(*world.services, context, world.clock, world.log);
    made->set_on_play([&](HomeScreen::PlayStart start) { plays.push_back(start); });
    HomeScreen* home = put_up(std::move(made));
    ASSERT_EQ(focus_of(home), home->play_button());
    test::save_grab(*home, QStringLiteral("keyboard_home_play"));

    home->settings_button()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(test::key_to_focus(home, Qt::Key_Return));
    ModalLayer* dialog = home->settings_layer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(focus_of(home)));
    // Ten Tabs in one direction, with the focus checked after each, so a chain that leads out of
    // the dialog is caught at the step where it leaves.
    for (int k = 0; k < 10; ++k) {
        test::key_to_focus(home, Qt::Key_Tab);
        EXPECT_TRUE(dialog->isAncestorOf(focus_of(home)));
    }
    EXPECT_TRUE(test::key_to_focus(home, Qt::Key_Escape));
    test::settle();
    EXPECT_EQ(home->settings_layer(), nullptr);
    // The focus returns to the button that opened the dialog, not to Play where the screen
    // started.
    EXPECT_EQ(focus_of(home), home->settings_button());

    home->play_button()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(test::key_to_focus(home, Qt::Key_Return));
    // Exactly one start: neither the keys used in the dialog nor its closing may have set off
    // Play.
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(KeyboardPlayTest, LevelSelectStartsOnTheLevelToPlayNext) {
    world.save().mark_tutorial_shown(2);
    // Solves slots 1 and 2, which makes slot 3 the next one to play.
    for (int64_t slot = 1; slot <= 2; ++slot) {
        game().start_level(world.catalog().level_id_for_slot(slot));
        // Walks a copy of the solution, so the loop does not depend on the board while each
        // placement changes it.
        for (int cell : std::set<int>(board().solution_set)) {
            // Moves the test clock on by 500 before each placement, so no two happen at the same
            // moment.
            world.clock.advance(500);
            game().try_place_animal(cell);
        }
    }
    UiContext context{world.services->audio, world.platform, world.game()};
    std::vector<int64_t> played;
    // Made only after both levels are solved, since the first focus depends on the progress
    // reached by then.
    auto made = std::make_unique<LevelSelectScreen>(*world.services, context, world.scheduler);
    made->set_on_play([&](int64_t id) { played.push_back(id); });
    LevelSelectScreen* levels = put_up(std::move(made));
    LevelTile* third = levels->tile_for_slot(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(focus_of(levels), third);
    EXPECT_TRUE(test::key_to_focus(levels, Qt::Key_Space));
    // The callback reports a level id and not a slot, so slot 3 is translated through the catalog.
    // Comparing whole vectors also shows that Space started just one level.
    EXPECT_EQ(played, std::vector<int64_t>{world.catalog().level_id_for_slot(3)});
}

}  // namespace
}  // namespace tw
