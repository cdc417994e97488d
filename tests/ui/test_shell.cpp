// The application shell: the screen host, the frame ticker, the lifecycle hooks that save
// the board in play, and an idle game screen that runs no timer.
#include <gtest/gtest.h>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "qt/qt_lifecycle.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screen_host.hpp"
#include "ui/screens/gameplay_screen.hpp"

namespace tw {
namespace {

// Tests the shell's parts against a real event loop, pumped in short slices, and counts live
// timers by asking the event dispatcher instead of trusting the classes' own flags. The host tests
// watch screens through guarded pointers and flush deferred deletes by hand, which separates being
// hidden from being destroyed. The ticker tests start, stop and drop clients, also in the middle
// of a frame. The last two tests share a fixture holding a game world with in-memory user files:
// one checks what reaches the save when the app is paused or closed, the other that a shown game
// screen leaves no timer behind.
void spin_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Spins the event loop until `done` holds or the guard runs out; returns `done()`.
template <typename Done>
bool spin_until(Done done, int guard_ms = 2000) {
    QElapsedTimer guard;
    guard.start();
    // Each slice runs the loop for about 5 ms. done() is called repeatedly and once more for the
    // result, so it should have no side effects; a condition that turns true in the last slice
    // still counts.
    while (!done() && guard.elapsed() < guard_ms)
        spin_ms(5);
    return done();
}

// Timers registered with the event loop by any of these objects or their children.
int timers_of(std::initializer_list<const QObject*> roots) {
    int count = 0;
    for (const QObject* root : roots) {
        // findChildren walks all descendants but leaves out the object it is called on, so the
        // root is put in by hand.
        QList<const QObject*> objects{root};
        for (const QObject* child : root->findChildren<QObject*>())
            objects.append(child);
        for (const QObject* object : objects) {
            // The dispatcher takes a non-const pointer though it only looks the timers up, hence
            // the cast. It is the dispatcher of the calling thread, so the objects must live
            // there.
            count += static_cast<int>(QAbstractEventDispatcher::instance()
                                          ->registeredTimers(const_cast<QObject*>(object))
                                          .size());
        }
    }
    return count;
}

// deleteLater() only posts an event. Delivering those events with a null receiver covers every
// object, so a test can check the state just before and just after the deletion.
void flush_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString screenshot_path(const char* name) {
    // Saving an image does not create missing folders; mkpath also succeeds when the folder
    // already exists.
    QDir().mkpath(QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR));
    return QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR "/%1.png").arg(QString::fromUtf8(name));
}

// --- screen host ---------------------------------------------------------------------------

// A screen that replaces itself when pressed, as a menu button would.
class SelfReplacingScreen : public QWidget {
  public:
    explicit SelfReplacingScreen(ScreenHost& host) : _host(host) {}

  protected:
    void mousePressEvent(QMouseEvent*) override {
        // The host drops this screen while its own handler is still running. If it deleted the
        // screen at once, the property below would be written to a destroyed object.
        _host.show_screen(std::make_unique<QWidget>());
        // This object is still alive here; it goes once the event has been handled.
        setProperty("handled", true);
    }

  private:
    // A plain reference, so the host must outlive the screen; it does, because the host takes
    // ownership of the screens it shows.
    ScreenHost& _host;
};

TEST(ScreenHost, ReplacingAScreenDestroysThePreviousOne) {
    ScreenHost host;
    host.resize(393, 852);
    host.show();
    std::vector<QWidget*> announced;
    QObject::connect(&host, &ScreenHost::screen_changed,
                     [&](QWidget* screen) { announced.push_back(screen); });

    QPointer<QWidget> first = host.show_screen(std::make_unique<QWidget>());
    ASSERT_TRUE(first);
    // The guarded pointer turns null when the widget dies, so the address is copied now for the
    // comparison with the announced list. It is only compared afterwards, never dereferenced.
    QWidget* const first_raw = first.data();
    EXPECT_EQ(first->parentWidget(), &host);
    EXPECT_EQ(first->geometry(), host.rect());

    QPointer<QWidget> second = host.show_screen(std::make_unique<QWidget>());
    EXPECT_EQ(host.current_screen(), second.data());
    // Between the swap and the flush the old screen is out of view but still exists.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());  // gone from view at once
    flush_deferred_deletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(announced, (std::vector<QWidget*>{first_raw, second.data()}));

    // The host must keep fitting the current screen to itself after a swap, not only when the
    // screen is first shown.
    host.resize(500, 900);
    EXPECT_EQ(second->size(), QSize(500, 900));
    EXPECT_TRUE(host.grab().save(screenshot_path("screen_host")));
}

TEST(ScreenHost, AScreenMayReplaceItselfFromItsOwnHandler) {
    ScreenHost host;
    host.resize(393, 852);
    auto owned = std::make_unique<SelfReplacingScreen>(host);
    // Taken before the move below, which leaves owned empty.
    QPointer<QWidget> menu = owned.get();
    host.show_screen(std::move(owned));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the handler has finished, but it does not run the posted
    // deletion, so the menu can still be inspected here.
    QCoreApplication::sendEvent(menu, &press);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("handled").toBool());
    EXPECT_NE(host.current_screen(), menu.data());
    flush_deferred_deletes();
    EXPECT_FALSE(menu);
    EXPECT_NE(host.current_screen(), nullptr);
}

// --- frame ticker --------------------------------------------------------------------------

TEST(FrameTicker, RunsOnlyWhileAClientWantsFrames) {
    FrameTicker ticker;
    EXPECT_FALSE(ticker.running());
    std::vector<double> a_frames;
    int b_frames = 0;
    FrameClient a(ticker, [&](double seconds) { a_frames.push_back(seconds); });
    auto b = std::make_unique<FrameClient>(ticker, [&](double) { ++b_frames; });
    EXPECT_FALSE(ticker.running());  // registered, but idle

    a.request_frames();
    b->request_frames();
    EXPECT_TRUE(ticker.running());
    // Two clients want frames, yet the ticker serves both from a single timer.
    EXPECT_EQ(timers_of({&ticker}), 1);
    EXPECT_EQ(ticker.active_clients(), 2);
    ASSERT_TRUE(spin_until([&] { return a_frames.size() >= 2 && b_frames >= 2; }));
    // The callback gets elapsed time in seconds. The upper bound also catches a mix-up of units: a
    // 16 ms frame is 0.016, while 16 would fail.
    for (double seconds : a_frames) {
        EXPECT_GT(seconds, 0.0);
        EXPECT_LT(seconds, 1.0);
    }

    a.stop_frames();
    // One client has stopped but b still wants frames, so the timer must go on.
    EXPECT_TRUE(ticker.running());
    const size_t a_count = a_frames.size();
    b.reset();  // a dropped client stops its frames
    EXPECT_FALSE(ticker.running());
    EXPECT_EQ(timers_of({&ticker}), 0);
    EXPECT_EQ(ticker.active_clients(), 0);
    // Leaves time for a stray frame to arrive before the count is compared.
    spin_ms(40);
    EXPECT_EQ(a_frames.size(), a_count);
}

TEST(FrameTicker, AClientCanStopItselfAndOthersMidFrame) {
    FrameTicker ticker;
    int own = 0;
    int other_frames = 0;
    FrameClient other(ticker, [&](double) { ++other_frames; });
    // Declared empty first because the callback refers to it; it is filled before the event loop
    // can deliver a frame.
    std::unique_ptr<FrameClient> self;
    self = std::make_unique<FrameClient>(ticker, [&](double) {
        if (++own == 3) {
            // Both clients stop while the ticker is in the middle of a round, so it must cope with
            // its clients changing as it calls them.
            self->stop_frames();
            other.stop_frames();
        }
    });
    self->request_frames();
    other.request_frames();
    ASSERT_TRUE(spin_until([&] { return own == 3; }));
    spin_ms(40);
    EXPECT_EQ(own, 3);
    // The order within a round is left open. If the other client is called first it reaches 3
    // frames; if it comes second, it is stopped before its third and stays at 2.
    EXPECT_LE(other_frames, 3);
    EXPECT_FALSE(ticker.running());
}

TEST(FrameTicker, AClientOutlivingTheTickerIsHarmless) {
    auto ticker = std::make_unique<FrameTicker>();
    FrameClient client(*ticker, [](double) {});
    client.request_frames();
    // From here the client has no ticker. Stopping and requesting must not touch the destroyed
    // one, and the client still remembers that it wants frames.
    ticker.reset();
    client.stop_frames();
    client.request_frames();
    EXPECT_TRUE(client.wants_frames());
}

// --- lifecycle and the board in play ------------------------------------------------------

class ShellWorld : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    // Built from the two members above, so it has to be declared after them: members are
    // constructed in this order and destroyed in reverse.
    test::TestWorld world{resources, files};
};

TEST_F(ShellWorld, PauseAndCloseRequestSaveTheBoardInPlay) {
    int notifications = 0;
    QtLifecycle lifecycle([&] {
        ++notifications;
        world.game()._flush_pending_save();
    });
    QWidget window;
    QWidget other;
    // Only this window is watched; the other one shows that a close event elsewhere is ignored.
    lifecycle.watch_window(&window);

    world.game().start_level(world.catalog().level_id_for_slot(1));
    ASSERT_TRUE(world.game().board().has_value());
    // A tile stamped during a swipe in progress is not written yet.
    const int64_t level_id = world.game().current_level_id();
    // The gesture is never ended in this test, so the marks can reach the save only through the
    // flush in the callback.
    world.game().begin_mark_gesture();
    ASSERT_TRUE(world.game().mark_in_gesture(0));

    QCloseEvent other_close;
    QCoreApplication::sendEvent(&other, &other_close);
    lifecycle.application_state_changed(Qt::ApplicationActive);
    EXPECT_EQ(notifications, 0);

    lifecycle.application_state_changed(Qt::ApplicationSuspended);
    EXPECT_EQ(notifications, 1);
    nlohmann::json payload = world.save().get_unfinished(level_id);
    ASSERT_TRUE(payload.contains("cells"));
    EXPECT_EQ(payload["cells"][0], PuzzleTypes::CELL_MARKED);
    EXPECT_EQ(payload["level_id"], world.game().current_level_id());

    // A second mark in the same gesture shows that the first flush did not end it, and that a
    // later request saves again.
    ASSERT_TRUE(world.game().mark_in_gesture(1));
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(world.save().get_unfinished(level_id)["cells"][1], PuzzleTypes::CELL_MARKED);
    EXPECT_TRUE(files.exists(SaveManager::SAVE_PATH));

    lifecycle.application_state_changed(Qt::ApplicationHidden);
    lifecycle.application_state_changed(Qt::ApplicationInactive);
    // Hidden and Inactive each notify once more, so two earlier notifications become four;
    // successive states are not merged.
    EXPECT_EQ(notifications, 4);
}

// --- the shell idle ----------------------------------------------------------------------

TEST_F(ShellWorld, AnIdleShellRunsNoTimer) {
    ScreenHost host;
    FrameTicker ticker;
    host.resize(393, 852);
    const UiContext ui{world.services->audio, world.platform, world.game()};
    host.show_screen(std::make_unique<GameplayScreen>(*world.services, ui, world.clock,
                                                      world.scheduler, world.random, ticker));
    host.show();
    spin_ms(30);  // shown and painted
    EXPECT_FALSE(ticker.running());
    // Counts the whole tree under the host, so a timer started by any widget inside the game
    // screen would show up here too.
    EXPECT_EQ(timers_of({&host, &ticker}), 0);
    EXPECT_TRUE(host.grab().save(screenshot_path("shell_idle")));
}

}  // namespace
}  // namespace tw
