// The light and dark looks: text contrast of every pair the kit paints, the colour mappings,
// restyling a window while it is on show, and the follower of the settings and the platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/colour_vision.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/theme_follower.hpp"

namespace tw {
namespace {

using TC = ThemeColors;

Rgb rgb(const QColor& c) {
    // Channels run from 0 to 1. Alpha is dropped, so a see-through colour is measured as if it
    // were solid.
    return {c.redF(), c.greenF(), c.blueF()};
}

TEST(Theme, EveryDarkTextPairReadsAtFourAndAHalfToOne) {
    // 4.5 to 1 is the usual WCAG minimum for normal text. The ratios are also recorded as test
    // properties, so that they can be read from the report when the check passes.
    for (const ThemePair& pair : Theme::text_pairs(ThemeMode::DARK)) {
        const double ratio = ColourVision::contrast(rgb(pair.text), rgb(pair.background));
        RecordProperty("dark_" + pair.name.toStdString(), std::to_string(ratio));
        EXPECT_GE(ratio, 4.5) << pair.name.toStdString();
    }
    // The light pairs are measured and recorded but not held to a limit, so a light colour can
    // change here without failing the test.
    for (const ThemePair& pair : Theme::text_pairs(ThemeMode::LIGHT)) {
        RecordProperty(
            "light_" + pair.name.toStdString(),
            std::to_string(ColourVision::contrast(rgb(pair.text), rgb(pair.background))));
    }
}

TEST(Theme, LightKeepsEveryColourAndDarkTurnsSurfacesDeepAndInkPale) {
    // A colour that is not in the palette, to show that the mappings work by rule and not just by
    // looking up known colours.
    const QColor odd(0xF0, 0xE0, 0xD0);
    for (const QColor& c : {TC::CREAM, TC::COCOA, odd, TC::with_alpha(TC::COCOA, 0.1)}) {
        EXPECT_EQ(Theme::fill(ThemeMode::LIGHT, c), c);
        EXPECT_EQ(Theme::ink(ThemeMode::LIGHT, c), c);
    }
    EXPECT_EQ(Theme::fill(ThemeMode::DARK, TC::CREAM), Theme::DARK_SCREEN);
    EXPECT_EQ(Theme::ink(ThemeMode::DARK, TC::COCOA), Theme::DARK_TEXT);
    // White text on a coloured button stays white; a white pill turns dark.
    EXPECT_EQ(Theme::ink(ThemeMode::DARK, TC::WHITE), TC::WHITE);
    EXPECT_LT(Theme::fill(ThemeMode::DARK, TC::WHITE).lightnessF(), 0.3);
    // Colours outside the palette follow the same rule, and keep their alpha.
    EXPECT_LT(Theme::fill(ThemeMode::DARK, odd).lightnessF(), 0.3);
    // A tenth-opaque ink has to turn pale and stay a tenth opaque. Losing the alpha would make
    // faint lines and tints solid in the dark look.
    const QColor faint = Theme::ink(ThemeMode::DARK, TC::with_alpha(TC::COCOA, 0.1));
    EXPECT_GT(faint.lightnessF(), 0.7);
    EXPECT_NEAR(faint.alphaF(), 0.1, 0.01);
    EXPECT_GT(Theme::ink(ThemeMode::DARK, QColor(0x30, 0x20, 0x60)).lightnessF(), 0.7);

    const PanelStyle pill = AppTheme::pill_style(TC::WHITE);
    // A whole style is mapped part by part: the fill as a surface, the border as ink, the shadow
    // made stronger. Margins stay as they were, so switching looks does not move the layout. Light
    // returns the style unchanged.
    const PanelStyle dark = Theme::shown(ThemeMode::DARK, pill);
    EXPECT_EQ(dark.fill, Theme::DARK_SURFACE);
    EXPECT_GT(dark.border_left.color.lightnessF(), 0.7);
    EXPECT_GT(dark.shadow_color.alphaF(), pill.shadow_color.alphaF());
    EXPECT_EQ(dark.margin_left, pill.margin_left);
    EXPECT_EQ(Theme::shown(ThemeMode::LIGHT, pill), pill);
}

class ThemeWindow : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles user_files;
    // Built on the two file stores above and used by the context below, so the order of these
    // members matters: they are made from top to bottom and destroyed from bottom to top.
    test::TestWorld world{resources, user_files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    // Declared after the context, so the widgets are gone before the context they were made with.
    std::unique_ptr<QWidget> window;
    // The title and the card belong to the window through Qt's parents. These are plain pointers
    // for looking at them and must not be deleted.
    QLabel* title = nullptr;
    Panel* card = nullptr;
    bool platform_dark = false;

    void SetUp() override {
        window = std::make_unique<QWidget>();
        // A plain top widget shows its palette's background through this; the corner pixel of the
        // window is checked against the dark screen colour later.
        window->setAutoFillBackground(true);
        window->resize(240, 160);
        auto* column = new QVBoxLayout(window.get());
        card = new Panel(AppTheme::card_style());
        card->column()->addWidget(title =
                                      UiFactory::title_label(ui, QStringLiteral("Meadows"), 20));
        column->addWidget(card);
        window->show();
        test::settle();
    }
    QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
};

TEST_F(ThemeWindow, RestylingRecoloursWhatIsOnShowAndWhatComesLater) {
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::LIGHT);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), TC::COCOA);
    // Read at the middle of the card, 4 pixels below its top edge, where the fill shows and not
    // the rounded corners.
    EXPECT_EQ(pixel(card, {card->width() / 2, 4}).rgb(), TC::CREAM_CARD.rgb());

    // Two steps, and both are needed. follow sets the mode for the context, which widgets made
    // later take up; restyle recolours the widgets that already hang in this window.
    Theme::of(ui).follow(ThemeChoice::DARK, false, MeadowPalette::STANDARD);
    Theme::restyle(window.get(), ThemeMode::DARK);
    test::settle();
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::DARK);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), Theme::DARK_TEXT);
    EXPECT_EQ(pixel(card, {card->width() / 2, 4}).rgb(), Theme::DARK_CARD.rgb());
    EXPECT_EQ(pixel(window.get(), {1, 1}).rgb(), Theme::DARK_SCREEN.rgb());
    test::save_grab(*window, QStringLiteral("theme_card_dark"));

    // A label made now, while the theme is dark, is inked dark at once.
    QLabel* later = UiFactory::title_label(ui, QStringLiteral("Later"), 14);
    EXPECT_EQ(later->palette().color(QPalette::WindowText), Theme::DARK_TEXT);
    // It was given no parent, so restyle on the window could not have reached it and nobody else
    // deletes it.
    delete later;

    // Going back gives the exact light colours again, so they are not lost when the dark ones are
    // put on.
    Theme::restyle(window.get(), ThemeMode::LIGHT);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), TC::COCOA);
    EXPECT_EQ(pixel(card, {card->width() / 2, 4}).rgb(), TC::CREAM_CARD.rgb());
}

TEST_F(ThemeWindow, TheFollowerTracksTheSettingAndThePlatform) {
    // The platform's look is asked through the callback, which reads platform_dark. The test
    // changes the flag and then calls platform_changed to announce it.
    ThemeFollower follower(world.save(), ui, window.get(), [this] { return platform_dark; });
    // "system" by default, and the platform is light.
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::LIGHT);
    int changes = 0;
    // Counts the theme's changes from here on: 1 for the platform turning dark, 2 for "light", 3
    // for "dark" and 4 for the other meadow palette. The connection is kept in a local so that it
    // lasts for the test.
    Connection count = Theme::of(ui).changed.connect([&] { ++changes; });

    platform_dark = true;
    follower.platform_changed();
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::DARK);
    EXPECT_EQ(changes, 1);

    world.save().set_setting("theme", "light");
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::LIGHT);
    // The platform no longer matters once the player has chosen.
    platform_dark = false;
    // Announced once as light and once as dark, so one of the two would have shown if the platform
    // still counted. The change count stays at 2.
    follower.platform_changed();
    platform_dark = true;
    follower.platform_changed();
    EXPECT_EQ(Theme::mode_at(title), ThemeMode::LIGHT);
    EXPECT_EQ(changes, 2);

    world.save().set_setting("theme", "dark");
    EXPECT_TRUE(Theme::of(ui).dark());
    world.save().set_setting("meadow_palette", "colour_blind");
    EXPECT_EQ(Theme::of(ui).meadow_palette(), MeadowPalette::COLOUR_BLIND);
    EXPECT_EQ(changes, 4);
    // Settings that change neither leave the window alone.
    world.save().set_setting("sound", false);
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace tw
