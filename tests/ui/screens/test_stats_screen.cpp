// The player's numbers on screen: the tables read what the clear history holds, the chart
// draws the latest times of the size picked (longer times taller), the calendar marks played
// and freeze days, screen readers meet real tables, and the screen is reached from the level
// select and left with Back or Esc. Screenshots of a full and an empty screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <memory>
#include <optional>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/kit_table.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/stats_screen.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::click;
using test::layout_now;
using test::settle;

json clear(const char* date, const char* mode, int size, int64_t time_ms, int hints = 0,
           int slips = 0) {
    return {{"date", date},       {"mode", mode},   {"level_id", 0}, {"size", size},
            {"time_ms", time_ms}, {"score", 100},   {"stars", 3},    {"hints", hints},
            {"slips", slips},     {"replay", false}};
}

class StatsScreenTest : public ::testing::Test {
  protected:
    DirResourceFiles shipped{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{shipped, files};
    std::optional<UiContext> ui;
    std::unique_ptr<StatsScreen> screen;
    int backs = 0;

    void TearDown() override { screen.reset(); }

    void record(const std::vector<json>& entries) {
        for (const json& entry : entries)
            world.save().record_clear_history(entry);
    }
    void open() {
        screen.reset();
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        screen = std::make_unique<StatsScreen>(*world.services, *ui);
        screen->set_on_back([this] { ++backs; });
        screen->resize(393, 852);
        screen->show();
        settle();
        layout_now();
    }
    void press(QWidget* button) {
        ASSERT_TRUE(button);
        click(screen.get(), QPointF(button->mapTo(screen.get(), button->rect().center())));
    }
    // Every row of a table as its cells' texts.
    static std::vector<QStringList> rows_of(const KitTable* table) {
        std::vector<QStringList> out;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columnCount(); ++c)
                row << table->cell(r, c);
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(StatsScreenTest, TablesChartAndCalendarFollowTheClearHistory) {
    record({
        clear("2026-02-27", "campaign", 5, 95'000, 1, 0),
        clear("2026-02-28", "daily", 6, 120'000, 0, 2),
        clear("2026-03-01", "campaign", 5, 65'000),
        clear("2026-03-01", "endless", 5, 80'000, 2, 1),
        clear("2026-03-02", "campaign", 6, 90'000),
    });
    // The second of March was covered by a freeze.
    json frozen = clear("2026-03-04", "daily", 5, 70'000);
    frozen["freeze_day"] = "2026-03-03";
    record({frozen});
    open();

    EXPECT_EQ(screen->findChild<QLabel*>("stats_summary")->text(), "6 boards cleared");
    EXPECT_EQ(rows_of(screen->table("stats_clears")),
              (std::vector<QStringList>{{"5×5", "2", "1", "1", "4"}, {"6×6", "1", "1", "0", "2"}}));
    const KitTable* clears = screen->table("stats_clears");
    EXPECT_EQ(clears->horizontalHeaderItem(1)->text(), "Levels");
    EXPECT_EQ(clears->horizontalHeaderItem(2)->text(), "Daily");
    EXPECT_EQ(clears->horizontalHeaderItem(3)->text(), "Endless");
    // Best and median per size; no assisted clears.
    EXPECT_EQ(rows_of(screen->table("stats_times")),
              (std::vector<QStringList>{{"5×5", "4", "1:05", "1:15", "—"},
                                        {"6×6", "2", "1:30", "1:45", "—"}}));

    // The latest clear was a 5×5, so the chart opens on it, oldest first.
    EXPECT_EQ(screen->shown_size(), 5);
    TimeChart* chart = screen->chart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->times(), (std::vector<int64_t>{95'000, 65'000, 80'000, 70'000}));
    // Heights follow the times; every bar inside the chart.
    EXPECT_GT(chart->bar_rect(0).height(), chart->bar_rect(2).height());
    EXPECT_GT(chart->bar_rect(2).height(), chart->bar_rect(1).height());
    for (size_t i = 0; i < chart->times().size(); ++i)
        EXPECT_TRUE(QRectF(chart->rect()).contains(chart->bar_rect(i))) << i;
    EXPECT_EQ(
        rows_of(screen->table("stats_recent")),
        (std::vector<QStringList>{{"1", "1:35"}, {"2", "1:05"}, {"3", "1:20"}, {"4", "1:10"}}));
    test::save_grab(*screen, QStringLiteral("stats_full"));

    // Another size from its pill.
    ASSERT_EQ(screen->size_buttons().size(), 2u);
    screen->findChild<FingerScroll*>("stats_scroll")
        ->ensureWidgetVisible(screen->size_buttons()[1]);
    press(screen->size_buttons()[1]);
    EXPECT_EQ(screen->shown_size(), 6);
    EXPECT_EQ(chart->times(), (std::vector<int64_t>{120'000, 90'000}));
    EXPECT_EQ(rows_of(screen->table("stats_recent")).size(), 2u);

    // Hints and slips, newest first.
    const std::vector<QStringList> effort = rows_of(screen->table("stats_effort"));
    ASSERT_EQ(effort.size(), 6u);
    EXPECT_EQ(effort[0], (QStringList{"2026-03-04", "5×5 Daily", "0", "0"}));
    EXPECT_EQ(effort[2], (QStringList{"2026-03-01", "5×5 Endless", "2", "1"}));

    // March first, then February; the freeze day is named apart from the played days.
    const QList<MonthGrid*> months = screen->findChildren<MonthGrid*>();
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0]->accessibleName(), "March 2026: played 3 days (1, 2, 4), 1 freeze day (3)");
    EXPECT_EQ(months[1]->accessibleName(), "February 2026: played 2 days (27, 28)");
}

TEST_F(StatsScreenTest, ScreenReadersMeetTablesWithHeadersAndANamedChart) {
    record({clear("2026-03-01", "campaign", 5, 65'000), clear("2026-03-02", "daily", 5, 75'000)});
    open();
    for (const char* name : {"stats_clears", "stats_times", "stats_recent", "stats_effort"}) {
        KitTable* table = screen->table(QString::fromLatin1(name));
        ASSERT_TRUE(table) << name;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
        ASSERT_TRUE(face) << name;
        EXPECT_EQ(face->role(), QAccessible::Table) << name;
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << name;
        QAccessibleTableInterface* cells = face->tableInterface();
        ASSERT_TRUE(cells) << name;
        EXPECT_EQ(cells->rowCount(), table->rowCount()) << name;
        EXPECT_EQ(cells->columnCount(), table->columnCount()) << name;
        QAccessibleInterface* first = cells->cellAt(0, 0);
        ASSERT_TRUE(first) << name;
        EXPECT_EQ(first->text(QAccessible::Name), table->cell(0, 0)) << name;
    }
    EXPECT_EQ(screen->chart()->accessibleName(),
              "Solve times of the last 2 5×5 clears, oldest first");
}

TEST_F(StatsScreenTest, WithoutClearsItSaysHowToStart) {
    open();
    EXPECT_EQ(screen->findChild<QLabel*>("stats_summary")->text(), StatsScreen::EMPTY_TEXT);
    EXPECT_FALSE(screen->chart());
    EXPECT_FALSE(screen->table("stats_clears"));
    test::save_grab(*screen, QStringLiteral("stats_empty"));
}

TEST_F(StatsScreenTest, ReachedFromTheLevelSelectAndLeftWithBackOrEsc) {
    LevelSelectScreen levels(*world.services,
                             UiContext{world.services->audio, world.platform, world.game()},
                             world.scheduler);
    int opened = 0;
    levels.set_on_stats([&opened] { ++opened; });
    levels.resize(393, 852);
    levels.show();
    settle();
    layout_now();
    ASSERT_TRUE(levels.stats_button());
    EXPECT_EQ(levels.stats_button()->text(), "Stats");
    levels.stats_button()->click();
    EXPECT_EQ(opened, 1);
    // In the title row, across from Back; the jump and code pills keep their row.
    EXPECT_EQ(levels.stats_button()->parentWidget(), levels.back_button()->parentWidget());
    EXPECT_GT(levels.stats_button()->x(), levels.back_button()->x());
    levels.hide();

    open();
    press(screen->back_button());
    EXPECT_EQ(backs, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &esc);
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace tw
