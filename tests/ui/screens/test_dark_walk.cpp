// Every screen and overlay of the game in the dark theme, as the window shows it: each label,
// button, table cell and painted caption reads at 4.5:1 against what is painted behind it, the
// chart's bars and the calendar's freeze rings stand out from the screen, and a switch of
// theme while the numbers are on show re-colours their tables and drawings without a restart.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "ports_std/dir_resource_files.hpp"
#include "support/readable_text.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/kit_table.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"
#include "ui/screen_host.hpp"
#include "ui/screens/about_panel.hpp"
#include "ui/screens/animals_screen.hpp"
#include "ui/screens/backup_flow.hpp"
#include "ui/screens/board_maker_screen.hpp"
#include "ui/screens/code_entry_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level1_tutorial.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/meadow_moment.hpp"
#include "ui/screens/save_notice_card.hpp"
#include "ui/screens/settings_panel.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/stats_screen.hpp"
#include "ui/screens/studio_splash_screen.hpp"
#include "ui/theme_follower.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::settle;

// Lines and marks (not text) need 3:1 to be seen.
constexpr double VISIBLE = 3.0;
// Scenes on this level mark its tutorial as shown before they start it.
constexpr int64_t LEVEL_2 = 2;
// A window tall enough to show every table, the chart and the calendar at once.
constexpr int TALL = 1800;

// Builds one history entry. Only the date, mode, board size and time vary between calls, and the
// remaining fields are the same in each.
json clear(const char* date, const char* mode, int size, int64_t time_ms) {
    return {{"date", date}, {"mode", mode}, {"level_id", 0}, {"size", size}, {"time_ms", time_ms},
            {"score", 100}, {"stars", 3},   {"hints", 1},    {"slips", 0},   {"replay", false}};
}

// The scenes below reach into the fixture, so it keeps nothing to itself.
class DarkWalk : public ::testing::Test {
  public:
    // Members are built in this order and destroyed in reverse. The world is built from the two
    // file stores and the UI context from the world, so their order must not change.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    FrameTicker ticker;
    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<ThemeFollower> follower;
    QTemporaryDir scratch;

    void SetUp() override {
        // Saved before the follower exists, so the dark theme is already the stored choice when it
        // starts.
        world.save().set_setting("theme", "dark");
        host = std::make_unique<ScreenHost>();
        host->resize(393, 852);
        follower =
            std::make_unique<ThemeFollower>(world.save(), ui, host.get(), [] { return false; });
        host->show();
    }
    void TearDown() override {
        // The follower was given a bare pointer to the host, so it goes first.
        follower.reset();
        host.reset();
    }

    template <typename Screen>
    Screen* put(std::unique_ptr<Screen> screen) {
        // The cast holds only as long as show_screen() returns the very screen it was handed.
        auto* shown = static_cast<Screen*>(host->show_screen(std::move(screen)));
        settle(40);
        return shown;
    }
    HomeScreen* home() {
        return put(std::make_unique<HomeScreen>(*world.services, ui, world.clock, world.log));
    }
    // Opens the panel over a new home screen and waits longer than put() does, as the panel sits
    // in a layer that opens over the screen. The result is null if the layer holds no panel.
    SettingsPanel* settings() {
        HomeScreen* screen = home();
        screen->_open_settings();
        settle(400);
        return screen->settings_layer()->findChild<SettingsPanel*>();
    }
    GameplayScreen* play(int64_t level) {
        // The level is started before the screen is built, so the screen finds a game under way.
        world.game().start_level(level);
        return put(std::make_unique<GameplayScreen>(*world.services, ui, world.clock,
                                                    world.scheduler, world.random, ticker));
    }
    // Writes three clears of size 5 and one of size 6, with no clear on 3 December. The chart test
    // counts on exactly this: three times for size 5 and one freeze day.
    void played_days() {
        const std::vector<json> entries = {
            clear("2026-11-30", "campaign", 5, 95'000), clear("2026-12-01", "daily", 6, 140'000),
            clear("2026-12-02", "campaign", 5, 61'000), clear("2026-12-04", "endless", 5, 72'000)};
        // Each entry is copied because the vector is const and one entry gets an extra field.
        for (json entry : entries) {
            // The 3rd was kept by a freeze.
            if (entry["date"] == "2026-12-04") entry["freeze_day"] = "2026-12-03";
            world.save().record_clear_history(entry);
        }
    }
    void clear_board() {
        // Moves the clock on a minute between the start of the level and its solution.
        world.clock.advance(60'000);
        for (int cell : world.game().board()->solution_set)
            world.game().try_place_animal(cell);
        // This check is fatal to the helper only. A scene that calls it carries on after a
        // failure, though the test is marked as failed.
        ASSERT_TRUE(world.game().completing());
    }
    void press(QWidget* button) {
        ASSERT_TRUE(button);
        // The click is aimed by position, so the layout has to be up to date before the button's
        // centre is mapped into the host.
        test::layout_now();
        test::click(host.get(), QPointF(button->mapTo(host.get(), button->rect().center())));
        settle(400);
    }

    // What a scene opens: the widget whose texts are read (a screen, or the card over it).
    struct Scene {
        const char* name;
        // Returns the widget whose texts are to be read. A null result stops the walk at that
        // scene.
        std::function<QWidget*(DarkWalk&)> open;
    };

    // Text the kit paints itself: table cells and headers, the chart's and calendar's captions.
    void expect_painted_readable(QWidget& root, const std::string& what) {
        // One picture of the whole window serves all the checks below, so every rectangle must be
        // turned into the host's coordinates first.
        const QImage shot = host->grab().toImage();
        // Only what the window shows now; the rest scrolls into view later.
        const auto in_host = [this](QWidget* w, QRect r) {
            // What is left after taking away the visible region is the hidden part. Any remainder
            // counts as hidden, so a cell cut in half by the edge gives an empty rectangle and not
            // a partial one.
            const bool shown = QRegion(r).subtracted(w->visibleRegion()).isEmpty();
            return shown ? r.translated(w->mapTo(host.get(), QPoint(0, 0))) : QRect();
        };
        for (KitTable* table : root.findChildren<KitTable*>()) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    // Item rectangles are relative to the table's viewport, not to the table, so
                    // the viewport is what gets mapped to the host.
                    const QRect cell = table->visualItemRect(table->item(r, c));
                    test::expect_painted_readable(
                        shot, in_host(table->viewport(), cell),
                        what + " " + table->accessibleName().toStdString() + " cell");
                }
            }
            QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                // The viewport position already allows for sideways scrolling, so a section
                // scrolled out of view lands outside the visible region and is left out.
                const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                                    header->height());
                test::expect_painted_readable(
                    shot, in_host(header->viewport(), section),
                    what + " " + table->accessibleName().toStdString() + " header");
            }
        }
        for (TimeChart* chart : root.findChildren<TimeChart*>()) {
            // The caption is looked for in the top 20 pixels and the axis labels in the bottom 16.
            // These strips must follow the chart's own painting if its layout changes.
            test::expect_painted_readable(shot, in_host(chart, QRect(0, 0, chart->width(), 20)),
                                          what + " chart caption");
            test::expect_painted_readable(
                shot, in_host(chart, QRect(0, chart->height() - 16, chart->width(), 16)),
                what + " chart axis");
        }
        for (MonthGrid* month : root.findChildren<MonthGrid*>()) {
            test::expect_painted_readable(shot, in_host(month, QRect(0, 0, month->width(), 22)),
                                          what + " month name");
            // The weekday strip runs from 24 to 41, just below the 22 pixels of the month's name
            // and above the day cells.
            test::expect_painted_readable(shot, in_host(month, QRect(0, 24, month->width(), 18)),
                                          what + " weekdays");
        }
    }
};

// All scenes run in this order in one fixture, so saved progress, settings and replaced ports
// carry over from one to the next. Check what a scene leaves behind before moving it or adding one
// ahead of others.
const DarkWalk::Scene SCENES[] = {
    {"studio_splash",
     [](DarkWalk& w) -> QWidget* {
         return w.put(std::make_unique<StudioSplashScreen>(w.ui, w.world.clock, w.world.scheduler,
                                                           w.ticker, w.world.log));
     }},
    {"splash",
     [](DarkWalk& w) -> QWidget* {
         return w.put(std::make_unique<SplashScreen>(*w.world.services, w.ui, w.world.clock,
                                                     w.world.scheduler, w.ticker));
     }},
    // Before any scene below records a clear.
    {"stats_empty",
     [](DarkWalk& w) -> QWidget* {
         return w.put(std::make_unique<StatsScreen>(*w.world.services, w.ui));
     }},
    {"home", [](DarkWalk& w) -> QWidget* { return w.home(); }},
    {"save_notice",
     [](DarkWalk& w) -> QWidget* {
         HomeScreen* screen = w.home();
         // The notice is shown over the home screen, and it is the returned card, not the screen,
         // whose texts are read.
         return SaveNoticeCard::show_on(w.ui, screen, screen->play_button(),
                                        SaveManager::Notice::SET_ASIDE);
     }},
    {"settings", [](DarkWalk& w) -> QWidget* { return w.settings(); }},
    {"about",
     [](DarkWalk& w) -> QWidget* {
         SettingsPanel* panel = w.settings();
         panel->about_button()->click();
         settle(400);
         return panel->about_layer();
     }},
    {"restore_summary",
     [](DarkWalk& w) -> QWidget* {
         // Puts some progress in the save, so that the backup written below is not of an empty
         // game.
         w.world.save().record_campaign_clear(1, 3, 0, 120, 41'000, false);
         const QString path = w.scratch.filePath(QStringLiteral("backup.json"));
         // Replaces the file choosers with functions that answer at once, both with the same path,
         // so the backup just written is the one restored. The path is captured by value because
         // these functions stay in place after the scene returns.
         BackupPorts& ports = w.ui.shared<BackupPorts>();
         ports.choose_save = [path](QWidget*, const QString&) { return path; };
         ports.choose_open = [path](QWidget*) { return path; };
         SettingsPanel* panel = w.settings();
         panel->backup_flow()->back_up();
         // A fresh device, still in the dark.
         w.world.save().reset_progress_for_tests();
         // Resetting the progress can take the theme with it, and the walk requires every scene to
         // be dark.
         w.world.save().set_setting("theme", "dark");
         panel->backup_flow()->restore();
         settle(400);
         return panel->backup_flow()->dialog();
     }},
    {"restore_refused",
     [](DarkWalk& w) -> QWidget* {
         // Nothing is ever written at this path, so the restore has no file to read and the dialog
         // shown is the refusal. Only the chooser for opening is replaced here.
         const QString path = w.scratch.filePath(QStringLiteral("missing.json"));
         w.ui.shared<BackupPorts>().choose_open = [path](QWidget*) { return path; };
         SettingsPanel* panel = w.settings();
         panel->backup_flow()->restore();
         settle(400);
         return panel->backup_flow()->dialog();
     }},
    {"level_select",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().record_campaign_clear(1, 3, 0, 120, 41'000, false);
         return w.put(
             std::make_unique<LevelSelectScreen>(*w.world.services, w.ui, w.world.scheduler));
     }},
    {"stats",
     [](DarkWalk& w) -> QWidget* {
         w.played_days();
         // Painted cells outside the window are skipped by the checks, so the window is made tall
         // enough to bring them in. The walk sets the normal size again before the next scene.
         w.host->resize(393, TALL);
         return w.put(std::make_unique<StatsScreen>(*w.world.services, w.ui));
     }},
    {"animals",
     [](DarkWalk& w) -> QWidget* {
         return w.put(std::make_unique<AnimalsScreen>(*w.world.services, w.ui, w.world.scheduler));
     }},
    {"code_entry",
     [](DarkWalk& w) -> QWidget* {
         auto* screen = w.put(std::make_unique<CodeEntryScreen>(*w.world.services, w.ui));
         screen->findChild<QLineEdit*>(QStringLiteral("code_field"))->setText("NOT A CODE");
         // Run with that text in the field, so the screen is read after the attempt and not as it
         // first opens.
         screen->play();
         settle(40);
         return screen;
     }},
    {"board_maker",
     [](DarkWalk& w) -> QWidget* {
         return w.put(std::make_unique<BoardMakerScreen>(*w.world.services, w.ui, w.world.clock,
                                                         w.world.android));
     }},
    {"tutorial",
     [](DarkWalk& w) -> QWidget* {
         GameplayScreen* screen = w.play(1);
         Level1Tutorial* tutorial = screen->interactive_tutorial();
         // A second of frames: the friend's first words are in the bubble.
         for (int t = 0; t < 1000 && tutorial; t += 16) {
             w.world.scheduler.advance(16);
             screen->advance_frame(0.016);
             tutorial->advance(0.016);
             test::layout_now();
             w.world.scheduler.run_frame();
         }
         // Also covers a level that opened without a tutorial: this reports it, and the null
         // returned below then stops the walk.
         EXPECT_TRUE(tutorial && tutorial->speech()->isVisible() &&
                     !tutorial->speech()->text().isEmpty());
         return tutorial;
     }},
    {"gameplay_hint",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().mark_tutorial_shown(LEVEL_2);
         // Gives the hint button something to spend before it is pressed.
         w.world.save().add_hint_leaves(3);
         GameplayScreen* screen = w.play(LEVEL_2);
         // Goes through a click on the window instead of a direct call, so the button has to be
         // laid out where it can be reached.
         w.press(screen->hint_button());
         EXPECT_FALSE(screen->hint_actions()->isHidden());
         return screen;
     }},
    {"rules",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().mark_tutorial_shown(LEVEL_2);
         GameplayScreen* screen = w.play(LEVEL_2);
         screen->_open_rules();
         settle(400);
         return screen->rules_layer();
     }},
    {"pause",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().mark_tutorial_shown(LEVEL_2);
         GameplayScreen* screen = w.play(LEVEL_2);
         screen->_toggle_pause();
         settle(400);
         return screen->pause_layer();
     }},
    {"meadow_moment",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().mark_tutorial_shown(LEVEL_2);
         GameplayScreen* screen = w.play(LEVEL_2);
         // The moment belongs to a finished board, so the level is solved first.
         w.clear_board();
         // Set after the board is cleared and never set back, so the completion scene after it
         // runs with reduced motion as well.
         w.world.save().set_setting("reduced_motion", true);
         auto* moment = new MeadowMoment(w.ui, w.world.save(), screen);
         settle(40);
         return moment->card();
     }},
    {"completion",
     [](DarkWalk& w) -> QWidget* {
         w.world.save().mark_tutorial_shown(LEVEL_2);
         // The screen itself is not needed. The call starts the level, which is then solved so
         // that the completion screen has a finished game to show.
         w.play(LEVEL_2);
         w.clear_board();
         return w.put(std::make_unique<CompletionScreen>(
             *w.world.services, w.ui, w.world.clock, w.world.android, w.world.random, w.ticker));
     }},
};

TEST_F(DarkWalk, EveryScreenAndOverlayReadsAgainstWhatIsPaintedBehindIt) {
    for (const Scene& scene : SCENES) {
        SCOPED_TRACE(scene.name);
        // Undoes the tall window the stats scene leaves behind.
        host->resize(393, 852);
        QWidget* root = scene.open(*this);
        ASSERT_TRUE(root) << scene.name;
        // Light colours could pass the contrast checks too, so a scene that came up in the wrong
        // theme has to be caught here.
        ASSERT_EQ(Theme::mode_at(root), ThemeMode::DARK);
        test::save_grab(*host, QStringLiteral("dark_%1").arg(QLatin1String(scene.name)));
        // Reads the texts held by widgets. The call after the next covers what the tables, chart
        // and calendar paint themselves, which no label carries.
        test::expect_readable(*host, *root, scene.name);
        expect_painted_readable(*root, scene.name);
    }
}

TEST_F(DarkWalk, ChartBarsFreezeRingsAndStreakDaysStandOutFromWhatIsBehindThem) {
    played_days();
    host->resize(393, TALL);
    auto* stats = put(std::make_unique<StatsScreen>(*world.services, ui));
    // Three of the four recorded clears are of size 5, hence the three times expected below.
    stats->show_size(5);
    settle(40);
    TimeChart* chart = stats->chart();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->times().size(), 3U);
    const QImage window = host->grab().toImage();
    const QImage shot = window.copy(QRect(chart->mapTo(host.get(), QPoint(0, 0)), chart->size()));
    // Takes the colour found on most pixels as the background, which holds as long as the bars and
    // captions cover less of the chart than its ground does.
    const QColor behind = test::commonest(shot, shot.rect());
    for (size_t i = 0; i < chart->times().size(); ++i) {
        // The rectangle is rounded outwards to whole pixels and can include a rim of background.
        // The commonest colour inside is still the bar's.
        const QColor bar = test::commonest(shot, chart->bar_rect(i).toAlignedRect());
        EXPECT_GE(test::contrast_of(bar, behind), VISIBLE)
            << "bar " << i << " " << bar.name().toStdString() << " on "
            << behind.name().toStdString();
    }
    // December's grid: the freeze day's ring against the cell's own background.
    const QList<MonthGrid*> months = stats->findChildren<MonthGrid*>();
    ASSERT_FALSE(months.empty());
    MonthGrid* december = months.front();
    // The grid is picked by its place in the list, so its name is checked before any position
    // inside it is trusted.
    ASSERT_TRUE(december->accessibleName().startsWith("December 2026"));
    ASSERT_TRUE(december->accessibleName().contains("1 freeze day (3)"));
    const QImage grid =
        window.copy(QRect(december->mapTo(host.get(), QPoint(0, 0)), december->size()));
    const QColor grid_behind = test::commonest(grid, grid.rect());
    // 1 December 2026 is a Tuesday: the 3rd sits in the first week's Thursday. The band
    // above its number holds the top of the ring alone.
    const double left = (december->width() - 7 * MonthGrid::CELL) / 2.0;
    // Weeks start on Monday, so Thursday is column 3. The band is 5 pixels high from 43, directly
    // below the weekday strip that ends at 41, and has to move if the calendar's layout does.
    const QRect ring(static_cast<int>(left) + 3 * MonthGrid::CELL, 43, MonthGrid::CELL, 5);
    // The ring is thin, so the commonest colour in the band could well be the background. The
    // colour that differs most from it is taken instead.
    const QColor mark = test::strongest(grid, ring, grid_behind);
    EXPECT_GE(test::contrast_of(mark, grid_behind), VISIBLE)
        << mark.name().toStdString() << " on " << grid_behind.name().toStdString();
    // The week on the home card: days played and days not played yet both show.
    world.save().data["streaks"]["days"] = {{"2026-02-27", true}, {"2026-03-01", true}};
    host->resize(393, 852);
    HomeScreen* screen = home();
    test::save_grab(*host, QStringLiteral("dark_home_week"));
    const QImage shot_home = host->grab().toImage();
    QWidget* card = screen->findChild<QWidget*>(QStringLiteral("home_streak"));
    ASSERT_TRUE(card);
    const QColor card_fill =
        test::commonest(shot_home, QRect(card->mapTo(host.get(), QPoint(0, 0)), card->size()));
    const QList<QWidget*> pips = screen->findChildren<QWidget*>(QStringLiteral("streak_pip"));
    // One for each day of the week. The count also keeps the loop below from passing with nothing
    // to check.
    ASSERT_EQ(pips.size(), 7);
    for (QWidget* pip : pips) {
        const QRect at(pip->mapTo(host.get(), QPoint(0, 0)), pip->size());
        // Looks for the strongest colour instead of the commonest, so a day drawn only as an
        // outline is judged by its line.
        const QColor seen = test::strongest(shot_home, at, card_fill);
        EXPECT_GE(test::contrast_of(seen, card_fill), VISIBLE)
            << pip->toolTip().toStdString() << " " << seen.name().toStdString() << " on "
            << card_fill.name().toStdString();
    }
}

TEST_F(DarkWalk, SwitchingTheThemeRecoloursTheNumbersOnShow) {
    played_days();
    auto* stats = put(std::make_unique<StatsScreen>(*world.services, ui));
    KitTable* table = stats->table(QStringLiteral("stats_times"));
    ASSERT_TRUE(table);
    // Grabs the window anew on each call but keeps using the same table, so the colours must
    // change on the widget already on show. A table rebuilt for the new theme would not do.
    const auto cell_colours = [&] {
        const QImage shot = host->grab().toImage();
        const QRect cell = table->visualItemRect(table->item(0, 0))
                               .translated(table->viewport()->mapTo(host.get(), QPoint(0, 0)));
        const QColor behind = test::commonest(shot, cell);
        return std::pair{behind, test::strongest(shot, cell, behind)};
    };
    const auto [dark_behind, dark_text] = cell_colours();
    EXPECT_EQ(dark_behind, Theme::fill(ThemeMode::DARK, ThemeColors::CREAM_CARD));
    // Only the saved setting is changed. The follower made in SetUp has to notice it and repaint,
    // and settle() gives it time to.
    world.save().set_setting("theme", "light");
    settle(40);
    const auto [light_behind, light_text] = cell_colours();
    EXPECT_EQ(light_behind, ThemeColors::CREAM_CARD);
    EXPECT_GE(test::contrast_of(light_text, light_behind), test::READABLE);
    world.save().set_setting("theme", "dark");
    settle(40);
    // Going back must give the very same background as at the start, which shows that nothing of
    // the light theme stays behind.
    EXPECT_EQ(cell_colours().first, dark_behind);
    expect_painted_readable(*stats, "stats after two switches");
}

}  // namespace
}  // namespace tw
