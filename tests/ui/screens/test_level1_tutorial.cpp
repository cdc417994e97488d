// The first-level tutorial on the gameplay screen over the shipped level 1, played by touch:
// every step from the greeting to the cheer, a resume after a restart of the program, a skip,
// the replay from the settings, the goose beneath it, the face's fallbacks and reduced motion,
// with a screenshot of every state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/board_text.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/honk_peek.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/level1_tutorial.hpp"

namespace tw {
namespace {

using test::layout_now;
using test::touch_screen;

using T = PuzzleTypes;
using L = Level1Tutorial;

void settle() {
    test::settle(30);
}

void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("tutorial_") + QString::fromLatin1(name));
}

QRectF grown(const QRectF& rect) {
    return rect.adjusted(-L::FRAME_GROW, -L::FRAME_GROW, L::FRAME_GROW, L::FRAME_GROW);
}

class TutorialTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    QString resource_root = QStringLiteral(":/");
    std::optional<UiContext> ui;
    std::unique_ptr<GameplayScreen> screen;
    std::vector<bool> finishes;  // the `skipped` of every finished signal, in order

    TutorialTest() {
        // Every sound decodes, so what the tutorial plays can be heard.
        for (const std::string& name : AudioManager::channel_names())
            world.audio_out.decodable[AudioManager::default_path(name)] = 1.0;
        world.boot();
        world.clock.ms = 10'000;
    }
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }
    SaveManager& save() { return world.save(); }
    const PuzzleBoard& board() { return *world.game().board(); }
    CellState cell(int index) { return board().cells[static_cast<size_t>(index)]; }

    // Opens the gameplay screen on `level_id` (whatever is in play for 0) and lets the first
    // frame end, which is when the tutorial shows its first step.
    void open(int64_t level_id) {
        if (level_id != 0) game().start_level(level_id);
        screen.reset();
        // One window keeps one context across its screens, as the game does; a new run of
        // the program makes a new one.
        if (!ui || ui->resource_root != resource_root || &ui->game != &world.game()) {
            ui.emplace(world.services->audio, world.platform, world.game(), resource_root);
        }
        screen = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                  world.scheduler, world.random, ticker);
        screen->resize(393, 852);
        screen->show();
        settle();
        end_frame();
        if (L* t = tutorial()) {
            QObject::connect(t, &L::finished,
                             [this](bool skipped) { finishes.push_back(skipped); });
        }
    }
    L* tutorial() { return screen ? screen->findChild<L*>() : nullptr; }

    // The end of the current frame: deferred steps and highlights are placed.
    void end_frame() {
        layout_now();
        world.scheduler.run_frame();
        world.scheduler.run_frame();
    }
    void frame(int64_t ms = 16) {
        world.scheduler.advance(ms);
        screen->advance_frame(static_cast<double>(ms) / 1000.0);
        if (L* t = tutorial()) t->advance(static_cast<double>(ms) / 1000.0);
        end_frame();
    }
    void frames_for(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 16)
            frame(16);
    }

    QWidget* touch_target(QPointF pos) {
        layout_now();
        QWidget* w = screen->childAt(pos.toPoint());
        while (w && !w->testAttribute(Qt::WA_AcceptTouchEvents))
            w = w->parentWidget();
        return w ? w : screen.get();
    }
    void send_touch(QWidget* target, QEvent::Type type, QEventPoint::State state, QPointF pos) {
        const QPointF global = screen->mapToGlobal(pos);
        QEventPoint point(1, state, target->mapFromGlobal(global), global);
        QTouchEvent event(type, touch_screen(), Qt::NoModifier, {point});
        QApplication::sendEvent(target, &event);
    }
    void finger_tap(QPointF pos) {
        QWidget* target = touch_target(pos);
        send_touch(target, QEvent::TouchBegin, QEventPoint::Pressed, pos);
        send_touch(target, QEvent::TouchEnd, QEventPoint::Released, pos);
        end_frame();
    }
    QPointF centre_of(QWidget* w) {
        layout_now();
        return QPointF(w->mapTo(screen.get(), w->rect().center()));
    }
    void tap(QWidget* w) {
        finger_tap(centre_of(w));
        frames_for(80);  // past the press sound's repeat guard
    }
    QPointF tile(int index) {
        BoardView* view = screen->board_view();
        return QPointF(view->mapTo(screen.get(), view->cell_rect(index).center().toPoint()));
    }
    // Where a tile is on the tutorial's layer, which covers the screen.
    QRectF tile_on_layer(int index) {
        BoardView* view = screen->board_view();
        const QRectF rect = view->cell_rect(index);
        return rect.translated(QPointF(view->mapTo(screen.get(), QPoint(0, 0))));
    }
    void stamp(int index) {
        finger_tap(tile(index));
        frames_for(BoardInput::DOUBLE_MS + 40);
    }
    void seat(int index) {
        finger_tap(tile(index));
        frame(60);
        finger_tap(tile(index));
        frames_for(80);
    }
    void swipe(const std::vector<int>& tiles) {
        QWidget* target = touch_target(tile(tiles.front()));
        send_touch(target, QEvent::TouchBegin, QEventPoint::Pressed, tile(tiles.front()));
        for (size_t k = 1; k < tiles.size(); ++k)
            send_touch(target, QEvent::TouchUpdate, QEventPoint::Updated, tile(tiles[k]));
        send_touch(target, QEvent::TouchEnd, QEventPoint::Released, tile(tiles.back()));
        end_frame();
        frames_for(80);
    }

    // The tutorial's progress as written to the save file, not just held in memory.
    std::pair<std::string, int> saved_progress() {
        const auto it = files.files.find(SaveManager::SAVE_PATH);
        if (it == files.files.end()) return {"<no file>", -1};
        const nlohmann::json data = nlohmann::json::parse(it->second, nullptr, false);
        const nlohmann::json& settings = data["settings"];
        return {settings.value("interactive_tutorial_status", std::string("<absent>")),
                settings.value("interactive_tutorial_step", -1)};
    }
    int plays_of(const std::string& channel) {
        int n = 0;
        for (const std::string& line : world.audio_out.heard())
            if (line.starts_with("play " + channel + " ")) ++n;
        return n;
    }
    std::string meadow_0_friend() {
        return MeadowResidents::animal_id_for(game().region_residents(), 0);
    }
    int stacking(QObject* child) { return static_cast<int>(screen->children().indexOf(child)); }

    // Walks from the greeting to the swipe step by touch.
    void walk_to_swipe() {
        L* t = tutorial();
        tap(t->continue_button());
        tap(t->friend_target());
        stamp(L::MARK_CELL);
        seat(L::PLACE_CELL);
        ASSERT_EQ(tutorial()->step(), L::SWIPE_MARK);
    }
    void expect_pulse_on(const QRectF& target, const char* where) {
        L* t = tutorial();
        ASSERT_TRUE(t->target_rect().has_value()) << where;
        EXPECT_EQ(*t->target_rect(), target) << where;
        EXPECT_EQ(t->pulse_rect(), grown(target)) << where;
        EXPECT_TRUE(t->pulse_frame()->isVisible()) << where;
        EXPECT_TRUE(t->pointer()->isVisible()) << where;
        EXPECT_EQ(t->pointer()->size(), QSize(L::POINTER_SIDE, L::POINTER_SIDE));
        // At rest the arrow's tip rests just inside the target's lower right corner.
        if (t->bob_offset() == 0.0) {
            EXPECT_EQ(t->pointer()->pos(),
                      QPoint(static_cast<int>(std::lround(target.right() - 18)),
                             static_cast<int>(std::lround(target.bottom() - 10))))
                << where;
            const QImage arrow = t->pointer()->grab().toImage();
            EXPECT_GT(qAlpha(arrow.pixel(L::POINTER_SIDE / 8, L::POINTER_SIDE / 8)), 0) << where;
            EXPECT_TRUE(target.contains(QPointF(t->pointer()->pos()) +
                                        QPointF(L::POINTER_SIDE / 8, L::POINTER_SIDE / 8)))
                << where;
        }
        expect_header_in_sight(where);
    }
    // The bubble leaves the header with its strike paws, the roster and the board in sight.
    void expect_header_in_sight(const char* where) {
        const QRect bubble = tutorial()->bubble()->geometry();
        for (QWidget* part :
             {static_cast<QWidget*>(screen->pause_button()), static_cast<QWidget*>(screen->paws()),
              static_cast<QWidget*>(screen->roster()),
              static_cast<QWidget*>(screen->board_view())}) {
            const QRect on_screen(part->mapTo(screen.get(), QPoint(0, 0)), part->size());
            EXPECT_FALSE(bubble.intersects(on_screen)) << where << " " << on_screen.y();
        }
    }
    void expect_no_pulse(const char* where) {
        L* t = tutorial();
        EXPECT_FALSE(t->target_rect().has_value()) << where;
        EXPECT_FALSE(t->pulse_frame()->isVisible()) << where;
        EXPECT_FALSE(t->pointer()->isVisible()) << where;
    }
};

// --- the whole tutorial by touch -----------------------------------------------------------

TEST_F(TutorialTest, LevelOneStepByStep) {
    open(1);
    ASSERT_EQ(board().size, 4);
    L* t = tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(screen->interactive_tutorial(), t);
    EXPECT_TRUE(world.services->ads.tutorial_running());
    EXPECT_EQ(world.services->ads.screen(), "tutorial");

    // The greeting: the friend of meadow 0 says hello.
    EXPECT_EQ(t->step(), L::INTRO);
    EXPECT_EQ(t->friend_id(), meadow_0_friend());
    EXPECT_EQ(t->speech()->text(), "Let's make some paw prints!");
    EXPECT_TRUE(t->continue_button()->isVisible());
    EXPECT_EQ(t->continue_button()->text(), "Let's go!");
    EXPECT_TRUE(t->skip_button()->isVisible());
    EXPECT_EQ(t->skip_button()->text(), "Skip");
    EXPECT_FALSE(t->friend_target()->isVisible());
    EXPECT_EQ(plays_of("animal_" + meadow_0_friend()), 1);
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 0));
    expect_no_pulse("intro");
    // The bubble spans the foot of the screen, 12 pixels in.
    EXPECT_EQ(t->bubble()->geometry().left(), 12);
    EXPECT_EQ(t->bubble()->geometry().bottom() + 1, 852 - 12);
    EXPECT_EQ(t->bubble()->width(), 393 - 24);
    expect_header_in_sight("intro");
    EXPECT_EQ(t->face()->size(), QSize(56, 56));
    EXPECT_GE(t->continue_button()->width(), 72);
    EXPECT_GE(t->continue_button()->height(), 40);
    EXPECT_EQ(t->speech()->font().pixelSize(), 15);
    EXPECT_EQ(t->geometry(), screen->rect());
    EXPECT_TRUE(t->testAttribute(Qt::WA_TransparentForMouseEvents));
    save_shot(*screen, "1_intro");

    // Meet the friend: the target is the portrait of the friend whose face is in the bubble,
    // which on this level is not the first of the roster.
    tap(t->continue_button());
    EXPECT_EQ(t->step(), L::MEET_FRIEND);
    EXPECT_EQ(t->speech()->text(), "Meet your meadow friend! Tap their smiling face.");
    EXPECT_FALSE(t->continue_button()->isVisible());
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 1));
    const auto& portraits = screen->roster()->portraits();
    const auto speaking = std::find_if(portraits.begin(), portraits.end(), [&](auto* p) {
        return p->seat().animal_id == meadow_0_friend();
    });
    ASSERT_NE(speaking, portraits.end());
    EXPECT_NE(speaking, portraits.begin());
    RosterPortrait* portrait = *speaking;
    const QRectF portrait_rect(QPointF(portrait->mapTo(screen.get(), QPoint(0, 0))),
                               QSizeF(portrait->size()));
    expect_pulse_on(portrait_rect, "meet friend");
    EXPECT_TRUE(t->friend_target()->isVisible());
    EXPECT_EQ(QRectF(t->friend_target()->geometry()), portrait_rect);
    save_shot(*screen, "2_meet_friend");

    // A stamp elsewhere does nothing for this step; the portrait moves on.
    stamp(1);
    EXPECT_EQ(cell(1), T::CELL_MARKED);
    EXPECT_EQ(t->step(), L::MEET_FRIEND);
    const int voices = plays_of("animal_" + meadow_0_friend());
    const int clicks = plays_of("button");
    tap(t->friend_target());
    EXPECT_EQ(t->step(), L::MARK_PAW);
    EXPECT_EQ(plays_of("animal_" + meadow_0_friend()), voices + 1);
    EXPECT_EQ(plays_of("button"), clicks + 1);
    EXPECT_FALSE(t->friend_target()->isVisible());
    EXPECT_EQ(t->speech()->text(), "Tap once to leave a paw print — that tile is empty.");
    expect_pulse_on(tile_on_layer(0), "mark paw");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 2));
    save_shot(*screen, "3_mark_paw");

    // A single tap moves on only once the stamp is confirmed.
    finger_tap(tile(0));
    frame(100);
    EXPECT_EQ(t->step(), L::MARK_PAW);
    const int clicks_before_stamp = plays_of("button");
    frames_for(BoardInput::DOUBLE_MS);
    EXPECT_EQ(cell(0), T::CELL_MARKED);
    EXPECT_EQ(t->step(), L::PLACE_FRIEND);
    EXPECT_EQ(plays_of("button"), clicks_before_stamp + 1);
    EXPECT_EQ(t->speech()->text(), "Double-tap this cozy square to seat your friend.");
    expect_pulse_on(tile_on_layer(2), "place friend");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 3));
    save_shot(*screen, "4_place_friend");

    seat(2);
    EXPECT_EQ(cell(2), T::CELL_ANIMAL);
    EXPECT_EQ(t->step(), L::SWIPE_MARK);
    EXPECT_EQ(t->speech()->text(), "Swipe across empty tiles to stamp several paws at once.");
    expect_pulse_on(tile_on_layer(5).united(tile_on_layer(7)), "swipe");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 4));
    save_shot(*screen, "5_swipe_mark");

    swipe({5, 6, 7});
    for (int i : {5, 6, 7})
        EXPECT_EQ(cell(i), T::CELL_MARKED) << i;
    EXPECT_EQ(t->step(), L::GOAL);
    EXPECT_EQ(t->speech()->text(),
              "Goal: one friend in every row, every column and every meadow. Friends never touch — "
              "not even at corners!");
    expect_header_in_sight("goal");
    EXPECT_TRUE(t->continue_button()->isVisible());
    EXPECT_EQ(t->continue_button()->text(), "Got it");
    expect_no_pulse("goal");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 5));
    save_shot(*screen, "6_goal");

    // The player's own seats, with the pulse one step ahead along 2, 4, 11, 13.
    tap(t->continue_button());
    EXPECT_EQ(t->step(), L::FINISH);
    EXPECT_EQ(t->speech()->text(),
              "You try! Seat the rest of your friends. Double-tap the glowing square.");
    EXPECT_FALSE(t->continue_button()->isVisible());
    expect_pulse_on(tile_on_layer(4), "finish 4");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 6));
    save_shot(*screen, "7_finish");
    seat(4);
    expect_pulse_on(tile_on_layer(11), "finish 11");
    save_shot(*screen, "8_finish_next");
    seat(11);
    expect_pulse_on(tile_on_layer(13), "finish 13");
    EXPECT_TRUE(finishes.empty());

    seat(13);
    EXPECT_EQ(finishes, std::vector<bool>{false});
    EXPECT_EQ(t->step(), L::DONE);
    EXPECT_TRUE(t->busy());
    EXPECT_EQ(t->speech()->text(), "You did it! Your meadow friends are cheering!");
    EXPECT_FALSE(t->skip_button()->isVisible());
    EXPECT_FALSE(t->continue_button()->isVisible());
    expect_no_pulse("done");
    EXPECT_FALSE(world.services->ads.tutorial_running());
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("done"), 7));
    EXPECT_TRUE(save().interactive_tutorial_finished());
    EXPECT_TRUE(save().tutorial_shown(1));
    EXPECT_EQ(screen->interactive_tutorial(), nullptr);  // forgotten once finished
    EXPECT_TRUE(screen->leaving_complete());
    save_shot(*screen, "9_done");

    // Still on show for a moment, then gone; the screen is "play" again. The seat's own
    // frames took 80 ms of that moment.
    QPointer<L> gone(t);
    world.scheduler.advance(L::REMOVE_MS - 80 - 1);
    end_frame();
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isVisible());
    world.scheduler.advance(1);
    settle();
    EXPECT_FALSE(gone);
    EXPECT_EQ(screen->findChild<QWidget*>("tutorial_bubble"), nullptr);
    EXPECT_EQ(world.services->ads.screen(), "play");
    EXPECT_EQ(finishes.size(), 1u);
}

// --- resuming ------------------------------------------------------------------------------

TEST_F(TutorialTest, ResumesAtTheSwipeAfterARestart) {
    open(1);
    walk_to_swipe();
    screen.reset();  // the program goes away half-way
    EXPECT_FALSE(world.services->ads.tutorial_running());
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 4));

    world.boot();
    ASSERT_FALSE(game().board().has_value());
    open(0);  // the screen starts the highest slot, level 1, with its unfinished board
    ASSERT_TRUE(game().board().has_value());
    EXPECT_EQ(game().current_level_id(), 1);
    EXPECT_EQ(cell(0), T::CELL_MARKED);
    EXPECT_EQ(cell(2), T::CELL_ANIMAL);
    L* t = tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(world.services->ads.tutorial_running());
    EXPECT_EQ(t->step(), L::SWIPE_MARK);
    EXPECT_EQ(t->speech()->text(), "Swipe across empty tiles to stamp several paws at once.");
    expect_pulse_on(tile_on_layer(5).united(tile_on_layer(7)), "resumed");
    save_shot(*screen, "resumed_swipe");

    swipe({5, 6});
    EXPECT_EQ(t->step(), L::GOAL);
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 5));
}

TEST_F(TutorialTest, EnteringSkipsWhatTheBoardShowsDone) {
    struct Case {
        const char* name;
        int resume;
        std::vector<std::string> tiles;  // the level's board, as tile states
        int expected;
    };
    const std::vector<Case> cases{
        {"fresh board", L::INTRO, {"....", "....", "....", "...."}, L::INTRO},
        {"stamp on tile 0", L::MARK_PAW, {"x...", "....", "....", "...."}, L::PLACE_FRIEND},
        {"wrong stamp on tile 0", L::INTRO, {"!...", "....", "....", "...."}, L::PLACE_FRIEND},
        {"friend on tile 2", L::INTRO, {"..@.", "....", "....", "...."}, L::SWIPE_MARK},
        {"one swipe tile", L::SWIPE_MARK, {"....", "..x.", "....", "...."}, L::SWIPE_MARK},
        {"two swipe tiles", L::PLACE_FRIEND, {"....", ".x.!", "....", "...."}, L::GOAL},
        {"seat and stamp on swipe tiles", L::SWIPE_MARK, {"....", ".@x.", "....", "...."}, L::GOAL},
        {"all friends seated", L::MEET_FRIEND, {"..@.", "@...", "...@", ".@.."}, L::FINISH},
        {"three of four seated", L::GOAL, {"..@.", "@...", "...@", "...."}, L::GOAL},
        {"later steps stay", L::GOAL, {"x...", "....", "....", "...."}, L::GOAL},
    };
    game().start_level(1);
    for (const Case& c : cases) {
        PuzzleBoard b = board();
        b.cells = test::states_of(c.tiles);
        EXPECT_EQ(TutorialScript::snap_forward(&b, c.resume), c.expected) << c.name;
    }
    EXPECT_EQ(TutorialScript::snap_forward(nullptr, L::MARK_PAW), L::MARK_PAW);
    // Tiles outside the board are neither stamped nor seated.
    EXPECT_FALSE(TutorialScript::stamped(&board(), -1));
    EXPECT_FALSE(TutorialScript::seated(&board(), 16));
}

TEST_F(TutorialTest, ABoardAlreadySolvedCompletesAtOnce) {
    game().start_level(1);
    test::put_tiles(game(), {"..@.", "@...", "...@", ".@.."});  // tiles 2, 4, 11 and 13
    save().set_interactive_tutorial_progress("active", 1);
    open(0);
    L* t = tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->step(), L::DONE);
    // No greeting, only the cheer.
    EXPECT_EQ(plays_of("animal_" + meadow_0_friend()), 1);
    EXPECT_EQ(t->speech()->text(), "You did it! Your meadow friends are cheering!");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("done"), 7));
    EXPECT_FALSE(world.services->ads.tutorial_running());
}

// --- skip and replay -----------------------------------------------------------------------

TEST_F(TutorialTest, SkipThenNoTutorialUntilTheReplay) {
    open(1);
    L* t = tutorial();
    ASSERT_NE(t, nullptr);
    tap(t->continue_button());
    tap(t->friend_target());
    ASSERT_EQ(t->step(), L::MARK_PAW);
    tap(t->skip_button());
    EXPECT_EQ(finishes, std::vector<bool>{true});
    EXPECT_EQ(t->step(), L::DONE);
    EXPECT_EQ(t->speech()->text(), "Tutorial skipped. You can replay it anytime from Settings.");
    EXPECT_FALSE(t->skip_button()->isVisible());
    EXPECT_FALSE(t->continue_button()->isVisible());
    expect_no_pulse("skipped");
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("skipped"), 7));
    EXPECT_TRUE(save().tutorial_shown(1));
    EXPECT_FALSE(world.services->ads.tutorial_running());
    EXPECT_EQ(screen->interactive_tutorial(), nullptr);
    save_shot(*screen, "skipped");

    // The board is left alone and still plays; the tutorial no longer reacts to it.
    stamp(0);
    EXPECT_EQ(cell(0), T::CELL_MARKED);
    EXPECT_EQ(t->step(), L::DONE);
    EXPECT_EQ(finishes.size(), 1u);

    QPointer<L> gone(t);
    world.scheduler.advance(L::REMOVE_MS);
    settle();
    EXPECT_FALSE(gone);
    EXPECT_EQ(world.services->ads.screen(), "play");

    open(1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(world.services->ads.screen(), "play");
    save_shot(*screen, "after_skip");

    // The settings' replay sets the flag and starts level 1; the screen resets the progress.
    // (A board that still shows steps done would be skipped ahead, as on any entry.)
    game().restart_level();
    game().request_tutorial_replay();
    open(1);
    t = tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(game().tutorial_replay_requested());
    EXPECT_EQ(t->step(), L::INTRO);
    EXPECT_EQ(t->speech()->text(), "Let's make some paw prints!");
    EXPECT_FALSE(save().tutorial_shown(1));
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 0));
    EXPECT_TRUE(world.services->ads.tutorial_running());
    save_shot(*screen, "replay");
}

TEST_F(TutorialTest, WhenNoTutorialStarts) {
    // A QA scenario opens its own state instead.
    game().set_qa_force("rules");
    open(1);
    EXPECT_EQ(tutorial(), nullptr);
    game().set_qa_force("");

    save().set_interactive_tutorial_progress("done", 7);
    open(1);
    EXPECT_EQ(tutorial(), nullptr);

    // Other levels never show it, even with the progress "active".
    save().set_interactive_tutorial_progress("active", 3);
    save().mark_tutorial_shown(2);
    open(2);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(world.services->ads.tutorial_running());

    // An unknown status starts from the beginning; a step out of range is clamped.
    save().set_interactive_tutorial_progress("weird", 5);
    open(1);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->step(), L::INTRO);
    save().set_interactive_tutorial_progress("active", 42);
    screen.reset();
    open(1);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->step(), L::FINISH);
}

// --- beside the rest of the screen ---------------------------------------------------------

TEST_F(TutorialTest, AWrongSeatOnTileZeroStampsItAndTheGooseStaysBeneath) {
    open(1);
    L* t = tutorial();
    tap(t->continue_button());
    tap(t->friend_target());
    ASSERT_EQ(t->step(), L::MARK_PAW);
    seat(0);  // not a solution tile: refused, a strike, a wrong-seat stamp
    EXPECT_EQ(cell(0), T::CELL_WRONG);
    EXPECT_EQ(game().strikes(), 1);
    EXPECT_EQ(t->step(), L::PLACE_FRIEND);
    HonkPeek* goose = screen->honk();
    ASSERT_TRUE(goose->visible_now);
    layout_now();
    EXPECT_LT(stacking(goose), stacking(t));
    EXPECT_LT(stacking(t), stacking(t->bubble()));
    // The bubble's buttons still take a finger over the goose.
    EXPECT_EQ(touch_target(centre_of(t->skip_button())), t->skip_button());
    save_shot(*screen, "goose_under_tutorial");

    // A card opened later slides beneath it too.
    frames_for(1200);
    screen->_toggle_pause();
    ASSERT_NE(screen->pause_layer(), nullptr);
    layout_now();
    EXPECT_LT(stacking(screen->pause_layer()), stacking(t));
    save_shot(*screen, "pause_under_tutorial");
}

TEST_F(TutorialTest, SwipeTilesCountOnceSeenEvenWhenClearedAgain) {
    open(1);
    walk_to_swipe();
    L* t = tutorial();
    stamp(6);
    EXPECT_EQ(t->step(), L::SWIPE_MARK);
    stamp(6);  // a second single tap takes the stamp away
    EXPECT_EQ(cell(6), T::CELL_EMPTY);
    EXPECT_EQ(t->swipe_seen(), std::set<int>{6});
    EXPECT_EQ(t->step(), L::SWIPE_MARK);
    stamp(7);
    EXPECT_EQ(t->step(), L::GOAL);
}

TEST_F(TutorialTest, PulseBreathesAndThePawBobs) {
    open(1);
    L* t = tutorial();
    // The highlight on the portrait is placed at the end of the frame of the press, at rest.
    finger_tap(centre_of(t->continue_button()));
    ASSERT_EQ(t->step(), L::MEET_FRIEND);
    ASSERT_TRUE(t->target_rect().has_value());
    EXPECT_EQ(t->pulse_scale(), 1.0);
    EXPECT_EQ(t->bob_offset(), 0.0);
    const QRectF target = *t->target_rect();
    struct Case {
        double at;
        double scale;
        double bob;
    };
    // Scale to 1.06 over 0.55 s and back; 8 pixels down over 0.45 s and back.
    constexpr double PI = std::numbers::pi;
    const double steps[] = {0.225, 0.05, 0.175, 0.45, 0.2};
    const std::vector<Case> expected{
        {0.225, 1.0 + 0.06 * 0.5 * (1 - std::cos(PI * 0.225 / 0.55)), 8.0 * 0.5},
        {0.275, 1.03, 8.0 * 0.5 * (1 - std::cos(PI * 0.275 / 0.45))},
        {0.45, 1.0 + 0.06 * 0.5 * (1 - std::cos(PI * 0.45 / 0.55)), 8.0},
        {0.9, 1.0 + 0.06 * (1 - 0.5 * (1 - std::cos(PI * 0.35 / 0.55))), 0.0},
        {1.1, 1.0, 8.0 * 0.5 * (1 - std::cos(PI * 0.2 / 0.45))}};
    EXPECT_TRUE(t->needs_frames());
    for (size_t k = 0; k < expected.size(); ++k) {
        t->advance(steps[k]);
        EXPECT_NEAR(t->pulse_scale(), expected[k].scale, 1e-3) << expected[k].at;
        EXPECT_NEAR(t->bob_offset(), expected[k].bob, 1e-3) << expected[k].at;
        EXPECT_EQ(t->pointer()->y(),
                  static_cast<int>(std::lround(target.bottom() - 10 + t->bob_offset())));
    }
    EXPECT_EQ(t->pulse_rect(), grown(target));  // the frame breathes about a fixed rectangle
    save_shot(*screen, "pulse_grown");
}

TEST_F(TutorialTest, ReducedMotionHoldsStillAndLeavesSooner) {
    test::edit(game()).settings.reduced_motion = true;
    open(1);
    L* t = tutorial();
    tap(t->continue_button());
    tap(t->friend_target());
    ASSERT_EQ(t->step(), L::MARK_PAW);
    ASSERT_TRUE(t->target_rect().has_value());
    EXPECT_FALSE(t->needs_frames());
    t->advance(0.3);
    EXPECT_EQ(t->pulse_scale(), 1.0);
    EXPECT_EQ(t->bob_offset(), 0.0);
    expect_pulse_on(tile_on_layer(0), "reduced");
    save_shot(*screen, "reduced_motion");

    QPointer<L> gone(t);
    tap(t->skip_button());
    world.scheduler.advance(L::REDUCED_REMOVE_MS - 100);  // the tap took 80 ms of frames
    end_frame();
    ASSERT_TRUE(gone);
    world.scheduler.advance(40);
    settle();
    EXPECT_FALSE(gone);
}

TEST_F(TutorialTest, TheFaceFallsBackFromFaceToTokenToDrawn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    resource_root = dir.path() + "/";
    game().start_level(1);
    const std::string id = meadow_0_friend();
    EXPECT_EQ(id, MeadowResidents::animal_id_for(game().region_residents(), 0));

    open(0);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->face_source(), "");  // drawn from the cast colours

    QDir().mkpath(dir.path() + "/assets/characters");
    QImage token(64, 64, QImage::Format_ARGB32);
    token.fill(Qt::magenta);
    const QString token_path = QString::fromStdString(CharacterDefs::token_path(id));
    ASSERT_TRUE(token.save(resource_root + token_path));
    open(0);
    EXPECT_EQ(tutorial()->face_source(), token_path);
    save_shot(*screen, "token_face");

    QImage face(64, 64, QImage::Format_ARGB32);
    face.fill(Qt::cyan);
    const QString face_path = QString::fromStdString(CharacterDefs::face_path(id));
    ASSERT_TRUE(face.save(resource_root + face_path));
    open(0);
    EXPECT_EQ(tutorial()->face_source(), face_path);
}

TEST_F(TutorialTest, WithoutAFriendMenuTheMeetingIsSkipped) {
    // A tutorial on a bare host: no roster to point at and no board widget.
    game().start_level(1);
    QWidget host;
    host.resize(393, 852);
    const UiContext bare{world.services->audio, world.platform, world.game()};
    auto* t = new L(*world.services, bare, world.scheduler, ticker, &host);
    t->configure(nullptr, nullptr, L::MEET_FRIEND);
    t->enter_screen();
    host.show();
    end_frame();
    EXPECT_EQ(t->step(), L::MARK_PAW);
    EXPECT_FALSE(t->target_rect().has_value());  // no board widget: nothing to point at
    EXPECT_EQ(save().interactive_tutorial_step(), L::MARK_PAW);
}

TEST_F(TutorialTest, LeavingLateKeepsANewerScreensReports) {
    open(1);
    ASSERT_NE(tutorial(), nullptr);
    // Replaced mid-way: the next screen reports itself before this one goes.
    world.services->ads.set_screen("home");
    screen.reset();
    EXPECT_EQ(world.services->ads.screen(), "home");
    EXPECT_FALSE(world.services->ads.tutorial_running());
    EXPECT_EQ(saved_progress(), std::make_pair(std::string("active"), 0));

    // A replay from the pause card builds the new tutorial before the old one is dropped.
    open(1);
    auto first = std::move(screen);
    game().request_tutorial_replay();
    open(1);
    ASSERT_NE(tutorial(), nullptr);
    first.reset();
    EXPECT_TRUE(world.services->ads.tutorial_running());
    EXPECT_EQ(world.services->ads.screen(), "tutorial");
}

}  // namespace
}  // namespace tw
