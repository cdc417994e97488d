// The gameplay screen as a player feels it: every button press is heard and felt exactly
// once, however long the finger stays down; the play clock counts only while the board is on
// screen and the game is in front, and the status line's time moves once a second while it
// counts, with no timer waiting otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTouchEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "services/audio_manager.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/play_lifecycle.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"

namespace tw {
namespace {

using test::layout_now;
using Hold = GameState::ClockHold;

constexpr int64_t LEVEL_2 = 2;  // 4 x 4, its friends on tiles 1, 7, 8 and 14

// The screen runs on a simulated world whose sounds and Android calls are recorded and whose time
// moves only through world.scheduler. This is why the tests can expect exact counts and exact
// milliseconds.
class PlayFeel : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    std::optional<UiContext> ui;
    std::unique_ptr<GameplayScreen> screen;

    // Android is chosen so that a buzz shows up in world.android.calls. Every channel's file is
    // entered as decodable before warm() runs, so that the clicks can be heard.
    void SetUp() override {
        world.platform.platform = PlatformKind::ANDROID;
        for (const std::string& channel : AudioManager::channel_names())
            world.audio_out.decodable[AudioManager::default_path(channel)] = 0.4;
        world.services->audio.warm();
        world.save().mark_tutorial_shown(LEVEL_2);
    }
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }

    // The setting is written before the screen is built, so the status line follows it from the
    // first look.
    void open(bool show_timer = false) {
        world.save().set_setting("show_timer", show_timer);
        game().start_level(LEVEL_2);
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        screen = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                  world.scheduler, world.random, ticker);
        screen->resize(393, 852);
        screen->show();
        test::settle(30);
    }

    QPointF centre_of(QWidget* w) {
        layout_now();
        return QPointF(w->mapTo(screen.get(), w->rect().center()));
    }
    // `pos` is in the screen's coordinates and goes through global ones to the target's own. The
    // event is sent straight to the target with no hit test, so a button gets it even while a card
    // is open.
    void send_touch(QWidget* target, QEvent::Type type, QEventPoint::State state, QPointF pos) {
        const QPointF global = screen->mapToGlobal(pos);
        QEventPoint point(1, state, target->mapFromGlobal(global), global);
        QTouchEvent event(type, test::touch_screen(), Qt::NoModifier, {point});
        QApplication::sendEvent(target, &event);
    }
    // A finger on `button` for `held_ms` of the world's time.
    void press(QWidget* button, int64_t held_ms = 40) {
        // The point is worked out once, so the release lands where the press did even if the press
        // changes the layout.
        const QPointF at = centre_of(button);
        send_touch(button, QEvent::TouchBegin, QEventPoint::Pressed, at);
        // The hold is world time: timers due within it fire while the finger is down, and the play
        // clock moves on too if it is counting.
        world.scheduler.advance(held_ms);
        send_touch(button, QEvent::TouchEnd, QEventPoint::Released, at);
        test::settle(10);
    }
    // Compares only the start of each recorded event, so whatever follows the channel's name makes
    // no difference.
    int clicks() const {
        int n = 0;
        for (const std::string& e : world.audio_out.heard())
            n += e.starts_with("play button") ? 1 : 0;
        return n;
    }
    QString status() const { return screen->status_line()->text(); }
    // Null when neither card is open.
    OverlayLayer* top_layer() const {
        if (OverlayLayer* pause = screen->pause_layer()) return pause;
        return screen->rules_layer();
    }
};

// --- one click and one buzz a press --------------------------------------------------------

TEST_F(PlayFeel, EveryButtonPressClicksAndBuzzesOnce) {
    open();
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<QWidget*()> button;
        int64_t held_ms;
    };
    // `before` brings about the state a button needs, such as a seat to undo or a hint to apply.
    // The 400 ms cases repeat some 40 ms ones to show that a longer hold adds no second click, and
    // Undo must answer even with nothing to undo.
    const std::vector<Case> cases = {
        {"Undo after a seat", [this] { game().double_tap_tile(1); },
         [this] { return screen->undo_button(); }, 40},
        {"Undo held long", [this] { game().double_tap_tile(1); },
         [this] { return screen->undo_button(); }, 400},
        {"Undo with nothing to undo", [] {}, [this] { return screen->undo_button(); }, 40},
        {"Hint", [] {}, [this] { return screen->hint_button(); }, 40},
        {"Hint held long", [] {}, [this] { return screen->hint_button(); }, 400},
        {"Apply", [this] { game().request_hint(); }, [this] { return screen->apply_button(); }, 40},
        {"Cancel held long", [this] { game().request_hint(); },
         [this] { return screen->cancel_button(); }, 400},
        {"Restart", [this] { game().double_tap_tile(1); },
         [this] { return screen->restart_button(); }, 40},
        {"Restart held long", [this] { game().double_tap_tile(1); },
         [this] { return screen->restart_button(); }, 400},
        {"Rules held long", [] {}, [this] { return screen->rules_button(); }, 400},
        {"the pause button held long", [] {}, [this] { return screen->pause_button(); }, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left its card open, as the rules button does, so it is closed
        // before the level starts afresh.
        if (OverlayLayer* layer = top_layer()) layer->close_layer();
        game().start_level(LEVEL_2);
        c.before();
        test::settle(10);
        // Lets the sounds and timers of the setup run out before the records are cleared, so that
        // what is counted comes from the press alone.
        world.scheduler.advance(1'000);
        world.audio_out.events.clear();
        world.android.calls.clear();

        QWidget* button = c.button();
        // send_touch() would reach a hidden button as well, so being visible has to be checked
        // separately.
        ASSERT_TRUE(button->isVisible());
        press(button, c.held_ms);
        // A further second after the release gives a late repeat the time to show itself.
        world.scheduler.advance(1'000);
        EXPECT_EQ(clicks(), 1);
        // The whole list is compared, so a second buzz or any other recorded call fails.
        EXPECT_EQ(world.android.calls, std::vector<std::string>{"predefined 2"});
    }
    // The press did what it was for: the last one opened the pause card.
    EXPECT_NE(screen->pause_layer(), nullptr);
    test::save_grab(*screen, QStringLiteral("gameplay_feel_pause_pressed"));
}

// --- the fair clock ------------------------------------------------------------------------

TEST_F(PlayFeel, TheTimeMovesEachSecondOnlyWhileTheBoardIsPlayed) {
    open(true);
    EXPECT_EQ(status(), QStringLiteral("Time 0s"));
    EXPECT_TRUE(screen->timer_ticking());
    for (const char* expected : {"Time 1s", "Time 2s", "Time 3s"}) {
        // Stops 1 ms short of the second and then completes it, which pins the change of text to
        // the exact millisecond.
        world.scheduler.advance(999);
        EXPECT_NE(status(), QString::fromUtf8(expected)) << "not before the second is up";
        world.scheduler.advance(1);
        EXPECT_EQ(status(), QString::fromUtf8(expected));
    }
    // Leaves the clock halfway through a second, at 3,500 ms, so the pauses below also have to
    // keep the part of a second already played.
    world.scheduler.advance(500);

    struct Away {
        const char* what;
        std::function<void()> leave;
        std::function<void()> come_back;
    };
    // The same control serves both ways for each card: the second press of the pause button, or
    // the second _open_rules(), closes what the first opened.
    const std::vector<Away> aways = {
        {"the pause card", [this] { press(screen->pause_button()); },
         [this] { press(screen->pause_button()); }},
        {"the rules card", [this] { press(screen->rules_button()); },
         [this] { screen->_open_rules(); }},
        {"another screen", [this] { screen->hide(); }, [this] { screen->show(); }},
    };
    for (const Away& away : aways) {
        SCOPED_TRACE(away.what);
        const int64_t before = game().elapsed_ms();
        away.leave();
        const int64_t left_at = game().elapsed_ms();
        // Opening a card takes a press of 40 ms, during which the clock may still count; hiding
        // the screen takes no time.
        EXPECT_LE(left_at - before, 40) << "at most the press that opened the card";
        EXPECT_FALSE(game().clock_counting());
        EXPECT_FALSE(screen->timer_ticking());
        EXPECT_EQ(world.scheduler.pending_timers(), 0u) << "nothing wakes the game while away";
        const QString shown = status();
        world.scheduler.advance(30'000);
        EXPECT_EQ(status(), shown);
        EXPECT_EQ(game().elapsed_ms(), left_at);

        away.come_back();
        EXPECT_TRUE(game().clock_counting());
        EXPECT_TRUE(screen->timer_ticking());
        world.scheduler.advance(1'000);
        // Exact, so the 40 ms press that closes the pause card must not be counted either.
        EXPECT_EQ(game().elapsed_ms(), left_at + 1'000);
        // Whole seconds only: if the clock was left at 3,540 ms, it now stands at 4,540 and reads
        // "Time 4s".
        EXPECT_EQ(status(), QStringLiteral("Time %1s").arg((left_at + 1'000) / 1000));
    }
    test::save_grab(*screen, QStringLiteral("gameplay_feel_timer"));
}

TEST_F(PlayFeel, TheBackgroundStopsTheClockAndWritesTheTimePlayed) {
    QWidget window;
    Services& services = *world.services;
    // The order in the callback matters: the game hands over its pending state first, and flush()
    // then writes it to the file.
    PlayLifecycle lifecycle(services.game, &window, [&services] {
        services.game._flush_pending_save();
        services.save.flush();
    });
    open(true);
    game().tap_tile(0);  // an edited board, so it has a slot to be written to
    world.scheduler.advance(2'500);
    // Two steps into the background in a row; the second must neither restart the clock nor add to
    // the time.
    lifecycle.notifications().application_state_changed(Qt::ApplicationInactive);
    lifecycle.notifications().application_state_changed(Qt::ApplicationSuspended);
    EXPECT_FALSE(game().clock_counting());
    EXPECT_FALSE(screen->timer_ticking());
    world.scheduler.run_frame();  // the deferred write
    const auto saved = nlohmann::json::parse(files.files.at(SaveManager::SAVE_PATH));
    // The time saved is the 2,500 ms played up to the moment of leaving.
    EXPECT_EQ(saved["unfinished_levels"][std::to_string(LEVEL_2)]["elapsed_ms"], 2'500);
    world.scheduler.advance(30'000);
    EXPECT_EQ(game().elapsed_ms(), 2'500);
    EXPECT_EQ(status(), QStringLiteral("Time 2s"));

    lifecycle.notifications().application_state_changed(Qt::ApplicationActive);
    EXPECT_TRUE(game().clock_counting());
    // 2,500 + 500 ms completes the third second. The next change of text is therefore due after
    // what was left of the second, not a full second after coming back.
    world.scheduler.advance(500);
    EXPECT_EQ(status(), QStringLiteral("Time 3s"));
}

TEST_F(PlayFeel, WithTheTimerOffNothingTicks) {
    open(false);
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(game().clock_counting());
    // The play clock does not depend on the ticking timer: with none pending, 5,000 ms of play are
    // still measured in full below.
    EXPECT_FALSE(screen->timer_ticking());
    EXPECT_EQ(world.scheduler.pending_timers(), 0u);
    world.scheduler.advance(5'000);
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(game().elapsed_ms(), 5'000);

    // Switched on from the pause card, the time shows once the card is closed and moves on.
    press(screen->pause_button());
    // Changed while the card is open and the clock is held. The opening press adds at most 40 ms
    // to the 5,000, so the time shown after closing is still 5s.
    world.save().set_setting("show_timer", true);
    press(screen->pause_button());
    EXPECT_EQ(status(), QStringLiteral("Time 5s"));
    EXPECT_TRUE(screen->timer_ticking());
}

}  // namespace
}  // namespace tw
