// Cold start of the game window inside this process: from building the game (ports, services,
// window, first screen) to its first screen, the studio splash, drawn once, each run on a
// fresh, empty data directory. (tumblewick-bench-start times the whole program from exec.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QStandardPaths>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_ui.hpp"
#include "ui/game_app.hpp"
#include "ui/screens/studio_splash_screen.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the first paint event that reaches the watched widget.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void forget_user_files() {
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    dir.removeRecursively();
    // The organisation's directory too, when nothing else lives in it.
    if (dir.cdUp()) QDir().rmdir(dir.path());
}

// The first screen is the studio splash; once the pass that painted it returns, the window
// has been drawn and flushed.
void BM_cold_start_to_drawn_first_screen(benchmark::State& state) {
    std::vector<double> ms;
    double first_ms = -1.0;
    for (auto _ : state) {
        forget_user_files();
        PaintWatch watch;
        const auto start = Clock::now();
        auto game = std::make_unique<tw::GameApp>();
        QWidget* screen = game->window().current_screen();
        if (!qobject_cast<tw::StudioSplashScreen*>(screen)) {
            state.SkipWithError("the game did not open on the studio splash");
            break;
        }
        screen->installEventFilter(&watch);
        game->show();
        QElapsedTimer waited;
        waited.start();
        while (!watch.painted && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double run = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!watch.painted) {
            state.SkipWithError("the studio splash was never painted");
            break;
        }
        state.SetIterationTime(run / 1000.0);
        ms.push_back(run);
        if (first_ms < 0) first_ms = run;

        screen->removeEventFilter(&watch);
        game.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    forget_user_files();
    tw::bench::report_ms(state, ms);
    state.counters["first_ms"] = first_ms;
    state.counters["before_ms"] = tw::bench::app_setup_ms();
}

BENCHMARK(BM_cold_start_to_drawn_first_screen)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
