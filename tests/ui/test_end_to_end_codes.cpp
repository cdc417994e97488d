// Board codes as a player meets them in the real GameApp: the level select's "Play a code",
// a code typed key by key, its board played to the end, and the completion screen that
// shares the board's code; a mistyped code refused with its reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

#include "puzzle/board_code.hpp"
#include "puzzle/board_input.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "services/save_manager.hpp"
#include "ui/board/board_view.hpp"
#include "ui/game_app.hpp"
#include "ui/screens/code_entry_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/meadow_moment.hpp"

namespace tw {
namespace {

// Plays GameApp in the test's own process by sending mouse and key events straight to its widgets,
// then pumping the Qt event loop until a condition holds or a time limit passes. The fixture first
// points the app at a scratch data directory, because the paths follow from the application names
// and test mode. The test then alternates input, a bounded wait for the next screen and a short
// settling spin before a screenshot. One generated puzzle supplies both the code that is typed and
// the tiles that are clicked, so the completion label and the clipboard are checked against the
// same string.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The limit is looked at only after done() has failed, so a condition that already holds
        // succeeds whatever the timeout.
        if (timer.elapsed() > timeout_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() alone does not deliver deferred deletes. Without this line a screen that
        // was replaced would stay in the object tree, and findChild could still return it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    // The extra second is slack, so the condition ends the wait and not the limit: spin(200) stops
    // at about 200 ms and would be cut off only after 1200.
    wait_until([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

void click_at(QWidget* target, QPointF pos) {
    const QPointF global = target->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // buttons() describes the state after the event, so the release names the left button as its
    // cause but reports none held, while the press reports it held.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Sent events reach hidden widgets too, so the checks keep the test to buttons a player could
// really press. A fatal assertion leaves only this helper; the caller goes on with its next line.
void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    click_at(button, QRectF(button->rect()).center());
}

// Each character as a key press and release, as a keyboard would send it.
void type_text(QWidget* field, const QString& text) {
    for (const QChar ch : text) {
        // Qt's codes for Latin letters are the upper-case values, so 'k' is sent with the code of
        // 'K' while the event's text stays 'k'. The text is what a line edit inserts.
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &up);
    }
}

// For keys that act by their code, such as Return and Backspace; the events carry no text, so
// nothing is inserted.
void key(QWidget* field, int code) {
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(field, &up);
}

// Gives each test an empty data directory of its own. Application name, organization and test mode
// are process-wide, so they are set before a GameApp exists and put back afterwards for other
// tests in the same binary.
class CodesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        _old_app = QCoreApplication::applicationName();
        _old_org = QCoreApplication::organizationName();
        QCoreApplication::setApplicationName(QStringLiteral("tumblewick_e2e_codes"));
        QCoreApplication::setOrganizationName(QStringLiteral("tumblewick_tests"));
        QStandardPaths::setTestModeEnabled(true);
        // Must come after the names and test mode are set, since all three shape this path. It is
        // kept in a member so that TearDown removes exactly the directory SetUp chose.
        _data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        ASSERT_FALSE(_data_dir.isEmpty());
        // A run that was cut short may have left a save behind, and the game would then start from
        // that progress.
        QDir(_data_dir).removeRecursively();
        QDir().mkpath(QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR));
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp failed. An empty path makes QDir mean the
        // working directory, which must not be removed recursively.
        if (!_data_dir.isEmpty()) {
            QDir(_data_dir).removeRecursively();
            // rmdir removes only an empty directory, so the parent folder stays if anything else
            // is in it.
            QDir().rmdir(QFileInfo(_data_dir).absolutePath());
        }
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(_old_app);
        QCoreApplication::setOrganizationName(_old_org);
    }
    void shot(QWidget& widget, const char* name) {
        const QString path = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR) +
                             QStringLiteral("/e2e_codes_") + QString::fromLatin1(name) +
                             QStringLiteral(".png");
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }
    QString _data_dir;

  private:
    QString _old_app;
    QString _old_org;
};

TEST_F(CodesEndToEnd, ATypedCodeOpensItsBoardAndItsClearSharesTheCode) {
    PuzzleGenerator generator;
    // Generating the board outside the game gives the test its regions, for the code, and its
    // solution, for the clicks, before the game has seen either.
    const GeneratorResult puzzle = generator.generate_unique(6, 2718, 400);
    ASSERT_TRUE(puzzle.ok);
    const std::string code = BoardCode::encode(puzzle.size, puzzle.regions);

    GameApp game;
    game.show();
    ScreenHost& window = game.window();
    ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 15000));
    spin(200);

    // Home's buttons are where they were; the way in is the level select.
    auto* levels_entry = window.findChild<QAbstractButton*>(QStringLiteral("nav_levels"));
    press(levels_entry);
    ASSERT_TRUE(
        wait_until([&] { return window.findChild<LevelSelectScreen*>() != nullptr; }, 3000));
    LevelSelectScreen* levels = window.findChild<LevelSelectScreen*>();
    spin(200);
    shot(window, "01_levels");
    press(levels->play_code_button());
    ASSERT_TRUE(wait_until([&] { return window.findChild<CodeEntryScreen*>() != nullptr; }, 3000));
    CodeEntryScreen* entry = window.findChild<CodeEntryScreen*>();

    // A slip of one symbol is refused with its reason, and nothing starts.
    std::string slip = code;
    // The replacement differs from the original whatever stands there: 'K' becomes 'M' and any
    // other symbol becomes 'K'. The change is made before grouping, so index 5 counts symbols of
    // the code and not separators.
    slip[5] = slip[5] == 'K' ? 'M' : 'K';
    type_text(entry->code_field(), QString::fromStdString(BoardCode::grouped(slip)).toLower());
    key(entry->code_field(), Qt::Key_Return);
    spin(100);
    EXPECT_EQ(entry->message_label()->text(),
              QStringLiteral("The code does not check out: a symbol is mistyped."));
    EXPECT_EQ(window.findChild<GameplayScreen*>(), nullptr);
    shot(window, "02_mistyped");

    // Typed again, right this time, in small letters with spaces.
    entry->code_field()->selectAll();
    key(entry->code_field(), Qt::Key_Backspace);
    type_text(entry->code_field(), QString::fromStdString(BoardCode::grouped(code)).toLower());
    // The refusal must be gone once the right code is in the field, before Play is pressed.
    EXPECT_EQ(entry->message_label()->text(), QString());
    shot(window, "03_typed");
    press(entry->play_button());
    ASSERT_TRUE(wait_until([&] { return window.findChild<GameplayScreen*>() != nullptr; }, 3000));
    GameplayScreen* play = window.findChild<GameplayScreen*>();
    spin(300);
    EXPECT_EQ(play->level_label()->text(), QStringLiteral("Board code"));
    shot(window, "04_board");

    // The board is the code's own, meadow ids and all.
    BoardView* board = play->board_view();
    ASSERT_NE(board, nullptr);
    // The puzzle is const, so a copy is sorted; the tiles are then clicked in index order.
    std::vector<int> solution = puzzle.solution;
    std::sort(solution.begin(), solution.end());
    for (const int index : solution) {
        const QPointF centre = board->cell_rect(index).center();
        click_at(board, centre);
        // Keeps the two clicks on a tile about 40 ms apart, so that they count as one double
        // click.
        spin(40);
        click_at(board, centre);
        // Waiting past DOUBLE_MS closes the double-click window, so the first click on the next
        // tile cannot pair with the last one here.
        spin(BoardInput::DOUBLE_MS + 80);
        // Once the meadow moment is up the board is finished, and no further clicks are sent to
        // it.
        if (play->meadow_moment()) break;
    }
    ASSERT_TRUE(wait_until([&] { return play->meadow_moment() != nullptr; }, 6000));
    spin(300);
    press(play->meadow_moment()->next_button());
    ASSERT_TRUE(wait_until([&] { return window.findChild<CompletionScreen*>() != nullptr; }, 5000));
    CompletionScreen* done = window.findChild<CompletionScreen*>();
    EXPECT_EQ(done->mode(), CompletionScreen::Mode::CODE);
    ASSERT_NE(done->code_label(), nullptr);
    EXPECT_EQ(done->code_label()->text(),
              QStringLiteral("Board code  ·  ") + QString::fromStdString(BoardCode::grouped(code)));
    spin(600);
    shot(window, "05_completion");

    // Sharing copies the result with the code; the code names the same board.
    done->set_clipboard_available(true);
    press(done->share_button());
    EXPECT_EQ(done->last_share_result(), "copied");
    EXPECT_EQ(done->share_button()->text(), CompletionScreen::COPIED_TEXT);
    // Checked with contains, because the shared text holds the result as well as the code.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
        QString::fromStdString(BoardCode::grouped(code))))
        << QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace
}  // namespace tw
