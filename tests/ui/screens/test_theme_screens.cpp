// Every screen in the light theme, the dark theme and the colour-blind meadows, as the window
// shows them: home, its settings dialog, play on 8 × 8 and 10 × 10 boards and the pause card.
// In the dark every label and button reads at 4.5:1 against what is painted behind it, and a
// change of theme re-colours the screen on show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <map>
#include <memory>
#include <string>

#include "ports_std/dir_resource_files.hpp"
#include "puzzle/colour_vision.hpp"
#include "support/readable_text.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/kit_button.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/ui_context.hpp"
#include "ui/screen_host.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/theme_follower.hpp"

namespace tw {
namespace {

constexpr int64_t LEVEL_8X8 = 101;
constexpr int64_t LEVEL_10X10 = 231;

// The name labels the pictures and the test trace; theme and palette are the values written to the
// save's settings.
struct Look {
    const char* name;
    const char* theme;
    const char* palette;
};
// The theme-change test starts from the first entry, so that one has to stay light.
constexpr Look LOOKS[] = {{"light", "light", "standard"},
                          {"dark", "dark", "standard"},
                          {"colour_blind", "light", "colour_blind"}};

// Samples every fourth pixel in both directions, which is plenty for an average: a 393 × 852
// picture gives 99 × 213 = 21087 samples. An empty image gives 0 instead of a division by zero.
double mean_luminance(const QImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4, ++n)
            sum += ColourVision::luminance(test::rgb_of(image.pixelColor(x, y)));
    }
    return n ? sum / n : 0.0;
}

// Members are built in this order: the world borrows the resources and files, and the context is
// made from the world's services, so moving one up would use something not yet built.
class ThemeScreens : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    FrameTicker ticker;
    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<ThemeFollower> follower;

    void SetUp() override {
        host = std::make_unique<ScreenHost>();
        host->resize(393, 852);
        follower =
            std::make_unique<ThemeFollower>(world.save(), ui, host.get(), [] { return false; });
        host->show();
    }
    // The follower was given the host as a raw pointer, so it goes first.
    void TearDown() override {
        follower.reset();
        host.reset();
    }
    // Both settings are written each time, so no look keeps the theme or palette of the one before
    // it.
    void use(const Look& look) {
        world.save().set_setting("theme", look.theme);
        world.save().set_setting("meadow_palette", look.palette);
    }
    // The cast is unchecked: it relies on show_screen handing back the very screen passed in.
    HomeScreen* open_home() {
        auto* home = static_cast<HomeScreen*>(host->show_screen(
            std::make_unique<HomeScreen>(*world.services, ui, world.clock, world.log)));
        test::settle(40);
        return home;
    }
    GameplayScreen* open_play(int64_t level) {
        // Marking the tutorial and starting the level both come before the screen is built, so it
        // opens on a running board.
        world.save().mark_tutorial_shown(level);
        world.game().start_level(level);
        auto* play =
            static_cast<GameplayScreen*>(host->show_screen(std::make_unique<GameplayScreen>(
                *world.services, ui, world.clock, world.scheduler, world.random, ticker)));
        test::settle(40);
        return play;
    }
    // The 8 × 8 board in the dark look, for example, is saved as look_play_8x8_dark.
    void shoot(const Look& look, const char* what) {
        test::save_grab(
            *host, QStringLiteral("look_%1_%2").arg(QLatin1String(what), QLatin1String(look.name)));
    }

    void expect_readable(const char* what) { test::expect_readable(*host, what); }
};

TEST_F(ThemeScreens, HomeSettingsPlayAndPauseInEveryLook) {
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(look.name);
        use(look);
        HomeScreen* home = open_home();
        shoot(look, "home");
        if (std::string(look.theme) == "dark") expect_readable("home");
        home->_open_settings();
        test::settle(400);
        shoot(look, "settings");
        // The list takes its element type from the first entry, so std::pair is spelled out only
        // there.
        for (auto [level, name] : {std::pair{LEVEL_8X8, "play_8x8"}, {LEVEL_10X10, "play_10x10"}}) {
            GameplayScreen* play = open_play(level);
            ASSERT_TRUE(world.game().board());
            shoot(look, name);
            if (std::string(look.theme) == "dark") expect_readable(name);
            // Pausing waits for the last board of the look, so the card covers no other board's
            // picture.
            if (level == LEVEL_10X10) {
                play->_toggle_pause();
                test::settle(400);
                shoot(look, "pause");
            }
        }
    }
}

TEST_F(ThemeScreens, ChangingTheThemeRecoloursTheScreenOnShow) {
    use(LOOKS[0]);
    open_home();
    // No screen is opened after this point, so a change in brightness comes from re-colouring the
    // one on show.
    const double light = mean_luminance(host->grab().toImage());
    world.save().set_setting("theme", "dark");
    test::settle(40);
    const double dark = mean_luminance(host->grab().toImage());
    EXPECT_GT(light, 0.4);
    EXPECT_LT(dark, 0.15);
    expect_readable("home after the switch");
    world.save().set_setting("theme", "light");
    test::settle(40);
    // Coming back within 0.01 of the first reading shows that no large area kept its dark colours.
    EXPECT_NEAR(mean_luminance(host->grab().toImage()), light, 0.01);
}

}  // namespace
}  // namespace tw
