// The game in Spanish: which language a setting and a platform locale give, the catalogue
// reaching the screens, and screens walked in Spanish with no English left on them, with a
// screenshot of each under build/screenshots/.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <optional>

#include "ports_std/dir_resource_files.hpp"
#include "support/spanish_texts.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/language_follower.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/level_select_screen.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {
namespace {

using test::english_left;
using test::layout_now;
using test::settle;

// Checks first the rule that picks a language, then that the Spanish catalogue takes hold, and
// last the screens themselves. The fixture's speak() stores the setting, starts the follower and
// makes the UI context, and the screens are built after it. Each walk shows a screen at phone
// size, lets it settle, searches it for leftover English and saves a picture. Home, gameplay and
// completion share one test because each needs the state of the game the step before leaves
// behind.
TEST(LanguageFollowerTest, TheSettingWinsAndSystemFollowsThePlatformsFirstLanguage) {
    // Each row gives the setting, the platform locale and the language expected. With SYSTEM,
    // es_MX gives "es", while fr_FR and C fall back to "en"; an explicit choice ignores the
    // platform, so ENGLISH on es_ES stays "en".
    const struct {
        LanguageChoice choice;
        const char* platform;
        const char* shown;
    } cases[] = {
        {LanguageChoice::SYSTEM, "es_ES", "es"},  {LanguageChoice::SYSTEM, "es_MX", "es"},
        {LanguageChoice::SYSTEM, "en_GB", "en"},  {LanguageChoice::SYSTEM, "fr_FR", "en"},
        {LanguageChoice::SYSTEM, "C", "en"},      {LanguageChoice::ENGLISH, "es_ES", "en"},
        {LanguageChoice::SPANISH, "en_US", "es"}, {LanguageChoice::SPANISH, "C", "es"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            LanguageFollower::language_for(c.choice, QLocale(QString::fromLatin1(c.platform))),
            QString::fromLatin1(c.shown))
            << language_name(c.choice) << " on " << c.platform;
    }
}

// A world whose save asks for `language`, with the follower applying it as the game does.
class SpanishTest : public ::testing::Test {
  protected:
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    // Optional, so that it can be created after the setting is stored, replaced within a test and
    // dropped early to take the language back.
    std::optional<LanguageFollower> language;
    std::optional<UiContext> ui;
    std::unique_ptr<QWidget> window;
    FrameTicker ticker;

    void SetUp() override { world.boot(); }
    void TearDown() override {
        // The window goes before the follower, so none of its widgets is alive when the language
        // is withdrawn.
        window.reset();
        language.reset();
    }
    // The platform defaults to English, so Spanish texts in a test come from the setting and not
    // from the machine's locale.
    void speak(const char* code, const QLocale& platform = QLocale(QLocale::English)) {
        world.save().set_setting("language", code);
        // emplace destroys the previous follower before it builds the new one, so two never
        // overlap. The setting has to be stored first, since the tests expect the language to be
        // right as soon as this returns.
        language.emplace(world.save(), world.log, platform);
        ui.emplace(UiContext{world.services->audio, world.platform, world.services->game});
    }
    // The fixture keeps ownership and the caller gets a plain pointer; a second call would destroy
    // the first window.
    QWidget* phone_window() {
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette colours = window->palette();
        colours.setColor(QPalette::Window, ThemeColors::CREAM);
        window->setPalette(colours);
        window->resize(393, 852);
        return window.get();
    }
    // Lays the widgets out before searching them, and on failure lists each leftover text under
    // the name of the screen.
    static void expect_spanish(QWidget* root, const char* where) {
        layout_now();
        const QStringList left = english_left(root);
        EXPECT_TRUE(left.isEmpty()) << where << ":\n" << left.join('\n').toStdString();
    }
};

TEST_F(SpanishTest, SpanishAsksForTheCatalogueAndEnglishLeavesTheTextsAsTheyAre) {
    speak("es");
    EXPECT_EQ(language->language(), "es");
    EXPECT_EQ(QCoreApplication::translate("BottomNav", "Home"), "Inicio");
    // The default locale changes too, so numbers and dates formatted through QLocale() follow the
    // language as well as the texts.
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);
    language.reset();
    // With the follower gone the catalogue is withdrawn, and translate() gives back its source
    // text.
    EXPECT_EQ(QCoreApplication::translate("BottomNav", "Home"), "Home");

    // The platform is Spanish and the setting English, so this shows the setting winning; with
    // "system" on the same platform the answer turns to Spanish.
    speak("en", QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(language->language(), "en");
    EXPECT_EQ(QCoreApplication::translate("BottomNav", "Home"), "Home");
    speak("system", QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(language->language(), "es");
    // The context has to match the catalogue exactly, namespace included; for an unknown context
    // translate() would return "Language" unchanged.
    EXPECT_EQ(QCoreApplication::translate("tw::SettingsPanel", "Language"), "Idioma");
    EXPECT_TRUE(world.log.lines.empty());
}

TEST_F(SpanishTest, SettingsPanelSpeaksSpanish) {
    speak("es");
    QWidget* host = phone_window();
    auto* panel = new SettingsPanel(*world.services, *ui, [] {});
    FingerScroll* scroll = SettingsPanel::in_scroller(panel, host);
    scroll->setGeometry(12, 12, 369, 828);
    host->show();
    settle();
    EXPECT_EQ(panel->row("sound")->title()->text(), "Sonido");
    EXPECT_EQ(panel->row("sound")->toggle()->text(), "Sí");
    EXPECT_EQ(panel->language_row()->title()->text(), "Idioma");
    EXPECT_EQ(panel->language_row()->options()[2]->text(), "Español");
    EXPECT_EQ(panel->replay_button()->text(), "Repetir el tutorial");
    expect_spanish(window.get(), "settings");
    test::save_grab(*host, QStringLiteral("spanish_settings"));
}

TEST_F(SpanishTest, HomeGameplayAndCompletionLeaveNoEnglish) {
    // A streak and a clear behind, so the streak card and "Seguir" show.
    world.save().mark_completed(1, 3, 0, 100, 30'000);
    speak("es");
    {
        // The inner scope destroys the home screen before level 2 starts.
        HomeScreen home(*world.services, *ui, world.clock, world.log);
        home.resize(393, 852);
        home.show();
        settle();
        expect_spanish(&home, "home");
        test::save_grab(home, QStringLiteral("spanish_home"));
    }

    world.game().start_level(2);
    auto play = std::make_unique<GameplayScreen>(*world.services, *ui, world.clock, world.scheduler,
                                                 world.random, ticker);
    play->resize(393, 852);
    play->show();
    settle();
    // Level 2 opens on its tip card; the card itself must be Spanish too.
    expect_spanish(play.get(), "gameplay with its tip");
    test::save_grab(*play, QStringLiteral("spanish_gameplay_tip"));

    // A seat outside the solution: the refusal is worded in Spanish.
    const PuzzleBoard& board = *world.game().board();
    // Finds the lowest tile that is no seat: if tiles 0 and 1 were both seats, it would stop at 2.
    // It ends because a solution does not fill the board.
    int wrong = 0;
    while (board.is_solution_cell(wrong))
        ++wrong;
    world.clock.advance(5'000);
    world.game().try_place_animal(wrong);
    settle();
    const QStringList texts = [&] {
        QStringList out;
        // isVisibleTo asks whether a label shows within this screen, so labels that are present
        // but hidden are left out.
        for (QLabel* label : play->findChildren<QLabel*>())
            if (label->isVisibleTo(play.get())) out << label->text();
        return out;
    }();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Descartada: ese amigo no se sienta aquí.")))
        << texts.join('|').toStdString();
    expect_spanish(play.get(), "gameplay after a refused seat");
    test::save_grab(*play, QStringLiteral("spanish_gameplay"));

    world.clock.advance(400);
    // Loops over a copy, because the board is a reference into the game and each placement changes
    // the game's state.
    for (int cell : std::set<int>(board.solution_set))
        world.game().try_place_animal(cell);
    ASSERT_TRUE(world.game().completing());
    // The gameplay screen is destroyed before the completion screen is built, as only one of them
    // is on show at a time.
    play.reset();
    auto done = std::make_unique<CompletionScreen>(*world.services, *ui, world.clock, world.android,
                                                   world.random, ticker);
    done->resize(393, 852);
    done->show();
    // Drives the animation by hand: 120 steps of 0.016 s make 1.92 s of screen time without
    // waiting for it, so texts that appear late are there for the search.
    for (int i = 0; i < 120; ++i)
        done->advance_frame(0.016);
    settle();
    expect_spanish(done.get(), "completion");
    test::save_grab(*done, QStringLiteral("spanish_completion"));
}

TEST_F(SpanishTest, TheFirstLevelsTutorialSpeaksSpanish) {
    speak("es");
    // No clear is recorded in this test, so level 1 opens with its tutorial.
    world.game().start_level(1);
    GameplayScreen play(*world.services, *ui, world.clock, world.scheduler, world.random, ticker);
    play.resize(393, 852);
    play.show();
    settle();
    // The first step speaks at the end of the first frame.
    layout_now();
    // Scheduled work runs only when the test runs a frame, and the tutorial's first step is part
    // of that work; searching earlier would miss its button.
    world.scheduler.run_frame();
    world.scheduler.run_frame();
    settle();
    const QStringList texts = [&] {
        QStringList out;
        // Gathers buttons, not labels, because the expected text stands on the button that moves
        // the tutorial on.
        for (QAbstractButton* button : play.findChildren<QAbstractButton*>())
            if (button->isVisibleTo(&play)) out << button->text();
        return out;
    }();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("¡Vamos!"))) << texts.join('|').toStdString();
    expect_spanish(&play, "the tutorial's first step");
    test::save_grab(play, QStringLiteral("spanish_tutorial"));
}

TEST_F(SpanishTest, LevelSelectSpeaksSpanish) {
    // One finished level is recorded first, so the list is searched with a cleared level in it.
    world.save().mark_completed(1, 3, 0, 100, 30'000);
    speak("es");
    LevelSelectScreen levels(*world.services, *ui, world.scheduler);
    levels.resize(393, 852);
    levels.show();
    settle();
    expect_spanish(&levels, "level select");
    test::save_grab(levels, QStringLiteral("spanish_levels"));
}

}  // namespace
}  // namespace tw
