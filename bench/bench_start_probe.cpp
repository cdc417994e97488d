// The game as a player starts it: the real program, run from scratch with an empty home
// directory on an X display, watched from outside. For each run it notes when the window
// first shows something other than black (the studio still), how much processor time the
// program (all of its threads) has used 4 s after it was started, and its resident memory
// 8 s after, once the intro and the title splash have led to the home screen.
//
// Usage: tumblewick-bench-start [--goals=FILE] [--runs=N] [--game=PATH]; needs DISPLAY (an
// Xvfb started with -br, so the empty screen is black).
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <vector>

#include "bench_goals.hpp"

namespace {

constexpr int WINDOW_W = 393;
constexpr int WINDOW_H = 852;
constexpr int CPU_AT_MS = 4000;
constexpr int RSS_AT_MS = 8000;
constexpr int GIVE_UP_MS = 5000;

// True when some pixel of the game window's area is clearly not black.
bool shows_something(QScreen* screen) {
    const QImage shot = screen->grabWindow(0, 0, 0, WINDOW_W, WINDOW_H).toImage();
    for (int y = 4; y < shot.height(); y += 8) {
        for (int x = 4; x < shot.width(); x += 8) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) > 24 || qGreen(p) > 24 || qBlue(p) > 24) return true;
        }
    }
    return false;
}

// User plus system time of the process and all its threads, in milliseconds.
double cpu_ms(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();  // utime, stime
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double rss_mb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024.0;
    }
    return -1;
}

void wait_until(const QElapsedTimer& since, int ms) {
    while (since.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

struct Run {
    double first_visible_ms = -1;
    double cpu_ms = -1;
    double rss_mb = -1;
};

Run run_once(const QString& game, QScreen* screen) {
    Run run;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(xdg));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer since;
    since.start();
    process.start(game, {});
    if (!process.waitForStarted(2000)) {
        std::fprintf(stderr, "could not start %s\n", qPrintable(game));
        return run;
    }
    while (since.elapsed() < GIVE_UP_MS) {
        if (shows_something(screen)) {
            run.first_visible_ms = static_cast<double>(since.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(1);
    }
    wait_until(since, CPU_AT_MS);
    run.cpu_ms = cpu_ms(process.processId());
    wait_until(since, RSS_AT_MS);
    run.rss_mb = rss_mb(process.processId());
    process.terminate();
    if (!process.waitForFinished(3000)) process.kill();
    process.waitForFinished(1000);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (tw::bench::take_goal_flags(argc, argv)) return tw::bench::print_goals_file();
    int runs = 5;
    QString game;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--runs="))) runs = arg.mid(7).toInt();
        if (arg.startsWith(QStringLiteral("--game="))) game = arg.mid(7);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (game.isEmpty())
        game = QCoreApplication::applicationDirPath() + QStringLiteral("/tumblewick");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || shows_something(screen)) {
        std::fprintf(stderr, "the display must start black (Xvfb -br) and empty\n");
        return 1;
    }
    std::vector<double> first, cpu, rss;
    std::printf("%-5s %18s %16s %14s\n", "run", "first visible ms", "CPU in 4 s ms",
                "RSS at 8 s MB");
    for (int k = 0; k < runs; ++k) {
        const Run r = run_once(game, screen);
        std::printf("%-5d %18.1f %16.0f %14.1f\n", k + 1, r.first_visible_ms, r.cpu_ms, r.rss_mb);
        first.push_back(r.first_visible_ms < 0 ? 1e9 : r.first_visible_ms);
        cpu.push_back(r.cpu_ms);
        rss.push_back(r.rss_mb);
        QThread::msleep(300);  // the window gone before the next run looks at the screen
    }
    const tw::bench::Spread f = tw::bench::spread_of(first);
    const tw::bench::Spread c = tw::bench::spread_of(cpu);
    const tw::bench::Spread m = tw::bench::spread_of(rss);
    tw::bench::note_goal("start: exec to first visible content, median", f.median, 250, "ms");
    tw::bench::note_goal("start: CPU in the first 4 s, median", c.median, 1000, "ms");
    tw::bench::note_goal("start: resident memory on home after the intro, worst", m.worst, 130,
                         "MB");
    tw::bench::finish_goals();
    return 0;
}
