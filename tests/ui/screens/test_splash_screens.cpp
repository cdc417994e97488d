// The two opening screens on a real world with a manual clock and timers: the studio splash
// with its intro painted frame by frame over the still picture or the name card, on iOS,
// skipped by a press, shortened and held; the title splash's layout, cast motions, twinkle, hold,
// presses and holds. Screenshots of both mid-animation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/pictures.hpp"
#include "ui/kit/studio_card.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/studio_splash_screen.hpp"

namespace tw {
namespace {

using test::layout_now;
using test::touch_screen;

void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("splash_") + QString::fromLatin1(name));
}

// The ways a player can skip a splash.
enum class Press { TOUCH, MOUSE, ESCAPE, RETURN, SPACE };

const char* press_name(Press press) {
    switch (press) {
        case Press::TOUCH:
            return "touch";
        case Press::MOUSE:
            return "mouse";
        case Press::ESCAPE:
            return "escape";
        case Press::RETURN:
            return "return";
        case Press::SPACE:
            return "space";
    }
    return "?";
}

void press_on(QWidget& screen, Press press) {
    const QPointF pos(screen.width() / 2.0, screen.height() / 2.0);
    const QPointF global = screen.mapToGlobal(pos);
    switch (press) {
        case Press::TOUCH: {
            QEventPoint point(1, QEventPoint::Pressed, pos, global);
            QTouchEvent event(QEvent::TouchBegin, touch_screen(), Qt::NoModifier, {point});
            QApplication::sendEvent(&screen, &event);
            break;
        }
        case Press::MOUSE: {
            QMouseEvent event(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&screen, &event);
            break;
        }
        case Press::ESCAPE:
        case Press::RETURN:
        case Press::SPACE: {
            const int key = press == Press::ESCAPE   ? Qt::Key_Escape
                            : press == Press::RETURN ? Qt::Key_Return
                                                     : Qt::Key_Space;
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&screen, &event);
            break;
        }
    }
}

void press_key(QWidget& screen, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&screen, &event);
}

// A stand-in picture: a rounded blob in `colour` with two eyes, so screenshots show where
// art will go.
void write_picture(const QString& path, QSize size, const QColor& colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6);
    p.drawRoundedRect(body, body.width() * 0.3, body.height() * 0.3);
    p.setBrush(QColor(0x5C, 0x40, 0x33));
    p.drawEllipse(body.center() + QPointF(-body.width() * 0.16, -4), 5, 6);
    p.drawEllipse(body.center() + QPointF(body.width() * 0.16, -4), 5, 6);
    p.end();
    ASSERT_TRUE(image.save(path));
}

// The world, a frame clock that never ticks by itself (the tests drive every frame), and a
// directory of art that each test fills with what it needs.
class SplashTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    QTemporaryDir art;
    std::optional<UiContext> ui;

    GameState& game() { return world.game(); }
    QString art_path(const QString& game_path) { return art.path() + "/" + game_path; }
    const UiContext& context() {
        ui.emplace(UiContext{world.services->audio, world.platform, world.game(),
                             art.path() + QStringLiteral("/")});
        return *ui;
    }
};

// --- studio splash -------------------------------------------------------------------------

class StudioSplashTest : public SplashTest {
  protected:
    std::unique_ptr<StudioSplashScreen> screen;
    int done = 0;

    void TearDown() override { screen.reset(); }

    void open() {
        screen = std::make_unique<StudioSplashScreen>(context(), world.clock, world.scheduler,
                                                      ticker, world.log);
        screen->set_on_done([this] { ++done; });
        screen->resize(393, 852);
        screen->show();
        layout_now();
    }
    void write_still() {
        write_picture(art_path(StudioSplashScreen::STILL_PNG), {360, 640},
                      QColor(0xF4, 0xB8, 0xA8));
    }
    // One frame, `ms` after the last, on the world's clock and timers.
    void frame(int64_t ms) {
        world.scheduler.advance(ms);
        screen->advance_frame(static_cast<double>(ms) / 1000.0);
    }
    // The still drawn, then the step after it, which starts the intro.
    void draw_and_step() {
        screen->grab();
        world.scheduler.run_frame();
    }
    // Frames of 10 ms until `done` holds, at most `ms` of them; the milliseconds it took.
    int64_t frames_until(const std::function<bool()>& done_when, int64_t ms) {
        int64_t spent = 0;
        while (!done_when() && spent < ms) {
            frame(10);
            spent += 10;
        }
        return spent;
    }
};

// Until the screen has been drawn the intro does not start; the hold timer alone leads on.
TEST_F(StudioSplashTest, UndrawnTheStillHoldsThenFadesAndHandsOver) {
    write_still();
    const int64_t start = world.clock.ms;
    open();
    EXPECT_TRUE(world.log.lines.empty());
    EXPECT_TRUE(screen->still_shown());
    ASSERT_NE(screen->intro_view(), nullptr);
    EXPECT_EQ(screen->intro_opacity(), 0.0);
    EXPECT_EQ(screen->intro_frame(), -1);
    EXPECT_FALSE(screen->intro_playing());
    EXPECT_EQ(screen->deadline_ms(), start + StudioSplashScreen::HARD_GUARD_MS);
    EXPECT_EQ(world.scheduler.pending_delays(), (std::vector<int64_t>{3500, 5000}));
    EXPECT_EQ(ticker.active_clients(), 1);  // the per-frame deadline check

    world.scheduler.advance(3499);
    EXPECT_FALSE(screen->gone());
    world.scheduler.advance(1);
    EXPECT_TRUE(screen->gone());
    EXPECT_EQ(screen->deadline_ms(), 0);
    EXPECT_EQ(screen->fade_alpha(), 0.0);
    EXPECT_EQ(screen->intro_frame(), -1);

    screen->advance_frame(0.125);
    EXPECT_DOUBLE_EQ(screen->fade_alpha(), 0.5);
    EXPECT_EQ(done, 0);
    save_shot(*screen, "studio_still_fading");
    screen->advance_frame(0.125);
    EXPECT_DOUBLE_EQ(screen->fade_alpha(), 1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ticker.active_clients(), 0);

    // The guard timer still fires at 5000 ms, into a screen that has already left.
    world.scheduler.advance(2000);
    screen->advance_frame(0.5);
    EXPECT_EQ(done, 1);
}

// The intro starts the step after the still is drawn, runs at 30 frames a second on the
// clock, replaces the still at its first lit frame and ends the hold at its closing fade.
TEST_F(StudioSplashTest, TheIntroPlaysOverTheStillAndItsClosingFadeLeaves) {
    write_still();
    open();
    const int64_t start = world.clock.ms;
    world.scheduler.run_frame();
    EXPECT_FALSE(screen->intro_playing());  // not before the still has been drawn
    draw_and_step();
    EXPECT_TRUE(screen->intro_playing());
    EXPECT_EQ(screen->intro_frame(), 0);
    // The intro opens on black: the still stays over it.
    EXPECT_TRUE(screen->still_shown());
    EXPECT_EQ(screen->intro_opacity(), 0.0);
    frame(40);
    EXPECT_EQ(screen->intro_frame(), 1);

    // The first lit frame takes the still's place at once, with no dip to black.
    const int64_t to_lit = frames_until([&] { return !screen->still_shown(); }, 1000);
    EXPECT_LT(to_lit, 300);
    EXPECT_DOUBLE_EQ(screen->intro_opacity(), 1.0);
    EXPECT_FALSE(screen->gone());

    // Halfway, the frame on show is the one the clock has reached, filling the screen with
    // the night sky.
    frames_until([&] { return world.clock.ms - start >= 1500; }, 2000);
    EXPECT_EQ(screen->intro_frame(), 45);
    const QImage shot = screen->grab().toImage();
    const QColor corner = shot.pixelColor(8, 8);
    EXPECT_GT(corner.blue(), corner.red());
    EXPECT_GT(corner.blue(), 30);
    save_shot(*screen, "studio_intro_playing");

    // The closing fade to black ends the hold there and then, before the hold timer.
    frames_until([&] { return screen->gone(); }, 2000);
    const int64_t left_at = world.clock.ms - start;
    EXPECT_GT(left_at, 2400);
    EXPECT_LT(left_at, 3000);
    EXPECT_FALSE(screen->intro_playing());
    const int last = screen->intro_frame();
    screen->advance_frame(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->intro_frame(), last);
}

// A late frame (a stalled machine) that finds the intro's time over leaves at once.
TEST_F(StudioSplashTest, AFramePastTheIntrosEndLeaves) {
    write_still();
    open();
    draw_and_step();
    frame(500);
    EXPECT_FALSE(screen->still_shown());
    world.clock.advance(2600);  // 3.1 s in, no timers run
    screen->advance_frame(2.6);
    EXPECT_TRUE(screen->gone());
    EXPECT_FALSE(screen->intro_playing());
}

// Without the still the name card shows until the intro's first lit frame, which fades in over
// it.
TEST_F(StudioSplashTest, WithoutTheStillTheIntroFadesInOverTheNameCard) {
    open();
    draw_and_step();
    frames_until([&] { return screen->intro_opacity() > 0.0; }, 1000);
    EXPECT_LT(screen->intro_opacity(), 1.0);
    frame(60);
    EXPECT_GT(screen->intro_opacity(), 0.0);
    frame(70);
    EXPECT_DOUBLE_EQ(screen->intro_opacity(), 1.0);
}

TEST_F(StudioSplashTest, WithoutAnyArtTheNameCardShowsAndTheFrameCheckIsABackup) {
    open();
    EXPECT_EQ(screen->still_picture(), nullptr);
    EXPECT_FALSE(screen->still_shown());
    save_shot(*screen, "studio_name_card");
    // Pixels of the drawn card: black at the corner, something warm in the middle.
    const QImage shot = screen->grab().toImage();
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(Qt::black));
    bool warm = false;
    for (int y = 0; y < shot.height() && !warm; y += 4) {
        const QColor c = shot.pixelColor(shot.width() / 2, y);
        warm = c.red() > 200 && c.green() > 100;
    }
    EXPECT_TRUE(warm);

    // Time passes without the timers (as when they are late): the frame that finds the clock
    // at the deadline leaves.
    world.clock.advance(StudioSplashScreen::HARD_GUARD_MS - 1);
    screen->advance_frame(0.016);
    EXPECT_FALSE(screen->gone());
    world.clock.advance(1);
    screen->advance_frame(0.016);
    EXPECT_TRUE(screen->gone());
    screen->advance_frame(0.3);
    EXPECT_EQ(done, 1);
}

TEST_F(StudioSplashTest, OnIosNoIntroIsPlayed) {
    world.platform.platform = PlatformKind::IOS;
    write_still();
    open();
    EXPECT_TRUE(screen->ios_safe());
    EXPECT_EQ(screen->intro_view(), nullptr);
    EXPECT_TRUE(world.log.lines.empty());
    EXPECT_TRUE(screen->still_shown());
    draw_and_step();
    EXPECT_FALSE(screen->intro_playing());
    EXPECT_TRUE(screen->still_shown());
    world.scheduler.advance(3499);
    EXPECT_FALSE(screen->gone());
    world.scheduler.advance(1);
    EXPECT_TRUE(screen->gone());
}

TEST_F(StudioSplashTest, APressFadesToBlackOnceAndASecondPressChangesNothing) {
    for (Press press : {Press::TOUCH, Press::MOUSE, Press::ESCAPE, Press::RETURN, Press::SPACE}) {
        SCOPED_TRACE(press_name(press));
        done = 0;
        world.log.lines.clear();
        open();
        frame(1000);
        press_key(*screen, Qt::Key_A);  // not an action key
        EXPECT_FALSE(screen->gone());
        press_on(*screen, press);
        EXPECT_TRUE(screen->gone());
        screen->advance_frame(0.1);
        EXPECT_NEAR(screen->fade_alpha(), 0.4, 1e-9);
        press_on(*screen, press);
        EXPECT_NEAR(screen->fade_alpha(), 0.4, 1e-9);
        screen->advance_frame(0.1);
        EXPECT_EQ(done, 0);
        screen->advance_frame(0.05);
        EXPECT_EQ(done, 1);
        // The hold and guard timers change nothing afterwards.
        world.scheduler.advance(5000);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(StudioSplashTest, ReducedMotionLeavesAfterFourTenthsWithoutTheIntro) {
    test::edit(game()).settings.reduced_motion = true;
    write_still();
    open();
    EXPECT_EQ(world.scheduler.pending_delays(), (std::vector<int64_t>{400, 400}));
    EXPECT_TRUE(world.log.lines.empty());
    EXPECT_TRUE(screen->still_shown());
    draw_and_step();
    EXPECT_FALSE(screen->intro_playing());
    EXPECT_EQ(screen->intro_frame(), -1);
    frame(399);
    EXPECT_FALSE(screen->gone());
    EXPECT_TRUE(screen->still_shown());
    frame(1);
    EXPECT_TRUE(screen->gone());
    screen->advance_frame(StudioSplashScreen::FADE_SEC);
    EXPECT_EQ(done, 1);
}

TEST_F(StudioSplashTest, TheQaHookHoldsTheStillAndIgnoresPresses) {
    game().set_qa_force("refuse");
    write_still();
    open();
    EXPECT_TRUE(screen->still_shown());
    EXPECT_EQ(world.scheduler.pending_timers(), 0u);
    EXPECT_EQ(screen->deadline_ms(), 0);
    EXPECT_EQ(ticker.active_clients(), 0);
    EXPECT_TRUE(world.log.lines.empty());
    press_on(*screen, Press::TOUCH);
    press_on(*screen, Press::MOUSE);
    world.clock.advance(60'000);
    screen->advance_frame(1.0);
    EXPECT_FALSE(screen->gone());
    EXPECT_EQ(done, 0);
}

TEST_F(StudioSplashTest, AScreenNoLongerShownNeitherLeavesNorHandsOver) {
    open();
    screen->hide();
    world.scheduler.advance(5000);
    EXPECT_FALSE(screen->gone());

    screen->show();
    press_on(*screen, Press::TOUCH);
    ASSERT_TRUE(screen->gone());
    screen->hide();
    screen->advance_frame(0.5);
    EXPECT_EQ(done, 0);
}

// No later screen shows the still, so its picture goes with the screen; the cache reads it
// again only if asked.
TEST_F(StudioSplashTest, TheStillIsLetGoOfWithTheScreen) {
    write_still();
    open();
    const int read = ui->pictures().files_read();
    EXPECT_FALSE(ui->picture(StudioSplashScreen::STILL_PNG).isNull());
    EXPECT_EQ(ui->pictures().files_read(), read);  // kept while the screen is up
    screen.reset();
    EXPECT_FALSE(ui->picture(StudioSplashScreen::STILL_PNG).isNull());
    EXPECT_EQ(ui->pictures().files_read(), read + 1);
}

TEST_F(StudioSplashTest, ALeaveBeforeTheNextStepNeverStartsTheIntro) {
    write_still();
    open();
    screen->grab();
    press_on(*screen, Press::TOUCH);
    world.scheduler.run_frame();
    EXPECT_FALSE(screen->intro_playing());
    EXPECT_EQ(screen->intro_opacity(), 0.0);
    EXPECT_EQ(screen->intro_frame(), -1);
}

// A press while the intro plays stops it on the frame on show; the fade covers it.
TEST_F(StudioSplashTest, APressStopsTheIntroWhereItIs) {
    write_still();
    open();
    draw_and_step();
    frame(600);
    const int at = screen->intro_frame();
    EXPECT_EQ(at, 18);
    press_on(*screen, Press::MOUSE);
    EXPECT_FALSE(screen->intro_playing());
    frame(100);
    EXPECT_EQ(screen->intro_frame(), at);
    frame(150);
    EXPECT_EQ(done, 1);
}

// --- title splash --------------------------------------------------------------------------

class TitleSplashTest : public SplashTest {
  protected:
    std::unique_ptr<SplashScreen> screen;
    int home = 0;

    void TearDown() override { screen.reset(); }

    void open(QSize size = {393, 852}) {
        screen = std::make_unique<SplashScreen>(*world.services, context(), world.clock,
                                                world.scheduler, ticker);
        screen->set_on_home([this] { ++home; });
        screen->resize(size);
        screen->show();
        layout_now();
    }
    // Frames of 10 ms up to `seconds` after the start.
    void run_until(double seconds) {
        while (elapsed_ms < static_cast<int64_t>(seconds * 1000 + 0.5)) {
            world.scheduler.advance(10);
            screen->advance_frame(0.01);
            elapsed_ms += 10;
        }
    }
    const SplashScreen::CastEntry& member(int i) {
        return screen->cast().at(static_cast<size_t>(i));
    }
    int64_t elapsed_ms = 0;
};

TEST_F(TitleSplashTest, LayoutLogoFooterAndCastSpots) {
    write_picture(art_path("assets/characters/pip.png"), {200, 200}, QColor(0xF8, 0xF4, 0xF0));
    write_picture(art_path("assets/characters/mochi_token.png"), {120, 120},
                  QColor(0x2D, 0x28, 0x2F));
    write_picture(art_path("assets/characters/finn.png"), {200, 160}, QColor(0xF0, 0x8C, 0x46));
    write_picture(art_path("assets/characters/finn_token.png"), {90, 90}, Qt::red);
    open();

    EXPECT_EQ(screen->logo()->geometry(), QRect(4, 18, 393 - 8, 132));
    EXPECT_EQ(screen->logo()->objectName(), "wordmark");
    std::vector<QString> texts;
    for (const QLabel* label : screen->logo()->findChildren<QLabel*>())
        texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<QString>{"Tumblewick", "Deza Ruviru Vazozar"}));
    EXPECT_EQ(screen->footer()->text(), "Pindlebar Studio");
    EXPECT_EQ(screen->footer()->font().pixelSize(), 13);
    EXPECT_EQ(screen->footer()->geometry(), QRect(0, 852 - 48, 393, 30));
    EXPECT_EQ(screen->findChild<QWidget*>("garden_background")->geometry(), QRect(0, 0, 393, 852));
    // Nothing on the splash takes a press away from it.
    EXPECT_EQ(screen->childAt(196, 80), nullptr);
    EXPECT_EQ(screen->childAt(196, 830), nullptr);

    std::vector<int> sides;
    for (const auto& accent : screen->accents())
        sides.push_back(accent.side);
    EXPECT_EQ(sides, (std::vector<int>{18, 14, 10, 10, 8}));

    ASSERT_EQ(screen->cast().size(), 8u);
    const std::vector<std::string> pictures = {"assets/characters/pip.png",
                                               "assets/characters/mochi_token.png",
                                               "assets/characters/finn.png"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto& entry = member(i);
        EXPECT_EQ(entry.index, i);
        EXPECT_EQ(entry.picture_path, i < 3 ? pictures[static_cast<size_t>(i)] : "");
        EXPECT_DOUBLE_EQ(entry.box.width(), 0.22 * 393);
        EXPECT_DOUBLE_EQ(entry.box.height(), 0.22 * 393);
        EXPECT_NEAR(entry.box.center().x(), SplashScreen::CAST_SPOTS[size_t(i)].x() * 393, 1e-9);
        EXPECT_NEAR(entry.box.center().y(), SplashScreen::CAST_SPOTS[size_t(i)].y() * 852, 1e-9);
        EXPECT_DOUBLE_EQ(entry.rest_y, entry.box.top());
    }

    // A wide screen caps the side at 108 and moves every square to its spot.
    screen->resize(600, 1000);
    EXPECT_DOUBLE_EQ(member(5).box.width(), 108.0);
    EXPECT_NEAR(member(5).box.center().x(), 0.4 * 600, 1e-9);
    EXPECT_NEAR(member(5).rest_y, 0.7 * 1000 - 54, 1e-9);
    EXPECT_EQ(screen->logo()->geometry(), QRect(4, 18, 600 - 8, 132));
    EXPECT_EQ(screen->footer()->geometry(), QRect(0, 1000 - 48, 600, 30));
}

TEST_F(TitleSplashTest, BuildingWarmsSoundAndVibrationAgain) {
    world.audio_out.decodable["assets/audio/button.wav"] = 0.1;  // decodable since start-up
    world.services->haptics.last_status = "cold";
    ASSERT_NE(world.audio_out.source_on("button"), "assets/audio/button.wav");
    open();
    EXPECT_EQ(world.audio_out.source_on("button"), "assets/audio/button.wav");
    EXPECT_EQ(world.services->haptics.last_status, "unavailable");
    EXPECT_EQ(world.services->haptics.last_error, "not_android");
}

TEST_F(TitleSplashTest, TheCastMovesTheAccentsTwinkleAndTheHoldGoesHome) {
    const int64_t start = world.clock.ms;
    open();
    EXPECT_EQ(world.scheduler.pending_delays(), std::vector<int64_t>{2400});
    EXPECT_EQ(screen->deadline_ms(), start + 2400);
    EXPECT_TRUE(screen->cast_moving());
    // The pop-ups sit low from the start, through their delay.
    EXPECT_EQ(member(3).offset_y, 16.0);
    EXPECT_EQ(member(7).offset_y, 16.0);
    EXPECT_EQ(member(0).offset_y, 0.0);
    EXPECT_EQ(screen->accents().front().opacity, 0.7);

    struct Pose {
        double at;
        int member;
        char what;  // 'y' offset, 's' height scale, 'a' angle
        double value;
    };
    // Each at the end of a leg (member i starts 0.08 × i seconds in).
    const std::vector<Pose> poses = {
        // Mid-leg: the hop eases in and out (a sine curve, not a straight line).
        {0.07, 0, 'y', -12.0 * (1 - std::cos(std::numbers::pi * 0.07 / 0.22)) / 2},
        {0.08, 1, 's', 1.0},
        {0.16, 1, 's', 0.86},
        {0.22, 0, 'y', -12.0},
        {0.28, 1, 's', 1.0},
        {0.34, 2, 'a', 0.14},
        {0.44, 0, 'y', 0.0},
        {0.54, 4, 'y', -12.0},
        {0.56, 2, 'a', -0.12},
        {0.56, 3, 'y', 0.0},
        {0.62, 0, 'y', -8.0},
        {0.73, 1, 's', 1.0},
        {0.74, 2, 'a', 0.0},
        {0.80, 0, 'y', 0.0},
        {0.81, 1, 's', 0.86},
        {0.88, 7, 'y', 0.0},
        {0.93, 1, 's', 1.0},
        {1.13, 5, 's', 0.86},
    };
    ASSERT_TRUE(std::is_sorted(poses.begin(), poses.end(),
                               [](const Pose& a, const Pose& b) { return a.at < b.at; }));
    double lowest_pop = 16.0;
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.at);
        SCOPED_TRACE(pose.member);
        while (elapsed_ms < static_cast<int64_t>(pose.at * 1000 + 0.5)) {
            run_until(static_cast<double>(elapsed_ms + 10) / 1000.0);
            lowest_pop = std::min(lowest_pop, member(3).offset_y);
        }
        const auto& m = member(pose.member);
        const double got = pose.what == 'y' ? m.offset_y : pose.what == 's' ? m.scale_y : m.angle;
        EXPECT_NEAR(got, pose.value, 1e-6);
        if (pose.at == 0.34) save_shot(*screen, "title_mid_animation");
    }
    // Back easing: the pop-up rises a little past its rest height before it settles.
    EXPECT_LT(lowest_pop, -0.5);
    EXPECT_GT(lowest_pop, -3.0);

    run_until(1.3);
    EXPECT_FALSE(screen->cast_moving());
    for (const auto& entry : screen->cast()) {
        EXPECT_EQ(entry.offset_y, 0.0);
        EXPECT_EQ(entry.scale_y, 1.0);
        EXPECT_EQ(entry.angle, 0.0);
    }
    EXPECT_EQ(home, 0);
    run_until(2.39);
    EXPECT_EQ(home, 0);
    EXPECT_EQ(ticker.active_clients(), 1);
    run_until(2.4);
    EXPECT_EQ(home, 1);
    EXPECT_TRUE(screen->going());
    EXPECT_EQ(screen->deadline_ms(), 0);
    EXPECT_EQ(ticker.active_clients(), 0);
}

TEST_F(TitleSplashTest, AccentsTwinkleBetweenFullAndFiftyFivePercent) {
    game().set_qa_force("hold");  // keeps the splash up long enough to see several twinkles
    open();
    const std::vector<std::pair<double, double>> samples = {
        {0.35, 0.85}, {0.7, 1.0}, {1.05, 0.775}, {1.4, 0.55}, {2.1, 1.0}, {2.8, 0.55}, {4.2, 0.55},
    };
    for (const auto& [at, opacity] : samples) {
        SCOPED_TRACE(at);
        run_until(at);
        for (const auto& accent : screen->accents())
            EXPECT_NEAR(accent.opacity, opacity, 1e-6);
    }
}

TEST_F(TitleSplashTest, ReducedMotionHoldsStillForFourTenths) {
    test::edit(game()).settings.reduced_motion = true;
    open();
    EXPECT_EQ(world.scheduler.pending_delays(), std::vector<int64_t>{400});
    EXPECT_FALSE(screen->cast_moving());
    run_until(0.39);
    for (const auto& entry : screen->cast()) {
        EXPECT_EQ(entry.offset_y, 0.0);
        EXPECT_EQ(entry.scale_y, 1.0);
        EXPECT_EQ(entry.angle, 0.0);
    }
    for (const auto& accent : screen->accents())
        EXPECT_EQ(accent.opacity, 1.0);
    EXPECT_EQ(home, 0);
    save_shot(*screen, "title_reduced_motion");
    run_until(0.4);
    EXPECT_EQ(home, 1);
}

TEST_F(TitleSplashTest, APressGoesHomeAtOnceAndOnlyOnce) {
    for (Press press : {Press::TOUCH, Press::MOUSE, Press::ESCAPE, Press::RETURN, Press::SPACE}) {
        SCOPED_TRACE(press_name(press));
        home = 0;
        elapsed_ms = 0;
        open();
        press_key(*screen, Qt::Key_A);
        EXPECT_EQ(home, 0);
        press_on(*screen, press);  // before any time has passed
        EXPECT_EQ(home, 1);
        EXPECT_TRUE(screen->going());
        press_on(*screen, press);
        world.scheduler.advance(3000);
        screen->advance_frame(0.5);
        EXPECT_EQ(home, 1);
    }
}

TEST_F(TitleSplashTest, TheQaHookHoldsTheSplashAndIgnoresPresses) {
    game().set_qa_force("hold");
    open();
    EXPECT_EQ(world.scheduler.pending_timers(), 0u);
    EXPECT_EQ(screen->deadline_ms(), 0);
    EXPECT_FALSE(screen->cast_moving());
    EXPECT_EQ(member(3).offset_y, 0.0);
    press_on(*screen, Press::TOUCH);
    press_on(*screen, Press::ESCAPE);
    run_until(10.0);
    EXPECT_EQ(home, 0);
    EXPECT_FALSE(screen->going());
}

TEST_F(TitleSplashTest, ASplashNoLongerShownDoesNotGoHome) {
    open();
    run_until(1.0);
    screen->hide();
    run_until(3.0);
    world.scheduler.advance(1000);
    EXPECT_EQ(home, 0);
}

TEST_F(TitleSplashTest, ScreenshotWithStandInArt) {
    const std::vector<std::pair<const char*, QColor>> stand_ins = {
        {"pip", QColor(0xF8, 0xF4, 0xF0)},   {"mochi", QColor(0x6B, 0x62, 0x70)},
        {"finn", QColor(0xF0, 0x8C, 0x46)},  {"puddle", QColor(0x6E, 0xC8, 0x78)},
        {"maple", QColor(0x96, 0x64, 0x4A)}, {"biscuit", QColor(0xAA, 0x73, 0x4B)},
        {"olive", QColor(0x8C, 0x64, 0x4B)}, {"clover", QColor(0x6E, 0x50, 0x37)},
    };
    for (const auto& [id, colour] : stand_ins) {
        write_picture(art_path(QStringLiteral("assets/characters/%1.png").arg(id)), {160, 160},
                      colour);
    }
    open();
    run_until(0.3);
    for (const auto& entry : screen->cast())
        EXPECT_FALSE(entry.picture.isNull());
    save_shot(*screen, "title_stand_in_art");
}

}  // namespace
}  // namespace tw
