// The real game in its own process on a private X server, played with `xdotool key` alone:
// past the splashes, Play on home, level 1 cleared by the arrows and Enter. Screenshots of the
// real window land beside the widget tests' own.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"

namespace tw {
namespace {

// The arrow keys that walk a cursor on an n × n board from tile `from` to tile `to`.
std::vector<QString> walk(int n, int from, int to) {
    std::vector<QString> keys;
    for (int r = from / n; r < to / n; ++r)
        keys.push_back(QStringLiteral("Down"));
    for (int r = from / n; r > to / n; --r)
        keys.push_back(QStringLiteral("Up"));
    for (int c = from % n; c < to % n; ++c)
        keys.push_back(QStringLiteral("Right"));
    for (int c = from % n; c > to % n; --c)
        keys.push_back(QStringLiteral("Left"));
    return keys;
}

class KeyboardEndToEnd : public ::testing::Test {
  protected:
    QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QString import_tool = QStandardPaths::findExecutable(QStringLiteral("import"));
    QTemporaryDir home;
    QProcess server;
    QProcess game;
    QString display;

    void TearDown() override {
        for (QProcess* p : {&game, &server}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    QProcessEnvironment x_env() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("DISPLAY"), display);
        return env;
    }

    // Runs an X tool to its end; its standard output.
    QString run(const QString& program, const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(x_env());
        tool.start(program, args);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            ADD_FAILURE() << program.toStdString() << " did not finish";
            return {};
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }
    void keys(const std::vector<QString>& names) {
        if (names.empty()) return;
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
        for (const QString& n : names)
            args << n;
        run(xdotool, args);
    }
    void shot(const char* name) {
        if (import_tool.isEmpty()) return;
        const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        run(import_tool, {QStringLiteral("-window"), QStringLiteral("root"),
                          dir + QStringLiteral("/e2e_keyboard_") + QLatin1String(name) +
                              QStringLiteral(".png")});
    }
    static void wait_ms(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

    bool start_server() {
        server.start(
            xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("600x1000x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000 && !server.canReadLine())
            server.waitForReadyRead(200);
        const QString number = QString::fromLatin1(server.readLine()).trimmed();
        if (number.isEmpty()) return false;
        display = QLatin1Char(':') + number;
        return true;
    }

    // A save in a fresh home whose first level's tutorial was skipped, so level 1 opens
    // straight onto its board.
    void write_save() {
        const QString dir =
            home.path() + QStringLiteral("/.local/share/Pindlebar Studio/Tumblewick");
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile file(dir + QStringLiteral("/tumblewick_save.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const nlohmann::json save = {{"settings", {{"interactive_tutorial_status", "skipped"}}}};
        file.write(QByteArray::fromStdString(save.dump()));
    }
    nlohmann::json read_save() {
        QFile file(
            home.path() +
            QStringLiteral("/.local/share/Pindlebar Studio/Tumblewick/tumblewick_save.json"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    }

    void start_game() {
        QProcessEnvironment env = x_env();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
        const QString runtime = home.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(home.path());
        game.setProcessChannelMode(QProcess::MergedChannels);
        game.start(QStringLiteral(TUMBLEWICK_GAME_BINARY), {});
        game.waitForStarted(5000);
    }

    // The game's window, once it is mapped; "" after 15 seconds without it.
    QString find_window() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            const QString ids =
                run(xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("^Tumblewick$")});
            if (!ids.isEmpty()) return ids.split(QLatin1Char('\n')).first();
            wait_ms(100);
        }
        return {};
    }
};

TEST_F(KeyboardEndToEnd, HomeToAClearedLevelWithTheKeysAlone) {
    if (xvfb.isEmpty() || xdotool.isEmpty()) {
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps installs both)";
    }
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(start_server()) << "Xvfb gave no display";
    write_save();

    // Level 1's seats, from the shipped levels the game reads too.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    world.game().start_level(1);
    ASSERT_TRUE(world.game().board().has_value());
    const int n = world.game().board()->size;
    const std::set<int> seats = world.game().board()->solution_set;
    ASSERT_EQ(static_cast<int>(seats.size()), n);

    start_game();
    const QString window = find_window();
    ASSERT_FALSE(window.isEmpty())
        << "no window named Tumblewick on " << display.toStdString() << "\n"
        << game.readAll().toStdString();
    // No window manager runs here: the window takes the keyboard by itself.
    run(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});

    // Esc passes each splash and does nothing on home, so a few land home whatever the pace.
    for (int k = 0; k < 8; ++k) {
        keys({QStringLiteral("Escape")});
        wait_ms(400);
    }
    wait_ms(600);
    shot("1_home");
    keys({QStringLiteral("Return")});  // Play has the first focus on home
    wait_ms(1500);

    int cursor = 0;  // top-left when the board opens
    bool first = true;
    for (int seat : seats) {
        std::vector<QString> way = walk(n, cursor, seat);
        way.push_back(QStringLiteral("Return"));
        keys(way);
        cursor = seat;
        if (first) {
            wait_ms(300);
            shot("2_board_cursor");
            first = false;
        }
        wait_ms(150);
    }

    QElapsedTimer timer;
    timer.start();
    nlohmann::json save;
    while (timer.elapsed() < 10000) {
        save = read_save();
        if (save.is_object() && save.contains("completed") && save["completed"].contains("1"))
            break;
        wait_ms(200);
    }
    wait_ms(1500);
    shot("3_cleared");
    ASSERT_TRUE(save.is_object()) << game.readAll().toStdString();
    ASSERT_TRUE(save["completed"].contains("1")) << save.dump();
    EXPECT_TRUE(save["completed"]["1"].contains("stars")) << save["completed"]["1"].dump();
    // Still running: nothing on the way crashed it.
    EXPECT_FALSE(game.waitForFinished(0)) << game.readAll().toStdString();
    EXPECT_EQ(game.state(), QProcess::Running);
}

}  // namespace
}  // namespace tw
