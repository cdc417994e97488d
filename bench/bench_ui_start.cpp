// Cold start of the game window: from building the game (ports, services, window, first
// screen) to the gameplay screen drawn once, each run on a fresh, empty data directory.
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
#include "ui/board/board_view.hpp"
#include "ui/game_app.hpp"
#include "ui/screens/gameplay_screen.hpp"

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

// The board is the last thing the first paint of the screen reaches that matters; once the
// pass that painted it returns, the whole window has been drawn and flushed.
void BM_cold_start_to_drawn_gameplay(benchmark::State& state) {
    std::vector<double> ms;
    double first_ms = -1.0;
    for (auto _ : state) {
        forget_user_files();
        PaintWatch watch;
        const auto start = Clock::now();
        auto game = std::make_unique<tw::GameApp>();
        auto* screen = qobject_cast<tw::GameplayScreen*>(game->window().current_screen());
        if (!screen || !screen->board_view()) {
            state.SkipWithError("the game opened no gameplay screen");
            break;
        }
        screen->board_view()->installEventFilter(&watch);
        game->show();
        QElapsedTimer waited;
        waited.start();
        while (!watch.painted && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double run = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!watch.painted) {
            state.SkipWithError("the gameplay screen was never painted");
            break;
        }
        state.SetIterationTime(run / 1000.0);
        ms.push_back(run);
        if (first_ms < 0) first_ms = run;

        screen->board_view()->removeEventFilter(&watch);
        game.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    forget_user_files();
    tw::bench::report_ms(state, ms);
    state.counters["first_ms"] = first_ms;
    state.counters["before_ms"] = tw::bench::app_setup_ms();
}

BENCHMARK(BM_cold_start_to_drawn_gameplay)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
