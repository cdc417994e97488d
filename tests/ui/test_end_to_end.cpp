// The whole game as a player meets it: the real GameApp on real time, from a fresh save
// through the splashes, home, the first level and its clear, on to level 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <nlohmann/json.hpp>

#include "puzzle/board_code.hpp"
#include "puzzle/board_input.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "services/save_manager.hpp"
#include "ui/board/board_view.hpp"
#include "ui/game_app.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/animals_screen.hpp"
#include "ui/screens/backup_flow.hpp"
#include "ui/screens/code_entry_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level1_tutorial.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/meadow_moment.hpp"
#include "ui/screens/settings_panel.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/stats_screen.hpp"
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

// The save (or any JSON file) as it is on disk now.
nlohmann::json read_json(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nlohmann::json();
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

KitButton* button_in(QWidget* host, const QString& text) {
    for (KitButton* button : host->findChildren<KitButton*>())
        if (button->text() == text) return button;
    return nullptr;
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

// The extras as a player reaches them: a board code typed on "Play a code" opens its board,
// whose clear shares the code and shows in the stats chart; the progress then backed up, the
// save wiped, and the backup restored on the fresh save, while a damaged file changes nothing.
TEST_F(EndToEndTest, CodeBoardToStatsThenABackupRestoredOnAFreshSave) {
    PuzzleGenerator generator;
    GeneratorResult made;
    for (int64_t seed = 7; !made.ok; ++seed)
        made = generator.generate_unique(5, seed, 200);
    const std::string code = BoardCode::grouped(BoardCode::encode(5, made.regions));
    QTemporaryDir backups;
    const QString backup_path = backups.filePath(QStringLiteral("progress.json"));
    const QString save_path = QDir(_data_dir).filePath(QString::fromLatin1(SaveManager::SAVE_PATH));
    {
        GameApp game;
        game.show();
        ScreenHost& window = game.window();
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 14000));
        spin(200);
        press(window.findChild<HomeScreen*>()->findChild<QWidget*>(QStringLiteral("nav_levels")));
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<LevelSelectScreen*>() != nullptr; }, 3000));
        spin(100);
        press(window.findChild<LevelSelectScreen*>()->play_code_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<CodeEntryScreen*>() != nullptr; }, 3000));
        spin(100);
        CodeEntryScreen* entry = window.findChild<CodeEntryScreen*>();
        // Pasted as a person might have it: small letters, no grouping.
        entry->code_field()->insert(QString::fromStdString(code).toLower().remove(' '));
        shot(window, "10_code_typed");
        press(entry->play_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<GameplayScreen*>() != nullptr; }, 3000));
        GameplayScreen* play = window.findChild<GameplayScreen*>();
        spin(400);
        BoardView* board = play->board_view();
        ASSERT_NE(board, nullptr);
        for (int index : made.solution) {
            double_click_tile(board, index);
            spin(BoardInput::DOUBLE_MS + 80);
        }
        ASSERT_TRUE(wait_until([&] { return play->meadow_moment() != nullptr; }, 6000));
        spin(600);
        press(play->meadow_moment()->next_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<CompletionScreen*>() != nullptr; }, 5000));
        CompletionScreen* done = window.findChild<CompletionScreen*>();
        EXPECT_EQ(done->mode(), CompletionScreen::Mode::CODE);
        spin(800);
        ASSERT_NE(done->share_button(), nullptr);
        press(done->share_button());
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QString::fromStdString(code)))
            << QGuiApplication::clipboard()->text().toStdString();
        shot(window, "11_code_cleared");

        // The clear is in the player's numbers.
        press(done->home_button());
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 5000));
        spin(200);
        press(window.findChild<HomeScreen*>()->findChild<QWidget*>(QStringLiteral("nav_levels")));
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<LevelSelectScreen*>() != nullptr; }, 3000));
        spin(100);
        press(window.findChild<LevelSelectScreen*>()->stats_button());
        ASSERT_TRUE(wait_until([&] { return window.findChild<StatsScreen*>() != nullptr; }, 3000));
        spin(200);
        StatsScreen* stats = window.findChild<StatsScreen*>();
        ASSERT_NE(stats->chart(), nullptr);
        ASSERT_EQ(stats->chart()->times().size(), 1u);
        EXPECT_GT(stats->chart()->times()[0], 0);
        EXPECT_EQ(stats->shown_size(), 5);
        shot(window, "12_stats");

        // Backed up from the settings, to the file the dialog would have picked.
        game.ui().shared<BackupPorts>().choose_save = [&](QWidget*, const QString&) {
            return backup_path;
        };
        press(stats->back_button());
        ASSERT_TRUE(
            wait_until([&] { return window.findChild<LevelSelectScreen*>() != nullptr; }, 3000));
        spin(100);
        press(window.findChild<LevelSelectScreen*>()->findChild<QWidget*>(
            QStringLiteral("nav_home")));
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 3000));
        spin(200);
        press(window.findChild<HomeScreen*>()->settings_button());
        auto* panel = window.findChild<SettingsPanel*>();
        ASSERT_NE(panel, nullptr);
        press(panel->back_up_button());
        EXPECT_EQ(panel->backup_status()->text(), QStringLiteral("Backed up to progress.json."));
    }
    ASSERT_TRUE(QFile::exists(backup_path));
    const nlohmann::json before = read_json(save_path);
    ASSERT_EQ(before["clear_history"].size(), 1u);

    // A fresh save: the old one is gone.
    ASSERT_TRUE(QFile::remove(save_path));
    GameApp game;
    game.show();
    ScreenHost& window = game.window();
    ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 14000));
    spin(200);
    QString chosen = backup_path;
    game.ui().shared<BackupPorts>().choose_open = [&](QWidget*) { return chosen; };
    press(window.findChild<HomeScreen*>()->settings_button());
    auto* panel = window.findChild<SettingsPanel*>();
    ASSERT_NE(panel, nullptr);

    // A damaged file first: refused, and nothing written.
    QTemporaryDir scratch;
    chosen = scratch.filePath(QStringLiteral("damaged.json"));
    {
        QFile damaged(chosen);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(R"({"version": 3, "completed": {"1": )");
    }
    const QByteArray fresh_bytes = read_bytes(save_path);
    press(panel->restore_progress_button());
    ModalLayer* refusal = panel->backup_flow()->dialog();
    ASSERT_NE(refusal, nullptr);
    spin(100);
    shot(window, "13_restore_refused");
    press(button_in(refusal, QStringLiteral("OK")));
    spin(100);
    EXPECT_EQ(read_bytes(save_path), fresh_bytes);

    // The backup: its summary, then every record back.
    chosen = backup_path;
    press(panel->restore_progress_button());
    ModalLayer* ask = panel->backup_flow()->dialog();
    ASSERT_NE(ask, nullptr);
    spin(100);
    shot(window, "14_restore_summary");
    EXPECT_TRUE(ask->findChild<QLabel*>(QStringLiteral("restore_summary"))
                    ->text()
                    .startsWith(QStringLiteral("1 more clear in your stats, best streak 1")));
    press(button_in(ask, QStringLiteral("Restore")));
    spin(100);
    const nlohmann::json after = read_json(save_path);
    EXPECT_EQ(after["clear_history"], before["clear_history"]);
    EXPECT_EQ(after["streaks"]["best"], before["streaks"]["best"]);
    EXPECT_EQ(after["streaks"]["days"], before["streaks"]["days"]);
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
