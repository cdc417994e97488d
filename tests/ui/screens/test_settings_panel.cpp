// The settings panel on a real world: its rows and lines, switches that take effect at once
// and survive a restart, the developer unlock by presses of the version line (debug builds
// only), the developer rows, the tutorial replay, privacy options, the audio diagnostics and
// the pause card built on the same panel, with a screenshot of every state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <QWindow>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_defs.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "services/brand.hpp"
#include "services/credits.hpp"
#include "services/native_share.hpp"
#include "services/save_backup.hpp"
#include "support/hiding_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/about_panel.hpp"
#include "ui/screens/backup_flow.hpp"
#include "ui/screens/gameplay_overlays.hpp"
#include "ui/screens/settings_panel.hpp"
#include "ui/screens/tester_audio_diag.hpp"

namespace tw {
namespace {

using test::layout_now;
using test::settle;
using test::touch_screen;

using json = nlohmann::json;
using Change = std::pair<std::string, json>;

// Layout runs before the grab, so rows just shown or hidden are in their final places in the
// picture. Each name gets the `settings_` prefix: "public" is saved as `settings_public`.
void save_shot(QWidget& widget, const char* name) {
    layout_now();
    test::save_grab(widget, QStringLiteral("settings_") + QString::fromLatin1(name));
}

// A finger down and up on `target`'s centre, delivered to the window as the window system
// would; the list under the finger then delivers the tap to the button.
void finger_tap(QWidget* target) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test runs on. A test that
    // goes on to use the pointer itself therefore needs its own ASSERT before the tap.
    ASSERT_TRUE(target);
    QWidget* top = target->window();
    // The walk goes up from the parent and stops at the nearest finger-scrolled list, which brings
    // the target into view. A target outside such a list, as on a dialog, matches nothing on the
    // way up and is tapped where it stands.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<FingerScroll*>(w)) {
            scroll->ensureWidgetVisible(target, 0, 0);
            break;
        }
    }
    // Scrolling moves the target, so the layout has to be finished before its centre is mapped to
    // the window. A point taken earlier could land on a different row.
    layout_now();
    const QPointF at = QPointF(target->mapTo(top, target->rect().center()));
    const QPointF global = top->mapToGlobal(at);
    // Both events carry the same touch id and the same point, so the finger does not travel and
    // the list has no drag to follow. They go to the native window handle, which a widget has only
    // once its window has been shown; `open_panel` does that.
    for (QEvent::Type type : {QEvent::TouchBegin, QEvent::TouchEnd}) {
        const auto state =
            type == QEvent::TouchBegin ? QEventPoint::State::Pressed : QEventPoint::State::Released;
        QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                          {QEventPoint(1, state, at, global)});
        QCoreApplication::sendEvent(top->windowHandle(), &event);
    }
    layout_now();
}

// A phone-sized window with a cream fill holding a panel in its finger-scrolled list.
class SettingsPanelTest : public ::testing::Test {
  protected:
    // The order of these members matters. They are built from top to bottom, and `resources` is
    // given `repo`, while `world` is given `resources` and `files`. Moving one above what it is
    // built from would hand over an object that does not exist yet.
    DirResourceFiles repo{TUMBLEWICK_SOURCE_DIR};
    // The sound files are hidden: the fake audio output decides which samples decode.
    test::HidingResourceFiles resources{repo, "assets/audio/"};
    // The stored files live outside `world`, so a second `world.boot()` finds what the first run
    // wrote. The restart tests depend on that, and a test that wants a fresh device clears the map
    // by hand.
    test::MemoryUserFiles files;
    test::TestWorld world{resources, files};
    std::optional<UiContext> ui;
    // The window owns the list and the panel in it through Qt parenthood. `panel` turns null by
    // itself when the window goes, while `scroll` is a plain pointer that is good only from one
    // `open_panel` until that window is reset.
    std::unique_ptr<QWidget> window;
    QPointer<SettingsPanel> panel;
    FingerScroll* scroll = nullptr;
    // Both logs run on through the whole test, since opening another panel does not empty them. A
    // test that checks one step by itself clears the log first.
    std::vector<Change> changes;
    std::vector<std::string> order;  // "open" and "change <key>", as they happened

    void SetUp() override {
        // Samples the audio service can load, so the diagnostics show real lengths.
        world.audio_out.decodable["assets/audio/pip.wav"] = 0.42;
        world.audio_out.decodable["assets/audio/goose_honk.wav"] = 0.8;
        // A phone, so that vibrations reach the handheld.
        world.platform.platform = PlatformKind::IOS;
        // Boot comes last, so the services start with the two samples and the phone platform
        // already in place.
        world.boot();
    }
    // The panel was built on `ui` and on the services in `world`, so the window holding it goes
    // while both are still there.
    void TearDown() override { window.reset(); }

    void open_panel(Services& services, bool with_callback = true) {
        // The old window has to go before `ui` is replaced on the next line, because the panel
        // inside it was built on that very context.
        window.reset();
        ui.emplace(UiContext{services.audio, world.platform, services.game});
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette colours = window->palette();
        colours.setColor(QPalette::Window, ThemeColors::CREAM);
        window->setPalette(colours);
        window->resize(360, 760);
        // Without a callback this stays an empty function, and the panel must cope with that. The
        // "open" callback further down is passed in either case.
        SettingsPanel::OnChange on_change;
        if (with_callback) {
            on_change = [this](const std::string& key, const json& value) {
                changes.emplace_back(key, value);
                order.push_back("change " + key);
            };
        }
        panel = new SettingsPanel(
            services, *ui, [this] { order.push_back("open"); }, on_change);
        scroll = SettingsPanel::in_scroller(panel, window.get());
        // A margin of 12 on each side of the 360 by 760 window leaves 360 - 24 = 336 across and
        // 760 - 24 = 736 down.
        scroll->setGeometry(12, 12, 336, 736);
        window->show();
        settle();
    }
    void open_panel(bool with_callback = true) { open_panel(*world.services, with_callback); }

    // Every press is a complete tap through the window, with the version line scrolled into view
    // first, so the panel counts it just as it would a player's.
    void press_version(int times) {
        for (int i = 0; i < times; ++i)
            finger_tap(panel->version_line());
    }
    void unlock() {
        // The flag is saved before the panel is built, so the new panel has its developer section
        // from the start and no presses of the version line are needed.
        world.save().unlock_developer_mode();
        open_panel();
    }
    json stored_settings() const {
        // Parsing the file's text, not asking the save in memory, proves that a change was really
        // written. `at` throws if no save has been written yet, while a missing key reads as null
        // and makes the comparison fail.
        return json::parse(files.files.at(SaveManager::SAVE_PATH))["settings"];
    }
    // The widgets of a layout, in order.
    static std::vector<QWidget*> items_of(QWidget* host) {
        // Spacers and nested layouts give no widget and are skipped, but hidden widgets keep their
        // place. Indexes into the result therefore count widgets whether they show or not. The
        // host must have a layout.
        std::vector<QWidget*> out;
        QLayout* box = host->layout();
        for (int i = 0; i < box->count(); ++i)
            if (QWidget* w = box->itemAt(i)->widget()) out.push_back(w);
        return out;
    }
};

// --- the public part ---------------------------------------------------------------------------

TEST_F(SettingsPanelTest, PublicRowsThenReplayAndVersionLine) {
    open_panel();
    EXPECT_EQ(panel->layout()->spacing(), 8);
    // As wide as what the scroller shows beside its bar.
    EXPECT_EQ(panel->minimumWidth(), scroll->viewport()->width());

    struct Row {
        const char* key;
        const char* title;
        const char* hint;
        bool on;
    };
    // The assists follow under their caption; "Mistakes count" is on while strikes count.
    const Row rows[] = {
        {"sound", "Sound", "Animal voices, Honk, and taps.", true},
        {"haptics", "Haptics", "Gentle buzzes for taps and Honk.", true},
        {"reduced_motion", "Reduced Motion", "Softer animations and shorter celebrations.", false},
        {"auto_mark", "Auto-stamp blocked tiles", "Stamp tiles that can't hold a friend.", false},
        {"auto_check", "Check as I play", "Say when the board can no longer be finished.", false},
        {"relaxed_mode", "Mistakes count", "Off: relaxed, wrong seats cost no strikes.", true},
        {"show_timer", "Show timer", "The time runs while you play.", false},
    };
    // The positions checked below are the order on screen, so a row added to the panel moves every
    // index after it, here and in the privacy test.
    const std::vector<QWidget*> items = items_of(panel);
    // three rows, theme, meadow colours, language, the assists' caption and four rows, replay, back
    // up, restore and their status line, about, version line, developer section
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items[3], panel->theme_row());
    EXPECT_EQ(items[4], panel->row("meadow_palette"));
    EXPECT_EQ(items[5], panel->language_row());
    auto* assists = qobject_cast<QLabel*>(items[6]);
    ASSERT_TRUE(assists);
    EXPECT_EQ(assists->text(), "Assists");
    for (size_t i = 0; i < 7; ++i) {
        const Row& row = rows[i];
        SettingRow* line = panel->row(row.key);
        ASSERT_TRUE(line) << row.key;
        // The first three rows sit at the top; the other four come after theme, colours, language
        // and the caption. Row 2 is item 2, but row 3 is item 3 + 4 = 7 and row 6 is item 10.
        EXPECT_EQ(items[i < 3 ? i : i + 4], line) << row.key;
        EXPECT_EQ(line->title()->text(), row.title);
        ASSERT_TRUE(line->hint());
        EXPECT_EQ(line->hint()->text(), row.hint);
        EXPECT_EQ(line->toggle()->isChecked(), row.on) << row.key;
        EXPECT_EQ(line->toggle()->text(), row.on ? "On" : "Off");
    }
    EXPECT_EQ(items[11], panel->replay_button());
    EXPECT_EQ(panel->replay_button()->text(), "Replay Tutorial");
    EXPECT_EQ(items[12], panel->back_up_button());
    EXPECT_EQ(panel->back_up_button()->text(), "Back up progress");
    EXPECT_EQ(items[13], panel->restore_progress_button());
    EXPECT_EQ(panel->restore_progress_button()->text(), "Restore progress");
    EXPECT_EQ(items[14], panel->backup_status());
    // The status line is hidden until a backup or restore has something to say, yet it holds its
    // place in the layout, which is why About is item 15 and not 14.
    EXPECT_TRUE(panel->backup_status()->isHidden());
    EXPECT_EQ(items[15], panel->about_button());
    EXPECT_EQ(panel->about_button()->text(), "About");
    EXPECT_EQ(items[16], panel->version_line());
    EXPECT_EQ(panel->version_line()->text(), "Pindlebar Studio  ·  v0.1.32");
    EXPECT_EQ(panel->version_line()->font().pixelSize(), 12);
    EXPECT_GE(panel->version_line()->height(), 36);
    EXPECT_EQ(panel->version_line()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel->version_line()->current_text_color(), ThemeColors::COCOA_SOFT);
    EXPECT_EQ(items[17], panel->developer_section());
    EXPECT_TRUE(panel->developer_section()->isHidden());
    // No ads plugin here, so no privacy options.
    EXPECT_EQ(panel->privacy_button(), nullptr);
    // The button is looked for by name as well as through its accessor, to show that it was not
    // built at all. The diagnostics are likewise absent, not just hidden, while developer mode is
    // off.
    EXPECT_FALSE(panel->findChild<KitButton*>("settings_privacy"));
    EXPECT_FALSE(panel->findChild<TesterAudioDiag*>());
    save_shot(*window, "public");
}

TEST_F(SettingsPanelTest, SavedValuesShowAndUnknownKindsFallBack) {
    // The values go straight into the save's json with no setter in between, which is how a value
    // of the wrong kind gets in. The panel reads them when it is built, so it has to be opened
    // afterwards.
    world.save().data["settings"]["sound"] = false;
    world.save().data["settings"]["haptics"] = "loud";  // not a bool: the default stands
    world.save().data["settings"]["reduced_motion"] = true;
    open_panel();
    EXPECT_FALSE(panel->row("sound")->toggle()->isChecked());
    EXPECT_TRUE(panel->row("haptics")->toggle()->isChecked());
    EXPECT_TRUE(panel->row("reduced_motion")->toggle()->isChecked());
}

TEST_F(SettingsPanelTest, ThemeAndMeadowColoursAreStoredByNameAtOnce) {
    open_panel();
    ChoiceRow* theme = panel->theme_row();
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->title()->text(), "Theme");
    ASSERT_EQ(theme->options().size(), 3u);
    const char* names[] = {"Light", "Dark", "System"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(theme->options()[i]->text(), names[i]);
    EXPECT_EQ(theme->chosen(), 2);  // "system" until the player chooses
    EXPECT_TRUE(theme->options()[2]->isChecked());

    // Options count from 0 in the order shown, so this is Dark. Lighting it must put out System,
    // and the choice must reach both the stored text and the running game's own enum.
    finger_tap(theme->options()[1]);
    EXPECT_EQ(theme->chosen(), 1);
    EXPECT_TRUE(theme->options()[1]->isChecked());
    EXPECT_FALSE(theme->options()[2]->isChecked());
    EXPECT_EQ(stored_settings()["theme"], "dark");
    EXPECT_EQ(world.game().settings().theme, ThemeChoice::DARK);
    // Pressing the lit option again keeps it.
    finger_tap(theme->options()[1]);
    EXPECT_TRUE(theme->options()[1]->isChecked());
    EXPECT_EQ(stored_settings()["theme"], "dark");
    finger_tap(theme->options()[0]);
    EXPECT_EQ(stored_settings()["theme"], "light");

    SettingRow* palette = panel->row("meadow_palette");
    ASSERT_TRUE(palette);
    EXPECT_FALSE(palette->toggle()->isChecked());
    // This row looks like an on/off switch but stores a name, not a bool: turning it on writes
    // "colour_blind".
    finger_tap(palette->toggle());
    EXPECT_EQ(stored_settings()["meadow_palette"], "colour_blind");
    EXPECT_EQ(world.game().settings().meadow_palette, MeadowPalette::COLOUR_BLIND);

    // A new panel shows what was stored.
    open_panel();
    EXPECT_EQ(panel->theme_row()->chosen(), 0);
    EXPECT_TRUE(panel->row("meadow_palette")->toggle()->isChecked());
}

TEST_F(SettingsPanelTest, LanguageIsStoredByCodeForTheNextStart) {
    open_panel();
    ChoiceRow* language = panel->language_row();
    ASSERT_TRUE(language);
    EXPECT_EQ(language->title()->text(), "Language");
    // Each language keeps its own name; only "System" is a word of the language shown.
    const char* names[] = {"System", "English", "Español"};
    ASSERT_EQ(language->options().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(language->options()[i]->text(), names[i]);
    EXPECT_EQ(language->chosen(), 0);
    // Each pick differs from the one before, starting from System at 0, so every tap has to change
    // the stored code. The run ends on Spanish, so that the panel opened at the end cannot pass by
    // showing its default.
    const struct {
        size_t option;
        const char* stored;
        LanguageChoice choice;
    } picks[] = {{2, "es", LanguageChoice::SPANISH},
                 {1, "en", LanguageChoice::ENGLISH},
                 {0, "system", LanguageChoice::SYSTEM},
                 {2, "es", LanguageChoice::SPANISH}};
    for (const auto& pick : picks) {
        finger_tap(language->options()[pick.option]);
        EXPECT_EQ(stored_settings()["language"], pick.stored);
        EXPECT_EQ(world.game().settings().language, pick.choice);
    }
    // The panel already built keeps its words; a new one shows the stored choice.
    EXPECT_EQ(panel->replay_button()->text(), "Replay Tutorial");
    open_panel();
    EXPECT_EQ(panel->language_row()->chosen(), 2);
}

TEST_F(SettingsPanelTest, SwitchesTakeEffectAtOnceAndSurviveARestart) {
    open_panel();
    Haptics& haptics = world.services->haptics;
    // A buzz is played while haptics are still on, and must reach the handheld. Without that, the
    // unchanged count further down would prove nothing, as it would also hold if no buzz ever got
    // through.
    haptics.play("place");
    const size_t buzzes = world.platform.handheld.size();
    ASSERT_GT(buzzes, 0u);

    finger_tap(panel->row("sound")->toggle());
    EXPECT_FALSE(world.services->audio.enabled);
    EXPECT_FALSE(world.game().settings().sound_enabled);
    EXPECT_EQ(panel->row("sound")->toggle()->text(), "Off");
    world.services->audio.play_animal("pip");
    EXPECT_EQ(world.services->audio.last_status, "sound off");

    finger_tap(panel->row("haptics")->toggle());
    EXPECT_FALSE(world.game().settings().haptics_enabled);
    // The clock moves on before the second buzz, so the two do not fall on the same instant.
    // `last_error` then names the setting as the reason for the silence, and the handheld's count
    // must stand still.
    world.clock.advance(1000);
    haptics.play("place");
    EXPECT_EQ(haptics.last_error, "haptics_setting_off");
    EXPECT_EQ(world.platform.handheld.size(), buzzes);

    finger_tap(panel->row("reduced_motion")->toggle());
    EXPECT_TRUE(world.game().settings().reduced_motion);

    // The whole list is compared, so each switch must report exactly once, in the order pressed,
    // and with its new value, not the old one.
    const std::vector<Change> expected{
        {"sound", false}, {"haptics", false}, {"reduced_motion", true}};
    EXPECT_EQ(changes, expected);
    const json stored = stored_settings();
    EXPECT_EQ(stored["sound"], false);
    EXPECT_EQ(stored["haptics"], false);
    EXPECT_EQ(stored["reduced_motion"], true);
    save_shot(*window, "switched");

    // A new run reads the same choices back, into the services and into a new panel.
    window.reset();
    // The window is already gone, because its panel was built on the services of the run that ends
    // here. `files` is kept, so the new run can know the choices only from the stored save.
    world.boot();
    EXPECT_FALSE(world.services->audio.enabled);
    EXPECT_FALSE(world.game().settings().haptics_enabled);
    EXPECT_TRUE(world.game().settings().reduced_motion);
    open_panel();
    EXPECT_FALSE(panel->row("sound")->toggle()->isChecked());
    EXPECT_FALSE(panel->row("haptics")->toggle()->isChecked());
    EXPECT_TRUE(panel->row("reduced_motion")->toggle()->isChecked());

    // Switching sound back on lets the next voice play.
    finger_tap(panel->row("sound")->toggle());
    EXPECT_TRUE(world.services->audio.enabled);
    world.services->audio.play_animal("pip");
    EXPECT_EQ(world.services->audio.last_status, "playing");
}

TEST_F(SettingsPanelTest, WithoutACallbackChangesAreStillStored) {
    open_panel(false);
    // Storing the choice must not depend on anyone listening: with an empty callback, the game's
    // setting and the file still change.
    finger_tap(panel->row("reduced_motion")->toggle());
    EXPECT_TRUE(world.game().settings().reduced_motion);
    EXPECT_EQ(stored_settings()["reduced_motion"], true);
}

// --- developer mode ----------------------------------------------------------------------------

TEST_F(SettingsPanelTest, DebugBuildUnlocksTheDeveloperSectionAfterSevenPresses) {
    // The presses below are split as 6 and 1, so the test rests on the count being 7. If the
    // constant changes, this stops the test here, before the checks that would mislead.
    ASSERT_EQ(SettingsPanel::UNLOCK_PRESSES, 7);
    open_panel();
    QWidget* section = panel->developer_section();
    press_version(6);
    EXPECT_TRUE(section->isHidden());
    EXPECT_EQ(panel->press_count(), 6);
    // Until the unlock the section has no contents at all; its rows are made at the seventh press.
    // A check for hidden alone would miss rows built too early.
    EXPECT_EQ(section->layout()->count(), 0);
    EXPECT_FALSE(world.save().developer_mode_enabled());

    press_version(1);
    EXPECT_FALSE(section->isHidden());
    // The count goes back to 0 at the unlock, so a further seven presses make up a full run of
    // their own. The end of the test uses this to show that the section is not filled twice.
    EXPECT_EQ(panel->press_count(), 0);
    EXPECT_TRUE(world.save().developer_mode_enabled());
    EXPECT_EQ(stored_settings()["developer_mode"], true);

    // The assists are everyone's now; the section keeps the phone-test diagnostics.
    const std::vector<QWidget*> items = items_of(section);
    ASSERT_EQ(items.size(), 2u);  // caption, diagnostics
    auto* caption = qobject_cast<QLabel*>(items[0]);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "Developer only");
    EXPECT_EQ(caption->font().pixelSize(), 12);
    EXPECT_FALSE(section->findChild<SettingRow*>());
    auto* diag = qobject_cast<TesterAudioDiag*>(items[1]);
    ASSERT_TRUE(diag);
    // The diagnostics build themselves on entering the screen, not in their constructor, so
    // pending events have to run before `built` can be true.
    settle();
    EXPECT_TRUE(diag->built());  // it entered the screen with the section
    scroll->ensureWidgetVisible(diag, 0, 0);
    save_shot(*window, "developer");

    // Another full run unlocks again, which changes nothing.
    press_version(7);
    EXPECT_EQ(panel->findChildren<TesterAudioDiag*>().size(), 1);
    EXPECT_EQ(items_of(section).size(), 2u);
    EXPECT_FALSE(section->isHidden());
}

TEST_F(SettingsPanelTest, SavedDeveloperModeShowsTheSectionAtOnce) {
    world.save().unlock_developer_mode();
    // The panel goes before the services it was built on are started anew. After the boot only the
    // saved flag can open the section, since no press is made.
    window.reset();
    world.boot();
    open_panel();
    EXPECT_FALSE(panel->developer_section()->isHidden());
    EXPECT_TRUE(panel->row("relaxed_mode"));
    EXPECT_TRUE(panel->findChild<TesterAudioDiag*>());
}

TEST_F(SettingsPanelTest, ReleaseBuildNeverShowsTheDeveloperSection) {
    // Saved as unlocked by a debug build; a release build ignores it.
    world.save().unlock_developer_mode();
    // The build kind is changed before the boot, so the run that reads the saved flag is already a
    // release run and must report developer mode as off.
    world.platform.debug_build = false;
    world.boot();
    ASSERT_FALSE(world.save().developer_mode_enabled());
    open_panel();
    QWidget* section = panel->developer_section();
    EXPECT_TRUE(section->isHidden());
    // The writes are counted after the panel is open, so that only the presses can add to them.
    // Three times seven is 21 presses, enough for three unlocks in a debug build; here they
    // neither count nor write.
    const int writes = files.write_count(SaveManager::SAVE_PATH);
    press_version(3 * SettingsPanel::UNLOCK_PRESSES);
    EXPECT_TRUE(section->isHidden());
    EXPECT_EQ(section->layout()->count(), 0);
    EXPECT_EQ(panel->press_count(), 0);
    EXPECT_EQ(files.write_count(SaveManager::SAVE_PATH), writes);
    EXPECT_FALSE(panel->findChild<TesterAudioDiag*>());
    // The assists are not developer settings: a release build shows them too.
    EXPECT_TRUE(panel->row("relaxed_mode"));
    EXPECT_TRUE(panel->row("auto_mark"));
}

// In a release build, with a board in play: each assist takes effect at once and the board
// remembers it was played with it.
TEST_F(SettingsPanelTest, AssistRowsStoreTheirKeysAndOnlyMistakesCountIsReported) {
    world.platform.debug_build = false;
    // A board has to be in play, because the list of assists checked at the end belongs to a
    // board. Opening the panel alone would leave nothing to mark as assisted.
    world.game().start_level(3);
    open_panel();
    struct Case {
        const char* key;
        // A pointer to a member lets one loop read a different flag for each row, so the table
        // ties the stored key to the field of the running settings it must change.
        bool PlaySettings::*flag;
        bool reported;
    };
    const Case cases[] = {
        {"relaxed_mode", &PlaySettings::relaxed_mode, true},
        {"show_timer", &PlaySettings::show_timer, false},
        {"auto_mark", &PlaySettings::auto_mark, false},
        {"auto_check", &PlaySettings::auto_check, false},
    };
    // `relaxed_mode` is tapped first, yet it comes last in the list of assists below, so that list
    // is not in the order of use.
    for (const Case& c : cases) {
        changes.clear();
        // One tap makes every stored flag true, though the switches end up differently. "Mistakes
        // count" starts on, the tap turns it off, and `relaxed_mode` becomes true; "Show timer"
        // starts off, and both its switch and its flag turn on.
        finger_tap(panel->row(c.key)->toggle());
        EXPECT_TRUE(world.game().settings().*c.flag) << c.key;
        EXPECT_EQ(stored_settings()[c.key], true) << c.key;
        // "Mistakes count" turned off is relaxed on.
        EXPECT_EQ(panel->row(c.key)->toggle()->isChecked(), c.key != std::string("relaxed_mode"));
        if (c.reported) {
            EXPECT_EQ(changes, (std::vector<Change>{{c.key, true}}));
        } else {
            EXPECT_TRUE(changes.empty()) << c.key;
        }
    }
    // The timer is no help; the other three are, and stay counted when turned off again.
    EXPECT_EQ(world.game().assists_used(),
              (std::vector<std::string>{"auto_mark", "auto_check", "relaxed"}));
    finger_tap(panel->row("auto_mark")->toggle());
    EXPECT_FALSE(world.game().settings().auto_mark);
    EXPECT_EQ(world.game().assists_used().size(), 3u);
    save_shot(*window, "assists");
}

// --- replay tutorial ---------------------------------------------------------------------------

TEST_F(SettingsPanelTest, ReplayTutorialStartsLevelOneFromTheTop) {
    SaveManager& save = world.save();
    // Every value set here differs from what a replay must leave behind: a finished tutorial at
    // step 4, level 1's tutorial already shown, and level 5 in play. Had they started at their
    // defaults, the checks after the press would pass even if it did nothing.
    save.set_interactive_tutorial_progress("done", 4);
    save.mark_tutorial_shown(1);
    world.game().start_level(5);
    open_panel();

    finger_tap(panel->replay_button());
    EXPECT_EQ(save.interactive_tutorial_status(), "");
    EXPECT_EQ(save.interactive_tutorial_step(), 0);
    EXPECT_FALSE(save.tutorial_shown(1));
    EXPECT_TRUE(world.game().tutorial_replay_requested());
    EXPECT_EQ(world.game().current_level_id(), 1);
    EXPECT_TRUE(world.game().board());
    // The switch to the gameplay screen comes first, then the callback hears of it.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "change replay_tutorial"}));
    EXPECT_EQ(changes, (std::vector<Change>{{"replay_tutorial", true}}));
    const json stored = stored_settings();
    EXPECT_EQ(stored["interactive_tutorial_status"], "");
    EXPECT_EQ(stored["interactive_tutorial_step"], 0);
}

// --- about -------------------------------------------------------------------------------------

// The committed licence file, as the packaging reads it.
QString repo_licence(const Credit& credit) {
    // A file that cannot be opened gives an empty string, which the caller must rule out before
    // comparing. Trimming drops the line end at the foot of the file, so it is not taken for part
    // of a paragraph break.
    QFile file(QStringLiteral(TUMBLEWICK_SOURCE_DIR "/") + QString::fromUtf8(credit.licence_file));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

TEST_F(SettingsPanelTest, AboutShowsTheVersionAndEveryBundledLicenceInFull) {
    open_panel();
    finger_tap(panel->about_button());
    QWidget* layer = panel->about_layer();
    ASSERT_TRUE(layer);
    // Over the whole window, not inside the list it was opened from.
    EXPECT_EQ(layer->parentWidget(), window.get());
    auto* about = layer->findChild<AboutPanel*>();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->findChild<QLabel*>("about_version")->text(), "Pindlebar Studio  ·  v0.1.32");
    EXPECT_TRUE(about->findChild<QLabel*>("about_qt")->text().contains(QT_VERSION_STR));
    for (const Credit& credit : CREDITS) {
        // Only the part after the last slash names the label, so a path such as a/b.txt is looked
        // up as `about_b.txt`. Two credits whose files share a name would ask for the same label.
        const QString file = QString::fromUtf8(credit.licence_file).section('/', -1);
        auto* text = about->findChild<QLabel*>(QStringLiteral("about_") + file);
        ASSERT_TRUE(text) << credit.licence_file;
        const QString committed = repo_licence(credit);
        ASSERT_FALSE(committed.isEmpty()) << credit.licence_file;
        // Every word, in order; only the paragraphs break.
        EXPECT_EQ(text->text().simplified(), committed.simplified()) << credit.licence_file;
        // Single line ends within a paragraph are joined, and each blank line is kept as two line
        // breaks. A licence of three paragraphs has two blank lines, so its label must hold 2 * 2
        // = 4 breaks.
        EXPECT_EQ(text->text().count('\n'), 2 * committed.count(QStringLiteral("\n\n")))
            << credit.licence_file;
    }
    // Qt's notice says where its source is; the fonts' licence is the OFL itself.
    EXPECT_TRUE(repo_licence(CREDITS[1]).contains("apt-get source qt6-base"));
    EXPECT_TRUE(repo_licence(CREDITS[2]).contains("Open Font License (OFL)"));
    save_shot(*window, "about");

    // A second press while it is open opens no second dialog.
    finger_tap(panel->about_button());
    EXPECT_EQ(window->findChildren<AboutPanel*>().size(), 1);
}

TEST_F(SettingsPanelTest, AboutOnACopyWithoutItsLicenceTextsSaysSo) {
    const QTemporaryDir empty;
    // The last field is the root under which the texts are looked up. Pointing it at an empty
    // directory makes every lookup fail, and the slash is added because a directory's path comes
    // without one.
    const UiContext bare{world.services->audio, world.platform, world.services->game,
                         empty.path() + '/'};
    // The panel is built as well, so a copy without its texts must still be able to open About and
    // not only answer for a single licence.
    const AboutPanel about(bare);
    for (const Credit& credit : CREDITS)
        EXPECT_EQ(AboutPanel::licence_text(bare, credit), AboutPanel::MISSING_TEXT)
            << credit.licence_file;
}

// --- backups -----------------------------------------------------------------------------------

// The file dialogs answered by the test: every backup goes to, and every restore reads,
// `path` inside a scratch directory.
struct BackupFiles {
    // `dir` stands before `path` because `path` is made from it. The directory and what is in it
    // are deleted with this object, so it must outlive every restore that reads the file.
    QTemporaryDir dir;
    QString path;
    QString suggested;
    explicit BackupFiles(const UiContext& ui) : path(dir.filePath("backup.json")) {
        // The ports belong to the context passed in. `open_panel` replaces that context, so the
        // dialogs must be answered anew after each panel is opened. The lambdas hold `this` and
        // read `path` when called, so the object must stay in place, and changing `path` later
        // redirects them.
        BackupPorts& ports = ui.shared<BackupPorts>();
        ports.choose_save = [this](QWidget*, const QString& name) {
            suggested = name;
            return path;
        };
        ports.choose_open = [this](QWidget*) { return path; };
    }
    void write(const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and its bytes flushed, when `file` goes out of scope, so the restore
        // that follows reads all of them.
        file.write(bytes);
    }
};

// A click on a dialog's button, as a desktop player makes it.
void press(QWidget* button) {
    // Nothing is scrolled here, so the button must already be in view, as a dialog's buttons are.
    ASSERT_TRUE(button);
    layout_now();
    QWidget* top = button->window();
    test::click(top, QPointF(button->mapTo(top, button->rect().center())));
}

KitButton* dialog_button(QWidget* dialog, const QString& text) {
    // The shown text must match exactly, and the first match wins. Null means that the dialog has
    // no such button, which the refusal test uses to show that no restore is offered.
    for (KitButton* button : dialog->findChildren<KitButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

TEST_F(SettingsPanelTest, BackUpThenRestoreOnAFreshSaveBringsBackEveryRecord) {
    SaveManager& save = world.save();
    save.record_campaign_clear(1, 3, 0, 120, 41'000, false);
    save.record_campaign_clear(2, 2, 1, 90, 65'000, true);
    save.mark_daily_completed("2026-03-01", 110, 3, 0, 52'000, 4);
    // A change made directly in `data` is not written by itself, so the explicit `save` below is
    // what puts the streak into the file.
    save.data["streaks"]["best"] = 9;
    save.save();
    open_panel();
    BackupFiles backups(*ui);
    finger_tap(panel->back_up_button());
    EXPECT_TRUE(backups.suggested.startsWith("tumblewick-backup-"));
    EXPECT_TRUE(backups.suggested.endsWith(".json"));
    EXPECT_EQ(panel->backup_status()->text(), "Backed up to backup.json.");
    EXPECT_TRUE(panel->backup_status()->isVisible());
    const json written = json::parse(files.files.at(SaveManager::SAVE_PATH));

    // A new device: an empty data directory, a new run.
    files.files.clear();
    world.boot();
    open_panel();
    // Opening the panel made a new context, whose dialogs have no answers yet. This second object
    // supplies them but reads the first one's file, so `backups` has to stay in scope until the
    // restore is done.
    BackupFiles same_file(*ui);
    same_file.path = backups.path;
    finger_tap(panel->restore_progress_button());
    QWidget* ask = panel->backup_flow()->dialog();
    ASSERT_TRUE(ask);
    // The figures are gains over the empty save: two levels with 3 + 2 = 5 stars, one daily
    // puzzle, and the streak of 9 set by hand. Against a save that already held some of these,
    // they would be smaller.
    EXPECT_EQ(ask->findChild<QLabel*>("restore_summary")->text(),
              "2 more levels, 5 more stars, 1 more daily puzzle, best streak 9\n\n"
              "Your records only grow; your settings stay as they are.");
    save_shot(*window, "restore_summary");
    EXPECT_FALSE(world.save().is_completed(1));  // nothing before the player agrees
    press(dialog_button(ask, "Restore"));

    // The save is fetched again because `save` above belongs to the run before the boot.
    SaveManager& back = world.save();
    EXPECT_EQ(back.get_stars(1), 3);
    EXPECT_EQ(back.get_best_score(2, true), 90);
    EXPECT_EQ(back.get_daily_best("2026-03-01"), 110);
    EXPECT_EQ(back.data["streaks"]["best"], 9);
    EXPECT_EQ(json::parse(files.files.at(SaveManager::SAVE_PATH))["completed"],
              written["completed"]);
    EXPECT_EQ(panel->backup_status()->text(),
              "Progress restored: 2 more levels, 5 more stars, 1 more daily puzzle, best "
              "streak 9");
}

TEST_F(SettingsPanelTest, RestoreRefusesDamagedForeignAndMissingFilesAndChangesNothing) {
    world.save().record_campaign_clear(1, 2, 0, 80, 50'000, false);
    open_panel();
    BackupFiles backups(*ui);
    const std::string before = files.files.at(SaveManager::SAVE_PATH);
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // none: the file is not there
        const char* starts;
    };
    // The first text is a save cut off in the middle, so it does not parse. The second parses well
    // but has none of a save's keys. The third case has no bytes, so no file is written, and only
    // the start of its message is compared.
    const Case cases[] = {
        {"damaged", QByteArray(R"({"version": 3, "completed": {)"), Backup::DAMAGED_TEXT},
        {"foreign", QByteArray(R"({"name": "a text editor's settings"})"), Backup::FOREIGN_TEXT},
        {"missing", std::nullopt, "This backup can't be read"},
    };
    for (const Case& c : cases) {
        // The file of the round before is removed, or the "missing" case would find the foreign
        // one still there. In the first round there is nothing to remove, and the call merely
        // returns false.
        QFile::remove(backups.path);
        if (c.bytes) backups.write(*c.bytes);
        finger_tap(panel->restore_progress_button());
        QWidget* refusal = panel->backup_flow()->dialog();
        ASSERT_TRUE(refusal) << c.name;
        const QString why = refusal->findChild<QLabel*>("restore_refusal")->text();
        EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.starts)))
            << c.name << ": " << why.toStdString();
        EXPECT_FALSE(dialog_button(refusal, "Restore")) << c.name;
        if (std::string(c.name) == "damaged") save_shot(*window, "restore_refused");
        // The refusal must be closed before the next round, since `dialog` is then expected to be
        // null and the next tap has to reach the panel.
        press(dialog_button(refusal, "OK"));
        EXPECT_FALSE(panel->backup_flow()->dialog()) << c.name;
    }
    // The stored text is compared as a whole, so even a rewrite that kept the records but changed
    // something else would show.
    EXPECT_EQ(files.files.at(SaveManager::SAVE_PATH), before);
    EXPECT_EQ(world.save().get_stars(1), 2);
}

TEST_F(SettingsPanelTest, PhonesHandTheBackupToTheShareSheet) {
    open_panel();
    std::vector<std::string> shared;
    // The answer `SHARED` tells the flow that the backup has been taken, so it must stop there.
    // The save dialog's port is made to fail the test if it is asked at all.
    ui->shared<BackupPorts>().share = [&shared](const std::string& text) {
        shared.push_back(text);
        return std::string(NativeShare::SHARED);
    };
    ui->shared<BackupPorts>().choose_save = [](QWidget*, const QString&) {
        ADD_FAILURE() << "no file dialog when the share sheet took it";
        return QString();
    };
    finger_tap(panel->back_up_button());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(json::parse(shared[0])["version"], world.save().data["version"]);
    EXPECT_EQ(panel->backup_status()->text(), "Backup ready to share.");
}

// --- privacy options ---------------------------------------------------------------------------

TEST_F(SettingsPanelTest, PrivacyOptionsOnlyWhereTheConsentServiceAsksForThem) {
    world.platform.platform = PlatformKind::ANDROID;
    for (bool required : {false, true}) {
        window.reset();
        test::ScriptedAdsPlugin plugin;
        plugin.privacy_required = required;
        // The fixture's services have no ads plugin, so each round builds its own on the same
        // ports. They and the plugin live only for that round, which is why the window is reset
        // before it ends, on both paths.
        Services services(Ports{world.resources, world.user_files, world.clock, world.scheduler,
                                world.log, world.random, world.audio_out, world.android,
                                world.platform, world.digest, &plugin});
        open_panel(services);
        if (!required) {
            EXPECT_EQ(panel->privacy_button(), nullptr);
            window.reset();  // before the services it refers to go
            continue;
        }
        KitButton* privacy = panel->privacy_button();
        ASSERT_TRUE(privacy);
        EXPECT_EQ(privacy->text(), "Privacy options");
        // Without the button, place 11 belongs to the replay, so it and everything after it move
        // down by one here.
        EXPECT_EQ(items_of(panel)[11], privacy);  // between the assists and the replay
        save_shot(*window, "privacy");
        finger_tap(privacy);
        EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(),
                             std::string("show_privacy_options_form")),
                  1);
        window.reset();
    }
}

// --- audio diagnostics -------------------------------------------------------------------------

TEST_F(SettingsPanelTest, AudioDiagnosticsPlayTheGameplaySamples) {
    unlock();
    auto* diag = panel->findChild<TesterAudioDiag*>();
    ASSERT_TRUE(diag);
    ASSERT_TRUE(diag->built());
    EXPECT_GE(diag->minimumHeight(), 420);
    EXPECT_EQ(diag->layout()->spacing(), 8);

    const std::vector<QWidget*> items = items_of(diag);
    // Caption, note, switches, one button per friend, honk, vibration, status.
    ASSERT_EQ(items.size(), 3 + CharacterDefs::CAST.size() + 3);
    EXPECT_EQ(qobject_cast<QLabel*>(items[0])->text(), "TESTER DIAGNOSTICS — 0.1.18");
    EXPECT_EQ(qobject_cast<QLabel*>(items[1])->text(),
              "Private phone-test only. These buttons play the exact gameplay samples.");
    EXPECT_EQ(qobject_cast<QLabel*>(items[2])->text(), "Sound On  ·  Haptics On");
    // The friends' buttons follow the caption, the note and the switches line, so friend 0 is item
    // 3. They come in the order of the cast, and a new friend needs no change here.
    for (size_t i = 0; i < CharacterDefs::CAST.size(); ++i) {
        auto* play = qobject_cast<KitButton*>(items[3 + i]);
        ASSERT_TRUE(play);
        EXPECT_EQ(play->text().toStdString(), "Play " + std::string(CharacterDefs::CAST[i].name));
        EXPECT_EQ(play->minimumHeight(), 44);
    }
    auto* honk = diag->findChild<KitButton*>("diag_honk");
    auto* vibrate = diag->findChild<KitButton*>("diag_vibrate");
    EXPECT_EQ(honk->text(), "Play Goose Honk");
    EXPECT_EQ(vibrate->text(), "Test Vibration");
    EXPECT_EQ(items.back(), diag->status_label());
    EXPECT_EQ(diag->status_text(), "Tap a Play button.");
    EXPECT_EQ(diag->status_label()->font().pixelSize(), 11);

    AudioManager& audio = world.services->audio;
    // What was heard earlier is dropped, so the list compared next holds only what this one tap
    // played.
    world.audio_out.events.clear();
    finger_tap(diag->findChild<KitButton*>("diag_play_pip"));
    EXPECT_EQ(world.audio_out.heard(), (std::vector<std::string>{"play animal_pip -2.0 1.0"}));
    EXPECT_EQ(diag->status_text().toStdString(), audio.diag_line("animal_pip"));
    // The length is the 0.42 given to this sample in `SetUp`. The last line is empty because the
    // sample was found; for a friend without one, it lists the path that was tried.
    EXPECT_EQ(diag->status_text(), "animal_pip\nassets/audio/pip.wav\nplaying  0.42s\n");
    layout_now();
    scroll->set_scroll_offset(scroll->max_scroll());
    save_shot(*window, "audio_diag");

    // A friend without a sample reports where it looked.
    world.clock.advance(100);
    finger_tap(diag->findChild<KitButton*>("diag_play_finn"));
    EXPECT_EQ(diag->status_text(),
              "animal_finn\nassets/audio/finn.wav\nno stream  0.00s\n"
              "assets/audio/finn.wav");

    world.audio_out.events.clear();
    finger_tap(honk);
    const std::vector<std::string> heard = world.audio_out.heard();
    // `back` on an empty list is undefined, so the test has to stop here if nothing was heard.
    // Only the last sound is checked, which leaves room for others before it.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "play invalid 0.0 1.0");
    EXPECT_EQ(diag->status_text().toStdString(), audio.diag_line("invalid"));

    const size_t buzzes = world.platform.handheld.size();
    finger_tap(vibrate);
    EXPECT_EQ(diag->status_text(), "haptic invalid  ·  haptics On");
    EXPECT_GT(world.platform.handheld.size(), buzzes);

    // The switches line tells how things stood when the panel was built; the vibration line
    // tells how they stand at the press.
    world.save().set_setting("haptics", false);
    world.clock.advance(1000);
    // The vibration just tested raised the count, so it is read again; comparing with `buzzes`
    // would fail even when the switched-off press stays silent.
    const size_t before_off = world.platform.handheld.size();
    finger_tap(vibrate);
    EXPECT_EQ(diag->status_text(), "haptic invalid  ·  haptics Off");
    EXPECT_EQ(world.platform.handheld.size(), before_off);
    EXPECT_EQ(qobject_cast<QLabel*>(items[2])->text(), "Sound On  ·  Haptics On");
}

TEST_F(SettingsPanelTest, AudioDiagnosticsBuildWhenTheyEnterTheScreen) {
    UiContext context{world.services->audio, world.platform, world.game()};
    world.save().set_setting("sound", false);
    QWidget host;
    // The host owns the diagnostics and is declared after the context, so both widgets are
    // destroyed before the context they were given.
    auto* diag = new TesterAudioDiag(world.services->audio, context, &host);
    EXPECT_FALSE(diag->built());
    EXPECT_EQ(diag->layout()->count(), 0);
    // Haptics are switched off after the widget is made but before it is shown. The line must
    // still say Off, which proves that the settings are read when it enters the screen, not in the
    // constructor.
    world.save().set_setting("haptics", false);
    host.resize(340, 800);
    host.show();
    settle();
    ASSERT_TRUE(diag->built());
    EXPECT_EQ(diag->findChild<QLabel*>("diag_switches")->text(), "Sound Off  ·  Haptics Off");
}

// --- the pause card ----------------------------------------------------------------------------

TEST_F(SettingsPanelTest, PauseCardHoldsTheWholePanel) {
    world.save().unlock_developer_mode();
    world.game().start_level(3);
    // The overlay builds its own panel, so `open_panel` is not used and the context and window are
    // set up by hand. The window is shown first, as the card is laid out over it.
    ui.emplace(UiContext{world.services->audio, world.platform, world.game()});
    window = std::make_unique<QWidget>();
    window->resize(393, 852);
    window->show();
    int resumed = 0;
    int went_home = 0;
    int opened = 0;
    std::vector<std::string> keys;
    // The last two callbacks come in the opposite order from the panel's own constructor: here the
    // change report is passed before the "open" one. All four hold the test's local variables by
    // reference, so they are good only while the test body runs.
    OverlayLayer* layer = GameplayOverlays::pause(
        *ui, window.get(), *world.services, [&] { ++resumed; }, [&] { ++went_home; },
        [&](const std::string& key, const json&) { keys.push_back(key); }, [&] { ++opened; });
    settle();
    auto* card_scroll = layer->findChild<FingerScroll*>("pause_scroll");
    ASSERT_TRUE(card_scroll);
    auto* inside = qobject_cast<SettingsPanel*>(card_scroll->widget());
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->objectName(), "settings_panel");
    // As wide as what the scroller shows beside its bar.
    EXPECT_EQ(inside->minimumWidth(), card_scroll->viewport()->width());
    EXPECT_FALSE(inside->developer_section()->isHidden());
    save_shot(*window, "pause_card");

    // Both switches are pressed, but only "Mistakes count" is reported, as in the panel by itself.
    // The card must hand that report on to its own callback.
    finger_tap(inside->row("relaxed_mode")->toggle());
    finger_tap(inside->row("show_timer")->toggle());
    EXPECT_EQ(keys, (std::vector<std::string>{"relaxed_mode"}));
    EXPECT_TRUE(world.game().settings().relaxed_mode);

    // The replay sits at the card's foot, outside the list.
    EXPECT_FALSE(card_scroll->isAncestorOf(inside->replay_button()));
    EXPECT_TRUE(layer->findChild<QWidget*>("pause_foot")->isAncestorOf(inside->version_line()));
    // The replay goes through the card's callbacks too: the "open" one runs once, the key is
    // reported last, and level 1 replaces level 3.
    inside->replay_button()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(world.game().current_level_id(), 1);
    EXPECT_TRUE(world.game().tutorial_replay_requested());
    EXPECT_EQ(keys.back(), "replay_tutorial");
    // The counters only go up, so a sum of 0 means that neither was called: a replay is not passed
    // off as a resume or as going home.
    EXPECT_EQ(resumed + went_home, 0);
}

}  // namespace
}  // namespace tw
