// The animals screen: the eight cards in cast order edged in their meadow colours, the
// portrait, token and drawn-face fallbacks, the list scrolled by a finger and taps that do
// nothing, the ways out, and the QA hook, with screenshots of the top and the scrolled list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <QWindow>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/animals_screen.hpp"

namespace tw {
namespace {

using test::click;
using test::settle;
using test::touch;
using test::touch_screen;

using TC = ThemeColors;

// Lets pending work settle before the grab, so the picture shows the finished layout. The prefix
// keeps these pictures apart from those of other screens.
void save_shot(QWidget& widget, const char* name) {
    settle();
    test::save_grab(widget, QStringLiteral("animals_") + QString::fromLatin1(name));
}

// Member order matters here: the world is built from resources and files, and the screen from the
// world and the context, so each is declared after what it needs and destroyed before it. A test
// sets up the state it wants in the world first and then calls open(), which builds the screen
// from it.
class AnimalsTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    std::optional<UiContext> ui;
    std::unique_ptr<AnimalsScreen> screen;
    QStringList went;

    // Destroys the screen while every other fixture member is still alive.
    void TearDown() override { screen.reset(); }

    // Builds a fresh screen under the given resource root. The default is Qt's compiled-in
    // resource prefix; a directory on disk is passed with its trailing slash, like the one in
    // ":/".
    void open(const QString& resource_root = QStringLiteral(":/")) {
        // The old screen must go before emplace() destroys the context it was built with.
        screen.reset();
        ui.emplace(UiContext{world.services->audio, world.platform, world.game(), resource_root});
        screen = std::make_unique<AnimalsScreen>(*world.services, *ui, world.scheduler);
        // Only records the id and opens nothing, so the screen stays up and one test can take
        // several ways out in a row.
        screen->set_on_navigate([this](const QString& id) { went << id; });
        // A fixed window size, so that pixel positions and scroll ranges in the tests do not
        // depend on the desktop.
        screen->resize(393, 852);
        screen->show();
        settle();
    }
    // Touches and clicks are sent to the screen rather than to the widget itself, so the centre is
    // mapped into the screen's coordinates. The widget must be a descendant of the screen, as
    // mapTo() requires.
    QPointF centre_of(const QWidget* w) {
        return w->mapTo(screen.get(), QRectF(w->rect()).center());
    }
    int offset() const { return screen->scroll()->scroll_offset(); }
};

TEST_F(AnimalsTest, EightCardsInCastOrderEachInItsOwnMeadowColours) {
    // Starts from another screen's name, so the ads checks below can pass only if opening this
    // screen changed it.
    world.services->ads.set_screen("levels");
    open();
    EXPECT_EQ(screen->title_label()->text(), "Friends");
    EXPECT_EQ(screen->title_label()->font().pixelSize(), 28);
    EXPECT_EQ(screen->note_label()->text(), "Every friend plays by the same rules.");
    EXPECT_EQ(screen->note_label()->palette().color(QPalette::WindowText), TC::COCOA);
    EXPECT_EQ(screen->back_button()->text(), "←");
    // Not a banner screen: the banner the level screen asked for goes.
    EXPECT_EQ(world.services->ads.screen(), "animals");
    EXPECT_FALSE(world.services->ads.banner_reserved());

    struct Case {
        const char* id;
        const char* name;
        const char* meadow;
        const char* blurb;
        QColor outline;
        QColor fill;
    };
    const Case cases[] = {
        {"pip", "Pip", "gold clover meadow", "Hops first. Saves a clover for later.",
         QColor(0xA6, 0x86, 0x14), QColor(0xE6, 0xC0, 0x3C)},
        {"mochi", "Mochi", "lavender nap meadow", "Naps between solves.", QColor(0x5A, 0x3A, 0x96),
         QColor(0x9A, 0x74, 0xD0)},
        {"finn", "Finn", "orange sun meadow", "Curious, with a soft spot for sunlit paths.",
         QColor(0xB8, 0x5A, 0x12), QColor(0xF0, 0x8C, 0x3A)},
        {"puddle", "Puddle", "green pond meadow", "Never rushes a good think.",
         QColor(0x2A, 0x7A, 0x4A), QColor(0x5F, 0xCB, 0x86)},
        {"maple", "Maple", "cocoa picnic meadow", "Treats every tile like a picnic.",
         QColor(0x7A, 0x4A, 0x22), QColor(0xC4, 0x84, 0x4E)},
        {"biscuit", "Biscuit", "rose berry meadow", "Wags when a row clicks into place.",
         QColor(0xA8, 0x3A, 0x4A), QColor(0xE8, 0x78, 0x88)},
        {"olive", "Olive", "blue river meadow", "Lines things up just so.",
         QColor(0x1E, 0x62, 0x8E), QColor(0x4A, 0x9E, 0xD4)},
        {"clover", "Clover", "sage hedge meadow", "Notices the quiet clues.",
         QColor(0x5E, 0x64, 0x18), QColor(0xA8, 0xB0, 0x40)},
    };
    // Stops the test here on a wrong count, since the loop indexes the cards up to 7.
    ASSERT_EQ(screen->cards().size(), 8u);
    // Minus one means there is no card above yet, so the first card's own position is not checked.
    int previous_bottom = -1;
    for (size_t i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const AnimalCard* card = screen->cards()[i];
        EXPECT_EQ(card->character_id(), c.id);
        EXPECT_EQ(card->name_label()->text(), c.name);
        EXPECT_EQ(card->meadow_label()->text(), c.meadow);
        EXPECT_EQ(card->blurb_label()->text(), c.blurb);
        EXPECT_EQ(card->name_label()->font().pixelSize(), 22);
        EXPECT_EQ(card->meadow_label()->font().pixelSize(), 13);
        EXPECT_EQ(card->blurb_label()->font().pixelSize(), 14);
        EXPECT_EQ(card->name_label()->palette().color(QPalette::WindowText), TC::COCOA);
        EXPECT_EQ(card->meadow_label()->palette().color(QPalette::WindowText), c.outline);
        // Tests the one flag, so a vertical alignment may be combined with it.
        EXPECT_TRUE(card->blurb_label()->alignment() & Qt::AlignLeft);

        const PanelStyle& style = card->panel_style();
        EXPECT_EQ(style.fill, TC::WHITE);
        EXPECT_EQ(style.radius_top_left, 22);
        for (const BorderSide* side :
             {&style.border_left, &style.border_top, &style.border_right, &style.border_bottom}) {
            EXPECT_EQ(side->color, c.outline);
            EXPECT_EQ(side->width, 3);
        }
        // QMargins takes left, top, right, bottom: 12 and 14 are the sides, 10 is above and below.
        EXPECT_EQ(style.content_margins(), QMargins(12, 10, 14, 10));
        EXPECT_EQ(card->swatch_color(), c.fill);
        EXPECT_EQ(card->swatch()->size(), QSize(8, 108));
        EXPECT_EQ(card->portrait()->size(), QSize(108, 108));
        EXPECT_GE(card->height(), 132);
        // As wide as the list leaves beside its scroll bar.
        EXPECT_EQ(card->width(), screen->scroll()->content_width());
        // Qt passes mouse events by such a widget to whatever lies beneath it, so a card never
        // takes a press away from the list.
        EXPECT_TRUE(card->testAttribute(Qt::WA_TransparentForMouseEvents));
        // One under the other, twelve pixels apart.
        if (previous_bottom >= 0) {
            EXPECT_EQ(card->y(), previous_bottom + 12);
        }
        // This is the first row below the card, not its last one, so the difference to the next y
        // is the clear gap: a card at 0 with height 132 puts the next at 144.
        previous_bottom = card->y() + card->height();
    }
    EXPECT_EQ(screen->list()->minimumWidth(), screen->scroll()->content_width());
    save_shot(*screen, "top");
}

TEST_F(AnimalsTest, PortraitFallsBackToTheTokenAndThenToTheDrawnFace) {
    QTemporaryDir art;
    ASSERT_TRUE(art.isValid());
    ASSERT_TRUE(QDir(art.path()).mkpath(QStringLiteral("assets/characters")));
    // An ASSERT returns only from this lambda, which therefore returns void. A failed save marks
    // the test as failed, but the lines after the call still run.
    auto paint_png = [&](const QString& path, QSize size, const QColor& colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(art.path() + QLatin1Char('/') + path));
    };
    // Pip has both (the portrait wins), Mochi only a token; the rest have no art at all.
    paint_png(QStringLiteral("assets/characters/pip.png"), {200, 100}, TC::SKY);
    // Each picture has its own colour, so a sampled pixel tells which one was drawn.
    paint_png(QStringLiteral("assets/characters/pip_token.png"), {64, 64}, TC::PEACH);
    paint_png(QStringLiteral("assets/characters/mochi_token.png"), {64, 64}, TC::SOFT_PINK);
    open(art.path() + QLatin1Char('/'));

    const auto& cards = screen->cards();
    // The path is reported relative to the resource root, without the temporary directory.
    EXPECT_EQ(cards[0]->portrait()->picture_path(), "assets/characters/pip.png");
    EXPECT_EQ(cards[0]->portrait()->picture().size(), QSize(200, 100));
    EXPECT_EQ(cards[1]->portrait()->picture_path(), "assets/characters/mochi_token.png");
    EXPECT_EQ(cards[2]->portrait()->picture_path(), "");
    // Cards with a portrait, a token or no art must be equally tall, so missing pictures do not
    // shift the list.
    for (const AnimalCard* card : cards) {
        EXPECT_EQ(card->portrait()->size(), QSize(108, 108)) << card->character_id();
        EXPECT_EQ(card->height(), cards[0]->height()) << card->character_id();
    }

    // The 2:1 portrait is fitted: full width, centred, with the box above and below it clear.
    const QImage pip = cards[0]->portrait()->grab().toImage();
    const qreal dpr = pip.devicePixelRatio();
    // Takes widget coordinates and scales them, because the grabbed image is in device pixels: at
    // a ratio of 2, (54, 54) reads pixel (108, 108).
    auto at = [&](int x, int y) {
        return pip.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
    };
    // Fitting 200x100 into 108x108 gives 108x54, centred from y 27 to 81. So y 54 is inside the
    // picture even at x 2, while y 10 and y 98 fall in the clear strips.
    EXPECT_EQ(at(54, 54), TC::SKY);
    EXPECT_EQ(at(2, 54), TC::SKY);
    EXPECT_NE(at(54, 10), TC::SKY);
    EXPECT_NE(at(54, 98), TC::SKY);
    // The drawn face leaves no box empty while the art is missing.
    const QImage finn = cards[2]->portrait()->grab().toImage();
    // Samples every fourth pixel both ways, 27 x 27 = 729 points at a ratio of 1, and counts those
    // that are not fully transparent.
    int painted = 0;
    for (int y = 0; y < finn.height(); y += 4)
        for (int x = 0; x < finn.width(); x += 4)
            painted += finn.pixelColor(x, y).alpha() > 0;
    EXPECT_GT(painted, 50);
    save_shot(*screen, "with_art");
}

TEST_F(AnimalsTest, AFingerScrollsTheListAndATapOnACardDoesNothing) {
    open();
    FingerScroll* list = screen->scroll();
    // Leaves room for the 250 pixel drag below, which would otherwise be cut short at the end of
    // the list.
    ASSERT_GT(list->max_scroll(), 400);
    const QPointF start = centre_of(screen->cards()[2]);

    // A tap on a card: no friend is chosen, nothing scrolls, no sound, no way out taken.
    const std::string chosen = world.game().selected_animal_id();
    // Comparing the whole save as text catches a change to any setting, not just the chosen
    // friend.
    const std::string settings = world.save().data.dump();
    const auto heard = world.audio_out.heard();
    touch(screen.get(), start, QEvent::TouchBegin);
    // Proves the touch reached the list; a tap that missed it would pass all the "nothing
    // happened" checks below.
    EXPECT_TRUE(list->pressing());
    touch(screen.get(), start, QEvent::TouchEnd);
    settle();
    EXPECT_EQ(world.game().selected_animal_id(), chosen);
    EXPECT_EQ(world.save().data.dump(), settings);
    EXPECT_EQ(offset(), 0);
    EXPECT_TRUE(went.isEmpty());
    EXPECT_EQ(world.audio_out.heard(), heard);

    // Seventeen pixels are still a tap; the eighteenth starts the scroll, one to one.
    touch(screen.get(), start, QEvent::TouchBegin);
    touch(screen.get(), start - QPointF(0, 17), QEvent::TouchUpdate);
    EXPECT_EQ(offset(), 0);
    // The offset becomes 18, not 1: once the scroll starts, the travel that led up to it counts
    // too.
    touch(screen.get(), start - QPointF(0, 18), QEvent::TouchUpdate);
    EXPECT_EQ(offset(), 18);
    // The offset follows the distance from the press point, 250 in all rather than 250 more, and
    // the 3 pixels sideways add nothing.
    touch(screen.get(), start - QPointF(3, 250), QEvent::TouchUpdate);
    EXPECT_EQ(offset(), 250);
    touch(screen.get(), start - QPointF(3, 250), QEvent::TouchEnd);
    settle();
    // Still 250 after settling, so the list does not glide on once the finger lifts.
    EXPECT_EQ(offset(), 250);
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(went.isEmpty());
    save_shot(*screen, "scrolled");

    // Dragging far past the end stops at the last card.
    const QPointF again = centre_of(list);
    touch(screen.get(), again, QEvent::TouchBegin);
    touch(screen.get(), again - QPointF(0, 3000), QEvent::TouchUpdate);
    touch(screen.get(), again - QPointF(0, 3000), QEvent::TouchEnd);
    settle();
    EXPECT_EQ(offset(), list->max_scroll());
    const AnimalCard* last = screen->cards().back();
    // The card's y is in the list's content, so subtracting the offset gives its place in the
    // visible part, where its bottom edge must fit.
    EXPECT_LE(last->y() + last->height() - offset(), list->height());
    save_shot(*screen, "scrolled_to_end");

    // And back down past the top stops at 0.
    touch(screen.get(), again, QEvent::TouchBegin);
    touch(screen.get(), again + QPointF(0, 3000), QEvent::TouchUpdate);
    touch(screen.get(), again + QPointF(0, 3000), QEvent::TouchEnd);
    settle();
    EXPECT_EQ(offset(), 0);
}

TEST_F(AnimalsTest, BackAndNavigationLeadOut) {
    open();
    click(screen.get(), centre_of(screen->back_button()));
    EXPECT_EQ(went, QStringList{"home"});
    // Includes the entry of the screen already showing, which reports its id like the others.
    for (const char* id : {"levels", "animals", "home"}) {
        auto* entry = screen->nav()->findChild<KitButton*>(QStringLiteral("nav_") + id);
        ASSERT_NE(entry, nullptr) << id;
        click(screen.get(), centre_of(entry));
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(went, (QStringList{"home", "levels", "animals", "home"}));
    auto* active = screen->nav()->findChild<KitButton*>(QStringLiteral("nav_animals"));
    EXPECT_EQ(active->current_text_color(), TC::NAV_ACTIVE);
    EXPECT_EQ(screen->margin_box()->margins().bottom(), 72 + 16 + 16);
}

TEST_F(AnimalsTest, QaHookScrollsToTheEndOnceLaidOut) {
    // Must be set before open(), so that the screen finds it when it is built.
    world.game().set_qa_force("animals_end");
    open();
    // Opening and settling alone do not scroll; the jump waits for the scheduler's next frame,
    // when the list's full height is known.
    EXPECT_EQ(offset(), 0);
    world.scheduler.run_frame();
    // Without this, a list with nothing to scroll would pass the next check with 0 on both sides.
    EXPECT_GT(offset(), 0);
    EXPECT_EQ(offset(), screen->scroll()->max_scroll());
}

}  // namespace
}  // namespace tw
