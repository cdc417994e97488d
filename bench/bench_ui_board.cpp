// The board widget's paint costs on real play states over the shipped levels, painted for real
// on a shown offscreen window: the repaint after one seat on an 8x8 board (only the seated
// tile is drawn), the first seat of each friend on fresh boards from the player's double tap
// to the painted tile, with the board's warm-up frame run as in play, a full repaint of a
// 10x10 board, and a 10x10 board opened afresh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_goals.hpp"
#include "bench_ui.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"
#include "ui/board/board_view.hpp"
#include "ui/kit/frame_ticker.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A board view that counts the tiles its paint events draw.
class CountingView : public tw::BoardView {
  public:
    using tw::BoardView::BoardView;
    int drawn = 0;

  protected:
    void tile_drawn(int) override { ++drawn; }
};

// One level on screen at the phone's board width, settled after its first paint.
struct BoardStage {
    tw::DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    tw::test::MemoryUserFiles files;
    tw::test::TestWorld world{resources, files};
    tw::UiContext ui{world.services->audio, world.platform, world.game()};
    tw::FrameTicker frames;
    std::unique_ptr<QWidget> host;
    CountingView* view = nullptr;

    explicit BoardStage(int64_t level_id) {
        world.game().start_level(level_id);
        host = std::make_unique<QWidget>();
        host->resize(361, 361);
        view = new CountingView(world.game(), ui, world.clock, world.scheduler, world.random,
                                frames, host.get());
        view->setGeometry(0, 0, 361, 361);
        view->set_frame_request([] {});  // no effect runs between the timed paints
        view->rebuild();
        host->show();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 50)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    int size() const {
        return world.services->game.board() ? world.services->game.board()->size : 0;
    }
    // Paints whatever update() has asked for, now.
    static void paint_pending() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
};

void report_tiles(benchmark::State& state, std::vector<int> drawn) {
    if (drawn.empty()) return;
    std::sort(drawn.begin(), drawn.end());
    state.counters["tiles_drawn"] = drawn[drawn.size() / 2];
    state.counters["tiles_max"] = drawn.back();
}

// Seats a friend on one of the solution tiles in turn; the seat and the paint of its dirty
// tile are timed, the undo that follows is not.
void BM_board_seat_repaint_8x8(benchmark::State& state) {
    BoardStage stage(101);
    if (stage.size() != 8) {
        state.SkipWithError("level 101 is not an 8x8 board");
        return;
    }
    tw::GameState& game = stage.world.game();
    const std::vector<int> seats(game.board()->solution_set.begin(),
                                 game.board()->solution_set.end());
    std::vector<double> ms;
    std::vector<int> drawn;
    size_t next = 0;
    for (auto _ : state) {
        const int tile = seats[next++ % seats.size()];
        stage.view->drawn = 0;
        const auto start = Clock::now();
        game.try_place_animal(tile);
        BoardStage::paint_pending();
        const double run = ms_since(start);
        state.SetIterationTime(run / 1000.0);
        ms.push_back(run);
        drawn.push_back(stage.view->drawn);
        game.undo();
        BoardStage::paint_pending();
    }
    // The first seat of each friend also scales its picture for the tile; later ones reuse it.
    double first_round_max = 0.0;
    for (size_t k = 0; k < std::min(seats.size(), ms.size()); ++k)
        first_round_max = std::max(first_round_max, ms[k]);
    double later_max = 0.0;
    for (size_t k = seats.size(); k < ms.size(); ++k)
        later_max = std::max(later_max, ms[k]);
    // Without the board's warm-up frame, which play always runs first: the goal for the first
    // seats is BM_board_first_seat_by_tap_8x8's.
    state.counters["first_seats_max_ms"] = first_round_max;
    state.counters["later_max_ms"] = later_max;
    tw::bench::report_ms(state, ms);
    report_tiles(state, drawn);
}

void click(QWidget* view, QPointF at, QEvent::Type type) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// A player's double tap on tile `i`, as the window system delivers it.
void double_tap(tw::BoardView* view, int i) {
    const QPointF at = view->cell_rect(i).center();
    for (int k = 0; k < 2; ++k) {
        click(view, at, QEvent::MouseButtonPress);
        click(view, at, QEvent::MouseButtonRelease);
    }
}

// Fresh 8x8 boards, each with an empty picture cache: the frame after the board appears runs
// its warm-up (timed on its own), then every friend is seated once by a double tap, timed
// from the first press to the painted tile.
void BM_board_first_seat_by_tap_8x8(benchmark::State& state) {
    std::vector<double> ms;
    std::vector<double> warm_ms;
    bool all_seated = true;
    for (auto _ : state) {
        BoardStage stage(101);
        if (stage.size() != 8) {
            state.SkipWithError("level 101 is not an 8x8 board");
            return;
        }
        tw::GameState& game = stage.world.game();
        const auto warm_start = Clock::now();
        stage.world.scheduler.run_frame();
        warm_ms.push_back(ms_since(warm_start));
        const std::vector<int> seats(game.board()->solution_set.begin(),
                                     game.board()->solution_set.end());
        double round = 0.0;
        for (int tile : seats) {
            const auto start = Clock::now();
            double_tap(stage.view, tile);
            BoardStage::paint_pending();
            const double run = ms_since(start);
            ms.push_back(run);
            round += run;
            all_seated = all_seated && game.board()->cells[static_cast<size_t>(tile)] ==
                                           tw::PuzzleTypes::CELL_ANIMAL;
        }
        state.SetIterationTime(round / 1000.0);
    }
    if (!all_seated) {
        state.SkipWithError("a double tap did not seat its friend");
        return;
    }
    const tw::bench::Spread warm = tw::bench::spread_of(warm_ms);
    state.counters["warm_up_median_ms"] = warm.median;
    state.counters["warm_up_max_ms"] = warm.worst;
    tw::bench::note_goal("first seat of each friend, worst, tap to painted tile, warmed",
                         tw::bench::spread_of(ms).worst, 1.0, "ms");
    tw::bench::report_ms(state, ms);
}

// Every tile drawn again from the view's cached backdrops.
void BM_board_full_repaint_10x10(benchmark::State& state) {
    BoardStage stage(231);
    if (stage.size() != 10) {
        state.SkipWithError("level 231 is not a 10x10 board");
        return;
    }
    std::vector<double> ms;
    std::vector<int> drawn;
    for (auto _ : state) {
        stage.view->drawn = 0;
        const auto start = Clock::now();
        stage.view->repaint();
        const double run = ms_since(start);
        state.SetIterationTime(run / 1000.0);
        ms.push_back(run);
        drawn.push_back(stage.view->drawn);
    }
    tw::bench::report_ms(state, ms);
    report_tiles(state, drawn);
}

// A new board's first paint: every look worked out and every backdrop composed afresh.
void BM_board_rebuild_and_paint_10x10(benchmark::State& state) {
    BoardStage stage(231);
    if (stage.size() != 10) {
        state.SkipWithError("level 231 is not a 10x10 board");
        return;
    }
    std::vector<double> ms;
    std::vector<int> drawn;
    for (auto _ : state) {
        stage.view->drawn = 0;
        const auto start = Clock::now();
        stage.view->rebuild();
        stage.view->repaint();
        const double run = ms_since(start);
        state.SetIterationTime(run / 1000.0);
        ms.push_back(run);
        drawn.push_back(stage.view->drawn);
    }
    const tw::bench::Spread spread = tw::bench::spread_of(ms);
    tw::bench::note_goal("new 10x10 board, rebuild and first paint, median", spread.median, 3.0,
                         "ms");
    tw::bench::note_goal("new 10x10 board, rebuild and first paint, worst", spread.worst, 6.0,
                         "ms");
    tw::bench::report_ms(state, ms);
    report_tiles(state, drawn);
}

BENCHMARK(BM_board_seat_repaint_8x8)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_board_first_seat_by_tap_8x8)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_board_full_repaint_10x10)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_board_rebuild_and_paint_10x10)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
