// The level select screen on the shipped campaign: tile looks and texts after clears played
// through the play state, band paging, the jump to the current level, taps on open and
// locked tiles through the finger-scrolled grid, the grid's reflow, and small campaigns for
// the band and size edge cases, with a screenshot of every page state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWindow>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/level_select_screen.hpp"

namespace tw {
namespace {

using test::click;
using test::settle;
using test::touch;
using test::touch_screen;

using TC = ThemeColors;
using State = LevelTile::State;
using T = PuzzleTypes;

double gap(const QColor& a, const QColor& b) {
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

void save_shot(QWidget& widget, const char* name) {
    settle();
    test::save_grab(widget, QStringLiteral("level_select_") + QString::fromLatin1(name));
}

// A finger lifted where it went down.
void tap(QWidget* top, QPointF at) {
    touch(top, at, QEvent::TouchBegin);
    touch(top, at, QEvent::TouchEnd);
    settle();
}

// A finger dragged straight up by `dy` in a few steps.
void drag_up(QWidget* top, QPointF from, double dy) {
    touch(top, from, QEvent::TouchBegin);
    for (int step = 1; step <= 4; ++step)
        touch(top, from - QPointF(0, dy * step / 4), QEvent::TouchUpdate);
    touch(top, from - QPointF(0, dy), QEvent::TouchEnd);
    settle();
}

QPointF centre_in(QWidget* top, const QWidget* w) {
    return w->mapTo(top, QRectF(w->rect()).center());
}

// One screen over a world; the world's resources decide the campaign.
class LevelSelectFixture : public ::testing::Test {
  protected:
    virtual const ResourceFiles& resources() = 0;
    test::MemoryUserFiles files;
    std::unique_ptr<test::TestWorld> world;
    std::optional<UiContext> ui;
    std::unique_ptr<LevelSelectScreen> screen;
    std::vector<int64_t> played;
    QStringList went;

    void make_world() { world = std::make_unique<test::TestWorld>(resources(), files); }
    void TearDown() override { screen.reset(); }

    GameState& game() { return world->game(); }
    SaveManager& save() { return world->save(); }
    LevelCatalog& catalog() { return world->catalog(); }

    void open(QSize size = {393, 852}) {
        screen.reset();
        ui.emplace(UiContext{world->services->audio, world->platform, world->game()});
        screen = std::make_unique<LevelSelectScreen>(*world->services, *ui, world->scheduler);
        screen->set_on_play([this](int64_t id) { played.push_back(id); });
        screen->set_on_navigate([this](const QString& id) { went << id; });
        screen->resize(size);
        screen->show();
        settle();
    }
    // One frame of the world's scheduler, after the window has laid out what changed.
    void frame() {
        settle();
        world->scheduler.run_frame();
    }

    LevelTile* tile(int64_t slot) {
        LevelTile* t = screen->tile_for_slot(slot);
        EXPECT_NE(t, nullptr) << "no tile for slot " << slot;
        return t;
    }
    QPointF centre_of(const QWidget* w) { return centre_in(screen.get(), w); }
    // Where a tile is on screen now, relative to the top of the list's view.
    int top_in_view(const LevelTile* t) { return t->y() - screen->scroll()->scroll_offset(); }
};

// The shipped 300-level campaign.
class LevelSelectTest : public LevelSelectFixture {
  protected:
    DirResourceFiles shipped{TUMBLEWICK_SOURCE_DIR};
    const ResourceFiles& resources() override { return shipped; }

    LevelSelectTest() { make_world(); }

    // Plays campaign level `id` to the end on the play state: `strikes` seats on tiles that
    // hold no friend first, then every friend of the stored solution.
    void clear_by_play(int64_t id, int strikes = 0) {
        game().start_level(id);
        ASSERT_TRUE(game().board().has_value()) << "level " << id;
        const std::set<int> seats = game().board()->solution_set;
        int wrong = 0;
        for (int cell = 0; wrong < strikes && cell < game().board()->size * game().board()->size;
             ++cell) {
            if (seats.count(cell)) continue;
            world->clock.advance(2000);
            game().try_place_animal(cell);
            ++wrong;
        }
        ASSERT_EQ(game().strikes(), strikes) << "level " << id;
        for (int cell : seats) {
            world->clock.advance(500);
            game().try_place_animal(cell);
        }
        ASSERT_TRUE(save().is_completed(id)) << "level " << id;
    }
    void clear_slots_by_play(int64_t first, int64_t last) {
        for (int64_t slot = first; slot <= last; ++slot)
            clear_by_play(catalog().level_id_for_slot(slot));
    }
};

TEST_F(LevelSelectTest, ClearsPlayedOnTheBoardShowAsMintTilesWithTheirStars) {
    clear_by_play(1);
    clear_by_play(2, 2);  // two strikes: 80 points, two stars
    clear_by_play(3);
    open();

    EXPECT_EQ(world->services->ads.screen(), "levels");
    EXPECT_EQ(screen->title_label()->text(), "Levels");
    EXPECT_EQ(screen->progress_label()->text(), "8 stars  ·  3 of 300 blooming");
    EXPECT_EQ(screen->band_label()->text(), "Meadows 1–50");
    EXPECT_EQ(screen->jump_button()->text(), "Jump to current level");
    EXPECT_EQ(screen->back_button()->text(), "←");
    EXPECT_EQ(screen->previous_button()->text(), "◀");
    EXPECT_EQ(screen->next_button()->text(), "▶");
    EXPECT_EQ(screen->previous_button()->size(), QSize(56, 44));
    EXPECT_EQ(screen->jump_button()->height(), 44);
    ASSERT_EQ(screen->tiles().size(), 50u);
    EXPECT_EQ(screen->tiles().front()->slot(), 1);
    EXPECT_EQ(screen->tiles().back()->slot(), 50);

    struct Case {
        int64_t slot;
        const char* text;
        State state;
        QColor fill;
        QColor text_colour;
        bool enabled;
    };
    const Case cases[] = {
        {1, "1\n4x4\n★★★", State::COMPLETED, TC::MINT, TC::WHITE, true},
        {2, "2\n4x4\n★★☆", State::COMPLETED, TC::MINT, TC::WHITE, true},
        // An open tile says how hard its level is, from the hardest technique it needs.
        {4, "4\n5x5\nEasy", State::OPEN, TC::LAVENDER, TC::WHITE, true},
        {5, "5\n5x5\n—", State::LOCKED, UiFactory::DISABLED_FILL, TC::COCOA, false},
        {30, "30\n6x6\n—", State::LOCKED, UiFactory::DISABLED_FILL, TC::COCOA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        LevelTile* t = tile(c.slot);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(t->state(), c.state);
        EXPECT_EQ(t->current_look().fill, c.fill);
        EXPECT_EQ(t->current_text_color(), c.text_colour);
        EXPECT_EQ(t->isEnabled(), c.enabled);
        EXPECT_EQ(t->current_look().radius_top_left, 18);
        EXPECT_EQ(t->current_look().margin_top, 10);
        EXPECT_EQ(t->current_look().margin_bottom, 10);
        EXPECT_EQ(t->font().pixelSize(), 15);
        EXPECT_FALSE(t->has_press_feedback());
        EXPECT_EQ(t->focusPolicy(), Qt::TabFocus);
    }
    // Only the next slot after the clears is open: there is no separate "current" look.
    int open_tiles = 0;
    for (const LevelTile* t : screen->tiles())
        open_tiles += t->state() == State::OPEN;
    EXPECT_EQ(open_tiles, 1);
    EXPECT_EQ(screen->scroll()->scroll_offset(), 0);
    save_shot(*screen, "first_band");
}

// Done, started and new levels tell apart at a glance: a board left in progress on an open
// level shows on its tile, and goes once that level is cleared.
TEST_F(LevelSelectTest, DoneStartedAndNewLevelsLookApart) {
    clear_slots_by_play(1, 2);
    // Slot 3 is started: a stamp on its board is stored as an unfinished board.
    const int64_t third = catalog().level_id_for_slot(3);
    game().start_level(third);
    const PuzzleBoard& board = *game().board();
    for (int i = 0; board.in_board(i); ++i) {
        if (board.cells[static_cast<size_t>(i)] != T::CELL_EMPTY || board.is_solution_cell(i))
            continue;
        game().single_tap_tile(i);
        break;
    }
    ASSERT_EQ(json_int(save().get_unfinished(third), "level_id", -1), third);
    open();
    LevelTile* done = tile(1);
    LevelTile* started = tile(3);
    ASSERT_TRUE(done && started);
    EXPECT_EQ(done->state(), State::COMPLETED);
    EXPECT_EQ(started->state(), State::STARTED);
    EXPECT_EQ(started->text().section(QLatin1Char('\n'), 2), "In progress");
    EXPECT_EQ(started->current_look().fill, TC::ORANGE);
    EXPECT_TRUE(started->isEnabled());
    // Three looks, far apart.
    EXPECT_GT(gap(done->current_look().fill, started->current_look().fill), 100);
    EXPECT_GT(gap(started->current_look().fill, TC::LAVENDER), 100);
    save_shot(*screen, "started");

    // A finger resting on a tile darkens it; the list's scroll takes the look off again.
    const QPointF at = centre_of(done);
    touch(screen.get(), at, QEvent::TouchBegin);
    EXPECT_TRUE(done->isDown());
    EXPECT_EQ(done->current_look().fill, TC::darkened(TC::MINT, 0.12));
    save_shot(*screen, "pressed");
    touch(screen.get(), at + QPointF(0, 40), QEvent::TouchUpdate);
    EXPECT_FALSE(done->isDown());
    touch(screen.get(), at + QPointF(0, 40), QEvent::TouchEnd);

    // Cleared, the level is done and nothing is in progress any more.
    screen.reset();
    clear_slots_by_play(3, 3);
    open();
    EXPECT_EQ(tile(3)->state(), State::COMPLETED);
    EXPECT_EQ(tile(4)->state(), State::OPEN);
}

TEST_F(LevelSelectTest, ArrowsPageThroughTheBandsWithoutWrappingAndScrollBackToTheTop) {
    open();
    ASSERT_EQ(screen->band_count(), 6);
    EXPECT_EQ(screen->band_index(), 0);

    // "◀" on the first band keeps it, but still brings the grid back to the top.
    drag_up(screen.get(), centre_of(tile(10)), 240);
    EXPECT_EQ(screen->scroll()->scroll_offset(), 240);
    click(screen.get(), centre_of(screen->previous_button()));
    EXPECT_EQ(screen->band_index(), 0);
    EXPECT_EQ(screen->band_label()->text(), "Meadows 1–50");
    EXPECT_EQ(screen->scroll()->scroll_offset(), 0);

    const char* labels[] = {"Meadows 51–100",  "Meadows 101–150", "Meadows 151–200",
                            "Meadows 201–250", "Meadows 251–300", "Meadows 251–300"};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        if (page == 0) drag_up(screen.get(), centre_of(tile(10)), 120);
        click(screen.get(), centre_of(screen->next_button()));
        EXPECT_EQ(screen->band_label()->text(), QString::fromUtf8(labels[page]));
        EXPECT_EQ(screen->band_index(), std::min(page + 1, 5));
        EXPECT_EQ(screen->scroll()->scroll_offset(), 0);
        ASSERT_EQ(screen->tiles().size(), 50u);
        EXPECT_EQ(screen->tiles().front()->slot(), screen->first_slot());
        EXPECT_EQ(screen->tiles().back()->slot(), screen->last_slot());
        if (page == 0) {
            // A band in a shard file not yet read: its sizes come from that file.
            const int64_t id = catalog().level_id_for_slot(51);
            const int size = catalog().get_level(id).value("size", 0);
            EXPECT_EQ(tile(51)->text(), QStringLiteral("51\n%1x%1\n—").arg(size));
            EXPECT_EQ(tile(51)->state(), State::LOCKED);
            save_shot(*screen, "second_band_locked");
        }
    }
    save_shot(*screen, "last_band");
    EXPECT_EQ(screen->tiles().back()->text().section('\n', 0, 0), "300");

    click(screen.get(), centre_of(screen->previous_button()));
    EXPECT_EQ(screen->band_label()->text(), "Meadows 201–250");
}

TEST_F(LevelSelectTest, JumpBringsTheCurrentLevelTwelvePixelsBelowTheTopOfTheList) {
    clear_slots_by_play(1, 25);
    open();
    EXPECT_EQ(screen->band_index(), 0);
    EXPECT_EQ(LevelSelectScreen::current_slot(catalog(), save()), 26);
    EXPECT_EQ(tile(26)->state(), State::OPEN);
    EXPECT_EQ(screen->scroll()->scroll_offset(), 0);  // entering shows the band from its top
    EXPECT_EQ(screen->progress_label()->text(), "75 stars  ·  25 of 300 blooming");

    click(screen.get(), centre_of(screen->next_button()));
    click(screen.get(), centre_of(screen->next_button()));
    ASSERT_EQ(screen->band_index(), 2);

    click(screen.get(), centre_of(screen->jump_button()));
    EXPECT_EQ(screen->band_index(), 0);
    EXPECT_EQ(screen->band_label()->text(), "Meadows 1–50");
    // The scroll waits one frame, for the new tiles to have their places.
    EXPECT_EQ(screen->scroll()->scroll_offset(), 0);
    frame();
    ASSERT_GT(tile(26)->y(), 12);
    EXPECT_EQ(screen->scroll()->scroll_offset(), tile(26)->y() - 12);
    EXPECT_EQ(top_in_view(tile(26)), 12);
    save_shot(*screen, "jumped_to_current");

    // Near the end of a band the offset stops at the list's largest.
    clear_slots_by_play(26, 49);
    open();
    click(screen.get(), centre_of(screen->jump_button()));
    frame();
    EXPECT_EQ(screen->scroll()->scroll_offset(), screen->scroll()->max_scroll());
    EXPECT_LT(screen->scroll()->scroll_offset(), tile(50)->y() - 12);
    EXPECT_EQ(tile(50)->state(), State::OPEN);
}

TEST_F(LevelSelectTest, TheCurrentBandIsTheOneAfterAFullBandOfClears) {
    clear_slots_by_play(1, 50);
    open();
    EXPECT_EQ(screen->band_index(), 1);
    EXPECT_EQ(screen->band_label()->text(), "Meadows 51–100");
    EXPECT_EQ(tile(51)->state(), State::OPEN);
    EXPECT_EQ(tile(52)->state(), State::LOCKED);
    save_shot(*screen, "second_band_current");
}

TEST_F(LevelSelectTest, WithEveryLevelClearedTheJumpGoesToLevelOne) {
    for (int64_t slot = 1; slot <= catalog().campaign_count(); ++slot)
        save().mark_completed(catalog().level_id_for_slot(slot), slot == 2 ? 1 : 3, 0);
    open();
    EXPECT_EQ(screen->progress_label()->text(), "898 stars  ·  300 of 300 blooming");
    EXPECT_EQ(screen->band_index(), 0);
    EXPECT_EQ(tile(2)->text(), "2\n4x4\n★☆☆");
    for (const LevelTile* t : screen->tiles())
        EXPECT_EQ(t->state(), State::COMPLETED) << t->slot();

    for (int i = 0; i < 4; ++i)
        click(screen.get(), centre_of(screen->next_button()));
    drag_up(screen.get(), centre_of(screen->tiles()[6]), 200);
    ASSERT_EQ(screen->scroll()->scroll_offset(), 200);
    click(screen.get(), centre_of(screen->jump_button()));
    frame();
    EXPECT_EQ(screen->band_index(), 0);
    EXPECT_EQ(screen->scroll()->scroll_offset(), 0);
    EXPECT_EQ(top_in_view(tile(1)), 0);
    save_shot(*screen, "all_cleared");
}

TEST_F(LevelSelectTest, TappingAnOpenOrClearedTileStartsItsLevelAndALockedOneDoesNothing) {
    clear_by_play(1);
    clear_by_play(2);
    open();
    const std::vector<std::string> sounds_before = world->audio_out.heard();

    game().start_level(1);
    tap(screen.get(), centre_of(tile(7)));  // locked
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(game().current_level_id(), 1);
    EXPECT_EQ(world->audio_out.heard(), sounds_before);

    tap(screen.get(), centre_of(tile(3)));  // open
    ASSERT_EQ(played, std::vector<int64_t>{catalog().level_id_for_slot(3)});
    EXPECT_EQ(game().current_level_id(), catalog().level_id_for_slot(3));
    ASSERT_TRUE(game().board().has_value());
    EXPECT_EQ(game().board()->size, 5);

    tap(screen.get(), centre_of(tile(2)));  // cleared: a replay
    EXPECT_EQ(played.back(), catalog().level_id_for_slot(2));
    EXPECT_EQ(game().current_level_id(), 2);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(LevelSelectTest, ADragOverTilesScrollsAndPlaysNothing) {
    clear_by_play(1);
    open();
    drag_up(screen.get(), centre_of(tile(2)), 60);
    EXPECT_EQ(screen->scroll()->scroll_offset(), 60);
    EXPECT_TRUE(played.empty());
    // Past the end the list stops at its largest offset.
    drag_up(screen.get(), centre_of(screen->scroll()), 5000);
    EXPECT_EQ(screen->scroll()->scroll_offset(), screen->scroll()->max_scroll());
    EXPECT_TRUE(played.empty());
    save_shot(*screen, "first_band_scrolled_to_end");
}

TEST_F(LevelSelectTest, BackAndNavigationLeadOut) {
    open();
    click(screen.get(), centre_of(screen->back_button()));
    EXPECT_EQ(went, QStringList{"home"});
    for (const char* id : {"home", "levels", "animals"}) {
        auto* entry = screen->nav()->findChild<QAbstractButton*>(QStringLiteral("nav_") + id);
        ASSERT_NE(entry, nullptr) << id;
        click(screen.get(), centre_of(entry));
    }
    EXPECT_EQ(went, (QStringList{"home", "home", "levels", "animals"}));
    auto* active = screen->nav()->findChild<KitButton*>(QStringLiteral("nav_levels"));
    EXPECT_EQ(active->current_text_color(), TC::NAV_ACTIVE);
    // The content stops above the bar: the default bottom inset 16, the bar 72, then 16.
    EXPECT_EQ(screen->margin_box()->margins().bottom(), 72 + 16 + 16);
    EXPECT_LE(screen->scroll()->mapTo(screen.get(), QPoint(0, screen->scroll()->height())).y(),
              screen->height() - (72 + 16 + 16));
}

TEST_F(LevelSelectTest, GridColumnsAndTileSizesFollowTheListWidth) {
    struct Case {
        int list_width;
        int columns;
        double tile_w;
        double tile_h;
    };
    // The list is the screen less the side insets (16 each) and the scroll bar's room.
    const Case cases[] = {
        {419, 3, 133.0, 0.82 * 133.0}, {420, 4, 97.5, 0.82 * 97.5},
        {299, 2, 144.5, 0.82 * 144.5}, {300, 3, 280.0 / 3, 0.82 * 280.0 / 3},
        {250, 2, 120.0, 98.4},         {170, 2, 80.0, 76.0},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list_width);
        EXPECT_EQ(LevelSelectScreen::columns_for(c.list_width), c.columns);
        const QSizeF size = LevelSelectScreen::tile_size_for(c.list_width);
        EXPECT_DOUBLE_EQ(size.width(), c.tile_w);
        EXPECT_NEAR(size.height(), c.tile_h, 1e-9);

        // The list less its scroll bar's room.
        const int bar = screen->scroll()->width() - screen->scroll()->content_width();
        screen->resize(c.list_width + bar + 32, 852);
        settle();
        ASSERT_EQ(screen->scroll()->content_width(), c.list_width);
        EXPECT_EQ(screen->columns(), c.columns);
        LevelTile* first = tile(1);
        EXPECT_EQ(first->minimumSize(),
                  QSize(static_cast<int>(c.tile_w), static_cast<int>(c.tile_h)));
        // Row by row across the columns, ten pixels apart.
        EXPECT_EQ(tile(2)->y(), first->y());
        EXPECT_EQ(tile(1 + c.columns)->y(), first->y() + first->height() + 10);
        EXPECT_GE(tile(2)->x(), first->x() + first->width() + 10);
        if (c.list_width == 420) save_shot(*screen, "four_columns");
        if (c.list_width == 250) save_shot(*screen, "two_columns");
    }
}

TEST_F(LevelSelectTest, QaHookShowsTheEndOfTheLastBand) {
    game().set_qa_force("levels_end");
    open();
    EXPECT_EQ(screen->band_index(), 5);
    EXPECT_EQ(screen->band_label()->text(), "Meadows 251–300");
    frame();
    EXPECT_GT(screen->scroll()->max_scroll(), 0);
    EXPECT_EQ(screen->scroll()->scroll_offset(), screen->scroll()->max_scroll());
}

// A campaign given by an index of 120 slots over a handful of stored records.
class SmallCampaignTest : public LevelSelectFixture {
  protected:
    test::MapResourceFiles map;
    const ResourceFiles& resources() override { return map; }

    SmallCampaignTest() {
        map.files["data/levels_index.json"] = R"({"campaign_count": 120})";
        // Level 2 has no "size"; level 3 is a 7 x 7 record (its layout is never built here).
        // Level 1 names a hard technique.
        map.files["data/levels.json"] = R"({"levels": [
            {"id": 1, "size": 5, "regions": [], "solution": [], "technique": "no_room"},
            {"id": 2, "regions": []},
            {"id": 3, "size": 7.0, "regions": []}]})";
        make_world();
    }
};

TEST_F(SmallCampaignTest, BandsOfFiftyAndRecordsWithoutSizeShowAsFourByFour) {
    open();
    ASSERT_EQ(screen->band_count(), 3);
    EXPECT_EQ(tile(1)->text(), "1\n5x5\nHard");
    EXPECT_EQ(tile(1)->toolTip(), "Hardest step: Leaves no room");
    EXPECT_TRUE(tile(2)->toolTip().isEmpty());
    EXPECT_EQ(tile(2)->text(), "2\n4x4\n—");
    EXPECT_EQ(tile(3)->text(), "3\n7x7\n—");
    EXPECT_EQ(tile(4)->text(), "4\n4x4\n—");  // no record at all
    EXPECT_EQ(screen->progress_label()->text(), "0 stars  ·  0 of 120 blooming");
    click(screen.get(), centre_of(screen->next_button()));
    EXPECT_EQ(screen->band_label()->text(), "Meadows 51–100");
    click(screen.get(), centre_of(screen->next_button()));
    EXPECT_EQ(screen->band_label()->text(), "Meadows 101–120");
    ASSERT_EQ(screen->tiles().size(), 20u);
    EXPECT_EQ(screen->tiles().back()->text(), "120\n4x4\n—");
    save_shot(*screen, "short_last_band");
}

TEST_F(SmallCampaignTest, AClearedSlotBeyondTheUnlocksKeepsItsMintButCannotBePressed) {
    save().mark_completed(3, 2, 0);
    save().mark_completed(999, 3, 0);  // not in the campaign: no bloom, but its stars count
    save().data["highest_slot"] = 1;
    open();
    EXPECT_EQ(screen->progress_label()->text(), "5 stars  ·  1 of 120 blooming");
    LevelTile* cleared = tile(3);
    EXPECT_EQ(cleared->text(), "3\n7x7\n★★☆");
    EXPECT_EQ(cleared->state(), State::COMPLETED);
    EXPECT_EQ(cleared->current_look().fill, TC::MINT);
    EXPECT_EQ(cleared->current_text_color(), TC::COCOA);
    EXPECT_FALSE(cleared->isEnabled());
    tap(screen.get(), centre_of(cleared));
    EXPECT_TRUE(played.empty());
    // The current slot is the first open one, slot 1.
    EXPECT_EQ(LevelSelectScreen::current_slot(catalog(), save()), 1);
}

}  // namespace
}  // namespace tw
