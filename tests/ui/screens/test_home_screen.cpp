// The home screen on a real world: its layout and texts on a fresh save and after clears,
// the play target's rules, the streak card, every way out (campaign, daily, endless, the
// navigation), failed starts that keep the player home, the settings dialog, the QA hook and
// the room kept for a banner, with a screenshot of every state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "services/streak_tracker.hpp"
#include "support/board_text.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {
namespace {

using test::layout_now;
using test::settle;
using test::touch_screen;

using json = nlohmann::json;
using Start = HomeScreen::PlayStart;

// Lays the widget out before grabbing it, so the picture shows settled geometry, and files it
// under the "home_" prefix that keeps this suite's shots apart.
void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("home_") + QString::fromLatin1(name));
}

// A finger down and up at `at` in `top`'s coordinates. The window sees it first, so a list
// under the finger takes it and taps its button; otherwise the widget under the finger that
// takes touches gets it, as the window system would pick it.
void finger_at(QWidget* top, QPointF at) {
    // Positions are read right after this, so pending layout work has to finish first or the touch
    // would land where a widget used to be.
    layout_now();
    const QPointF global = top->mapToGlobal(at);
    QWidget* target = top->childAt(at.toPoint());
    // Climbs from the deepest child to the nearest ancestor that takes touches. It can run out of
    // parents and leave null, and then the window gets the event.
    while (target && !target->testAttribute(Qt::WA_AcceptTouchEvents))
        target = target->parentWidget();
    bool in_list = false;
    // Starts again from the deepest child, not from `target`: a button inside a list may take
    // touches itself, yet the list must still see the finger first.
    for (QWidget* w = top->childAt(at.toPoint()); w; w = w->parentWidget())
        in_list = in_list || qobject_cast<FingerScroll*>(w);
    // Press and release carry the same point id and position, so together they read as one finger
    // that never moved, which is a tap and not a drag.
    for (QEvent::Type type : {QEvent::TouchBegin, QEvent::TouchEnd}) {
        const auto state =
            type == QEvent::TouchBegin ? QEventPoint::State::Pressed : QEventPoint::State::Released;
        if (in_list || !target) {
            // The window gets the point in `top`'s own coordinates. This needs a native window
            // handle, so `top` must be a shown top-level widget.
            QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                              {QEventPoint(1, state, at, global)});
            QCoreApplication::sendEvent(top->windowHandle(), &event);
        } else {
            // A widget expects the point in its own coordinates, so the global position is mapped
            // back into it.
            QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                              {QEventPoint(1, state, target->mapFromGlobal(global), global)});
            QCoreApplication::sendEvent(target, &event);
        }
    }
    // A tap may open, close or move widgets, so layout runs again before the caller measures or
    // taps anything else.
    layout_now();
}

// A finger on `target`'s centre, scrolled into view first when it sits in a list.
void finger_tap(QWidget* target) {
    // A fatal assertion leaves only this helper. With a null target the tap is skipped and the
    // failure recorded, but the calling test carries on.
    ASSERT_TRUE(target);
    // The search begins at the parent and stops at the nearest list, so only the innermost
    // enclosing scroller is moved.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<FingerScroll*>(w)) {
            scroll->ensureWidgetVisible(target, 0, 0);
            break;
        }
    }
    // Scrolling changes where the target sits, so its centre is mapped to the window only after
    // this.
    layout_now();
    QWidget* top = target->window();
    finger_at(top, QPointF(target->mapTo(top, target->rect().center())));
}

// Builds the level resource. `campaign` lists level ids in playing order, so slot 1 is its first
// entry whatever order `levels` has.
json level_file(const std::vector<json>& levels, const std::vector<int>& campaign) {
    return json{{"levels", levels}, {"campaign", campaign}};
}

// The size is fixed at 4, so `regions` needs 16 entries and `solution` holds cell indexes counted
// row by row: 11 is row 2, column 3, both from zero.
json level_record(int id, const std::vector<int>& solution, const std::vector<int>& regions) {
    return json{{"id", id}, {"size", 4}, {"regions", regions}, {"solution", solution}};
}

// A home screen on a world over the shipped levels (or any resources a test gives).
class HomeTest : public ::testing::Test {
  protected:
    // Declared ahead of `world`, which is built from both of these; members are constructed in
    // declaration order.
    DirResourceFiles shipped{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{shipped, files};
    std::optional<UiContext> ui;
    std::unique_ptr<HomeScreen> screen;
    // The screen's callbacks append here and to the counters below. `open` does not clear them, so
    // a test that opens twice must clear `plays` itself to count afresh.
    std::vector<Start> plays;
    int homes = 0;
    int levels = 0;
    int animals = 0;

    // The screen goes before member destruction begins. Left to the destructor, `plays`, declared
    // after it, would be gone first while the screen's callbacks still point into the fixture.
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }
    SaveManager& save() { return world.save(); }
    LevelCatalog& catalog() { return world.catalog(); }

    // Builds a new home screen on the given services, or on the world's own when null. Calling it
    // again is how a test makes the screen read a changed save or date.
    void open(Services* services = nullptr, const QString& resource_root = QStringLiteral(":/")) {
        Services& s = services ? *services : *world.services;
        // The old screen must go before `emplace` below destroys the context it was built with.
        screen.reset();
        ui.emplace(UiContext{s.audio, world.platform, s.game, resource_root});
        screen = std::make_unique<HomeScreen>(s, *ui, world.clock, world.log);
        // The callbacks only record the call and never swap screens, so the home screen stays up
        // after a start and can be tapped again.
        screen->set_on_play([this](Start start) { plays.push_back(start); });
        screen->set_on_home([this] { ++homes; });
        screen->set_on_levels([this] { ++levels; });
        screen->set_on_animals([this] { ++animals; });
        // The geometry checks count on this size: the accent spans the 393 width, and the banner
        // test measures up from the 852 height.
        screen->resize(393, 852);
        screen->show();
        settle();
    }

    // Seats every friend of the board in play where its level's solution puts them.
    void solve_board() {
        // Solves whichever board is in play by looking its level up in the catalogue, so it serves
        // the daily as well as the campaign but needs a level with a stored solution.
        const json level = catalog().get_level(game().current_level_id());
        ASSERT_TRUE(level.contains("solution"));
        for (const json& cell : level["solution"])
            game().try_place_animal(cell.get<int>());
        // Checked straight after the last placement, so a refused cell or an incomplete solution
        // fails here and not later as a puzzling text mismatch.
        ASSERT_TRUE(game().completing());
    }
    // Takes a slot counted from 1 and turns it into a level id, because `start_level` works with
    // ids.
    void clear_slot(int64_t slot) {
        game().start_level(catalog().level_id_for_slot(slot));
        solve_board();
    }
    // Local time and UTC are set alike, at nine in the morning, so the date is the same whichever
    // of the two is read.
    void set_today(int year, int month, int day) {
        world.clock.local = DateTime{year, month, day, 9, 0, 0};
        world.clock.utc = world.clock.local;
    }

    QString text_of(const char* name) {
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The pips come in child order, and the tests rely on that order running from the oldest day
    // to today.
    std::vector<Panel*> pips() {
        const QList<Panel*> found =
            screen->streak_card()->findChildren<Panel*>(QStringLiteral("streak_pip"));
        return {found.begin(), found.end()};
    }
    // Reads a day as done purely from the mint fill. The last entry is today and the first is six
    // days earlier.
    std::vector<bool> pips_done() {
        std::vector<bool> out;
        for (Panel* pip : pips())
            out.push_back(pip->panel_style().fill == ThemeColors::MINT);
        return out;
    }
    // Maps into the screen's coordinates, so widgets with different parents can be compared.
    int top_of(QWidget* w) { return w->mapTo(screen.get(), QPoint(0, 0)).y(); }
    // Gives null when the entry is missing, so a test should assert before it reads the button's
    // properties.
    KitButton* nav(const char* id) {
        return screen->nav_row()->findChild<KitButton*>(QStringLiteral("nav_") +
                                                        QString::fromLatin1(id));
    }
    // Matches a whole log line exactly; a part of a line does not count.
    bool logged(const std::string& line) {
        return std::find(world.log.lines.begin(), world.log.lines.end(), line) !=
               world.log.lines.end();
    }
};

// --- layout and texts --------------------------------------------------------------------------

TEST_F(HomeTest, FreshSaveShowsTheWelcome) {
    open(nullptr, QStringLiteral("/nonexistent/art/"));  // no art: every fallback shows
    EXPECT_EQ(world.services->ads.screen(), "home");

    QWidget* accent = screen->findChild<QWidget*>("home_accent");
    ASSERT_TRUE(accent);
    EXPECT_EQ(accent->geometry(), QRect(0, 0, 393, 4));
    EXPECT_EQ(accent->palette().color(QPalette::Window), QColor(0xE8, 0xB8, 0x4A));
    // The strip lies along the top edge, so it must let presses through to whatever is beneath it.
    EXPECT_TRUE(accent->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Safe top inset, 8 at the sides, and room for the navigation bar (72 + 16) plus 16.
    EXPECT_EQ(screen->margin()->margins(), QMargins(8, 24, 8, 72 + 16 + 16));
    // The content is at least as wide as the viewport, so the column fills the list from side to
    // side.
    EXPECT_EQ(screen->scroller()->widget()->minimumWidth(),
              screen->scroller()->viewport()->width());
    EXPECT_EQ(screen->scroller()->widget()->layout()->spacing(), 4);

    EXPECT_EQ(screen->settings_button()->text(), "⚙");
    EXPECT_EQ(screen->star_label()->text(), "★ 0");
    EXPECT_EQ(screen->star_label()->font().pixelSize(), 14);
    EXPECT_TRUE(screen->star_label()->font().bold());
    // Without wrapping the count stays on one line, and the minimum width checked below leaves it
    // room to grow.
    EXPECT_FALSE(screen->star_label()->wordWrap());
    EXPECT_GE(screen->star_label()->width(), 108);
    const PanelStyle& pill = screen->star_pill()->panel_style();
    EXPECT_EQ(pill.fill, ThemeColors::WHITE);
    EXPECT_EQ(pill.radius_top_left, 20);
    EXPECT_EQ(pill.content_margins(), QMargins(14, 8, 14, 8));

    // The wordmark's fallback, and an empty space where the cast picture would be.
    QWidget* wordmark = screen->findChild<QWidget*>("home_wordmark");
    ASSERT_TRUE(wordmark);
    QStringList words;
    for (QLabel* label : wordmark->findChildren<QLabel*>())
        words << label->text();
    EXPECT_EQ(words, (QStringList{"Tumblewick", "Deza Ruviru Vazozar"}));
    QWidget* cast = screen->findChild<QWidget*>("home_cast");
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->height(), 128);
    // The placeholder keeps the full column width as well as its height, so a missing picture does
    // not shift the items below it.
    EXPECT_EQ(cast->width(), screen->play_button()->width());

    EXPECT_EQ(text_of("streak_title"), "0 day streak  ·  best 0");
    EXPECT_EQ(text_of("streak_nudge"), "Finish a meadow today to start a streak.");
    ASSERT_EQ(pips().size(), 7u);
    for (Panel* pip : pips()) {
        EXPECT_EQ(pip->size(), QSize(22, 10));
        EXPECT_EQ(pip->panel_style().fill, QColor(0xE6, 0xD8, 0xC8));
    }
    EXPECT_EQ(screen->streak_card()->panel_style().radius_top_left, 18);

    EXPECT_EQ(screen->play_button()->text(), "Play  ·  Level 1");
    EXPECT_EQ(screen->daily_button()->text(), "Daily Meadow");
    EXPECT_EQ(screen->endless_button()->text(), "Endless Meadow");
    // Primary, white pill and secondary looks.
    EXPECT_EQ(screen->play_button()->looks().normal.fill, ThemeColors::ORANGE);
    EXPECT_EQ(screen->daily_button()->looks().normal.fill, ThemeColors::WHITE);
    EXPECT_EQ(screen->endless_button()->looks().normal.fill, ThemeColors::LAVENDER);
    EXPECT_EQ(text_of("home_studio"), "Pindlebar Studio  ·  v0.1.32");
    EXPECT_EQ(screen->findChild<QLabel*>("home_studio")->font().pixelSize(), 12);

    // Lists the column from top to bottom. Each widget must start strictly lower than the one
    // before, so two that share a row would fail, with the index printed.
    const std::vector<QWidget*> column{screen->settings_button(),
                                       wordmark,
                                       cast,
                                       screen->streak_card(),
                                       screen->play_button(),
                                       screen->daily_button(),
                                       screen->endless_button(),
                                       screen->findChild<QWidget*>("home_studio")};
    for (size_t i = 1; i < column.size(); ++i)
        EXPECT_LT(top_of(column[i - 1]), top_of(column[i])) << i;

    // Fatal on purpose, because the lines below read through these pointers.
    ASSERT_TRUE(nav("home") && nav("levels") && nav("animals"));
    EXPECT_EQ(nav("home")->text(), "Home");
    EXPECT_EQ(nav("levels")->text(), "Levels");
    EXPECT_EQ(nav("animals")->text(), "Animals");
    EXPECT_EQ(nav("home")->looks().text, ThemeColors::NAV_ACTIVE);
    EXPECT_EQ(nav("levels")->looks().text, ThemeColors::NAV_IDLE);
    save_shot(*screen, "fresh");
}

TEST_F(HomeTest, AfterClearsTheCounterTheStreakAndTheContinueText) {
    // Both clears come before `open`, so the screen has to build its texts from what is already in
    // the save.
    clear_slot(1);
    clear_slot(2);
    open();
    // Each board solved straight from its solution earns three stars, so two clears give 6.
    EXPECT_EQ(screen->star_label()->text(), "★ 6");
    EXPECT_EQ(screen->play_button()->text(), "Continue  ·  Level 3");
    EXPECT_EQ(text_of("streak_title"), "1 day streak  ·  best 1");
    EXPECT_EQ(text_of("streak_nudge"), "Nice work today. See you tomorrow.");
    // Two clears on one day count as a single streak day and light only the last pip, the one for
    // today.
    EXPECT_EQ(pips_done(), (std::vector<bool>{false, false, false, false, false, false, true}));

    finger_tap(screen->play_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::CAMPAIGN});
    // The screen has started the board in the game as well as reporting the choice: slots 1 and 2
    // are cleared, so slot 3 is in play.
    EXPECT_EQ(game().current_level_id(), catalog().level_id_for_slot(3));
    EXPECT_FALSE(game().is_daily() || game().is_endless());
}

TEST_F(HomeTest, AStreakOverSeveralDays) {
    // February 2026 has 28 days, so the clear on 1 March directly follows the one on the 28th and
    // the streak has to cross the month's end.
    const int days[] = {26, 27, 28};  // February 2026
    for (int i = 0; i < 3; ++i) {
        set_today(2026, 2, days[i]);
        clear_slot(i + 1);
    }
    set_today(2026, 3, 1);
    clear_slot(4);
    set_today(2026, 3, 2);
    clear_slot(5);
    open();
    EXPECT_EQ(text_of("streak_title"), "5 day streak  ·  best 5");
    EXPECT_EQ(text_of("streak_nudge"), "Nice work today. See you tomorrow.");
    // The seven pips run from 24 February to 2 March. The first two days have no clear and the
    // other five do.
    EXPECT_EQ(pips_done(), (std::vector<bool>{false, false, true, true, true, true, true}));
    EXPECT_EQ(screen->star_label()->text(), "★ 15");
    save_shot(*screen, "streak");

    // The next day, before any clear: the streak is shown as stored, with a nudge.
    set_today(2026, 3, 3);
    // Opening again moves the window on by one day, to 25 February through 3 March: one empty day,
    // five done, and today still empty.
    open();
    EXPECT_EQ(text_of("streak_title"), "5 day streak  ·  best 5");
    EXPECT_EQ(text_of("streak_nudge"), "Come back tomorrow to keep it going.");
    EXPECT_EQ(pips_done(), (std::vector<bool>{false, true, true, true, true, true, false}));
}

TEST_F(HomeTest, StreakCardLinesForEachState) {
    // The functions under test take the date as an argument, so these cases depend neither on the
    // clock nor on an open screen.
    const std::string today = "2026-03-02";
    struct Case {
        json state;
        const char* title;
        const char* nudge;
    };
    // The cases pin the order of the nudge's rules: a zero count wins first, then a mark for
    // today, and otherwise the come-back line. The last case has a fractional number type and no
    // best or days, and must still read as 2, 0 and not done today.
    const Case cases[] = {
        {StreakTracker::empty(), "0 day streak  ·  best 0",
         "Finish a meadow today to start a streak."},
        {json{{"current", 3}, {"best", 7}, {"days", {{"2026-03-01", true}}}},
         "3 day streak  ·  best 7", "Come back tomorrow to keep it going."},
        {json{{"current", 3}, {"best", 7}, {"days", {{"2026-03-01", true}, {today, true}}}},
         "3 day streak  ·  best 7", "Nice work today. See you tomorrow."},
        // Today marked, but no streak counted: the start nudge wins.
        {json{{"current", 0}, {"best", 2}, {"days", {{today, true}}}}, "0 day streak  ·  best 2",
         "Finish a meadow today to start a streak."},
        {json{{"current", 2.0}}, "2 day streak  ·  best 0", "Come back tomorrow to keep it going."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeScreen::streak_title(c.state), c.title) << c.state.dump();
        EXPECT_EQ(HomeScreen::streak_nudge(c.state, today), c.nudge) << c.state.dump();
    }

    // A damaged streak record reads as the empty state.
    save().data["streaks"] = "broken";
    open();
    EXPECT_EQ(text_of("streak_title"), "0 day streak  ·  best 0");
    EXPECT_EQ(pips().size(), 7u);
}

// --- the play target ---------------------------------------------------------------------------

TEST_F(HomeTest, EveryLevelClearedContinuesWithTheLastSlot) {
    const int64_t total = catalog().campaign_count();
    // Guards against a catalogue so small that the last slot could hardly be told from the first.
    ASSERT_GT(total, 2);
    for (int64_t slot = 1; slot <= total; ++slot)
        save().mark_completed(catalog().level_id_for_slot(slot), 3, 0, 100);
    const int64_t last = catalog().level_id_for_slot(total);
    // With no uncleared slot left the play target falls back to the last one, so the button always
    // has a level to start in a finished campaign.
    EXPECT_EQ(HomeScreen::next_play_id(catalog(), save()), last);
    open();
    EXPECT_EQ(screen->play_button()->text().toStdString(),
              "Continue  ·  Level " + std::to_string(total));
    finger_tap(screen->play_button());
    EXPECT_EQ(game().current_level_id(), last);
    EXPECT_EQ(plays, std::vector<Start>{Start::CAMPAIGN});
}

TEST_F(HomeTest, ASkippedSlotIsOfferedBeforeLaterOnes) {
    // Slots 1 to 3 unlocked, only 1 and 3 cleared: slot 2 is next.
    save().mark_completed(catalog().level_id_for_slot(1), 3, 0, 100);
    // Slot 2 is first completed like the others, so that unlocking moves on past it; only its
    // completion record is removed below.
    save().mark_completed(catalog().level_id_for_slot(2), 2, 1, 80);
    save().mark_completed(catalog().level_id_for_slot(3), 1, 0, 60);
    // Completion records are keyed by the level id written as text, not by the slot number.
    save().data["completed"].erase(std::to_string(catalog().level_id_for_slot(2)));
    EXPECT_EQ(HomeScreen::next_play_id(catalog(), save()), catalog().level_id_for_slot(2));
    EXPECT_EQ(HomeScreen::play_text(catalog(), save()), "Continue  ·  Level 2");
}

TEST_F(HomeTest, SlotNumbersNotLevelIdsAreShown) {
    // Uses its own small campaign so that ids and slots differ: id 7 is slot 1 and id 3 is slot 2.
    // A screen that showed ids would say "Level 7".
    test::MapResourceFiles resources;
    // Each letter is one region. Solution cells 2, 4, 11 and 13 fall in A, B, D and C, one to a
    // region, row and column.
    const std::vector<int> regions = test::regions_of({"AAAA", "BBBA", "CCDD", "CCDD"});
    resources.files[LevelCatalog::LEVELS_PATH] =
        level_file(
            {level_record(7, {2, 4, 11, 13}, regions), level_record(3, {2, 4, 11, 13}, regions)},
            {7, 3})
            .dump();
    test::MemoryUserFiles own_files;
    test::TestWorld w{resources, own_files};
    UiContext context{w.services->audio, w.platform, w.game()};
    auto home = std::make_unique<HomeScreen>(*w.services, context, w.clock, w.log);
    std::vector<Start> started;
    home->set_on_play([&](Start s) { started.push_back(s); });
    home->resize(393, 852);
    home->show();
    settle();
    EXPECT_EQ(home->play_button()->text(), "Play  ·  Level 1");
    finger_tap(home->play_button());
    EXPECT_EQ(w.game().current_level_id(), 7);
    EXPECT_EQ(started, std::vector<Start>{Start::CAMPAIGN});

    for (int cell : {2, 4, 11, 13})
        w.game().try_place_animal(cell);
    // The save already holds the clear right after the last placement, with no frame or timer run
    // in between.
    ASSERT_TRUE(w.save().is_completed(7));
    EXPECT_EQ(HomeScreen::play_text(w.catalog(), w.save()), "Continue  ·  Level 2");
    EXPECT_EQ(HomeScreen::next_play_id(w.catalog(), w.save()), 3);
}

// --- daily and endless -------------------------------------------------------------------------

TEST_F(HomeTest, DailyButtonStartsTodaysPuzzleAndOffersAReplayOnceDone) {
    open();
    finger_tap(screen->daily_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::DAILY});
    EXPECT_TRUE(game().is_daily());
    // The date comes from the world's clock and is written as year-month-day, the form that also
    // keys the streak's days.
    EXPECT_EQ(game().daily_date(), "2026-03-02");
    const int64_t daily_level = game().current_level_id();
    solve_board();
    ASSERT_TRUE(save().daily_done());

    // `open` keeps earlier entries, so without this the replay's start would be the second in the
    // list and the comparison below would fail.
    plays.clear();
    open();
    EXPECT_EQ(screen->daily_button()->text(), "Daily Meadow  ·  replay");
    finger_tap(screen->daily_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::DAILY});
    EXPECT_TRUE(game().is_daily());
    // A replay must bring back the level already assigned to the day and not pick another.
    EXPECT_EQ(game().current_level_id(), daily_level);
}

TEST_F(HomeTest, EndlessButtonStartsAGeneratedBoard) {
    open();
    finger_tap(screen->endless_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::ENDLESS});
    EXPECT_TRUE(game().is_endless());
    // Generated boards have ids below zero, which tells them apart from the campaign's levels.
    EXPECT_LT(game().current_level_id(), 0);
    ASSERT_TRUE(game().board());
}

// --- failed starts -----------------------------------------------------------------------------

TEST_F(HomeTest, ADailyThatCannotBeBuiltKeepsThePlayerHome) {
    // Assigns an id the catalogue lacks to the clock's current date. The daily takes that
    // assignment, cannot find the level and has no board to show.
    save().assign_daily_level("2026-03-02", 999999);  // no such level
    open();
    finger_tap(screen->daily_button());
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(logged("Daily Meadow failed to build a board"));
    // The failed start must leave no half-made board behind, and it must not report a play either.
    EXPECT_FALSE(game().board());
    EXPECT_TRUE(screen->isVisible());

    // Every other button still works.
    finger_tap(screen->play_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::CAMPAIGN});
    EXPECT_TRUE(game().board());
}

TEST_F(HomeTest, ACampaignThatCannotBeBuiltKeepsThePlayerHome) {
    test::MapResourceFiles resources;
    // Level 1 without a layout: no board can be built from it.
    resources.files[LevelCatalog::LEVELS_PATH] =
        level_file({json{{"id", 1}, {"size", 4}, {"regions", json::array()}}}, {1}).dump();
    // A separate world is needed because the fixture's own reads the shipped levels, whose first
    // slot does build.
    test::MemoryUserFiles own_files;
    test::TestWorld w{resources, own_files};
    UiContext context{w.services->audio, w.platform, w.game()};
    auto home = std::make_unique<HomeScreen>(*w.services, context, w.clock, w.log);
    int started = 0;
    home->set_on_play([&](Start) { ++started; });
    home->resize(393, 852);
    home->show();
    settle();
    finger_tap(home->play_button());
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(w.game().board());
    EXPECT_NE(std::find(w.log.lines.begin(), w.log.lines.end(),
                        std::string("Play could not open a campaign level")),
              w.log.lines.end());
    // The button stays enabled after the failure, so the player can press it again.
    EXPECT_TRUE(home->play_button()->isEnabled());
    EXPECT_TRUE(home->isVisible());
}

// --- navigation --------------------------------------------------------------------------------

TEST_F(HomeTest, NavigationEntriesLeadToTheirScreens) {
    open();
    finger_tap(nav("levels"));
    finger_tap(nav("animals"));
    finger_tap(nav("home"));  // the active entry rebuilds the home screen
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(animals, 1);
    EXPECT_EQ(homes, 1);
    // Moving between screens must not count as starting a game.
    EXPECT_TRUE(plays.empty());
}

// --- the settings dialog -----------------------------------------------------------------------

TEST_F(HomeTest, SettingsDialogChangesTakeEffectAtOnce) {
    open();
    // The layer is null until the dialog opens and again once it has closed, which is how the
    // tests below tell its state.
    EXPECT_FALSE(screen->settings_layer());
    finger_tap(screen->settings_button());
    ModalLayer* dialog = screen->settings_layer();
    ASSERT_TRUE(dialog);
    QStringList titles;
    // Only direct children are taken, because the settings panel inside the dialog has labels of
    // its own that would join the list.
    for (QLabel* label : dialog->panel()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        titles << label->text();
    EXPECT_EQ(titles, QStringList{"Settings"});
    auto* scroll = dialog->findChild<FingerScroll*>("settings_scroll");
    ASSERT_TRUE(scroll);
    auto* panel = qobject_cast<SettingsPanel*>(scroll->widget());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->minimumWidth(), scroll->viewport()->width());
    std::vector<KitButton*> actions;
    for (KitButton* b : dialog->panel()->findChildren<KitButton*>(Qt::FindDirectChildrenOnly))
        actions.push_back(b);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->text(), "Done");
    save_shot(*screen, "settings");

    // The toggles are checked while the dialog is still open, so a change must reach the audio
    // service and the game settings without waiting for Done.
    finger_tap(panel->row("sound")->toggle());
    EXPECT_FALSE(world.services->audio.enabled);
    finger_tap(panel->row("reduced_motion")->toggle());
    EXPECT_TRUE(game().settings().reduced_motion);

    finger_tap(actions[0]);
    // Lets the closing finish before the layer is expected to be gone.
    settle();
    EXPECT_FALSE(screen->settings_layer());
    EXPECT_TRUE(plays.empty());

    // Opened again, the dialog reads the stored values; a touch outside closes it.
    finger_tap(screen->settings_button());
    // The first dialog has closed, so both `dialog` and `panel` are fetched again; the earlier
    // pointers must not be used.
    dialog = screen->settings_layer();
    ASSERT_TRUE(dialog);
    panel = dialog->findChild<SettingsPanel*>();
    EXPECT_FALSE(panel->row("sound")->toggle()->isChecked());
    EXPECT_TRUE(panel->row("reduced_motion")->toggle()->isChecked());
    // Touches a bare point, half way across and 4 pixels below the top edge, which lies above the
    // dialog's panel.
    finger_at(screen.get(), QPointF(196, 4));
    settle();
    EXPECT_FALSE(screen->settings_layer());
}

TEST_F(HomeTest, SettingsDialogUnlocksDeveloperModeAndReplaysTheTutorial) {
    // With slot 1 cleared the campaign would go on to slot 2, so ending on level 1 below shows
    // that the replay picked its own level.
    clear_slot(1);
    open();
    finger_tap(screen->settings_button());
    auto* panel = screen->settings_layer()->findChild<SettingsPanel*>();
    ASSERT_TRUE(panel);
    // Presses exactly the required number of times; the section must be showing after the last
    // one.
    for (int i = 0; i < SettingsPanel::UNLOCK_PRESSES; ++i)
        finger_tap(panel->version_line());
    EXPECT_FALSE(panel->developer_section()->isHidden());
    auto* scroll = screen->settings_layer()->findChild<FingerScroll*>("settings_scroll");
    scroll->ensureWidgetVisible(panel->developer_section(), 0, 0);
    save_shot(*screen, "settings_developer");
    scroll->set_scroll_offset(scroll->max_scroll());
    save_shot(*screen, "settings_audio_diag");

    // The list was left scrolled to its end for the picture, and `finger_tap` brings this button
    // back into view before touching it.
    finger_tap(panel->replay_button());
    EXPECT_EQ(plays, std::vector<Start>{Start::TUTORIAL_REPLAY});
    EXPECT_EQ(game().current_level_id(), 1);
    // The request flag must be set along with the board, since level 1 alone looks like an
    // ordinary campaign start.
    EXPECT_TRUE(game().tutorial_replay_requested());
}

TEST_F(HomeTest, QaHookOpensTheSettingsDialog) {
    // Set before `open`, because the screen acts on the forced state as it comes up and no tap
    // follows.
    game().set_qa_force("settings");
    open();
    ASSERT_TRUE(screen->settings_layer());
    EXPECT_EQ(screen->settings_layer()->panel()->width(), 348);
}

// --- the banner's room -------------------------------------------------------------------------

TEST_F(HomeTest, WithAdsAllowedTheListEndsHigherForTheBanner) {
    world.platform.platform = PlatformKind::ANDROID;
    // Captures the fixture and not a screen, so the same lambda measures whichever screen is open
    // at the time of the call.
    const auto list_bottom = [this] {
        return screen->scroller()->mapTo(screen.get(), QPoint(0, 0)).y() +
               screen->scroller()->height();
    };
    // No ads plugin: no banner, whatever the platform.
    open();
    ASSERT_FALSE(world.services->ads.banner_reserved());
    const int without = list_bottom();
    const Insets insets = UiFactory::safe_insets(world.platform);
    // Without a banner the list stops above the navigation bar's 72, the safe inset and a gap of
    // 16.
    EXPECT_EQ(without, 852 - (72 + insets.bottom + 16));
    screen.reset();

    // Declared ahead of the services that keep a pointer to it, so it is destroyed after them.
    test::ScriptedAdsPlugin plugin;
    plugin.status = ConsentStatus::OBTAINED;
    auto services = std::make_unique<Services>(
        Ports{world.resources, world.user_files, world.clock, world.scheduler, world.log,
              world.random, world.audio_out, world.android, world.platform, world.digest, &plugin});
    // The order matters: the start-up frames and delay pass first, then the consent answer
    // arrives, and then the plugin reports its start. Only after that are ads allowed.
    world.scheduler.run_frame();
    world.scheduler.run_frame();
    world.scheduler.advance(AdService::START_DELAY_MS);
    plugin.answer_consent_update(true);
    plugin.complete_start();
    ASSERT_TRUE(services->ads.ads_allowed());

    open(services.get());
    ASSERT_TRUE(services->ads.banner_reserved());
    // The banner adds 56 to the bottom margin on top of the usual room, and the list's end moves
    // up by the same 56.
    EXPECT_EQ(screen->margin()->margins().bottom(), 72 + insets.bottom + 16 + 56);
    EXPECT_EQ(without - list_bottom(), 56);
    save_shot(*screen, "banner_room");
    // These services and the plugin are locals that die when the test body ends, before `TearDown`
    // runs, so the screen using them has to go here.
    screen.reset();
}

}  // namespace
}  // namespace tw
