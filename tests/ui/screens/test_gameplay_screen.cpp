// The gameplay screen on a real world over the shipped levels: its layout and texts, a whole
// game of level 2 played by touch (stamps, seats, three wrong seats with the goose and the
// retry card, the clear), hints, the tip card, the rules and pause cards with their settings,
// the rule cards and the rules strip, with a screenshot of every state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/brand.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/honk_peek.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/meadow_moment.hpp"
#include "ui/screens/rule_sheet.hpp"
#include "ui/screens/rules_strip.hpp"
#include "ui/screens/settings_panel.hpp"

// Failure messages show texts as text.
namespace tw {
namespace {

using test::layout_now;
using test::touch_screen;

using T = PuzzleTypes;

// Level 2, a 4 × 4 board whose friends sit on tiles 1, 7, 8 and 14.
constexpr int64_t LEVEL_2 = 2;
// Counted four tiles to a row, these are row 0 column 1, row 1 column 3, row 2 column 0 and row 3
// column 2: one friend in each row and each column, no two touching. The tests seat friends
// straight from this list, so it must match the shipped level; PlayingLevelTwoByTouch asserts that
// before it plays.
const std::vector<int> LEVEL_2_SEATS{1, 7, 8, 14};
// Tiles no friend lives on, clear of the friend on tile 1: seating there costs a strike.
const std::vector<int> LEVEL_2_WRONG{10, 11, 12};

// Layout runs first, so the picture shows final positions even when a test has just changed
// something. The widget is a parameter because the rule sheet and the strip are grabbed by
// themselves, without a screen around them.
void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("gameplay_") + QString::fromLatin1(name));
}

// Lets layouts and queued calls (deferred deletes, the list's tap delivery) run.
void settle() {
    // No world is passed in, so game time does not move through here. Anything that waits for the
    // double-tap window, the goose or the clear needs frame() or frames_for() instead.
    test::settle(30);
}

// Googletest builds a new fixture for each test, so saves, strikes and the two counters begin
// fresh. Within one test a screen can be opened several times over the same world, which is how
// the tests show what a save keeps from one visit to the next.
class GameplayTest : public ::testing::Test {
  protected:
    // The order of these members matters. The world takes the resources and files by reference,
    // and the screen is built from the world, the ticker and the context, so each is declared
    // after what it uses and destroyed before it.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    // Optional so that open() can build it anew from the audio service and game of that moment.
    // One test calls world.boot() between two visits and relies on this.
    std::optional<UiContext> ui;
    std::unique_ptr<GameplayScreen> screen;
    // Both counters are raised by the callbacks set in open() and run on across several opens. A
    // test that counts per visit has to set them back to zero itself.
    int cleared = 0;
    int went_home = 0;

    // Drops the screen while every other member is still whole, since TearDown runs before the
    // fixture's destructor.
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }
    // There must be a board in play, as the optional is dereferenced unchecked; tests that may
    // have none look at has_value() first. The result refers to the live board, so a state to
    // compare with later has to be copied.
    const PuzzleBoard& board() { return *world.game().board(); }

    // Opens the screen on `level_id` (on whatever is in play for 0) at `size`.
    void open(int64_t level_id, QSize size = {393, 852}) {
        // The level starts before the new screen is built, so the constructor already finds it in
        // play. With 0 nothing is started, which covers a daily board, a second visit to the same
        // board, and no board at all.
        if (level_id != 0) game().start_level(level_id);
        // The old screen was built from the context that the next line replaces, so it has to go
        // first.
        screen.reset();
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        screen = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                  world.scheduler, world.random, ticker);
        screen->set_on_cleared([this] { ++cleared; });
        screen->set_on_home([this] { ++went_home; });
        // The size is set before the first show, so the screen is laid out once for the wanted
        // phone size. settle() then lets queued work finish before a test measures or taps.
        screen->resize(size);
        screen->show();
        settle();
    }
    // Opens level 2 with its tip card already confirmed.
    void open_level_2() {
        // This must come before open(), because the tip card appears together with the screen and
        // would take the touches meant for the board.
        world.save().mark_tutorial_shown(LEVEL_2);
        open(LEVEL_2);
    }

    // One frame, `ms` after the last, on the world's clock and timers.
    void frame(int64_t ms = 16) {
        // Timers due within these milliseconds fire before the screen draws its frame. The screen
        // counts in seconds, so 16 ms reach it as 0.016; without the cast the integer division
        // would give 0.
        world.scheduler.advance(ms);
        screen->advance_frame(static_cast<double>(ms) / 1000.0);
    }
    void frames_for(int64_t ms) {
        // Time passes in whole frames of 16 ms, so a length that is not a multiple of 16 is
        // rounded up: 100 becomes 7 frames or 112 ms, while 480 is exactly 30 frames. Keep this in
        // mind when working out the limits in the timing tests.
        for (int64_t t = 0; t < ms; t += 16)
            frame(16);
    }

    // The widget a finger at `pos` (screen coordinates) lands on: the topmost one under it
    // that takes touches, as the window would pick it.
    QWidget* touch_target(QPointF pos) {
        // childAt() goes by current geometry, so pending layout has to be done first.
        layout_now();
        QWidget* w = screen->childAt(pos.toPoint());
        // Climbs from the topmost child to the nearest ancestor that accepts touches. A label on
        // an overlay thus leads to the overlay, and a glyph to its strip. When no child lies
        // there, or the climb runs out of parents, the screen itself is the target.
        while (w && !w->testAttribute(Qt::WA_AcceptTouchEvents))
            w = w->parentWidget();
        return w ? w : screen.get();
    }
    void send_touch(QWidget* target, QEvent::Type type, QEventPoint::State state, QPointF pos) {
        // The position comes in screen coordinates, while a touch event needs it both in the
        // target's own coordinates and in global ones, so it goes through the global position. The
        // point id is 1 in every event, which makes a press and its release the same finger.
        const QPointF global = screen->mapToGlobal(pos);
        QEventPoint point(1, state, target->mapFromGlobal(global), global);
        QTouchEvent event(type, touch_screen(), Qt::NoModifier, {point});
        QApplication::sendEvent(target, &event);
    }
    void finger_tap(QPointF pos) {
        // The target is chosen once, at the press, and gets the release too, even if the press
        // changes what lies on top. Qt treats a real touch the same way: the widget that took the
        // press keeps the finger.
        QWidget* target = touch_target(pos);
        send_touch(target, QEvent::TouchBegin, QEventPoint::Pressed, pos);
        send_touch(target, QEvent::TouchEnd, QEventPoint::Released, pos);
    }
    QPointF centre_of(QWidget* w) {
        // The centre is read from the widget's geometry, so a widget that was just shown or
        // resized must be laid out before it is measured.
        layout_now();
        return QPointF(w->mapTo(screen.get(), w->rect().center()));
    }
    void tap(QWidget* w) { finger_tap(centre_of(w)); }
    QPointF tile(int index) {
        // cell_rect() is in the board view's coordinates and has to be mapped to the screen's,
        // which finger_tap() expects. The header and the strip above the board would otherwise put
        // the tap too high.
        BoardView* view = screen->board_view();
        return QPointF(view->mapTo(screen.get(), view->cell_rect(index).center().toPoint()));
    }
    // A single tap, confirmed once the double-tap window has passed.
    void stamp(int index) {
        // One tap alone is not a stamp yet, since a second one could still make it a double tap.
        // The extra 40 ms carry the world past the window, so the stamp is on the board when this
        // returns.
        finger_tap(tile(index));
        frames_for(BoardInput::DOUBLE_MS + 40);
    }
    void seat(int index) {
        // The second tap follows after 60 ms of world time, inside the double-tap window, so the
        // two count as one seat and not as two stamps. The last frame lets the screen react before
        // the test looks at it.
        finger_tap(tile(index));
        frame(60);
        finger_tap(tile(index));
        frame(16);
    }

    // Gives null for a null root as well as for a name that is not found. The names are the object
    // names set by the overlays, so renaming one there means changing it here.
    KitButton* button_in(QWidget* root, const char* name) {
        return root ? root->findChild<KitButton*>(QString::fromLatin1(name)) : nullptr;
    }
    QString status() { return screen->status_line()->text(); }
    // The index has to lie on the board, 0 to 15 on the 4 × 4 level, because the vector access is
    // unchecked.
    CellState cell(int index) { return board().cells[static_cast<size_t>(index)]; }
};

// --- layout ----------------------------------------------------------------------------------

TEST_F(GameplayTest, LayoutOnAPhoneScreen) {
    open_level_2();
    EXPECT_EQ(world.services->ads.screen(), "play");  // no banner while playing
    auto* card = static_cast<Panel*>(screen->card());
    EXPECT_EQ(card->column()->spacing(), 8);
    // The card fills the safe area, and the board the card's width.
    EXPECT_EQ(card->geometry(), QRect(16, 24, 393 - 32, 852 - 40));
    EXPECT_EQ(screen->board_view()->width(), card->contentsRect().width());
    EXPECT_GE(screen->board_view()->height(), screen->board_view()->width());
    EXPECT_EQ(screen->board_view()->minimumSize(),
              QSize(GameplayScreen::BOARD_MIN, GameplayScreen::BOARD_MIN));

    EXPECT_EQ(screen->level_label()->text(), "Level 2");
    EXPECT_EQ(screen->level_label()->font().pixelSize(), 22);
    EXPECT_EQ(screen->status_line()->font().pixelSize(), 13);
    EXPECT_EQ(screen->rules_button()->text(), "Rules");
    EXPECT_EQ(screen->rules_button()->font().pixelSize(), 13);
    EXPECT_GE(screen->rules_button()->width(), 64);
    EXPECT_GE(screen->rules_button()->height(), 40);
    EXPECT_EQ(screen->back_button()->text(), "←");
    EXPECT_EQ(screen->pause_button()->text(), "⚙");
    for (KitButton* tool :
         {screen->undo_button(), screen->hint_button(), screen->restart_button()}) {
        EXPECT_GE(tool->width(), 92) << tool->text().toStdString();
        EXPECT_GE(tool->height(), 48) << tool->text().toStdString();
        EXPECT_EQ(tool->font().pixelSize(), 15);
    }
    EXPECT_EQ(screen->undo_button()->text(), "Undo");
    EXPECT_EQ(screen->hint_button()->text(), "Hint");
    EXPECT_EQ(screen->restart_button()->text(), "Restart");
    EXPECT_EQ(screen->apply_button()->minimumSize(), QSize(120, 48));
    EXPECT_EQ(screen->cancel_button()->minimumSize(), QSize(120, 48));
    EXPECT_TRUE(screen->hint_actions()->isHidden());
    EXPECT_EQ(screen->video_button(), nullptr);  // no ads plugin, no rewarded hint

    // Top to bottom: header, paws, roster, strip, board, status line, tools.
    const auto top = [&](QWidget* w) { return w->mapTo(screen.get(), QPoint(0, 0)).y(); };
    // The undo button stands for the whole row of tools. Comparing the tops is enough to prove the
    // order, though not that neighbours keep clear of each other.
    std::vector<QWidget*> order{screen->back_button(), screen->paws(),       screen->roster(),
                                screen->rules_strip(), screen->board_view(), screen->status_line(),
                                screen->undo_button()};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(top(order[i - 1]), top(order[i])) << i;
    // The card ends at 836 and keeps 16 pixels of padding, so the tools must end at 820 or above.
    // A column that has grown too tall for the phone shows up here first.
    EXPECT_LE(top(screen->undo_button()) + screen->undo_button()->height(), 852 - 16 - 16);

    save_shot(*screen, "fresh_board");
}

TEST_F(GameplayTest, BigBoardsTightenTheColumnAndTheStrip) {
    // The level is picked for its 10 × 10 board, and the assert stops the test if the shipped
    // level ever has another size. Compared with the 4 × 4 layout, the column spacing drops from 8
    // to 4; the strip needs 50 pixels here against 60 on an 8 × 8 board.
    open(231);
    ASSERT_EQ(board().size, 10);
    EXPECT_EQ(static_cast<Panel*>(screen->card())->column()->spacing(), 4);
    RulesStrip* strip = screen->rules_strip();
    EXPECT_TRUE(strip->large());
    EXPECT_EQ(strip->minimumHeight(), 50);
    ASSERT_EQ(strip->glyphs().size(), 4u);
    for (ForbiddenGlyph* glyph : strip->glyphs())
        EXPECT_EQ(glyph->minimumSize(), QSize(56, 42));
    save_shot(*screen, "big_board");
}

TEST_F(GameplayTest, TitlesAndCaptions) {
    open_level_2();
    const LevelCatalog& catalog = world.catalog();
    GameState& g = game();
    // The title shows the slot in the campaign, not the level's id, so the id is looked up from
    // slot 12. The state is edited in place because title_for() reads nothing but the state and
    // the catalog passed to it.
    test::edit(g).current_level_id = catalog.level_id_for_slot(12);
    EXPECT_EQ(GameplayScreen::title_for(g, catalog), "Level 12");
    test::edit(g).current_level_id = 987654;  // a level outside the campaign shows its id
    EXPECT_EQ(GameplayScreen::title_for(g, catalog), "Level 987654");
    // The unknown level id from above is still set, so this also proves that endless play outranks
    // the level number. The index counts from 0, hence 6 is shown as 7. The daily check below
    // outranks the id in the same way.
    test::edit(g).is_endless = true;
    test::edit(g).endless_index = 6;
    EXPECT_EQ(GameplayScreen::title_for(g, catalog), "Endless  ·  7");
    test::edit(g).is_endless = false;
    test::edit(g).is_daily = true;
    EXPECT_EQ(GameplayScreen::title_for(g, catalog), "Daily");

    EXPECT_EQ(GameplayScreen::hint_caption(0), "Hint");
    EXPECT_EQ(GameplayScreen::hint_caption(3), "Hint 3");

    struct Case {
        std::optional<std::string> action;
        const char* caption;
    };
    // An absent action counts as a notice, with nothing to apply. Any action other than "notice"
    // and "none" reads "Apply", including one the screen does not know, as "anything" shows.
    for (const Case& c :
         {Case{std::nullopt, "Got it"}, Case{"notice", "Got it"}, Case{"none", "Got it"},
          Case{"mark_x", "Apply"}, Case{"place", "Apply"}, Case{"anything", "Apply"}}) {
        HintRecord hint;
        hint.action = c.action;
        EXPECT_EQ(GameplayScreen::apply_caption(hint), c.caption) << c.action.value_or("absent");
    }
}

TEST_F(GameplayTest, ADailyBoardHasTheSmallTitle) {
    world.save().mark_tutorial_shown(LEVEL_2);
    world.save().mark_tutorial_shown(3);
    // The daily board is started by hand and then opened with 0, since open() can only start
    // levels by id. Its title uses 18-pixel text where a campaign level has 22.
    game().start_daily();
    ASSERT_TRUE(game().board().has_value());
    open(0);
    EXPECT_EQ(screen->level_label()->text(), "Daily");
    EXPECT_EQ(screen->level_label()->font().pixelSize(), 18);
}

TEST_F(GameplayTest, WithoutABoardTheScreenStartsTheHighestUnlockedSlot) {
    ASSERT_FALSE(game().board().has_value());
    // The save holds a slot, not a level id, so the expected level goes through the catalog.
    // Opening with no board in play makes the screen start that level itself.
    world.save().data["highest_slot"] = 3;
    world.save().mark_tutorial_shown(3);
    open(0);
    ASSERT_TRUE(game().board().has_value());
    EXPECT_EQ(game().current_level_id(), world.catalog().level_id_for_slot(3));
    EXPECT_EQ(screen->level_label()->text(), "Level 3");

    // Taking the board away brings back the case with nothing in play. A saved slot that is not a
    // number must not stop the screen from opening: it falls back to slot 1.
    test::edit(game()).board.reset();
    world.save().data["highest_slot"] = "garbage";
    open(0);
    EXPECT_EQ(game().current_level_id(), world.catalog().level_id_for_slot(1));
}

TEST_F(GameplayTest, CardSizesFollowTheScreen) {
    struct Case {
        QSize screen;
        QSize rules, pause, tip;
    };
    // On the small 320 × 600 screen the cards shrink: rules to 320 − 24 by 600 − 48, pause to 320
    // − 16 by 600 − 16, and the tip to 296 wide. On the two larger screens all three stay at their
    // full size, so a taller phone does not stretch them.
    for (const Case& c : {Case{{393, 852}, {340, 620}, {360, 680}, {320, 220}},
                          Case{{320, 600}, {296, 552}, {304, 584}, {296, 220}},
                          Case{{400, 1000}, {340, 620}, {360, 680}, {320, 220}}}) {
        EXPECT_EQ(GameplayOverlays::rules_card_size(c.screen), c.rules);
        EXPECT_EQ(GameplayOverlays::pause_card_size(c.screen), c.pause);
        EXPECT_EQ(GameplayOverlays::tip_card_size(c.screen), c.tip);
    }

    // The cards as they open, centred on the screen.
    open_level_2();
    // The layer covers the whole screen, so that it can take the touches beside the card, and the
    // card sits in its middle. With integer division that is (393 − 340) / 2 = 26 from the left
    // and (852 − 620) / 2 = 116 from the top.
    screen->_open_rules();
    ASSERT_TRUE(screen->rules_layer());
    EXPECT_EQ(screen->rules_layer()->geometry(), screen->rect());
    EXPECT_EQ(screen->rules_layer()->card()->geometry(),
              QRect((393 - 340) / 2, (852 - 620) / 2, 340, 620));
    // Calling it again closes the rules, so the pause card is measured with no other card open.
    // _toggle_pause() works the same way with its own card.
    screen->_open_rules();
    screen->_toggle_pause();
    ASSERT_TRUE(screen->pause_layer());
    EXPECT_EQ(screen->pause_layer()->card()->size(), QSize(360, 680));
    screen->_toggle_pause();
    screen->_show_retry();
    ASSERT_TRUE(screen->retry_layer());
    EXPECT_EQ(screen->retry_layer()->card()->geometry(),
              QRect((393 - 300) / 2, (852 - 280) / 2, 300, 280));
    // Tip and rules share one layer, so a test that looks at rules_layer() has to know which of
    // the two it opened.
    screen->_open_tutorial(GameplayScreen::TIP_LEVEL_2, LEVEL_2);
    ASSERT_TRUE(screen->rules_layer());
    EXPECT_EQ(screen->rules_layer()->card()->size(), QSize(320, 220));
}

// --- a whole game of level 2 ---------------------------------------------------------------

TEST_F(GameplayTest, PlayingLevelTwoByTouch) {
    // One long game whose steps build on each other: the strikes, the goose and the retry card all
    // depend on the seats taken before. Moving or dropping a step changes the counts that later
    // checks expect.
    open_level_2();
    ASSERT_EQ(board().size, 4);
    for (int seat : LEVEL_2_SEATS)
        ASSERT_TRUE(board().is_solution_cell(seat));

    // Single taps stamp, double taps seat.
    stamp(0);
    stamp(2);
    EXPECT_EQ(cell(0), T::CELL_MARKED);
    EXPECT_EQ(cell(2), T::CELL_MARKED);
    seat(1);
    EXPECT_EQ(cell(1), T::CELL_ANIMAL);
    ASSERT_NE(screen->roster()->count_label(), nullptr);
    EXPECT_EQ(screen->roster()->count_label()->text(), "1/4");
    EXPECT_EQ(status(), "");
    save_shot(*screen, "mid_game");

    // Three wrong seats: each explains itself, fills a paw and calls the goose.
    const QString ruled_out = QStringLiteral("Ruled out — that friend doesn't sit here.");
    // A wrong seat leaves its own mark on the tile and costs a strike. The text, the paw and the
    // goose are checked without waiting, so they have to be there by the frame after the second
    // tap.
    seat(LEVEL_2_WRONG[0]);
    EXPECT_EQ(cell(LEVEL_2_WRONG[0]), T::CELL_WRONG);
    EXPECT_EQ(game().strikes(), 1);
    EXPECT_EQ(status(), ruled_out);
    EXPECT_EQ(screen->paws()->filled_count(), 1);
    HonkPeek* goose = screen->honk();
    EXPECT_TRUE(goose->visible_now);
    EXPECT_DOUBLE_EQ(goose->board_width, screen->board_view()->width());
    // The ticker has to run while something moves and stop again once all is still. The check
    // after the goose has left catches an animation that would keep frames coming for nothing.
    EXPECT_TRUE(ticker.running());
    save_shot(*screen, "wrong_seat");
    frames_for(480);  // in the middle of its laugh
    save_shot(*screen, "goose");
    // 480 ms are 30 frames and 700 ms are 44, that is 704 ms. With the frame inside seat() the
    // goose has 1200 ms from the second tap to come, laugh and leave.
    frames_for(700);
    EXPECT_FALSE(goose->visible_now);
    EXPECT_FALSE(screen->retry_layer());
    EXPECT_FALSE(ticker.running());

    // The goose takes every touch while it is up; a tap after its grace time sends it off.
    seat(LEVEL_2_WRONG[1]);
    EXPECT_EQ(game().strikes(), 2);
    ASSERT_TRUE(goose->visible_now);
    // While the goose is up it is the widget on top, so the finger aimed at tile 3 lands on it.
    // The first tap falls within the grace time and does nothing, which keeps the end of a hasty
    // double tap from dismissing the goose.
    EXPECT_EQ(touch_target(tile(3)), goose);
    finger_tap(tile(3));
    EXPECT_TRUE(goose->visible_now);  // still in its grace time
    frames_for(HonkPeek::SKIP_GRACE_MS + 20);
    finger_tap(tile(3));
    EXPECT_FALSE(goose->visible_now);
    EXPECT_EQ(cell(3), T::CELL_EMPTY);  // the board never saw those taps

    // The third: the retry card waits until the goose has left.
    seat(LEVEL_2_WRONG[2]);
    EXPECT_EQ(game().strikes(), 3);
    EXPECT_TRUE(goose->visible_now);
    // The third strike is only noted as pending while the goose is up. After 800 ms the retry card
    // is still held back; 400 ms later, 1216 ms after the second tap in all, the goose is gone,
    // the flag is cleared and the card is open.
    EXPECT_TRUE(screen->pending_strikeout());
    EXPECT_FALSE(screen->retry_layer());
    frames_for(800);
    EXPECT_FALSE(screen->retry_layer());
    frames_for(400);
    EXPECT_FALSE(goose->visible_now);
    EXPECT_FALSE(screen->pending_strikeout());
    OverlayLayer* retry = screen->retry_layer();
    ASSERT_TRUE(retry);
    EXPECT_EQ(button_in(retry, "retry_try_again")->text(), "Try again");
    EXPECT_EQ(button_in(retry, "retry_home")->text(), "Home");
    EXPECT_EQ(retry->findChild<QLabel*>("overlay_title")->text(), "Want to try again?");
    EXPECT_EQ(retry->findChild<QLabel*>("overlay_text")->text(),
              "Three slips on this meadow. Your other levels stay unlocked.");
    save_shot(*screen, "retry_card");
    // Nothing beneath the card can be played, not even beside the card: a corner of an
    // empty tile that the card leaves uncovered.
    int beside = -1;
    QPointF corner;
    for (int i = 0; i < 16 && beside < 0; ++i) {
        // cell_rect() is in board coordinates but the card's geometry is in the screen's, so the
        // tile is moved before the two are compared.
        const QRectF r = screen->board_view()->cell_rect(i).translated(
            QPointF(screen->board_view()->mapTo(screen.get(), QPoint(0, 0))));
        // Two opposite corners of each tile are tried, 2 pixels inside so that the point surely
        // belongs to the tile. The tile must be empty too, or a stamp landing on it could not be
        // told from what was there.
        for (QPointF p : {r.topLeft() + QPointF(2, 2), r.bottomRight() - QPointF(2, 2)}) {
            if (beside < 0 && cell(i) == T::CELL_EMPTY &&
                !retry->card()->geometry().contains(p.toPoint())) {
                beside = i;
                corner = p;
            }
        }
    }
    ASSERT_GE(beside, 0);
    EXPECT_EQ(touch_target(corner), retry);
    finger_tap(corner);
    // A single tap takes effect only after the double-tap window, so time has to pass before the
    // tile is checked. Straight after the tap it would be empty either way.
    frames_for(320);
    EXPECT_EQ(cell(beside), T::CELL_EMPTY);

    tap(button_in(retry, "retry_try_again"));
    // The card is taken down by a queued delete, so the pointer kept in retry must not be used
    // after this line.
    settle();
    EXPECT_FALSE(screen->retry_layer());
    // Trying again resets the whole attempt: strikes, undo steps, tiles, stamps and paws. With no
    // undo steps left, the player cannot go back into the lost attempt.
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_TRUE(game().undo_stack().empty());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cell(i), T::CELL_EMPTY) << i;
    EXPECT_EQ(screen->paws()->filled_count(), 0);
    EXPECT_EQ(status(), "Fresh start — you've got this.");

    // Seating every friend clears the board; the screen celebrates, then moves on.
    for (int seat_tile : LEVEL_2_SEATS)
        seat(seat_tile);
    EXPECT_TRUE(game().completing());
    EXPECT_EQ(screen->roster()->count_label()->text(), "4/4");
    EXPECT_TRUE(screen->leaving_complete());
    // Seating the last friend starts a wait instead of leaving at once. Counting the frame inside
    // seat(), the steps below add up to 16 + 112 + 208 + 64 = 400 ms, by which time the wait has
    // to be over.
    EXPECT_TRUE(screen->clear_wait_running());
    frames_for(100);
    save_shot(*screen, "cleared");
    frames_for(200);
    EXPECT_EQ(cleared, 0);
    frames_for(64);
    // The wait ends in the meadow moment; closing it leads on.
    EXPECT_FALSE(screen->clear_wait_running());
    ASSERT_NE(screen->meadow_moment(), nullptr);
    EXPECT_EQ(cleared, 0);
    // The end of the wait only opens the meadow moment; the cleared callback comes when that is
    // closed. The counter therefore stays at 0 until this call.
    screen->meadow_moment()->close_moment();
    EXPECT_EQ(cleared, 1);
    frames_for(300);
    EXPECT_FALSE(ticker.running());

    // A second clear on the same visit is ignored.
    game().level_completed.emit(LEVEL_2, 3, 0);
    frames_for(500);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(went_home, 0);
}

TEST_F(GameplayTest, TryAgainKeepsItsMessageOverTheBoardRules) {
    open_level_2();
    // The strikes are set directly to save playing three wrong seats, and to give the retry
    // something to reset: the last check would mean nothing if they had been 0 all along.
    test::edit(game()).strikes = 3;
    screen->_show_retry();
    test::edit(game()).settings.show_timer =
        true;  // the retry's own board change would write the time
    tap(button_in(screen->retry_layer(), "retry_try_again"));
    EXPECT_EQ(status(), GameplayScreen::FRESH_START_TEXT);
    EXPECT_EQ(game().strikes(), 0);
}

TEST_F(GameplayTest, NoStrikeModeHidesThePawsAndNeverOffersARetry) {
    world.save().set_setting("relaxed_mode", true);
    open_level_2();
    EXPECT_TRUE(screen->paws()->isHidden());
    for (int wrong : LEVEL_2_WRONG) {
        // Each wrong seat still marks its tile, but no strike is counted. The 1200 ms between them
        // let any goose leave, since it would otherwise take the taps of the next seat.
        seat(wrong);
        EXPECT_EQ(cell(wrong), T::CELL_WRONG);
        frames_for(1200);
    }
    EXPECT_EQ(game().strikes(), 0);
    EXPECT_FALSE(screen->retry_layer());
}

TEST_F(GameplayTest, ClearWaitIsShorterWithReducedMotionAndCanBeSkipped) {
    world.save().set_setting("reduced_motion", true);
    open_level_2();
    // The friends are seated through the game and not by touch, so no time passes and the wait
    // starts at zero when the loop ends. Here 11 frames and then 2 more make 208 ms until the
    // meadow moment must be there, against the 400 ms allowed with full motion.
    for (int seat_tile : LEVEL_2_SEATS)
        game().try_place_animal(seat_tile);
    ASSERT_TRUE(screen->leaving_complete());
    frames_for(176);
    EXPECT_EQ(cleared, 0);
    frames_for(32);
    ASSERT_NE(screen->meadow_moment(), nullptr);
    screen->meadow_moment()->close_moment();
    EXPECT_EQ(cleared, 1);

    // A tap during the wait goes on at the next frame; so does the back key.
    world.save().set_setting("reduced_motion", false);
    for (bool by_key : {false, true}) {
        // Each round starts the level again on a new screen. The tip was marked as shown by
        // open_level_2() and so does not get in the way, and the counter is reset because it
        // carries on from the round before.
        open(LEVEL_2);
        cleared = 0;
        for (int seat_tile : LEVEL_2_SEATS)
            game().try_place_animal(seat_tile);
        ASSERT_TRUE(screen->clear_wait_running());
        frame(16);
        if (by_key) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
            QApplication::sendEvent(screen.get(), &back);
            // The screen has to accept the key, because Qt hands an ignored key event on to the
            // parent widget.
            EXPECT_TRUE(back.isAccepted());
        } else {
            finger_tap(tile(0));  // the cleared board lets the touch through to the screen
        }
        // The tap or key only sets a flag; the step to the meadow moment is left to the next
        // frame. This is why nothing has been counted yet and one more frame is enough.
        EXPECT_TRUE(screen->skip_complete());
        EXPECT_EQ(cleared, 0);
        frame(16);
        ASSERT_NE(screen->meadow_moment(), nullptr) << by_key;
        screen->meadow_moment()->close_moment();
        EXPECT_EQ(cleared, 1) << by_key;
    }
}

TEST_F(GameplayTest, ALeftScreenDoesNotMoveOn) {
    open_level_2();
    for (int seat_tile : LEVEL_2_SEATS)
        game().try_place_animal(seat_tile);
    // The board is cleared and the wait is under way when the screen is hidden. 500 ms are 32
    // frames or 512 ms, longer than the full wait, and a screen the player has left must not lead
    // on in that time.
    screen->hide();
    frames_for(500);
    EXPECT_EQ(cleared, 0);
}

// --- status line -----------------------------------------------------------------------------

TEST_F(GameplayTest, StatusLinePriorities) {
    open_level_2();
    // The auto-check verdict comes first, then overlapping friends, then the time.
    test::edit(game()).last_check_message = "Looking good so far.";
    // Editing the state tells nobody, so the signal is sent by hand; the screen rewrites the line
    // when it arrives. The same goes for the steps below.
    game().board_changed.emit();
    EXPECT_EQ(status(), "Looking good so far.");

    test::edit(game()).last_check_message.clear();
    const std::vector<std::string> before = test::tiles_shown(game());
    std::vector<std::string> overlapping = before;
    // Turns the first two tiles of the first row into friends, who then share a row and touch. The
    // tiles are put back afterwards, because the overlap text would otherwise hide the time
    // checked next.
    overlapping[0].replace(0, 2, "@@");
    test::put_tiles(game(), overlapping);
    game().board_changed.emit();
    EXPECT_EQ(status(), "Something overlaps — easy to fix!");
    test::put_tiles(game(), before);

    world.save().set_setting("show_timer", true);
    // 65,000 ms are 65 seconds, shown as 1:05. Under a minute the line uses another form, such as
    // "2s", which StatusLineSaysOnlyWhatIsTrueNow checks.
    world.clock.advance(65'000);
    game().board_changed.emit();
    EXPECT_EQ(status(), "Time 1:05");
    world.save().set_setting("show_timer", false);
    game().board_changed.emit();
    EXPECT_EQ(status(), "");

    // A wrong seat's reason stands through later board changes until it is cleared.
    seat(LEVEL_2_WRONG[0]);
    const QString reason = status();
    EXPECT_FALSE(reason.isEmpty());
    // The goose has to be gone before the stamp, or it would take the tap and the board would
    // never change, leaving nothing for the reason to outlast.
    frames_for(1200);
    stamp(0);
    EXPECT_EQ(status(), reason);
}

// --- hints -----------------------------------------------------------------------------------

TEST_F(GameplayTest, HintPreviewApplyAndTheLeafCaption) {
    world.save().add_hint_leaves(3);
    open_level_2();
    EXPECT_EQ(screen->hint_button()->text(), "Hint 3");

    tap(screen->hint_button());
    ASSERT_TRUE(game().pending_hint().has_value());
    // A copy, since the game drops its pending hint on Cancel or Apply while the checks below
    // still need the message and the tiles.
    const HintRecord hint = *game().pending_hint();
    ASSERT_TRUE(hint.ok);
    EXPECT_EQ(status().toStdString(), hint.message);
    EXPECT_FALSE(screen->hint_actions()->isHidden());
    EXPECT_FALSE(screen->apply_button()->isHidden());
    EXPECT_FALSE(screen->cancel_button()->isHidden());
    EXPECT_EQ(screen->apply_button()->text(), GameplayScreen::apply_caption(hint));
    EXPECT_EQ(screen->cancel_button()->text(), "Cancel");
    save_shot(*screen, "hint_preview");

    // Stamping keeps the hint on show; then Cancel puts it away.
    const std::vector<CellState> before = board().cells;
    const std::vector<int> previewed = hint.marks();
    int free_tile = -1;
    for (int i = 0; i < 16 && free_tile < 0; ++i) {
        // Looks for a tile that is neither a friend's seat nor part of the hint, whether named as
        // its single cell or among its marks. A stamp there cannot carry out the hint or
        // contradict it, so the preview has a reason to stay.
        const bool in_hint = hint.cell.value_or(-1) == i ||
                             std::find(previewed.begin(), previewed.end(), i) != previewed.end();
        if (!board().is_solution_cell(i) && !in_hint) free_tile = i;
    }
    ASSERT_GE(free_tile, 0);
    stamp(free_tile);
    EXPECT_EQ(cell(free_tile), T::CELL_MARKED);
    EXPECT_EQ(status().toStdString(), hint.message);
    EXPECT_FALSE(screen->apply_button()->isHidden());
    tap(screen->cancel_button());
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_TRUE(screen->hint_actions()->isHidden());
    EXPECT_EQ(status(), "");
    // One undo brings back the tiles as they were before the stamp. So showing and cancelling a
    // hint changed no tile and left no undo step of its own.
    tap(screen->undo_button());
    EXPECT_EQ(board().cells, before);

    // A hint that changes tiles is paid with a leaf when applied.
    // Each further request is a stronger hint; the strongest changes tiles.
    HintRecord shown;
    // Asks at most three times and stops at the first hint that changes tiles. The assert after
    // the loop catches the case where all three were mere notices, which would make the payment
    // checks pointless.
    for (int ask = 0; ask < 3; ++ask) {
        tap(screen->hint_button());
        ASSERT_TRUE(game().pending_hint().has_value());
        shown = *game().pending_hint();
        const std::string action = shown.action_or("notice");
        if (action == "mark_x" || action == "place") break;
    }
    const std::string action = shown.action_or("notice");
    ASSERT_TRUE(action == "mark_x" || action == "place") << action;
    EXPECT_EQ(screen->apply_button()->text(), "Apply");
    tap(screen->apply_button());
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_TRUE(screen->hint_actions()->isHidden());
    if (action == "mark_x") {
        // A hint to mark one tile may name it as its cell and leave the list of marks empty, so
        // the cell stands in when there are no marks.
        std::vector<int> marks = shown.marks();
        if (marks.empty() && shown.cell) marks.push_back(*shown.cell);
        ASSERT_FALSE(marks.empty());
        for (int m : marks)
            EXPECT_EQ(cell(m), T::CELL_MARKED) << m;
    } else {
        EXPECT_EQ(cell(shown.cell.value_or(-1)), T::CELL_ANIMAL);
    }
    // Three leaves less one: only the applied hint was paid for, not the cancelled one nor the
    // requests before it. A hint paid with a leaf is not counted as used on this level either.
    EXPECT_EQ(world.save().hint_leaf_count(), 2);
    EXPECT_EQ(screen->hint_button()->text(), "Hint 2");
    EXPECT_EQ(game().hints_used_this_level(), 0);
}

TEST_F(GameplayTest, ANoticeHintSaysGotItAndSeatingPutsAHintAway) {
    open_level_2();
    HintRecord notice;
    notice.ok = true;
    notice.type = "notice";
    notice.message = "Look at the yellow meadow.";
    notice.action = "notice";
    // The hint is written into the state and both signals are sent, which gives the screen a
    // notice with known words without depending on what the hint engine would find on this board.
    test::edit(game()).pending_hint = notice;
    test::edit(game()).highlight = notice;
    game().hint_previewed.emit(notice);
    game().board_changed.emit();
    EXPECT_EQ(status(), "Look at the yellow meadow.");
    EXPECT_EQ(screen->apply_button()->text(), "Got it");
    EXPECT_FALSE(screen->cancel_button()->isHidden());

    // A record without a message still explains itself; an empty record changes nothing.
    HintRecord silent;
    silent.ok = false;
    silent.type = "none";
    // A hint that failed has nothing to apply, so the button goes and a standard text takes the
    // place of the missing message. The empty record sent next must leave that text alone.
    game().hint_previewed.emit(silent);
    EXPECT_EQ(status(), "No hint available");
    EXPECT_TRUE(screen->apply_button()->isHidden());
    game().hint_previewed.emit(HintRecord{});
    EXPECT_EQ(status(), "No hint available");

    // Puts the notice back on show, so that the seat below has a hint to clear away. Stamping
    // keeps a hint, as the test above shows, but seating a friend ends it.
    game().hint_previewed.emit(notice);
    seat(LEVEL_2_SEATS[0]);
    EXPECT_FALSE(game().pending_hint().has_value());
    EXPECT_TRUE(screen->hint_actions()->isHidden());
    EXPECT_TRUE(screen->apply_button()->isHidden());
}

// --- tip card ---------------------------------------------------------------------------------

TEST_F(GameplayTest, TheLevelTwoTipShowsOnceOk) {
    open(LEVEL_2);
    OverlayLayer* tip = screen->rules_layer();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->findChild<QLabel*>("overlay_title")->text(), "A quick tip");
    EXPECT_EQ(tip->findChild<QLabel*>("overlay_text")->text(),
              "One friend in every row and every column.");
    save_shot(*screen, "tip_card");

    // The card takes every touch: neither the board nor the Rules button reacts.
    EXPECT_EQ(touch_target(centre_of(screen->rules_button())), tip);
    tap(screen->rules_button());
    // Had the Rules button reacted, it would have closed this layer, since rules and tip share it.
    // Finding the same pointer proves the tap went no further than the card.
    EXPECT_EQ(screen->rules_layer(), tip);
    finger_tap(tile(0));
    frames_for(320);
    EXPECT_EQ(cell(0), T::CELL_EMPTY);

    // Leaving without "OK" shows it again on the next visit.
    open(0);
    ASSERT_TRUE(screen->rules_layer());
    // Showing the tip is not enough to save it as seen; only "OK" does that. The three visits here
    // are one without an answer, one confirmed, and one that must open without the card.
    EXPECT_FALSE(world.save().tutorial_shown(LEVEL_2));
    tap(button_in(screen->rules_layer(), "tip_ok"));
    settle();
    EXPECT_FALSE(screen->rules_layer());
    EXPECT_TRUE(world.save().tutorial_shown(LEVEL_2));
    open(0);
    EXPECT_FALSE(screen->rules_layer());
}

TEST_F(GameplayTest, TipsByLevel) {
    struct Case {
        int64_t level;
        const char* tip;  // null for none
    };
    for (const Case& c : {Case{1, nullptr},
                          Case{3,
                               "Friends need space. They can't touch, even "
                               "at the corners."},
                          Case{4, nullptr}}) {
        open(c.level);
        OverlayLayer* tip = screen->rules_layer();
        if (!c.tip) {
            EXPECT_FALSE(tip) << c.level;
            continue;
        }
        ASSERT_TRUE(tip) << c.level;
        EXPECT_EQ(tip->findChild<QLabel*>("overlay_text")->text(), c.tip);
    }
    // No tip at all in a QA scenario.
    game().set_qa_force("paw");
    open(LEVEL_2);
    EXPECT_FALSE(screen->rules_layer());
    EXPECT_EQ(status(), "Paw stamps mean no friend sits here.");
}

// --- rules ------------------------------------------------------------------------------------

TEST_F(GameplayTest, RulesOpenAndClose) {
    open_level_2();
    tap(screen->rules_button());
    OverlayLayer* rules = screen->rules_layer();
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->findChild<QLabel*>("overlay_title")->text(), "How to play");
    auto* scroll = rules->findChild<FingerScroll*>("rules_scroll");
    ASSERT_TRUE(scroll);
    QWidget* sheet = scroll->widget();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "rule_sheet");
    settle();
    // The sheet is exactly as wide as the visible part of the scroller, so the rules scroll up and
    // down and never sideways. The width is right only after the layout has run, hence the
    // settle() before.
    EXPECT_EQ(sheet->width(), scroll->viewport()->width());
    save_shot(*screen, "rules");

    // A second press closes it, "Close" too, and so does touching the strip to open it.
    screen->_open_rules();
    settle();
    EXPECT_FALSE(screen->rules_layer());
    tap(screen->rules_strip()->glyphs()[2]);
    ASSERT_TRUE(screen->rules_layer());
    tap(button_in(screen->rules_layer(), "rules_close"));
    settle();
    EXPECT_FALSE(screen->rules_layer());
}

TEST(RuleSheet, TheColumnHoldsTheControlsAndFourCards) {
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    // Without the banner picture the cards follow the controls line directly.
    QTemporaryDir no_art;
    // The temporary folder is empty, so no banner picture can be found in it. That keeps the
    // number of parts below independent of the art that is shipped.
    const UiContext ui{world.services->audio, world.platform, world.game(),
                       no_art.path() + QLatin1Char('/')};
    // The column is built without a parent, so the test owns it and must delete it.
    std::unique_ptr<QWidget> sheet(RuleSheet::build_column(ui));
    auto* column = static_cast<QVBoxLayout*>(sheet->layout());
    EXPECT_EQ(column->spacing(), 6);
    std::vector<QWidget*> parts;
    // A layout item without a widget, such as a stretch, gives null here and is skipped. What
    // remains is one controls line, one line of keys and four cards, six in all.
    for (int i = 0; i < column->count(); ++i) {
        if (QWidget* part = column->itemAt(i)->widget()) parts.push_back(part);
    }
    // On a desktop the keys follow the controls line.
    ASSERT_EQ(parts.size(), 6u);
    auto* controls = static_cast<Panel*>(parts[0]);
    EXPECT_EQ(controls->objectName(), "rules_controls");
    auto* controls_text = controls->findChild<QLabel*>();
    EXPECT_EQ(controls_text->text(), "Tap to mark • Double-tap to place • Swipe to mark several.");
    EXPECT_EQ(controls_text->font().pixelSize(), 14);
    EXPECT_EQ(parts[1]->objectName(), "rules_keys");
    EXPECT_EQ(parts[1]->findChild<QLabel*>()->text(), RuleSheet::KEYS);

    const char* titles[] = {"1 Animal per Row", "1 Animal per Column", "1 Animal per Color",
                            "Animals Cannot Touch"};
    const char* bodies[] = {
        "No two friends in the same row. Exactly one animal in each row.",
        "No two friends in the same column. Exactly one animal in each column.",
        "No two friends in the same colored meadow. Exactly one animal in each meadow.",
        "No two friends may touch, even at the corners. Animals cannot touch diagonally."};
    const MiniRuleBoard::Kind kinds[] = {MiniRuleBoard::Kind::ROW, MiniRuleBoard::Kind::COL,
                                         MiniRuleBoard::Kind::REGION, MiniRuleBoard::Kind::TOUCH};
    for (int i = 0; i < 4; ++i) {
        // The controls and the keys come first, so card i is part i + 2. Its labels are told apart
        // by order alone, the title before the text.
        QWidget* card = parts[static_cast<size_t>(i) + 2];
        ASSERT_EQ(card->objectName(), "rule_card");
        const QList<QLabel*> labels = card->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), titles[i]);
        EXPECT_EQ(labels[0]->font().pixelSize(), 15);
        EXPECT_EQ(labels[1]->text(), bodies[i]);
        EXPECT_EQ(labels[1]->font().pixelSize(), 13);
        auto* board = card->findChild<MiniRuleBoard*>();
        ASSERT_TRUE(board);
        EXPECT_EQ(board->kind(), kinds[i]);
        EXPECT_EQ(board->size(), QSize(76, 76));
    }
    sheet->resize(320, 560);
    sheet->show();
    settle();
    save_shot(*sheet, "rule_sheet");

    // A phone has no keys to list.
    world.platform.platform = PlatformKind::ANDROID;
    // The same context is used again after the platform has changed. The sheet must read the
    // platform when it is built, so a second one comes out without the keys.
    std::unique_ptr<QWidget> phone_sheet(RuleSheet::build_column(ui));
    EXPECT_EQ(phone_sheet->findChild<QWidget*>(QStringLiteral("rules_keys")), nullptr);
    EXPECT_NE(phone_sheet->findChild<QWidget*>(QStringLiteral("rules_controls")), nullptr);
}

TEST(RuleSheet, MiniBoardGeometryAndExamples) {
    // 40 pixels wide: 2-pixel gaps and 1-pixel outlines; the cards' 76: 3 and 2.
    EXPECT_EQ(MiniRuleBoard::gap_for(40), 2.0);
    EXPECT_EQ(MiniRuleBoard::outline_for(40), 1);
    EXPECT_EQ(MiniRuleBoard::gap_for(76), 3.0);
    EXPECT_EQ(MiniRuleBoard::outline_for(76), 2);
    // Four tiles have five gaps, counting the two at the edges: (40 − 5 × 2) / 4 = 7.5 and (76 − 5
    // × 3) / 4 = 15.25. In 76 × 90 the shorter side decides, so the tiles stay square.
    EXPECT_DOUBLE_EQ(MiniRuleBoard::tile_side_for({40, 40}), 7.5);
    EXPECT_DOUBLE_EQ(MiniRuleBoard::tile_side_for({76, 90}), 15.25);
    // The 16 tiles fall into four meadows of 2 × 2. Tile 5 is row 1, column 1 and lies in the
    // first; tile 6, one column on, is in the second; tile 9 is below in the third, and 15 in the
    // last corner.
    EXPECT_EQ(MiniRuleBoard::meadow_of(5), 0);
    EXPECT_EQ(MiniRuleBoard::meadow_of(6), 1);
    EXPECT_EQ(MiniRuleBoard::meadow_of(9), 2);
    EXPECT_EQ(MiniRuleBoard::meadow_of(15), 3);

    // Tiles 5 and 10 touch at a corner, at row 1, column 1 and row 2, column 2, so the paw shows a
    // place ruled out by touching alone.
    const auto touch = MiniRuleBoard::example_for(MiniRuleBoard::Kind::TOUCH);
    EXPECT_EQ(touch.friends, std::vector<int>{5});
    EXPECT_EQ(touch.paw, 10);
    EXPECT_EQ(touch.highlighted, (std::vector<int>{5, 10}));
    const auto row_col = MiniRuleBoard::example_for(MiniRuleBoard::Kind::ROW_COL);
    EXPECT_EQ(row_col.friends, (std::vector<int>{1, 14}));
    // Row 0 of the friend on tile 1 and column 2 of the friend on tile 14. They cross at tile 2,
    // so 4 + 4 tiles make a list of 7.
    EXPECT_EQ(row_col.highlighted, (std::vector<int>{0, 1, 2, 3, 6, 10, 14}));
    EXPECT_EQ(MiniRuleBoard::example_for(MiniRuleBoard::Kind::REGION).highlighted,
              (std::vector<int>{0, 1, 4, 5}));

    // A board without a size of its own takes 112 × 112 when shown.
    MiniRuleBoard plain;
    EXPECT_EQ(plain.kind(), MiniRuleBoard::Kind::REGION);
    // The default size is set on showing, and only when no minimum was given: the second board
    // keeps its 40 × 40.
    plain.show();
    EXPECT_EQ(plain.minimumSize(), QSize(112, 112));
    MiniRuleBoard sized(MiniRuleBoard::Kind::TOUCH);
    sized.setMinimumSize(40, 40);
    sized.resize(40, 40);
    sized.show();
    EXPECT_EQ(sized.minimumSize(), QSize(40, 40));

    // Drawn: meadow 0 in its green, the highlighted tile lighter, the friend in cocoa.
    MiniRuleBoard region(MiniRuleBoard::Kind::TOUCH);
    region.resize(112, 112);
    const QImage shot = region.grab().toImage();
    const double side = MiniRuleBoard::tile_side_for({112, 112});
    // Repeats the board's own geometry to find a tile's middle. At 112 pixels a side is (112 − 15)
    // / 4 = 24.25, so tile 5 is centred at 3 + 27.25 + 12.125, cut to 42. The offsets of 8 below
    // stay inside the tile, whose half is about 12.
    const auto centre = [&](int tile) {
        return QPoint(static_cast<int>(3 + (tile % 4) * (side + 3) + side / 2),
                      static_cast<int>(3 + (tile / 4) * (side + 3) + side / 2));
    };
    EXPECT_EQ(shot.pixelColor(centre(0) + QPoint(0, 8)), QColor(0x5F, 0xCB, 0x86));
    EXPECT_EQ(shot.pixelColor(centre(15) + QPoint(8, 8)), QColor(0xE6, 0xC0, 0x3C));
    EXPECT_EQ(shot.pixelColor(centre(5)), QColor(0x5C, 0x40, 0x33));
    QDir().mkpath(QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR "/gameplay_mini_touch.png")));
}

TEST(RulesStripGlyphs, GridsAndSizes) {
    struct Case {
        const char* kind;
        int cols, rows, cross;
    };
    // Tiles count along the rows from the friend on 0. In the row and column the cross is at the
    // far end, in the meadow it is right below the friend, and in the diagonal it is at the
    // opposite corner. An unknown kind is drawn as the diagonal.
    for (const Case& c : {Case{"row", 3, 1, 2}, Case{"col", 1, 3, 2}, Case{"region", 2, 2, 2},
                          Case{"diag", 2, 2, 3}, Case{"mystery", 2, 2, 3}}) {
        const ForbiddenGlyph::Grid grid = ForbiddenGlyph::grid_for(QString::fromLatin1(c.kind));
        EXPECT_EQ(grid.cols, c.cols) << c.kind;
        EXPECT_EQ(grid.rows, c.rows) << c.kind;
        EXPECT_EQ(grid.friend_tile, 0) << c.kind;
        EXPECT_EQ(grid.cross_tile, c.cross) << c.kind;
        EXPECT_EQ(grid.tiles.size(), static_cast<size_t>(c.cols * c.rows)) << c.kind;
    }
    EXPECT_EQ(ForbiddenGlyph::grid_for("mystery").tiles, ForbiddenGlyph::grid_for("diag").tiles);
    // 72 × 52: the grid gets 36 pixels above the caption, and every kind one tile side, that of
    // three tiles down.
    for (const char* kind : {"row", "col", "region", "diag"})
        EXPECT_DOUBLE_EQ(ForbiddenGlyph::tile_side_for({72, 52}), (36 - 8) / 3.0) << kind;
    // Here the width is the smaller measure. The 8 pixels taken off leave room for the gaps around
    // three tiles, and (30 − 8) / 3 gives about 7.3 a tile.
    EXPECT_DOUBLE_EQ(ForbiddenGlyph::tile_side_for({30, 90}), (30 - 8) / 3.0);
    // Never less than 16 pixels of grid, however short the glyph.
    EXPECT_DOUBLE_EQ(ForbiddenGlyph::tile_side_for({72, 20}), (16 - 8) / 3.0);

    ForbiddenGlyph plain;
    EXPECT_EQ(plain.kind(), "row");
    EXPECT_EQ(plain.caption(), "Row");
    EXPECT_EQ(plain.fill(), QColor(0xD9, 0xF4, 0xDE));
    EXPECT_TRUE(plain.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(GameplayTest, TheStripOnAnEightByEightBoard) {
    int64_t eight = 0;
    // Searches for the first level with an 8 × 8 board instead of naming one, so the test survives
    // a change in the shipped levels. An id that yields no board is passed over, and the assert
    // below reports it if none of the 299 fits.
    for (int64_t id = 1; id < 300 && eight == 0; ++id) {
        const auto made = world.catalog().make_board(id);
        if (made && made->size == 8) eight = id;
    }
    ASSERT_GT(eight, 0);
    open(eight);
    RulesStrip* strip = screen->rules_strip();
    EXPECT_FALSE(strip->large());
    EXPECT_EQ(strip->minimumHeight(), 60);
    EXPECT_GE(strip->height(), 60);
    const char* captions[] = {"Row", "Column", "Meadow", "Corners"};
    for (size_t i = 0; i < 4; ++i) {
        ForbiddenGlyph* glyph = strip->glyphs()[i];
        EXPECT_EQ(glyph->minimumSize(), QSize(72, 52));
        EXPECT_EQ(glyph->caption(), captions[i]);
        EXPECT_EQ(glyph->fill(), RulesStrip::ITEMS[i].fill);
        // The caption's ink stays clear of the card's edge, with room below it.
        const QImage shot = glyph->grab().toImage();
        int lowest_ink = -1;
        // Scans the caption's band from top to bottom and keeps the last row with ink, meaning a
        // pixel more than 60 darker than the fill. The 4 columns at each side are left out so that
        // the card's edge is not taken for text.
        for (int y = shot.height() - ForbiddenGlyph::CAPTION_H; y < shot.height(); ++y) {
            for (int x = 4; x < shot.width() - 4; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.lightness() < glyph->fill().lightness() - 60) lowest_ink = y;
            }
        }
        EXPECT_GT(lowest_ink, 0) << captions[i];
        // Rows count from 0, so ink no lower than height − 4 leaves at least three clear rows
        // below it. The check before this one makes sure that some ink was found at all.
        EXPECT_LE(lowest_ink, shot.height() - 4) << captions[i];
        // Touches fall through the glyph to the strip.
        EXPECT_EQ(touch_target(centre_of(glyph)), strip);
    }
    EXPECT_EQ(RulesStrip::ITEMS[1].fill, QColor(0xD6, 0xEA, 0xF8));
    // A left click opens the rules; another button does not.
    int opened = 0;
    QObject::connect(strip, &RulesStrip::expanded, [&] { ++opened; });
    const QPointF at(10, 10);
    QMouseEvent right(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &right);
    EXPECT_EQ(opened, 0);
    QMouseEvent left(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &left);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(left.isAccepted());
    save_shot(*strip, "strip");
}

// The status line and its timer are read first; what they say holds at every moment.
TEST_F(GameplayTest, StatusLineSaysOnlyWhatIsTrueNow) {
    world.save().set_setting("show_timer", true);
    open_level_2();
    EXPECT_EQ(status(), "Time 0s");
    // The time moves on by itself, with no tap to prompt it.
    frames_for(2100);
    EXPECT_EQ(status(), "Time 2s");

    // A wrong seat's reason goes with its stamp when that is taken back.
    seat(LEVEL_2_WRONG[0]);
    EXPECT_EQ(status(), QStringLiteral("Ruled out — that friend doesn't sit here."));
    frames_for(1300);  // the goose has had its say and gone
    // An assert, because the goose would take the tap meant for Undo and every check after it
    // would be misleading.
    ASSERT_FALSE(screen->honk()->visible_now);
    tap(screen->undo_button());
    EXPECT_EQ(cell(LEVEL_2_WRONG[0]), T::CELL_EMPTY);
    EXPECT_TRUE(status().startsWith("Time ")) << status().toStdString();

    // Turning the timer off in the pause card clears it as the card closes.
    screen->_toggle_pause();
    settle();
    auto* panel = screen->pause_layer()->findChild<SettingsPanel*>("settings_panel");
    panel->row("show_timer")->toggle()->click();
    screen->_toggle_pause();
    EXPECT_EQ(status(), "");
    // More than a second goes by, so a timer that still ran would have written the time into the
    // line again.
    frames_for(1100);
    EXPECT_EQ(status(), "");
}

// --- pause ------------------------------------------------------------------------------------

TEST_F(GameplayTest, PauseSettingsTakeEffectAndSurviveARestart) {
    open_level_2();
    tap(screen->pause_button());
    settle();
    OverlayLayer* pause = screen->pause_layer();
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->findChild<QLabel*>("overlay_title")->text(), "Paused");
    EXPECT_EQ(button_in(pause, "pause_resume")->text(), "Resume");
    EXPECT_EQ(button_in(pause, "pause_home")->text(), "Home");
    auto* scroll = pause->findChild<FingerScroll*>("pause_scroll");
    ASSERT_TRUE(scroll);
    QWidget* panel = scroll->widget();
    ASSERT_TRUE(panel);
    // As wide as the scroller shows beside its bar.
    EXPECT_EQ(panel->minimumWidth(), scroll->viewport()->width());

    struct Row {
        const char* name;
        const char* title;
        const char* hint;
        bool on;
    };
    const Row rows[] = {
        {"setting_sound", "Sound", "Animal voices, Honk, and taps.", true},
        {"setting_haptics", "Haptics", "Gentle buzzes for taps and Honk.", true},
        {"setting_reduced_motion", "Reduced Motion", "Softer animations and shorter celebrations.",
         false},
    };
    for (const Row& row : rows) {
        auto* line = panel->findChild<SettingRow*>(row.name);
        ASSERT_TRUE(line) << row.name;
        EXPECT_EQ(line->title()->text(), row.title);
        ASSERT_TRUE(line->hint());
        EXPECT_EQ(line->hint()->text(), row.hint);
        EXPECT_EQ(line->toggle()->isChecked(), row.on) << row.name;
    }
    save_shot(*screen, "pause");

    // The list delivers taps itself; its buttons take no pointer input of their own.
    panel->findChild<SettingRow*>("setting_sound")->toggle()->click();
    panel->findChild<SettingRow*>("setting_reduced_motion")->toggle()->click();
    // The switch has to reach both the audio service, which makes the sounds, and the game's
    // settings, which are saved. Checking one alone would miss a half-applied change.
    EXPECT_FALSE(world.services->audio.enabled);
    EXPECT_FALSE(game().settings().sound_enabled);
    EXPECT_TRUE(game().settings().reduced_motion);
    EXPECT_EQ(panel->findChild<SettingRow*>("setting_sound")->toggle()->text(), "Off");

    // The play clock stands still under the card; Resume closes it and the clock goes on.
    const int64_t before = game().elapsed_ms();
    // Only the clock moves, with no frames, so the elapsed time is checked by itself: 5000 ms
    // under the card add nothing, and 1000 ms after Resume count in full.
    world.clock.advance(5000);
    EXPECT_EQ(game().elapsed_ms(), before);
    tap(button_in(pause, "pause_resume"));
    settle();
    EXPECT_FALSE(screen->pause_layer());
    world.clock.advance(1000);
    EXPECT_EQ(game().elapsed_ms(), before + 1000);

    // A new run of the game reads the same choices back.
    screen.reset();
    world.boot();
    EXPECT_FALSE(world.services->audio.enabled);
    EXPECT_TRUE(world.game().settings().reduced_motion);
    EXPECT_TRUE(world.game().settings().haptics_enabled);
    open(LEVEL_2);
    screen->_toggle_pause();
    QWidget* reread = screen->pause_layer()->findChild<QWidget*>("settings_panel");
    EXPECT_FALSE(reread->findChild<SettingRow*>("setting_sound")->toggle()->isChecked());
    EXPECT_TRUE(reread->findChild<SettingRow*>("setting_reduced_motion")->toggle()->isChecked());

    // "Home" leaves for the home screen.
    tap(button_in(screen->pause_layer(), "pause_home"));
    EXPECT_EQ(went_home, 1);
}

// The whole panel, with its replay and version line in sight below the list, whatever the
// list holds: with the developer section open the list is at its longest.
TEST_F(GameplayTest, PauseCardKeepsReplayAndVersionInSight) {
    // The order counts: both rounds share one world and the developer mode, once unlocked, stays.
    // The round without it has to come first.
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode on" : "developer mode off");
        if (developer) world.save().unlock_developer_mode();
        int replays = 0;
        open_level_2();
        screen->set_on_replay([&] { ++replays; });
        tap(screen->pause_button());
        settle();
        OverlayLayer* pause = screen->pause_layer();
        ASSERT_TRUE(pause);
        auto* panel = pause->findChild<SettingsPanel*>("settings_panel");
        ASSERT_TRUE(panel);
        EXPECT_EQ(!panel->developer_section()->isHidden(), developer);
        ASSERT_TRUE(panel->row("relaxed_mode"));
        ASSERT_TRUE(panel->row("show_timer"));

        auto* scroll = pause->findChild<FingerScroll*>("pause_scroll");
        ASSERT_TRUE(scroll);
        QWidget* card = pause->card();
        // Both positions are in the card's coordinates, and together they bound the band between
        // the list's foot and the Home button where the replay button and version line must lie.
        const int scroll_foot = scroll->mapTo(card, QPoint(0, scroll->height())).y();
        const int home_top = button_in(pause, "pause_home")->mapTo(card, QPoint(0, 0)).y();
        ASSERT_TRUE(panel->replay_button());
        EXPECT_EQ(panel->replay_button()->text(), "Replay Tutorial");
        EXPECT_EQ(panel->version_line()->text(),
                  "Pindlebar Studio  ·  v" + QString::fromUtf8(Brand::VERSION));
        for (QWidget* part : {static_cast<QWidget*>(panel->replay_button()),
                              static_cast<QWidget*>(panel->version_line())}) {
            EXPECT_TRUE(part->isVisible());
            // A part inside the scroller would move away as the list scrolls. Being no child of it
            // is what keeps the part in sight however long the list gets.
            EXPECT_FALSE(scroll->isAncestorOf(part));
            const QRect in_card(part->mapTo(card, QPoint(0, 0)), part->size());
            EXPECT_TRUE(card->rect().contains(in_card));
            EXPECT_GE(in_card.top(), scroll_foot);
            EXPECT_LE(in_card.bottom(), home_top);
        }
        save_shot(*screen, developer ? "pause_developer_on" : "pause_developer_off");

        // Replaying starts level 1 and leaves a request for the tutorial in the game, besides
        // calling the screen's callback.
        tap(panel->replay_button());
        EXPECT_EQ(replays, 1);
        EXPECT_EQ(game().current_level_id(), 1);
        EXPECT_TRUE(game().tutorial_replay_requested());
    }
}

TEST_F(GameplayTest, RelaxingMistakesInThePauseCardHidesThePawsAtOnce) {
    open_level_2();
    ASSERT_TRUE(screen->paws()->isVisible());
    screen->_toggle_pause();
    settle();
    auto* panel = screen->pause_layer()->findChild<SettingsPanel*>("settings_panel");
    ASSERT_TRUE(panel);
    SettingRow* mistakes = panel->row("relaxed_mode");
    ASSERT_TRUE(mistakes);
    // The switch works the other way round from the setting: on means that mistakes count, which
    // is relaxed_mode off. The two clicks below therefore first turn relaxed_mode on and then off
    // again.
    EXPECT_TRUE(mistakes->toggle()->isChecked());

    mistakes->toggle()->click();
    EXPECT_TRUE(game().settings().relaxed_mode);
    EXPECT_FALSE(screen->paws()->isVisible());

    mistakes->toggle()->click();
    EXPECT_FALSE(game().settings().relaxed_mode);
    EXPECT_TRUE(screen->paws()->isVisible());
    EXPECT_EQ(screen->paws()->filled_count(), 0);
}

TEST_F(GameplayTest, BackAndRetryHomeLeave) {
    open_level_2();
    tap(screen->back_button());
    EXPECT_EQ(went_home, 1);
    // The home callback only counts here, so the screen is still alive after Back and can show the
    // retry card. The second count comes on top of the first.
    screen->_show_retry();
    tap(button_in(screen->retry_layer(), "retry_home"));
    EXPECT_EQ(went_home, 2);
}

TEST_F(GameplayTest, QaScenariosOpenTheirState) {
    // A scenario is set before open(), as the screen reads it while opening, and each one here
    // replaces the last. "strike" puts a real strike in the game, so the paws, the goose and the
    // reason must all agree with it.
    game().set_qa_force("rules");
    open(LEVEL_2);
    ASSERT_TRUE(screen->rules_layer());
    EXPECT_EQ(screen->rules_layer()->findChild<QLabel*>("overlay_title")->text(), "How to play");

    game().set_qa_force("pause_on");
    open(LEVEL_2);
    EXPECT_TRUE(screen->pause_layer());

    game().set_qa_force("strike");
    open(LEVEL_2);
    EXPECT_EQ(game().strikes(), 1);
    EXPECT_TRUE(screen->honk()->visible_now);
    EXPECT_EQ(status().toStdString(), game().last_error().reason);
    EXPECT_EQ(screen->paws()->filled_count(), 1);
}

}  // namespace
}  // namespace tw
