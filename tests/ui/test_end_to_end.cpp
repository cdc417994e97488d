// The whole game as a player meets it: the real GameApp on real time, from a fresh save
// through the splashes, home, the first level and its clear, on to level 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardPaths>
#include <functional>
#include <nlohmann/json.hpp>

#include "puzzle/board_input.hpp"
#include "services/save_manager.hpp"
#include "ui/board/board_view.hpp"
#include "ui/game_app.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/animals_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level1_tutorial.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/meadow_moment.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/studio_splash_screen.hpp"

namespace tw {
namespace {

// Runs the event loop until `done` holds or `timeout_ms` of real time has passed.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void flush_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    wait_until([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

void click_at(QWidget* target, QPointF pos) {
    const QPointF global = target->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    click_at(button, QRectF(button->rect()).center());
}

// Two clicks well inside the double-tap window seat a friend.
void double_click_tile(BoardView* view, int index) {
    const QPointF centre = view->cell_rect(index).center();
    ASSERT_FALSE(view->cell_rect(index).isEmpty());
    click_at(view, centre);
    spin(40);
    click_at(view, centre);
}

// The application's names pick the data directory; the test gives them its own.
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _old_app = QCoreApplication::applicationName();
        _old_org = QCoreApplication::organizationName();
        // The process id keeps two runs at once on one machine (two build trees) from
        // removing each other's save.
        QCoreApplication::setApplicationName(
            QStringLiteral("tumblewick_e2e_test_%1").arg(QCoreApplication::applicationPid()));
        QCoreApplication::setOrganizationName(QStringLiteral("tumblewick_tests"));
        QStandardPaths::setTestModeEnabled(true);
        _data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        ASSERT_FALSE(_data_dir.isEmpty());
        QDir(_data_dir).removeRecursively();
        QDir().mkpath(QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR));
    }

    void TearDown() override {
        if (!_data_dir.isEmpty()) {
            QDir(_data_dir).removeRecursively();
            // The organization's folder too, once nothing else is in it.
            QDir().rmdir(QFileInfo(_data_dir).absolutePath());
        }
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(_old_app);
        QCoreApplication::setOrganizationName(_old_org);
    }

    void shot(QWidget& widget, const char* name) {
        const QString path = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR) + QStringLiteral("/e2e_") +
                             QString::fromLatin1(name) + QStringLiteral(".png");
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // The software-centre pictures (packaging/screenshots, the AppStream record's): the
    // window drawn at twice its size, as on a phone's screen. `make store-screenshots`
    // copies them from the build tree.
    void store_shot(QWidget& widget, const char* name) {
        const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR "/store");
        QDir().mkpath(dir);
        QImage image(widget.size() * STORE_SCALE, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(STORE_SCALE);
        image.fill(Qt::white);
        widget.render(&image);
        const QString path =
            dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png");
        EXPECT_EQ(image.size(), QSize(GameApp::WINDOW_WIDTH, GameApp::WINDOW_HEIGHT) * 2);
        EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32).save(path)) << path.toStdString();
    }
    static constexpr int STORE_SCALE = 2;

    QString _data_dir;

  private:
    QString _old_app;
    QString _old_org;
};

TEST_F(EndToEndTest, FreshSaveFromSplashesThroughLevelOneToLevelTwo) {
    {
        GameApp game;
        game.show();
        ScreenHost& window = game.window();
        shot(window, "01_studio_splash");

        // Studio splash, then the title splash, then home without a touch.
        ASSERT_TRUE(wait_until([&] { return window.findChild<SplashScreen*>() != nullptr; }, 8000));
        spin(300);
        shot(window, "02_title_splash");
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 6000));
        spin(300);
        HomeScreen* home = window.findChild<HomeScreen*>();
        shot(window, "03_home");
        store_shot(window, "home");
        ASSERT_NE(home->play_button(), nullptr);
        EXPECT_EQ(home->play_button()->text(), QStringLiteral("Play  ·  Level 1"));

        // Level 1 opens with its interactive tutorial; the player skips it.
        press(home->play_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<GameplayScreen*>() != nullptr; }, 3000));
        GameplayScreen* play = window.findChild<GameplayScreen*>();
        ASSERT_TRUE(wait_until([&] { return play->interactive_tutorial() != nullptr; }, 3000));
        spin(400);
        EXPECT_EQ(play->level_label()->text(), QStringLiteral("Level 1"));
        shot(window, "04_tutorial");
        Level1Tutorial* tutorial = play->interactive_tutorial();
        ASSERT_TRUE(wait_until([&] { return tutorial->skip_button()->isVisible(); }, 3000));
        press(tutorial->skip_button());
        ASSERT_TRUE(wait_until(
            [&] {
                return play->interactive_tutorial() == nullptr ||
                       !play->interactive_tutorial()->isVisible();
            },
            3000));
        spin(400);
        shot(window, "05_tutorial_skipped");

        // Level 1's solution, seated by double clicks; the wait keeps clicks on separate
        // tiles from reading as one double tap.
        BoardView* board = play->board_view();
        ASSERT_NE(board, nullptr);
        for (int index : {2, 4, 11, 13}) {
            double_click_tile(board, index);
            spin(BoardInput::DOUBLE_MS + 80);
            if (index == 4) store_shot(window, "gameplay");
            if (play->meadow_moment()) break;
        }
        shot(window, "06_seated");
        ASSERT_TRUE(wait_until([&] { return play->meadow_moment() != nullptr; }, 6000));
        MeadowMoment* moment = play->meadow_moment();
        EXPECT_EQ(moment->title()->text(), MeadowMoment::TITLE);
        ASSERT_NE(moment->next_button(), nullptr);
        EXPECT_EQ(moment->next_button()->text(), QStringLiteral("Next Level"));
        spin(600);
        shot(window, "07_meadow_moment");

        // "Next Level" on the card leads to the completion screen for level 1.
        press(moment->next_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<CompletionScreen*>() != nullptr; }, 5000));
        CompletionScreen* done = window.findChild<CompletionScreen*>();
        EXPECT_EQ(done->mode(), CompletionScreen::Mode::CAMPAIGN);
        EXPECT_EQ(done->level_id(), 1);
        spin(800);
        shot(window, "08_completion");
        store_shot(window, "completion");
        ASSERT_NE(done->next_button(), nullptr);
        EXPECT_EQ(done->next_button()->text(), QStringLiteral("▶  Next Level"));

        // Its next-level button passes through the ad service and opens level 2.
        press(done->next_button());
        ASSERT_TRUE(wait_until(
            [&] {
                auto* next = window.findChild<GameplayScreen*>();
                return window.findChild<CompletionScreen*>() == nullptr && next &&
                       next->level_label()->text() == QStringLiteral("Level 2");
            },
            8000));
        spin(400);
        shot(window, "09_level_2");
    }

    // The save on disk records level 1's clear.
    QFile file(QDir(_data_dir).filePath(QString::fromLatin1(SaveManager::SAVE_PATH)));
    ASSERT_TRUE(file.exists()) << file.fileName().toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const nlohmann::json save = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    ASSERT_FALSE(save.is_discarded());
    ASSERT_TRUE(save.contains("completed"));
    ASSERT_TRUE(save["completed"].contains("1")) << save["completed"].dump();
    EXPECT_TRUE(save["completed"]["1"].contains("stars")) << save["completed"]["1"].dump();
    EXPECT_FALSE(save["completed"].contains("2"));
}

// Android's Back, as the window gets it from the focused screen: it is left unhandled (so
// Android leaves the app) only on home; elsewhere it goes home or keeps the player in place.
bool send_back(ScreenHost& window) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || !window.isAncestorOf(target)) target = window.current_screen();
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(target, &back);
    return back.isAccepted();
}

TEST_F(EndToEndTest, AndroidBackLeavesTheAppOnlyFromHome) {
    GameApp game;
    game.show();
    ScreenHost& window = game.window();
    ASSERT_NE(window.findChild<StudioSplashScreen*>(), nullptr);
    EXPECT_TRUE(send_back(window)) << "the studio splash keeps Back";
    EXPECT_NE(window.findChild<StudioSplashScreen*>(), nullptr);
    ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 14000));
    spin(100);
    EXPECT_FALSE(send_back(window)) << "home lets Back through, so Android leaves the app";

    // From each screen of the bottom navigation, Back comes home and is taken.
    for (const char* nav : {"nav_levels", "nav_animals"}) {
        SCOPED_TRACE(nav);
        auto* home = window.findChild<HomeScreen*>();
        ASSERT_NE(home, nullptr);
        press(home->findChild<QWidget*>(QString::fromLatin1(nav)));
        ASSERT_TRUE(wait_until(
            [&] {
                return window.findChild<LevelSelectScreen*>() != nullptr ||
                       window.findChild<AnimalsScreen*>() != nullptr;
            },
            3000));
        spin(50);
        EXPECT_TRUE(send_back(window));
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 3000));
        flush_deletes();
        EXPECT_EQ(window.findChild<LevelSelectScreen*>(), nullptr);
        EXPECT_EQ(window.findChild<AnimalsScreen*>(), nullptr);
        spin(50);
    }
    EXPECT_FALSE(send_back(window));
}

}  // namespace
}  // namespace tw
