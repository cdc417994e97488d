// Entry of the UI benchmarks: one QApplication on the offscreen platform, named and given its
// fonts as the game's own start does, with that start-up timed once on its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench_goals.hpp"
#include "bench_ui.hpp"
#include "services/brand.hpp"
#include "ui/game_app.hpp"

namespace tw::bench {

namespace {
double setup_ms = 0.0;
}  // namespace

void set_app_setup_ms(double ms) {
    setup_ms = ms;
}

double app_setup_ms() {
    return setup_ms;
}

void report_ms(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["runs"] = static_cast<double>(ms.size());
}

}  // namespace tw::bench

int main(int argc, char** argv) {
    // Painting must really happen, with no display to open.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sounds' media back end as the game picks it: the GStreamer one crashes where
    // GStreamer's base plugins are missing.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    if (tw::bench::take_goal_flags(argc, argv)) return tw::bench::print_goals_file();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    // A name of its own, and Qt's test locations: the save file the cold starts make and
    // remove never touches a player's.
    QApplication::setApplicationName(QString::fromUtf8(tw::Brand::PUBLIC_NAME) + " bench");
    QApplication::setOrganizationName(QString::fromUtf8(tw::Brand::STUDIO));
    QApplication::setApplicationVersion(QString::fromUtf8(tw::Brand::VERSION));
    QStandardPaths::setTestModeEnabled(true);
    tw::GameApp::register_fonts();
    const double setup =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    tw::bench::set_app_setup_ms(setup);
    std::printf("QApplication + fonts, once before the game: %.1f ms\n", setup);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tw::bench::finish_goals();
    return 0;
}
