// The ad service on a scripted plugin: the start-up wait, consent outcomes, the banner by
// screen and its placement, counted clears, interstitial pacing after a celebration, the
// rewarded hint, privacy options, and desktop and release builds where nothing happens.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports_std/dir_resource_files.hpp"
#include "ports_std/sha256.hpp"
#include "puzzle/json_read.hpp"
#include "services/ad_service.hpp"
#include "services/level_catalog.hpp"
#include "support/board_text.hpp"
#include "support/fake_ports.hpp"
#include "support/test_world.hpp"

namespace tw {
namespace {

using Calls = std::vector<std::string>;

// These must equal the Android units in the shipped config/ad_units_debug.json, which the fixture
// loads; a change there has to be made here too.
const char* const TEST_BANNER = "ca-app-pub-3940256099942544/6300978111";
const char* const TEST_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
const char* const TEST_REWARDED = "ca-app-pub-3940256099942544/5224354917";

// A made-up publisher of our own for release builds.
json own_config() {
    // The spaces around the banner id are deliberate: they let a test see that ids are trimmed.
    // Both platforms share the block, so the result does not depend on which one a test picks.
    const json block = {{"app_id", "ca-app-pub-1234567890123456~1111111111"},
                        {"banner", " ca-app-pub-1234567890123456/2222222222 "},
                        {"interstitial", "ca-app-pub-1234567890123456/3333333333"},
                        {"rewarded", "ca-app-pub-1234567890123456/4444444444"}};
    return {{"android", block}, {"ios", block}};
}

// Each test sets the platform, files and plugin first, then calls make() or bring_up(). The
// service is driven by hand through scheduler steps and plugin answers, and checked by the
// plugin's list of calls, the callbacks and the save.
class AdServiceTest : public ::testing::Test {
  protected:
    // The service reads its configuration from this map while it runs, so a test can change or
    // erase a file under a live service.
    test::MapResourceFiles resources;
    test::MemoryUserFiles files;
    std::unique_ptr<test::TestWorld> world;
    // Wraps the world's scheduler and notes the mode of each timer requested through it. Time and
    // frames are still moved on the world's scheduler.
    std::unique_ptr<test::ModeRecordingScheduler> scheduler;
    test::ScriptedAdsPlugin plugin;
    Sha256Digest digest;
    // Declared last and so destroyed first, while the plugin, the scheduler and the save it refers
    // to still exist.
    std::unique_ptr<AdService> ads;

    void SetUp() override {
        // Counted row by row, cells 2, 4, 11 and 13 are row 0 column 2, row 1 column 0, row 2
        // column 3 and row 3 column 1: one in each row, each column and each of the regions A, B,
        // D and C.
        const json level = {{"id", 1},
                            {"size", 4},
                            {"regions", test::regions_of({"AAAA", "BBBA", "CCDD", "CCDD"})},
                            {"solution", {2, 4, 11, 13}}};
        resources.files[LevelCatalog::LEVELS_PATH] =
            json{{"levels", json::array({level})}, {"campaign", {1}}}.dump();
        // The real configuration from the source tree, so the tests also hold the shipped files to
        // what they expect of them.
        const DirResourceFiles shipped(TUMBLEWICK_SOURCE_DIR);
        for (const char* path : {"config/ads.json", "config/ad_units_debug.json"}) {
            resources.files[path] = shipped.read_text(path).value_or("");
        }
        world = std::make_unique<test::TestWorld>(resources, files);
        scheduler = std::make_unique<test::ModeRecordingScheduler>(world->scheduler);
        // The starting point is a debug build on Android; a test that needs another overrides this
        // before make().
        platform().platform = PlatformKind::ANDROID;
        platform().debug_build = true;
    }

    test::FixedPlatformInfo& platform() { return world->platform; }
    SaveManager& save() { return world->save(); }

    // The new service is built before the assignment destroys the old one, so for a moment both
    // exist on the same plugin. References returned earlier dangle after the next call.
    AdService& make(bool with_plugin = true) {
        ads = std::make_unique<AdService>(with_plugin ? &plugin : nullptr, resources, digest,
                                          save(), world->clock, *scheduler, platform());
        return *ads;
    }
    // The order matters: the timer is requested in the second frame, so time advanced before that
    // does not count towards the delay.
    void pass_start_delay() {
        world->scheduler.run_frame();
        world->scheduler.run_frame();
        world->scheduler.advance(AdService::START_DELAY_MS);
    }
    // Consent already obtained, ad service started: ads allowed.
    AdService& bring_up() {
        make();
        // The service looks at the status when the update is answered, so it has to be set before
        // that answer.
        plugin.status = ConsentStatus::OBTAINED;
        pass_start_delay();
        plugin.answer_consent_update(true);
        plugin.complete_start();
        // Forgets the start-up calls, so that tests compare just what their own steps cause.
        plugin.calls.clear();
        return *ads;
    }
    // Replaces the whole block in memory and writes nothing to the file; the service sees it
    // because it works on the same save data.
    void set_counters(int64_t lifetime, int64_t since, int64_t last_unix) {
        save().data["ads"] = {{"lifetime_clears", lifetime},
                              {"clears_since_interstitial", since},
                              {"last_interstitial_unix", last_unix}};
    }
    // Parses the text last written, to tell what reached the file from what is only in memory. It
    // throws if nothing has been saved yet.
    json stored_ads() const { return json::parse(files.files.at(SaveManager::SAVE_PATH))["ads"]; }
    int writes() const { return files.write_count(SaveManager::SAVE_PATH); }
};

// --- where ads are not attempted --------------------------------------------------------

TEST_F(AdServiceTest, DesktopDoesNothingAtAll) {
    platform().platform = PlatformKind::OTHER;
    // Counts far past the pacing limits, so that the platform is the one reason left for no ad.
    set_counters(50, 50, 0);
    AdService& service = make();
    pass_start_delay();
    world->scheduler.advance(60000);
    service.set_screen("home");

    EXPECT_FALSE(service.banner_reserved());
    EXPECT_FALSE(service.reward_button_visible());
    int proceeded = 0;
    // The way on must run during the call itself, exactly once, since no ad will come back later
    // to run it.
    service.after_celebration([&] { ++proceeded; });
    EXPECT_EQ(proceeded, 1);
    std::vector<bool> answers;
    service.show_rewarded_hint([&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(plugin.calls.empty());
    // Not even a timer has been requested, so nothing can wake up later.
    EXPECT_TRUE(scheduler->modes.empty());
}

TEST_F(AdServiceTest, PhoneWithoutPluginStaysOffSafely) {
    set_counters(50, 50, 0);
    // The service gets a null plugin here; each call below has to cope with that and still answer.
    AdService& service = make(false);
    pass_start_delay();
    service.set_screen("home");
    EXPECT_FALSE(service.consent_ready());
    EXPECT_FALSE(service.banner_reserved());
    EXPECT_FALSE(service.privacy_options_available());
    // Nothing to check afterwards: the call just has to return.
    service.open_privacy_options();
    int proceeded = 0;
    service.after_celebration([&] { ++proceeded; });
    EXPECT_EQ(proceeded, 1);
}

TEST_F(AdServiceTest, ReleaseBuildWithPlaceholderIdsShowsNoAds) {
    // A release build takes its units from config/ads.json, and the shipped file holds no usable
    // ones.
    platform().debug_build = false;
    AdService& service = make();
    EXPECT_FALSE(service.ads_can_attempt());
    pass_start_delay();
    world->scheduler.advance(60000);
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_TRUE(scheduler->modes.empty());
    // An unusable id comes back as an empty string, so no caller can pass a placeholder on to the
    // plugin.
    for (const char* kind : {"banner", "interstitial", "rewarded"}) {
        EXPECT_EQ(service.unit_id(kind), "") << kind;
    }
}

TEST_F(AdServiceTest, ReleaseBuildUsesTheTrimmedOwnUnits) {
    platform().debug_build = false;
    // Put in place before make(), because ads.json decides whether a release build attempts ads at
    // all.
    resources.files["config/ads.json"] = own_config().dump();
    AdService& service = make();
    EXPECT_EQ(service.unit_id("banner"), "ca-app-pub-1234567890123456/2222222222");
    EXPECT_EQ(service.unit_id("rewarded"), "ca-app-pub-1234567890123456/4444444444");
    pass_start_delay();
    // No test device outside debug builds.
    EXPECT_EQ(plugin.calls, Calls{"update_consent test_device=no"});
    // Changed after the request went out and still honoured: the status is read when the answer
    // arrives.
    plugin.status = ConsentStatus::NOT_REQUIRED;
    plugin.answer_consent_update(true);
    // Unlike a debug build, no emulator is registered as a test device before the start.
    EXPECT_EQ(plugin.calls, (Calls{"update_consent test_device=no", "start"}));
    plugin.complete_start();
    service.set_screen("home");
    // The third call, after the consent update and the start. The position is worked out at the
    // table of window sizes below.
    EXPECT_EQ(plugin.calls.at(2),
              "create_banner ca-app-pub-1234567890123456/2222222222 320x50 at 35,722");

    // A configuration damaged later switches ads off: it is read each time.
    resources.files["config/ads.json"] = "{";
    // Consent and start are both done by now, so the broken file is the one thing that can turn
    // the answer.
    EXPECT_FALSE(service.ads_allowed());
    EXPECT_FALSE(service.banner_reserved());
}

// --- start-up ------------------------------------------------------------------------------

TEST_F(AdServiceTest, ConsentIsAskedTwoFramesAndThreeHundredFiftyMsAfterStart) {
    make();
    EXPECT_TRUE(plugin.calls.empty());
    // Time without frames must not count: a whole second passes before each frame, and still
    // nothing is asked.
    world->scheduler.advance(1000);
    world->scheduler.run_frame();
    world->scheduler.advance(1000);
    EXPECT_TRUE(plugin.calls.empty()) << "one frame is not enough";
    world->scheduler.run_frame();
    // The wait starts with the second frame, and it is the one timer pending.
    EXPECT_EQ(world->scheduler.pending_delays(), std::vector<int64_t>{350});
    EXPECT_EQ(scheduler->modes, std::vector<TimerMode>{TimerMode::ALWAYS});
    // The edge of the wait: at 349 ms nothing has happened, and one more millisecond sends the
    // request.
    world->scheduler.advance(349);
    EXPECT_TRUE(plugin.calls.empty());
    world->scheduler.advance(1);
    EXPECT_EQ(plugin.calls, Calls{"update_consent test_device=yes"});
}

TEST_F(AdServiceTest, ConfigurationIsCheckedAgainWhenTheWaitIsOver) {
    platform().debug_build = false;
    resources.files["config/ads.json"] = own_config().dump();
    make();
    world->scheduler.run_frame();
    world->scheduler.run_frame();
    // The file goes while the timer is already running. The timer still fires, but the service
    // looks at its configuration again and asks nothing.
    resources.files.erase("config/ads.json");
    world->scheduler.advance(350);
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(AdServiceTest, CallbacksAfterTheServiceIsGoneAreIgnored) {
    make();
    world->scheduler.run_frame();
    // Destroyed between the two frames, with a callback still queued; that callback has to notice
    // that its service is gone.
    ads.reset();
    world->scheduler.run_frame();
    world->scheduler.advance(350);
    EXPECT_TRUE(plugin.calls.empty());

    make();
    plugin.status = ConsentStatus::OBTAINED;
    pass_start_delay();
    plugin.answer_consent_update(true);
    // The same for the plugin: the start has been requested, and its completion arrives after the
    // service has been destroyed.
    ads.reset();
    plugin.complete_start();  // must not reach the destroyed service
    EXPECT_EQ(plugin.calls.back(), "start");
}

// --- consent -------------------------------------------------------------------------------

TEST_F(AdServiceTest, ConsentOutcomes) {
    struct Case {
        const char* what;
        // What the plugin reports once the update is answered. In the rows that show a form, the
        // status passed when it is dismissed decides instead.
        ConsentStatus status;
        // What the test does after the consent information has been updated.
        std::function<void(test::ScriptedAdsPlugin&)> then;
        Calls calls;  // after the update request
        // Stands for two results: consent_ready right after the outcome, and ads_allowed once the
        // start has completed.
        bool granted;
    };
    using P = test::ScriptedAdsPlugin&;
    // Only a required status loads a form. An unknown status neither loads one nor counts as
    // consent, so nothing follows the update request.
    const std::vector<Case> cases = {
        {"already obtained",
         ConsentStatus::OBTAINED,
         [](P) {},
         {"register_emulator_test_device", "start"},
         true},
        {"not required",
         ConsentStatus::NOT_REQUIRED,
         [](P) {},
         {"register_emulator_test_device", "start"},
         true},
        {"unknown", ConsentStatus::UNKNOWN, [](P) {}, {}, false},
        {"form accepted",
         ConsentStatus::REQUIRED,
         [](P p) {
             p.answer_form_load(true);
             p.dismiss_form(ConsentStatus::OBTAINED);
         },
         {"load_consent_form", "show_consent_form", "register_emulator_test_device", "start"},
         true},
        {"form closed, consent now not required",
         ConsentStatus::REQUIRED,
         [](P p) {
             p.answer_form_load(true);
             // Closing the form is not what counts but the status after it: not required lets ads
             // start just as obtained does.
             p.dismiss_form(ConsentStatus::NOT_REQUIRED);
         },
         {"load_consent_form", "show_consent_form", "register_emulator_test_device", "start"},
         true},
        {"form dismissed without consent",
         ConsentStatus::REQUIRED,
         [](P p) {
             p.answer_form_load(true);
             // Still required after the form: no start, and the form is not shown a second time.
             p.dismiss_form(ConsentStatus::REQUIRED);
         },
         {"load_consent_form", "show_consent_form"},
         false},
        {"form fails to load",
         ConsentStatus::REQUIRED,
         [](P p) { p.answer_form_load(false); },
         {"load_consent_form"},
         false},
        {"form fails to show",
         ConsentStatus::REQUIRED,
         [](P p) {
             p.answer_form_load(true);
             // The status turns to obtained although the form could not be shown. The service must
             // go by the failure and not by this status, so the row expects no start.
             p.status = ConsentStatus::OBTAINED;
             p.fail_form_show();
         },
         {"load_consent_form", "show_consent_form"},
         false},
    };
    for (const auto& c : cases) {
        // Assigning into the same object empties the script while keeping its address, which the
        // services hold as a pointer.
        plugin = test::ScriptedAdsPlugin();
        plugin.status = c.status;
        AdService& service = make();
        pass_start_delay();
        plugin.answer_consent_update(true);
        c.then(plugin);
        Calls expected = {"update_consent test_device=yes"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(plugin.calls, expected) << c.what;
        EXPECT_EQ(service.consent_ready(), c.granted) << c.what;
        // In the refused rows no start was requested, so completing one must not open the way for
        // ads.
        plugin.complete_start();
        EXPECT_EQ(service.ads_allowed(), c.granted) << c.what;
    }
}

TEST_F(AdServiceTest, FailedConsentUpdateLeavesAdsOffForTheRun) {
    set_counters(50, 50, 0);
    // Consent is on record, yet a failed update outweighs it.
    plugin.status = ConsentStatus::OBTAINED;
    AdService& service = make();
    pass_start_delay();
    plugin.answer_consent_update(false);
    service.set_screen("home");
    // Ten minutes without a second attempt: the failure is not retried on a timer.
    world->scheduler.advance(600000);
    EXPECT_EQ(plugin.calls, Calls{"update_consent test_device=yes"});
    EXPECT_FALSE(service.banner_reserved());
    int proceeded = 0;
    service.after_celebration([&] { ++proceeded; });
    EXPECT_EQ(proceeded, 1);
}

TEST_F(AdServiceTest, RepeatedPluginCallbacksStartTheServiceOnce) {
    plugin.status = ConsentStatus::OBTAINED;
    make();
    pass_start_delay();
    // Copied out of the plugin, so the same answer can be delivered twice whatever becomes of the
    // pending request.
    const auto updated = plugin.consent_update->on_ok;
    updated();
    updated();
    // Both the device registration and the start appear once, although the second answer also
    // found consent obtained.
    EXPECT_EQ(plugin.calls,
              (Calls{"update_consent test_device=yes", "register_emulator_test_device", "start"}));
}

// Every request, the consent request first, is for a family audience: ads rated G, tagged
// for children and for users under the age of consent, not personalised. Set once per run,
// on each phone platform and in either build, before any other call reaches the plugin.
TEST_F(AdServiceTest, EveryRequestIsForAFamilyAudience) {
    struct Case {
        const char* what;
        PlatformKind platform;
        bool debug;
    };
    for (const Case& c : {Case{"android debug", PlatformKind::ANDROID, true},
                          Case{"ios debug", PlatformKind::IOS, true},
                          Case{"android release", PlatformKind::ANDROID, false}}) {
        SCOPED_TRACE(c.what);
        plugin = test::ScriptedAdsPlugin();
        plugin.status = ConsentStatus::OBTAINED;
        platform().platform = c.platform;
        platform().debug_build = c.debug;
        // The shipped placeholders would keep a release build from attempting ads, and no audience
        // would be set. This is the last row, so the debug rows run on the shipped file.
        if (!c.debug) resources.files["config/ads.json"] = own_config().dump();
        AdService& service = make();
        pass_start_delay();
        // An assertion and not an expectation, because the lines below read through the optional.
        ASSERT_TRUE(plugin.audience.has_value());
        EXPECT_EQ(plugin.calls_before_audience, 0u) << "set before the consent request";
        EXPECT_EQ(plugin.audience->max_rating, MaxAdRating::GENERAL);
        EXPECT_TRUE(plugin.audience->child_directed);
        EXPECT_TRUE(plugin.audience->under_age_of_consent);
        EXPECT_TRUE(plugin.audience->non_personalized);

        // The rest of the run keeps it: start, banner and full-screen ads set nothing anew.
        plugin.answer_consent_update(true);
        plugin.complete_start();
        service.set_screen("home");
        service.show_rewarded_hint([](bool) {});
        // Counted over the whole run, so a repeated setting with the same values would fail too.
        EXPECT_EQ(plugin.audience_sets, 1);
        EXPECT_TRUE(service.ads_allowed());
    }
}

// Where ads are not attempted, the plugin hears nothing, not even the audience.
TEST_F(AdServiceTest, NoAudienceIsSetWhereAdsAreNotAttempted) {
    platform().platform = PlatformKind::OTHER;
    make();
    pass_start_delay();
    // Goes beyond an empty call list, as the audience is recorded apart from the calls.
    EXPECT_FALSE(plugin.audience.has_value());
}

TEST_F(AdServiceTest, MissingPartsKeepTheirFeatureOff) {
    // Without the consent part there is nobody to ask, and consent is not assumed: no request and
    // no start.
    plugin.consent_part = false;
    make();
    pass_start_delay();
    EXPECT_TRUE(plugin.calls.empty());

    plugin = test::ScriptedAdsPlugin();
    // Consent can still be settled without the core part, but the service cannot start, so the two
    // states come apart.
    plugin.core_part = false;
    plugin.status = ConsentStatus::OBTAINED;
    AdService& service = make();
    pass_start_delay();
    plugin.answer_consent_update(true);
    EXPECT_TRUE(service.consent_ready());
    EXPECT_FALSE(service.sdk_ready());
    // Neither the test device registration nor the start is sent to a plugin that lacks the part
    // for them.
    EXPECT_EQ(plugin.calls, Calls{"update_consent test_device=yes"});
}

TEST_F(AdServiceTest, IosStartsAtOnceWithoutPausingTheGame) {
    platform().platform = PlatformKind::IOS;
    plugin.status = ConsentStatus::OBTAINED;
    AdService& service = make();
    // Chosen before anything has started. The service remembers the screen and creates the banner
    // for it as soon as it is up.
    service.set_screen("levels");
    pass_start_delay();
    plugin.answer_consent_update(true);
    // True without complete_start(): on this platform the service does not wait for the plugin to
    // report its start.
    EXPECT_TRUE(service.sdk_ready());
    // The pause is switched off before any ad is created. The banner unit differs from TEST_BANNER
    // because it comes from the iOS block of the same file.
    EXPECT_EQ(plugin.calls,
              (Calls{"update_consent test_device=yes", "register_emulator_test_device",
                     "disable_game_pause_while_ad_shows",
                     "create_banner ca-app-pub-3940256099942544/2934735716 320x50 at 35,722",
                     "banner load"}));
}

// --- banner --------------------------------------------------------------------------------

TEST_F(AdServiceTest, BannerShowsOnHomeAndLevelsOnlyAndIsCreatedOnce) {
    plugin.status = ConsentStatus::OBTAINED;
    AdService& service = make();
    service.set_screen("home");
    EXPECT_FALSE(service.banner_reserved()) << "not before the ad service has started";
    pass_start_delay();
    plugin.answer_consent_update(true);
    // Cleared between the consent answer and the end of the start, so the list below shows what
    // the completed start alone sets off.
    plugin.calls.clear();
    plugin.complete_start();
    // The open home screen gets its banner as soon as the ad service is up.
    EXPECT_EQ(
        plugin.calls,
        (Calls{std::string("create_banner ") + TEST_BANNER + " 320x50 at 35,722", "banner load"}));
    EXPECT_TRUE(service.banner_reserved());

    struct Step {
        const char* screen;
        const char* call;
        bool reserved;
    };
    // Coming back to a banner screen shows the existing banner and neither creates nor loads it
    // again. The last two rows show that a hide is sent on each change to a screen without a
    // banner, even when it is hidden already. An empty name is such a screen.
    const Step steps[] = {
        {"play", "banner hide", false},        {"levels", "banner show", true},
        {"celebration", "banner hide", false}, {"home", "banner show", true},
        {"tutorial", "banner hide", false},    {"", "banner hide", false},
    };
    for (const auto& step : steps) {
        plugin.calls.clear();
        service.set_screen(step.screen);
        EXPECT_EQ(plugin.calls, Calls{step.call}) << step.screen;
        EXPECT_EQ(service.banner_reserved(), step.reserved) << step.screen;
    }
    // One creation across all the screen changes, the first one included.
    EXPECT_EQ(plugin.banners_created, 1);
}

TEST_F(AdServiceTest, BannerSitsCentredAboveTheNavigationBar) {
    struct Case {
        WindowSize window;
        int inset;  // -1: no inset source, the platform's safe area (34) is used
        const char* placement;
    };
    // Left is half of the width beyond 320, top is the height less 50, less 72, less the inset.
    // First row: (390 - 320) / 2 = 35 and 844 - 50 - 72 - 48 = 674. Fractions are cut off: 35.9
    // gives 35 and 722.9 gives 722. In the last row both come out below zero, -10 and -38, and are
    // held at 0.
    const Case cases[] = {
        {{390, 844}, 48, "320x50 at 35,674"},
        {{391.8, 844.9}, 0, "320x50 at 35,722"},
        {{390, 844}, -1, "320x50 at 35,688"},
        {{300, 100}, 16, "320x50 at 0,0"},
    };
    for (const auto& c : cases) {
        // A fresh plugin and service for each window, since a service creates its banner once and
        // would keep the first position.
        plugin = test::ScriptedAdsPlugin();
        platform().window = c.window;
        platform().insets.bottom = 34.0;
        AdService& service = bring_up();
        // Set before the screen, because the position is worked out when the banner is created. A
        // source that answers 0 still wins over the platform's 34, as the second row shows.
        if (c.inset >= 0) service.set_bottom_inset_source([inset = c.inset] { return inset; });
        service.set_screen("home");
        EXPECT_EQ(plugin.calls.at(0),
                  std::string("create_banner ") + TEST_BANNER + " " + c.placement);
    }
}

TEST_F(AdServiceTest, NoBannerWithoutItsPartOrUnit) {
    plugin.banner_part = false;
    AdService& service = bring_up();
    service.set_screen("home");
    EXPECT_TRUE(plugin.calls.empty());

    plugin = test::ScriptedAdsPlugin();
    // The banner part is back, but its unit can no longer be looked up.
    resources.files.erase("config/ad_units_debug.json");
    AdService& again = bring_up();
    again.set_screen("home");
    // No banner was created, so leaving the home screen must not send a hide either.
    again.set_screen("play");
    EXPECT_TRUE(plugin.calls.empty());
}

// --- counted clears and the interstitial ---------------------------------------------------

TEST_F(AdServiceTest, RecordClearCountsInTheSaveFile) {
    make();
    // Taken as a baseline, so that writes made while the world was set up do not count.
    const int before = writes();
    ads->record_clear();
    ads->record_clear();
    EXPECT_EQ(save().data["ads"], (json{{"lifetime_clears", 2},
                                        {"clears_since_interstitial", 2},
                                        {"last_interstitial_unix", 0}}));
    EXPECT_EQ(stored_ads(), save().data["ads"]);
    // Each clear is written at once and not gathered up, so a game that is killed loses none.
    EXPECT_EQ(writes(), before + 2);

    // Missing or mistyped counts read as 0; other keys stay.
    save().data["ads"] = {{"lifetime_clears", 7.0}, {"clears_since_interstitial", "x"}, {"k", 1}};
    ads->record_clear();
    // 7.0 reads as 7 and becomes 8, while the text "x" reads as 0 and becomes 1. The missing time
    // of the last interstitial is not added.
    EXPECT_EQ(stored_ads(),
              (json{{"lifetime_clears", 8}, {"clears_since_interstitial", 1}, {"k", 1}}));
    save().data["ads"] = "broken";
    // A block that is not an object is replaced by a new one, and counting starts again from 0.
    ads->record_clear();
    EXPECT_EQ(stored_ads(), (json{{"lifetime_clears", 1}, {"clears_since_interstitial", 1}}));
}

TEST_F(AdServiceTest, FirstInstallShowsTheFirstInterstitialAfterTheFifthClear) {
    AdService& service = bring_up();
    service.set_screen("celebration");
    int proceeded = 0;
    for (int clear = 1; clear <= 4; ++clear) {
        service.record_clear();
        service.after_celebration([&] { ++proceeded; });
        // Below the fifth clear each call leads on at once, so the count keeps step with the
        // clears.
        EXPECT_EQ(proceeded, clear);
    }
    EXPECT_TRUE(plugin.calls.empty());

    service.record_clear();
    service.after_celebration([&] { ++proceeded; });
    // Nothing is loaded ahead of need: the fifth clear starts the load, and the player's way on
    // waits for its result.
    EXPECT_EQ(plugin.calls, Calls{std::string("load_interstitial ") + TEST_INTERSTITIAL});
    EXPECT_EQ(proceeded, 4) << "the button leads on only when the ad is over";
    EXPECT_TRUE(service.interstitial_busy());

    // Another way out while the ad is busy goes on at once.
    int other = 0;
    // While one ad is on its way a second call must not load another, nor replace the first
    // caller's callback.
    service.after_celebration([&] { ++other; });
    EXPECT_EQ(other, 1);
    EXPECT_EQ(plugin.interstitial_loads.size(), 1u);

    test::ScriptedAdsPlugin::Interstitial& ad = plugin.load_interstitial_ok();
    // The callbacks are attached before the ad is shown, so that even an immediate dismissal is
    // heard.
    EXPECT_EQ(plugin.calls, (Calls{std::string("load_interstitial ") + TEST_INTERSTITIAL,
                                   "interstitial callbacks", "interstitial show"}));
    EXPECT_EQ(proceeded, 4);
    // Moved on while the ad is open: the time stored below is that of the dismissal, not of the
    // request.
    world->clock.unix = 1'700'000'123;
    ad.dismiss();
    EXPECT_EQ(proceeded, 5);
    EXPECT_FALSE(service.interstitial_busy());
    // Showing the ad resets the count since the last one and leaves the lifetime count at 5.
    EXPECT_EQ(stored_ads(), (json{{"lifetime_clears", 5},
                                  {"clears_since_interstitial", 0},
                                  {"last_interstitial_unix", 1'700'000'123}}));

    // A late second report from the same ad changes nothing.
    ad.fail_to_show();
    ad.dismiss();
    EXPECT_EQ(proceeded, 5);
}

TEST_F(AdServiceTest, NextInterstitialNeedsFiveClearsAndThreeMinutes) {
    AdService& service = bring_up();
    world->clock.unix = 1'700'000'000;
    // The last ad was shown at the present moment, so after the five clears below only the time
    // still holds the next one back.
    set_counters(20, 0, 1'700'000'000);
    for (int i = 0; i < 5; ++i)
        service.record_clear();
    struct Step {
        int64_t unix;
        bool loads;
    };
    // The edge of the three minutes: 179 seconds are too few, 180 are enough. The first step loads
    // nothing, so the same service can go on to the second.
    const Step steps[] = {
        {1'700'000'000 + 179, false},
        {1'700'000'000 + 180, true},
    };
    for (const auto& step : steps) {
        plugin.calls.clear();
        world->clock.unix = step.unix;
        int proceeded = 0;
        service.after_celebration([&] { ++proceeded; });
        // Where an ad loads, the way on is held until the ad is over, hence 0.
        EXPECT_EQ(proceeded, step.loads ? 0 : 1) << step.unix;
        EXPECT_EQ(plugin.calls.size(), step.loads ? 1u : 0u) << step.unix;
    }
}

TEST_F(AdServiceTest, ClockSetBackDoesNotHoldTheInterstitialBack) {
    AdService& service = bring_up();
    world->clock.unix = 1'700'000'000;
    // The last ad lies 500 seconds in the future. A plain comparison would give -500, less than
    // 180, and block ads until the clock caught up.
    set_counters(9, 9, 1'700'000'500);
    int proceeded = 0;
    service.after_celebration([&] { ++proceeded; });
    EXPECT_EQ(proceeded, 0);
    EXPECT_EQ(plugin.interstitial_loads.size(), 1u);
}

TEST_F(AdServiceTest, FailedInterstitialLeadsOnAndTriesAgainNextTime) {
    struct Case {
        const char* what;
        std::function<void(test::ScriptedAdsPlugin&)> fail;
    };
    const Case cases[] = {
        {"load fails", [](test::ScriptedAdsPlugin& p) { p.fail_interstitial_load(); }},
        {"show fails", [](test::ScriptedAdsPlugin& p) { p.load_interstitial_ok().fail_to_show(); }},
    };
    for (const auto& c : cases) {
        // A fresh plugin for each way of failing, so that loads left open in the previous row are
        // not counted.
        plugin = test::ScriptedAdsPlugin();
        AdService& service = bring_up();
        set_counters(6, 6, 0);
        int proceeded = 0;
        service.after_celebration([&] { ++proceeded; });
        c.fail(plugin);
        EXPECT_EQ(proceeded, 1) << c.what;
        EXPECT_FALSE(service.interstitial_busy()) << c.what;
        // A failed ad does not use up the clears: the count stays at 6, so the next call qualifies
        // straight away.
        EXPECT_EQ(save().data["ads"]["clears_since_interstitial"], 6) << c.what;

        service.after_celebration([&] { ++proceeded; });
        // The request that was answered has left the plugin's list, so the one entry is the new
        // attempt.
        EXPECT_EQ(plugin.interstitial_loads.size(), 1u) << c.what << ": tries again";
    }
}

TEST_F(AdServiceTest, LoadFailingInsideTheCallStillLeadsOnOnce) {
    AdService& service = bring_up();
    set_counters(6, 6, 0);
    // The plugin now reports the failure before the load call has returned. The service must have
    // stored its callback and busy state before it calls the plugin, or the way on would be lost
    // or the state would stay busy.
    plugin.fail_loads_at_once = true;
    int proceeded = 0;
    service.after_celebration([&] { ++proceeded; });
    EXPECT_EQ(proceeded, 1);
    EXPECT_FALSE(service.interstitial_busy());
    std::vector<bool> answers;
    service.show_rewarded_hint([&](bool granted) { answers.push_back(granted); });
    // The rewarded load takes the same path and must answer once with no.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdServiceTest, NoInterstitialWhenItCannotBeShown) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The arrangements run after bring_up(), so `ads` in the first one is the service of the
    // current row. The last row has 4 clears since the last ad where 5 are needed.
    const Case cases[] = {
        {"tutorial running", [this] { ads->set_tutorial_running(true); }},
        {"no interstitial part", [this] { plugin.interstitial_part = false; }},
        {"no test units file", [this] { resources.files.erase("config/ad_units_debug.json"); }},
        {"pacing says no", [this] { set_counters(6, 4, 0); }},
    };
    for (const auto& c : cases) {
        plugin = test::ScriptedAdsPlugin();
        AdService& service = bring_up();
        // Counts that would allow an ad, so that what the row arranges is the one reason against
        // it.
        set_counters(6, 6, 0);
        // Puts back the file that an earlier row erased; without this the last row would pass for
        // the wrong reason.
        resources.files["config/ad_units_debug.json"] =
            DirResourceFiles(TUMBLEWICK_SOURCE_DIR).read_text("config/ad_units_debug.json").value();
        c.arrange();
        int proceeded = 0;
        service.after_celebration([&] { ++proceeded; });
        EXPECT_EQ(proceeded, 1) << c.what;
        EXPECT_TRUE(plugin.calls.empty()) << c.what;
    }
}

TEST_F(AdServiceTest, NoInterstitialBeforeConsentAndStart) {
    set_counters(6, 6, 0);
    AdService& service = make();
    pass_start_delay();
    // Set after the request but before the answer, which is when the service reads it.
    plugin.status = ConsentStatus::OBTAINED;
    plugin.answer_consent_update(true);  // started is still to come
    int proceeded = 0;
    service.after_celebration([&] { ++proceeded; });
    // Consent alone is not enough. The player goes on at once and does not wait for the start to
    // complete.
    EXPECT_EQ(proceeded, 1);
    EXPECT_TRUE(plugin.interstitial_loads.empty());
}

// --- rewarded hint -------------------------------------------------------------------------

TEST_F(AdServiceTest, RewardedVideoGrantsOneLeafOnlyWhenEarned) {
    struct Case {
        const char* what;
        std::function<void(test::ScriptedAdsPlugin&)> outcome;
        bool granted;
    };
    using P = test::ScriptedAdsPlugin&;
    const Case cases[] = {
        {"earned, then closed",
         [](P p) {
             auto& ad = p.load_rewarded_ok();
             // Earning alone gives nothing yet: the leaf and the answer come when the video is
             // closed.
             ad.earn();
             ad.dismiss();
         },
         true},
        {"closed early", [](P p) { p.load_rewarded_ok().dismiss(); }, false},
        {"earned, then failed to show on",
         [](P p) {
             auto& ad = p.load_rewarded_ok();
             ad.earn();
             // A failure after the reward was earned still counts as no reward.
             ad.fail_to_show();
         },
         false},
        {"fails to show", [](P p) { p.load_rewarded_ok().fail_to_show(); }, false},
        {"fails to load", [](P p) { p.fail_rewarded_load(); }, false},
    };
    for (const auto& c : cases) {
        plugin = test::ScriptedAdsPlugin();
        AdService& service = bring_up();
        EXPECT_TRUE(service.reward_button_visible());
        // The save lives on across the rows, so each row compares with its own starting count.
        const int leaves = save().hint_leaf_count();
        std::vector<bool> answers;
        service.show_rewarded_hint([&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(plugin.calls, Calls{std::string("load_rewarded ") + TEST_REWARDED}) << c.what;
        // The caller hears nothing while the video is loading; the answer belongs to its outcome.
        EXPECT_TRUE(answers.empty()) << c.what;
        c.outcome(plugin);
        EXPECT_EQ(answers, std::vector<bool>{c.granted}) << c.what;
        EXPECT_EQ(save().hint_leaf_count(), leaves + (c.granted ? 1 : 0)) << c.what;
        // Read back from the file, because a granted leaf has to be saved and not just counted in
        // memory. The fallback of -1 cannot match a real count, so a missing key fails.
        EXPECT_EQ(json_int(json::parse(files.files.at(SaveManager::SAVE_PATH)), "hint_leaves", -1),
                  leaves + (c.granted ? 1 : 0))
            << c.what;

        // Late reports of that video change nothing, and the next video starts unearned.
        if (!plugin.rewardeds.empty()) {
            // A late reward must not be carried into the next request, which is then closed
            // unearned and has to answer no.
            plugin.rewardeds.back()->earn();
            plugin.rewardeds.back()->dismiss();
        }
        EXPECT_EQ(answers.size(), 1u) << c.what;
        service.show_rewarded_hint([&](bool granted) { answers.push_back(granted); });
        plugin.load_rewarded_ok().dismiss();
        EXPECT_EQ(answers.back(), false) << c.what;
        EXPECT_EQ(save().hint_leaf_count(), leaves + (c.granted ? 1 : 0)) << c.what;
    }
}

TEST_F(AdServiceTest, SecondVideoRequestWhileOneIsOnItsWayIsRefused) {
    AdService& service = bring_up();
    std::vector<std::string> answers;
    service.show_rewarded_hint([&](bool g) { answers.push_back(g ? "first yes" : "first no"); });
    service.show_rewarded_hint([&](bool g) { answers.push_back(g ? "second yes" : "second no"); });
    // The second caller is refused during its own call, and the first is left waiting undisturbed.
    EXPECT_EQ(answers, Calls{"second no"});
    auto& ad = plugin.load_rewarded_ok();
    ad.earn();
    ad.dismiss();
    EXPECT_EQ(answers, (Calls{"second no", "first yes"}));
    // One load for two requests, with the callbacks attached before the video is shown.
    EXPECT_EQ(plugin.calls, (Calls{std::string("load_rewarded ") + TEST_REWARDED,
                                   "rewarded callbacks", "rewarded show"}));
}

TEST_F(AdServiceTest, NoRewardedVideoWhenItCannotBeShown) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"tutorial running", [this] { ads->set_tutorial_running(true); }},
        {"no rewarded part", [this] { plugin.rewarded_part = false; }},
        {"no rewarded unit",
         [this] {
             // Leaves the platform's block in place with a banner alone, so the lookup fails on
             // the rewarded id itself and not on a missing file.
             resources.files["config/ad_units_debug.json"] =
                 json{{"android", {{"banner", TEST_BANNER}}}}.dump();
         }},
    };
    // Kept from before the loop, because the last row overwrites the file and each row should
    // begin with the full set of units.
    const std::string debug_units = resources.files["config/ad_units_debug.json"];
    for (const auto& c : cases) {
        plugin = test::ScriptedAdsPlugin();
        AdService& service = bring_up();
        resources.files["config/ad_units_debug.json"] = debug_units;
        c.arrange();
        std::vector<bool> answers;
        service.show_rewarded_hint([&](bool granted) { answers.push_back(granted); });
        // A refusal is still an answer: the caller gets its no at once, exactly once, and is not
        // left waiting for a video.
        EXPECT_EQ(answers, std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(plugin.calls.empty()) << c.what;
    }
    ads->set_tutorial_running(true);
    EXPECT_FALSE(ads->reward_button_visible());
}

// --- privacy options -----------------------------------------------------------------------

TEST_F(AdServiceTest, PrivacyOptionsOnlyWhenRequired) {
    AdService& service = make();
    EXPECT_FALSE(service.privacy_options_available());
    // With no options required the request is dropped before it reaches the plugin.
    service.open_privacy_options();
    EXPECT_TRUE(plugin.calls.empty());

    // Changed on a living service and seen at once, so the requirement is asked of the plugin each
    // time and not remembered. The start delay has not passed either: the options do not depend on
    // the ad service being up.
    plugin.privacy_required = true;
    EXPECT_TRUE(service.privacy_options_available());
    service.open_privacy_options();
    EXPECT_EQ(plugin.calls, Calls{"show_privacy_options_form"});

    // The requirement still stands, but without the consent part there is no form to show, so the
    // entry must go.
    plugin.consent_part = false;
    EXPECT_FALSE(service.privacy_options_available());
}

}  // namespace
}  // namespace tw
