// Every main screen in windows from a small phone to a full-HD desktop, standing up and lying
// down: the rows stay inside the window and apart from each other, buttons keep their shadows,
// titles fit, a short home screen scrolls with a bar, and the board stays put while a hint
// comes and goes. Every case runs in the light and the dark theme, where each text also reads
// at 4.5:1 against what is painted behind it. Each layout is saved as a screenshot named by
// screen, size and theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "support/readable_text.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/fitted_label.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/rules_strip.hpp"

namespace tw {
namespace {

const std::vector<QSize> WINDOWS = {{320, 568}, {360, 640}, {393, 560},  {393, 852},
                                    {800, 600}, {852, 393}, {1920, 1080}};

constexpr ThemeMode MODES[] = {ThemeMode::LIGHT, ThemeMode::DARK};

std::string name_of(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

const char* name_of(ThemeMode mode) {
    return mode == ThemeMode::DARK ? "dark" : "light";
}

using Window = std::tuple<QSize, ThemeMode>;

// A widget's rectangle in `top`'s coordinates.
QRect rect_in(const QWidget* w, const QWidget* top) {
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

struct Part {
    const char* name;
    QRect rect;
};

// Every part lies inside `area` and no two of them share a pixel.
void expect_inside_and_apart(const std::vector<Part>& parts, const QRect& area) {
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(area.contains(parts[i].rect))
            << parts[i].name << " " << parts[i].rect.x() << "," << parts[i].rect.y() << " "
            << parts[i].rect.width() << "x" << parts[i].rect.height();
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].rect.intersects(parts[j].rect))
                << parts[i].name << " overlaps " << parts[j].name;
        }
    }
}

// Each shown button's shadow fits inside the widget that holds the button, which would
// otherwise cut it off.
void expect_shadows_whole(QWidget* root) {
    for (KitButton* button : root->findChildren<KitButton*>()) {
        if (!button->isVisible()) continue;
        const QRect shadow =
            button->geometry().marginsAdded(button->looks().normal.shadow_extent());
        EXPECT_TRUE(button->parentWidget()->rect().contains(shadow))
            << button->objectName().toStdString();
    }
}

class AnyWindowTest : public ::testing::TestWithParam<Window> {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    std::optional<test::TestWorld> world;
    FrameTicker ticker;
    std::optional<UiContext> ui;

    QSize size() const { return std::get<QSize>(GetParam()); }
    ThemeMode mode() const { return std::get<ThemeMode>(GetParam()); }

    void SetUp() override {
        world.emplace(resources, files);
        world->platform.window = {double(size().width()), double(size().height())};
        ui.emplace(UiContext{world->services->audio, world->platform, world->game()});
        // Screens are built for the window's theme, as the game's follower sets it; the
        // settings show the same choice.
        world->save().set_setting("theme", name_of(mode()));
        Theme::of(*ui).follow(mode() == ThemeMode::DARK ? ThemeChoice::DARK : ThemeChoice::LIGHT,
                              false, MeadowPalette::STANDARD);
        // Tip cards would lie over the screens measured here.
        for (int64_t id : {2, 3})
            world->save().mark_tutorial_shown(id);
    }

    void show(QWidget& screen) {
        Theme::restyle(&screen, mode());
        screen.resize(size());
        screen.show();
        test::settle(30);
        test::layout_now();
    }

    // Saves the screen and, in the dark, reads the texts of `read` (the whole screen unless a
    // card lies over it) against what is painted behind them.
    void shot(QWidget& screen, const char* what, QWidget* read = nullptr) {
        test::save_grab(screen,
                        QStringLiteral("window_%1_%2_%3")
                            .arg(QString::fromLatin1(what), QString::fromStdString(name_of(size())),
                                 QString::fromLatin1(name_of(mode()))));
        if (mode() == ThemeMode::DARK)
            test::expect_readable(screen, read ? *read : screen,
                                  std::string(what) + " " + name_of(size()));
    }

    std::unique_ptr<GameplayScreen> gameplay(int64_t level_id) {
        world->game().start_level(level_id);
        auto screen = std::make_unique<GameplayScreen>(*world->services, *ui, world->clock,
                                                       world->scheduler, world->random, ticker);
        show(*screen);
        return screen;
    }
};

// The square the tiles of an n × n board cover, in the screen's coordinates.
QRect board_square(const GameplayScreen& screen, int n) {
    const BoardView* view = screen.board_view();
    const QRectF tiles = view->cell_rect(0).united(view->cell_rect(n * n - 1));
    return tiles.toAlignedRect().translated(view->mapTo(&screen, QPoint(0, 0)));
}

TEST_P(AnyWindowTest, GameplayRowsStayApartAndTheBoardStaysPutForAHint) {
    for (int64_t level : {int64_t{23}, int64_t{231}}) {
        SCOPED_TRACE(level);
        std::unique_ptr<GameplayScreen> screen = gameplay(level);
        const QRect window = screen->rect();
        const int n = world->game().board()->size;
        const QRect board = board_square(*screen, n);
        ASSERT_FALSE(board.isEmpty());
        EXPECT_GE(board.width(), GameplayScreen::BOARD_MIN - 1);

        screen->hint_button()->click();
        test::settle(30);
        test::layout_now();
        ASSERT_TRUE(screen->hint_actions()->isVisible());
        EXPECT_EQ(board_square(*screen, n), board) << "the hint moved the board";

        std::vector<Part> parts = {{"header", rect_in(screen->header(), screen.get())},
                                   {"board", board},
                                   {"status", rect_in(screen->status_line(), screen.get())},
                                   {"hint row", rect_in(screen->hint_actions(), screen.get())},
                                   {"tools", rect_in(screen->tools(), screen.get())}};
        for (QWidget* row :
             {static_cast<QWidget*>(screen->paws()), static_cast<QWidget*>(screen->roster()),
              static_cast<QWidget*>(screen->rules_strip())}) {
            if (row->isVisible()) parts.push_back({"companion row", rect_in(row, screen.get())});
        }
        expect_inside_and_apart(parts, rect_in(screen->card(), screen.get()).intersected(window));
        expect_shadows_whole(screen->card());
        QLabel* status = screen->status_line();
        ASSERT_FALSE(status->text().isEmpty());
        EXPECT_LE(status->heightForWidth(status->width()), status->height()) << "hint cut off";

        // The title fits, in smaller letters or cut short with an ellipsis.
        auto* title = static_cast<FittedLabel*>(screen->level_label());
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()),
                  title->contentsRect().width());
        EXPECT_TRUE(title->text() == title->full_text() || title->text().endsWith(QChar(0x2026)));
        EXPECT_GE(title->font().pixelSize(), GameplayScreen::TITLE_MIN_PX);

        // A wide window keeps a centred card rather than one a desktop wide.
        const QRect card = rect_in(screen->card(), screen.get());
        EXPECT_LE(std::abs(card.left() - (window.right() - card.right())), 1);
        if (!screen->fit().landscape) {
            EXPECT_LE(card.width(), GameplayScreen::PORTRAIT_MAX);
        }

        shot(*screen, level == 23 ? "gameplay_hint" : "gameplay_10x10_hint");
        screen->cancel_button()->click();
        test::settle(30);
        EXPECT_EQ(board_square(*screen, n), board) << "putting the hint away moved the board";
    }
}

TEST_P(AnyWindowTest, ThePauseCardFitsWithItsRowsApart) {
    std::unique_ptr<GameplayScreen> screen = gameplay(23);
    screen->_toggle_pause();
    test::settle(30);
    test::layout_now();
    OverlayLayer* layer = screen->pause_layer();
    ASSERT_TRUE(layer);
    QWidget* card = layer->card();
    EXPECT_TRUE(screen->rect().contains(rect_in(card, screen.get())));
    std::vector<Part> parts;
    for (const char* name : {"overlay_title", "pause_resume", "pause_scroll", "pause_home"}) {
        auto* part = card->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(part) << name;
        parts.push_back({name, rect_in(part, screen.get())});
    }
    expect_inside_and_apart(parts, rect_in(card, screen.get()));
    // The settings rows keep inside what the scroller shows.
    auto* scroll = card->findChild<FingerScroll*>(QStringLiteral("pause_scroll"));
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), scroll->max_scroll() > 0);
    shot(*screen, "pause", card);
}

TEST_P(AnyWindowTest, HomeIsACentredColumnThatScrollsWhenShort) {
    HomeScreen screen(*world->services, *ui, world->clock, world->log);
    show(screen);
    FingerScroll* scroll = screen.scroller();
    const QRect list = rect_in(scroll, &screen);
    const QRect nav = rect_in(BottomNav::bar_of(screen.nav_row()), &screen);
    EXPECT_TRUE(screen.rect().contains(list));
    EXPECT_TRUE(screen.rect().contains(nav));
    EXPECT_LE(list.bottom(), nav.top());
    EXPECT_LE(list.width(), MarginBox::COLUMN_MAX);
    EXPECT_LE(std::abs(list.left() - (screen.width() - 1 - list.right())), 1);

    // Nothing runs off the side, and what does not fit below can be scrolled to, with a bar.
    QWidget* column = scroll->widget();
    EXPECT_LE(column->width(), scroll->viewport()->width());
    const bool more = column->height() > scroll->viewport()->height();
    EXPECT_EQ(scroll->max_scroll() > 0, more);
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), more);
    shot(screen, "home");
    scroll->set_scroll_offset(scroll->max_scroll());
    test::layout_now();
    const QRect shown = rect_in(scroll->viewport(), &screen);
    for (KitButton* button : {screen.play_button(), screen.daily_button(), screen.endless_button()})
        EXPECT_LE(rect_in(button, &screen).right(), shown.right());
    EXPECT_TRUE(shown.contains(rect_in(screen.endless_button(), &screen)));
    expect_shadows_whole(column);
}

TEST_P(AnyWindowTest, LevelSelectRowsStayApartAboveTheBar) {
    LevelSelectScreen screen(*world->services, *ui, world->scheduler);
    show(screen);
    std::vector<Part> parts;
    for (const char* name : {"top_row", "progress_line", "band_row", "jump_button",
                             "play_code_button", "level_scroll"}) {
        auto* part = screen.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(part) << name;
        parts.push_back({name, rect_in(part, &screen)});
    }
    const QRect nav = rect_in(BottomNav::bar_of(screen.nav()), &screen);
    expect_inside_and_apart(parts, QRect(0, 0, screen.width(), nav.top()));
    FingerScroll* scroll = screen.scroll();
    EXPECT_LE(scroll->width(), MarginBox::COLUMN_MAX);
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), scroll->max_scroll() > 0);
    shot(screen, "level_select");
}

INSTANTIATE_TEST_SUITE_P(Windows, AnyWindowTest,
                         ::testing::Combine(::testing::ValuesIn(WINDOWS),
                                            ::testing::ValuesIn(MODES)),
                         [](const ::testing::TestParamInfo<Window>& param) {
                             return name_of(std::get<QSize>(param.param)) + "_" +
                                    name_of(std::get<ThemeMode>(param.param));
                         });

}  // namespace
}  // namespace tw
