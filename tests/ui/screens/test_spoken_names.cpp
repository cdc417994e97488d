// Every button and toggle a screen reader reaches is named in words: the rule on names, and
// a walk over every screen and overlay of the game (home and its settings with the developer
// section, level select, animals, gameplay with its hint, rules, pause, tip and retry cards,
// the first-level tutorial, the meadow moment, completion, codes and the board maker).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/puzzle_board.hpp"
#include "support/accessibility_walk.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/paw_row.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/animals_screen.hpp"
#include "ui/screens/board_maker_screen.hpp"
#include "ui/screens/code_entry_screen.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/meadow_moment.hpp"

namespace tw {
namespace {

TEST(SpokenNames, AButtonsNameNeedsAWordOfThreeLettersAndMoreThanABareSwitch) {
    struct Case {
        const char* name;
        bool good;
    };
    for (const Case& c : {
             Case{"Settings", true},
             Case{"Back", true},
             Case{"Sound: on", true},
             Case{"Haptics: off", true},
             Case{"Play  ·  Level 1", true},
             Case{"Level 12, 6 by 6, locked", true},
             Case{"OK, close the tip", true},
             Case{"Hint 3", true},
             Case{"Été", true},  // letters of any script count
             Case{"", false},
             Case{"   ", false},
             Case{"⚙", false},
             Case{"←", false},
             Case{"◀", false},
             Case{"12", false},
             Case{"12\n6x6\n★★☆", false},
             Case{"OK", false},
             Case{"Go", false},
             Case{"On", false},
             Case{"off", false},
             Case{" Off! ", false},
         }) {
        const QString fault = test::spoken_name_fault(QString::fromUtf8(c.name));
        EXPECT_EQ(fault.isEmpty(), c.good) << '"' << c.name << "\" " << fault.toStdString();
    }
    EXPECT_EQ(test::spoken_name_fault(QStringLiteral("⚙")), "no word of three or more letters");
    EXPECT_EQ(test::spoken_name_fault(QStringLiteral("On")), "a bare On or Off");
    EXPECT_EQ(test::spoken_name_fault(QString()), "empty");
}

// The walk finds what the rule refuses: a glyph, digits and a bare switch, each named.
TEST(SpokenNames, TheWalkReportsEachBadlyNamedButtonBelowAWidget) {
    QWidget root;
    auto* box = new QVBoxLayout(&root);
    for (const char* text : {"⚙", "12", "Play", "On"}) {
        auto* button = new KitButton(QString::fromUtf8(text));
        button->setObjectName(QStringLiteral("button_") + QString::fromUtf8(text));
        box->addWidget(button);
    }
    auto* named = new KitButton(QStringLiteral("←"));
    named->setAccessibleName(QStringLiteral("Back"));
    box->addWidget(named);
    // Hidden until it has its text.
    auto* hidden = new KitButton(QString());
    hidden->hide();
    box->addWidget(hidden);
    root.show();
    test::layout_now();
    EXPECT_EQ(test::badly_named_buttons(&root),
              (std::vector<QString>{
                  "tw::KitButton button_⚙ named \"⚙\": no word of three or more letters",
                  "tw::KitButton button_12 named \"12\": no word of three or more letters",
                  "tw::KitButton button_On named \"On\": a bare On or Off",
              }));
}

class SpokenNamesWalk : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    FrameTicker ticker;
    std::optional<UiContext> ui;
    std::unique_ptr<QWidget> screen;
    std::vector<QString> faults;

    void SetUp() override {
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        // The developer section has the most buttons of all (in debug builds).
        world.save().unlock_developer_mode();
    }
    void TearDown() override { screen.reset(); }

    GameState& game() { return world.game(); }

    template <typename Screen>
    Screen* show(std::unique_ptr<Screen> made) {
        Screen* raw = made.get();
        screen = std::move(made);
        screen->resize(393, 852);
        screen->show();
        test::settle(30);
        return raw;
    }

    // Walks what is on show now; every view must offer at least one button, or the walk
    // would be looking at nothing.
    void walk(const char* view) {
        test::layout_now();
        int buttons = 0;
        for (QAccessibleInterface* iface : test::accessible_tree(screen.get()))
            buttons += test::is_button_role(iface->role()) ? 1 : 0;
        EXPECT_GT(buttons, 0) << view;
        for (const QString& fault : test::badly_named_buttons(screen.get()))
            faults.push_back(QString::fromLatin1(view) + QStringLiteral(": ") + fault);
        test::save_grab(*screen, QStringLiteral("spoken_names_") + QString::fromLatin1(view));
    }

    GameplayScreen* open_play(int64_t level_id) {
        game().start_level(level_id);
        return show(std::make_unique<GameplayScreen>(*world.services, *ui, world.clock,
                                                     world.scheduler, world.random, ticker));
    }
    void clear_board() {
        const std::set<int> seats = game().board()->solution_set;
        for (int cell : seats)
            game().try_place_animal(cell);
    }
};

TEST_F(SpokenNamesWalk, EveryScreenAndOverlayNamesItsButtonsInWords) {
    auto* home = show(std::make_unique<HomeScreen>(*world.services, *ui, world.clock, world.log));
    walk("home");
    home->settings_button()->click();
    test::settle(30);
    walk("home_settings");

    // Level 1 with its tutorial running.
    open_play(1);
    walk("gameplay_tutorial");

    // Level 3 opens with its tip card.
    open_play(3);
    walk("gameplay_tip");

    world.save().mark_tutorial_shown(2);
    GameplayScreen* play = open_play(2);
    walk("gameplay");
    play->hint_button()->click();
    walk("gameplay_hint");
    play->_open_rules();
    walk("gameplay_rules");
    play->_open_rules();
    play->_toggle_pause();
    walk("gameplay_pause");
    play->_toggle_pause();
    play->_show_retry();
    walk("gameplay_retry");

    // The meadow moment over the screen, then the completion screen after the clear.
    clear_board();
    new MeadowMoment(*ui, world.save(), screen.get());
    walk("meadow_moment");
    show(std::make_unique<CompletionScreen>(*world.services, *ui, world.clock, world.android,
                                            world.random, ticker));
    walk("completion");

    show(std::make_unique<LevelSelectScreen>(*world.services, *ui, world.scheduler));
    walk("level_select");
    show(std::make_unique<AnimalsScreen>(*world.services, *ui, world.scheduler));
    walk("animals");
    show(std::make_unique<CodeEntryScreen>(*world.services, *ui));
    walk("code_entry");
    show(std::make_unique<BoardMakerScreen>(*world.services, *ui, world.clock, world.android));
    walk("board_maker");

    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const QString& fault : faults)
            all += fault.toStdString() + "\n";
        return all;
    }();
}

QString spoken(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// A level tile paints "1", "4x4" and a star or difficulty line; readers hear it in words.
TEST_F(SpokenNamesWalk, LevelTilesAndBandArrowsAreReadInWords) {
    game().start_level(1);
    clear_board();
    auto* levels = show(std::make_unique<LevelSelectScreen>(*world.services, *ui, world.scheduler));
    const QString cleared = spoken(levels->tile_for_slot(1));
    EXPECT_TRUE(cleared.startsWith("Level 1, 4 by 4, cleared, ")) << cleared.toStdString();
    EXPECT_TRUE(cleared.endsWith(" of 3 stars")) << cleared.toStdString();
    EXPECT_EQ(spoken(levels->tile_for_slot(4)), "Level 4, 5 by 5, locked");
    // Level 2 is open now; its word is the difficulty the tile paints on its last line.
    LevelTile* open = levels->tile_for_slot(2);
    const QString painted = open->text().section(QLatin1Char('\n'), 2);
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_EQ(spoken(open), "Level 2, 4 by 4, " + painted);
    EXPECT_EQ(spoken(levels->previous_button()), "Previous levels");
    EXPECT_EQ(spoken(levels->next_button()), "Next levels");
}

}  // namespace
}  // namespace tw
