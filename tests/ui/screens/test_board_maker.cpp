// The board maker on a real world: painting by mouse drag and by keys, the live reading of
// the layout, refusals that say why, and a made board saved, reopened from the code screen,
// played and shared, with screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/board_code.hpp"
#include "puzzle/code_board.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/screens/board_maker_screen.hpp"
#include "ui/screens/code_entry_screen.hpp"

namespace tw {
namespace {

using test::layout_now;

class BoardMakerTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    std::optional<UiContext> ui;
    std::unique_ptr<BoardMakerScreen> maker;
    int played = 0;

    BoardMakerTest() { world.boot(); }

    void SetUp() override {
        ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
        maker =
            std::make_unique<BoardMakerScreen>(*world.services, *ui, world.clock, world.android);
        maker->set_on_play([this] { ++played; });
        maker->show();
        layout_now();
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        MakerGrid* grid = maker->grid();
        QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    }
    // A press on `from`, a drag through `through`, a release: every tile passed is painted.
    void drag(const std::vector<int>& tiles) {
        MakerGrid* grid = maker->grid();
        mouse(QEvent::MouseButtonPress, grid->tile_rect(tiles.front()).center(), Qt::LeftButton);
        for (const int t : tiles)
            mouse(QEvent::MouseMove, grid->tile_rect(t).center(), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, grid->tile_rect(tiles.back()).center(), Qt::NoButton);
    }
    void key(QWidget* target, int code) {
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }
    void click(QWidget* button) {
        ASSERT_TRUE(button->isEnabled());
        const QPointF c = QRectF(button->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, c, button->mapToGlobal(c), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, c, button->mapToGlobal(c), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
    }
    // Paints `target` onto the board tile by tile with the palette and drags.
    void paint_layout(const std::vector<int>& target) {
        for (size_t t = 0; t < target.size(); ++t) {
            const int meadow = target[t];
            auto* swatch = maker->palette()->findChild<QAbstractButton*>(
                QStringLiteral("swatch_%1").arg(meadow));
            ASSERT_NE(swatch, nullptr);
            click(swatch);
            drag({static_cast<int>(t)});
        }
    }
};

TEST_F(BoardMakerTest, StartsValidAndReadsEveryPaintAtOnce) {
    EXPECT_EQ(maker->board_size(), 6);
    EXPECT_EQ(maker->size_label()->text(), "6 × 6");
    EXPECT_EQ(maker->regions(), BoardMakerScreen::stripes(6));
    EXPECT_TRUE(maker->assessment().valid);
    EXPECT_EQ(maker->assessment().solutions, 2);  // a friend per stripe, in many ways
    EXPECT_EQ(maker->status_label()->text(),
              "More than one solution: reshape a meadow to tell them apart.");
    test::save_grab(*maker, QStringLiteral("maker_start"));

    // Meadow 2 (the third swatch) dragged across the top row's middle splits meadow A.
    click(maker->palette()->findChild<QAbstractButton*>(QStringLiteral("swatch_2")));
    drag({1, 2, 3});
    EXPECT_EQ(maker->regions()[1], 2);
    EXPECT_EQ(maker->regions()[3], 2);
    EXPECT_FALSE(maker->assessment().valid);
    EXPECT_EQ(maker->status_label()->text(), "Meadow A is split into separate parts.");
    test::save_grab(*maker, QStringLiteral("maker_split"));

    // Keys: the cursor moves, a number picks the meadow, space paints.
    maker->grid()->setFocus();
    key(maker->grid(), Qt::Key_1);  // meadow A
    key(maker->grid(), Qt::Key_Right);
    key(maker->grid(), Qt::Key_Space);
    EXPECT_EQ(maker->grid()->brush(), 0);
    EXPECT_EQ(maker->regions()[maker->grid()->cursor()], 0);

    // Size changes start a fresh board of stripes; the ends of the range stop the arrows.
    for (int i = 0; i < 4; ++i)
        click(maker->larger_button());
    EXPECT_EQ(maker->board_size(), 10);
    EXPECT_FALSE(maker->larger_button()->isEnabled());
    EXPECT_EQ(maker->regions(), BoardMakerScreen::stripes(10));
    EXPECT_EQ(maker->palette()->findChildren<QAbstractButton*>().size(), 10);
}

TEST_F(BoardMakerTest, RefusesToSaveWithoutOneSolutionAndSaysWhy) {
    click(maker->save_button());
    EXPECT_EQ(maker->message_label()->text(),
              "Not saved: More than one solution: reshape a meadow to tell them apart.");
    click(maker->play_button());
    EXPECT_EQ(played, 0);
    EXPECT_EQ(maker->message_label()->text(),
              "Not playable yet: More than one solution: reshape a meadow to tell them apart.");
    // A split meadow is refused for its own reason.
    click(maker->palette()->findChild<QAbstractButton*>(QStringLiteral("swatch_1")));
    drag({2});
    click(maker->save_button());
    EXPECT_EQ(maker->message_label()->text(), "Not saved: Meadow A is split into separate parts.");
    EXPECT_FALSE(world.save().data.contains("made_boards"));
}

TEST_F(BoardMakerTest, AMadeBoardIsSavedPlayedAndSharedByItsCode) {
    PuzzleGenerator generator;
    const GeneratorResult target = generator.generate_unique(6, 31, 400);
    ASSERT_TRUE(target.ok);
    paint_layout(target.regions);
    ASSERT_EQ(maker->regions(), target.regions);
    EXPECT_TRUE(maker->assessment().playable());
    EXPECT_EQ(maker->status_label()->text().left(14), "One solution  ");
    test::save_grab(*maker, QStringLiteral("maker_unique"));

    click(maker->save_button());
    EXPECT_EQ(maker->message_label()->text(), "Saved. It waits under Play a code.");
    const std::string code = BoardCode::encode(6, target.regions);
    ASSERT_EQ(world.save().made_boards(), std::vector<std::string>{code});

    click(maker->share_button());
    ASSERT_EQ(world.platform.clipboard.size(), 1u);
    const std::string shared = world.platform.clipboard.front();
    EXPECT_NE(shared.find(BoardCode::grouped(code)), std::string::npos) << shared;
    // The shared code opens the very board that was made.
    const size_t at = shared.find(BoardCode::grouped(code));
    EXPECT_EQ(CodeBoards::open(shared.substr(at, BoardCode::grouped(code).size())).regions,
              target.regions);

    click(maker->play_button());
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(world.game().is_code());
    EXPECT_EQ(world.game().code_kind(), "made");
    EXPECT_EQ(world.game().board()->regions, target.regions);

    // The code screen lists it and plays it again.
    CodeEntryScreen entry(*world.services, *ui);
    int entry_played = 0;
    entry.set_on_play([&] { ++entry_played; });
    entry.show();
    layout_now();
    ASSERT_EQ(entry.made_buttons().size(), 1u);
    EXPECT_EQ(entry.made_buttons()[0]->text(), CodeEntryScreen::made_text(code));
    test::save_grab(entry, QStringLiteral("code_entry_with_made_board"));
    world.game().start_level(1);
    click(entry.made_buttons()[0]);
    EXPECT_EQ(entry_played, 1);
    EXPECT_TRUE(world.game().is_code());
    EXPECT_EQ(world.game().board()->regions, target.regions);
}

}  // namespace
}  // namespace tw
