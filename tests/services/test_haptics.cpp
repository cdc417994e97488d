// Haptics: pulse patterns and their timing, the Android fallback chain, binding, the swipe
// limit, the setting read before every pulse, iOS and desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/haptics.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using Calls = std::vector<std::string>;

// The fakes are shared with the service under test: a flag flipped here after make() changes what
// a later play() meets, and what the service does shows up in bridge.calls, bridge.binds and
// platform.handheld. Member order matters. The scheduler is built on the clock, and haptics comes
// last so that it is destroyed before the ports it was given.
class HapticsTest : public ::testing::Test {
  protected:
    ManualClock clock;
    ManualScheduler scheduler{clock};
    test::FixedPlatformInfo platform;
    test::FakeAndroidBridge bridge;
    bool haptics_on = true;
    std::unique_ptr<Haptics> haptics;

    void SetUp() override {
        // Starting away from zero means times in the tests are relative: elapsed time is clock.ms
        // - 1000. The swipe test sets its own times from 0.
        clock.ms = 1000;
        platform.platform = PlatformKind::ANDROID;
    }
    // Construction already binds to the platform and sets last_status, so fakes must be configured
    // before this call. A second call destroys the previous service, which leaves earlier
    // references from make() dangling.
    Haptics& make() {
        // The setting is passed as a callback rather than a value, so a test can change haptics_on
        // between a request and its follow-ups and the service sees the change.
        haptics = std::make_unique<Haptics>(platform, bridge, scheduler, clock,
                                            [this] { return haptics_on; });
        return *haptics;
    }
};

// The after lists are increments, not totals: the test appends each one to a running expectation.
// For "complete" that builds "predefined 5", then adds "predefined 0" at 120 ms, nothing at 160
// ms, and "predefined 5" at 260 ms.
struct PatternCase {
    std::string kind;
    Calls at_once;
    Calls after_120;  // the calls made within 120 ms of the request, follow-ups included
    Calls after_160;
    Calls after_260;
    // Length of the last pulse played, not of the whole pattern: "complete" ends on its third
    // pulse, so 80 is expected.
    int last_ms;
    int pulses;
};

TEST_F(HapticsTest, EveryKindPlaysItsPatternAtExactTimes) {
    const std::vector<PatternCase> cases = {
        {"touch", {"predefined 2"}, {}, {}, {}, 55, 1},
        {"tap", {"predefined 2"}, {}, {}, {}, 55, 1},
        {"mark", {"predefined 2"}, {}, {}, {}, 55, 1},
        {"place", {"predefined 5"}, {}, {}, {}, 80, 1},
        {"invalid", {"predefined 1"}, {}, {"predefined 5"}, {}, 90, 2},
        {"complete", {"predefined 5"}, {"predefined 0"}, {}, {"predefined 5"}, 80, 3},
        {"hint", {"predefined 2"}, {}, {}, {}, 45, 1},
        {"hint_apply", {"predefined 2"}, {}, {}, {}, 45, 1},
        {"button", {"predefined 2"}, {}, {}, {}, 45, 1},
        {"sparkle", {"predefined 0"}, {}, {}, {}, 55, 1},
    };
    Haptics& h = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // One service and one bridge serve the whole table, so calls from the previous kind have
        // to go before the next comparison.
        bridge.calls.clear();
        h.play(c.kind);
        EXPECT_EQ(bridge.calls, c.at_once);
        EXPECT_EQ(h.last_kind, c.kind);
        EXPECT_EQ(h.last_path, "predefined");
        EXPECT_EQ(h.last_status, "ok");
        EXPECT_EQ(h.last_error, "");
        Calls expected = c.at_once;
        // One millisecond short of each follow-up, nothing new has played.
        for (const auto& [until, more] : {std::pair{120, c.after_120}, std::pair{160, c.after_160},
                                          std::pair{260, c.after_260}}) {
            // The scheduler moves the shared clock, so the time already spent can be read back
            // from it. For 120 the steps are 119 and 1; for 160, with 120 elapsed, they are 39 and
            // 1; for 260 they are 99 and 1.
            const int64_t elapsed = clock.ms - 1000;
            scheduler.advance(until - 1 - elapsed);
            EXPECT_EQ(bridge.calls, expected) << "before " << until << " ms";
            scheduler.advance(1);
            expected.insert(expected.end(), more.begin(), more.end());
            EXPECT_EQ(bridge.calls, expected) << "at " << until << " ms";
        }
        EXPECT_EQ(h.last_ms, c.last_ms);
        // The count restarts with each request: "hint" follows the three pulses of "complete" on
        // the same service and still expects 1.
        EXPECT_EQ(h.last_pulses, c.pulses);
        EXPECT_EQ(scheduler.pending_timers(), 0u);
        // Rewinding makes elapsed start at 0 again for the next kind. It relies on the empty timer
        // queue checked just above, since a timer left over would carry a due time from the old
        // timeline.
        clock.ms = 1000;
    }
}

TEST_F(HapticsTest, SettingOffDropsRequestsBeforeAnyPlatformCall) {
    Haptics& h = make();
    // An allowed pulse first gives last_kind and last_ms real values, so the checks below show
    // that a suppressed request resets them instead of leaving them untouched.
    h.play("touch");
    haptics_on = false;
    // make() has already recorded its binding lookups; clearing them lets the empty list below
    // prove that the setting is checked before any new lookup.
    bridge.binds.clear();
    h.play("place");
    EXPECT_EQ(bridge.calls, Calls{"predefined 2"});
    EXPECT_TRUE(bridge.binds.empty());
    EXPECT_EQ(h.last_kind, "");
    EXPECT_EQ(h.last_ms, 0);
    EXPECT_EQ(h.last_path, "off");
    EXPECT_EQ(h.last_status, "suppressed");
    EXPECT_EQ(h.last_error, "haptics_setting_off");
}

// A dropped follow-up neither cancels the later ones nor counts as a pulse. "complete" is due at
// 0, 120 and 260 ms; with the setting off only around 120, the pulses at 0 and 260 remain and
// last_pulses ends at 2.
TEST_F(HapticsTest, SettingIsReadWhenEachFollowUpFires) {
    Haptics& h = make();
    h.play("complete");
    haptics_on = false;
    scheduler.advance(120);  // the second pulse is dropped
    EXPECT_EQ(bridge.calls, Calls{"predefined 5"});
    EXPECT_EQ(h.last_pulses, 1);
    haptics_on = true;
    // 120 + 140 reaches 260 ms, the due time of the third pulse counted from the request.
    scheduler.advance(140);  // the third fires with the setting back on
    EXPECT_EQ(bridge.calls, (Calls{"predefined 5", "predefined 5"}));
    EXPECT_EQ(h.last_pulses, 2);
}

TEST_F(HapticsTest, SwitchingOffAfterTheFirstPulseDropsTheRest) {
    Haptics& h = make();
    h.play("complete");
    haptics_on = false;
    scheduler.advance(300);
    EXPECT_EQ(bridge.calls, Calls{"predefined 5"});
    EXPECT_EQ(h.last_pulses, 1);
    // Follow-ups dropped by the setting leave the status of the first pulse in place; "suppressed"
    // is reported for a request refused at the start.
    EXPECT_EQ(h.last_status, "ok");
}

TEST_F(HapticsTest, SwipeIsLimitedToOnePulsePer180Ms) {
    Haptics& h = make();
    clock.ms = 0;  // the first swipe of the run always passes
    h.play("swipe");
    EXPECT_EQ(bridge.calls, Calls{"predefined 2"});
    // A swipe is played and reported as a touch, with the same effect and 55 ms length, so
    // last_kind does not read "swipe".
    EXPECT_EQ(h.last_kind, "touch");
    EXPECT_EQ(h.last_ms, 55);

    clock.ms = 179;
    h.play("swipe");
    EXPECT_EQ(h.last_status, "rate_limited");
    EXPECT_EQ(bridge.calls.size(), 1u);

    // Measured from the last swipe let through, not from the dropped one.
    clock.ms = 180;
    // The limit is inclusive at its end: 180 - 0 passes while 179 - 0 was refused.
    h.play("swipe");
    EXPECT_EQ(h.last_status, "ok");
    EXPECT_EQ(bridge.calls.size(), 2u);

    // Only swipes are limited.
    clock.ms = 181;
    h.play("touch");
    EXPECT_EQ(bridge.calls.size(), 3u);
}

TEST_F(HapticsTest, SuppressedSwipeDoesNotUseUpTheLimit) {
    Haptics& h = make();
    haptics_on = false;
    h.play("swipe");
    EXPECT_EQ(h.last_status, "suppressed");
    haptics_on = true;
    // One millisecond is far below the 180 ms limit, so this swipe passes only if the suppressed
    // one left no timestamp behind. The setting therefore has to be checked before the swipe time
    // is stored.
    clock.advance(1);
    h.play("swipe");
    EXPECT_EQ(h.last_status, "ok");
    EXPECT_EQ(bridge.calls, Calls{"predefined 2"});
}

// Each row disables part of a fully working device and names the path that should take over. The
// setup lambdas capture nothing, which is what lets them convert to plain function pointers.
struct FallbackCase {
    std::string name;
    void (*setup)(test::FakeAndroidBridge&, test::FixedPlatformInfo&);
    std::string kind;
    std::string path;
    // Refused attempts are listed too, because the bridge records a call before the service moves
    // on: "predefined 5" followed by "view 16 1" is one pulse, not two.
    Calls android_calls;  // first pulse, then the follow-ups
    std::vector<std::string> handheld;
};

// The order under test is predefined effect, view feedback, one-shot effect, the vibrator's plain
// duration call, then the generic handheld vibration. The duration call is still reported as
// "oneshot", so android_calls is what tells the two apart.
TEST_F(HapticsTest, AndroidFallsBackPathByPath) {
    using B = test::FakeAndroidBridge;
    using P = test::FixedPlatformInfo;
    const std::vector<FallbackCase> cases = {
        {"no createPredefined: view feedback",
         [](B& b, P&) { b.offers_create_predefined = false; },
         "invalid",
         "view",
         {"view 17 1", "view 6 1"},
         {}},
        {"no VibrationEffect class: view feedback",
         [](B& b, P&) { b.effect_class = false; },
         "place",
         "view",
         {"view 16 1"},
         {}},
        {"refused predefined effect: view feedback",
         [](B& b, P&) { b.accept_predefined = false; },
         "place",
         "view",
         {"predefined 5", "view 16 1"},
         {}},
        {"no view method: one-shot of the pulse length",
         [](B& b, P&) {
             b.offers_create_predefined = false;
             b.offers_haptic_feedback = false;
         },
         "place",
         "oneshot",
         {"oneshot 80 -1"},
         {}},
        {"no decor view: one-shot, at least 50 ms",
         [](B& b, P&) {
             // A button pulse is 45 ms long, and the one-shot path raises it to its 50 ms floor.
             // The 80 ms of "place" in the row above goes through unchanged.
             b.offers_create_predefined = false;
             b.decor_view = false;
         },
         "button",
         "oneshot",
         {"oneshot 50 -1"},
         {}},
        {"no createOneShot: the vibrator's duration form",
         [](B& b, P&) {
             b.offers_create_predefined = false;
             b.offers_haptic_feedback = false;
             b.offers_create_one_shot = false;
         },
         "complete",
         "oneshot",
         {"vibrate 70", "vibrate 55", "vibrate 80"},
         {}},
        {"refused one-shot: the vibrator's duration form",
         [](B& b, P&) {
             b.offers_create_predefined = false;
             b.offers_haptic_feedback = false;
             b.accept_one_shot = false;
         },
         "place",
         "oneshot",
         {"oneshot 80 -1", "vibrate 80"},
         {}},
        {"no vibrator and a view without the method: generic",
         [](B& b, P&) {
             // A vibrator can be found by three separate lookups, so all three have to fail before
             // the service is left without one.
             b.vibrator_manager = b.vibrator_service = b.vibrator_context = false;
             b.offers_haptic_feedback = false;
         },
         "invalid",
         "generic",
         {},
         {"handheld 90 1.00", "handheld 90 1.00"}},
        {"no vibrator, view refuses: generic at least 40 ms",
         [](B& b, P&) {
             b.vibrator_manager = b.vibrator_service = b.vibrator_context = false;
             b.accept_view = false;
         },
         "hint",
         "generic",
         {"view 6 1"},
         {"handheld 45 1.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning fresh fakes into the same objects restores the defaults for each row. This
        // also wipes the platform kind chosen in SetUp, which is why it is set again below.
        bridge = test::FakeAndroidBridge{};
        platform = test::FixedPlatformInfo{};
        platform.platform = PlatformKind::ANDROID;
        c.setup(bridge, platform);
        Haptics& h = make();
        h.play(c.kind);
        EXPECT_EQ(h.last_status, "ok");
        EXPECT_EQ(h.last_path, c.path);
        // 300 ms lies past the last follow-up at 260 ms, so the lists below hold the complete
        // pattern. The path is then compared again, since follow-ups update it too.
        scheduler.advance(300);
        EXPECT_EQ(bridge.calls, c.android_calls);
        EXPECT_EQ(platform.handheld, c.handheld);
        EXPECT_EQ(h.last_path, c.path);
        haptics.reset();
    }
}

TEST_F(HapticsTest, EveryPathRefusedFailsWithoutFollowUps) {
    bridge.accept_predefined = bridge.accept_view = false;
    bridge.accept_one_shot = bridge.accept_duration = false;
    platform.accept_handheld = false;
    Haptics& h = make();
    // The first pulse of "complete" is 70 ms long and is offered to each path in turn, as the next
    // two lists show. With no path accepting it, the service schedules no follow-ups.
    h.play("complete");
    EXPECT_EQ(bridge.calls, (Calls{"predefined 5", "view 16 1", "oneshot 70 -1", "vibrate 70"}));
    EXPECT_EQ(platform.handheld, Calls{"handheld 70 1.00"});
    EXPECT_EQ(h.last_status, "failed");
    EXPECT_EQ(h.last_error, "all_paths_failed");
    EXPECT_EQ(h.last_path, "");
    EXPECT_EQ(scheduler.pending_timers(), 0u);
}

TEST_F(HapticsTest, FailureKeepsTheBindingErrorAlreadyRecorded) {
    bridge.activity = false;
    platform.accept_handheld = false;
    Haptics& h = make();
    h.play("tap");
    EXPECT_EQ(h.last_status, "failed");
    // The binding failure says more than "all_paths_failed", so the general text is used just when
    // no earlier error is recorded.
    EXPECT_EQ(h.last_error, "no_activity");
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(HapticsTest, WithoutAnActivityThePulseIsGeneric) {
    bridge.activity = false;
    Haptics& h = make();
    h.play("place");
    EXPECT_EQ(h.last_status, "ok");
    EXPECT_EQ(h.last_path, "generic");
    EXPECT_EQ(platform.handheld, Calls{"handheld 80 1.00"});
    // No decor view is asked for without an activity.
    EXPECT_EQ(std::count(bridge.binds.begin(), bridge.binds.end(), "decor_view"), 0);
}

struct WarmCase {
    std::string name;
    void (*setup)(test::FakeAndroidBridge&, test::FixedPlatformInfo&);
    std::string status;
    std::string error;
};

// The status is read straight after construction, without a play() or an explicit warm(). Either a
// vibrator or a decor view is enough for "ready"; the error names the first step that failed.
TEST_F(HapticsTest, WarmReportsWhatCouldBeBound) {
    using B = test::FakeAndroidBridge;
    using P = test::FixedPlatformInfo;
    const std::vector<WarmCase> cases = {
        {"full device", [](B&, P&) {}, "ready", ""},
        {"iOS", [](B&, P& p) { p.platform = PlatformKind::IOS; }, "unavailable", "not_android"},
        {"desktop", [](B&, P& p) { p.platform = PlatformKind::OTHER; }, "unavailable",
         "not_android"},
        {"no bridge", [](B& b, P&) { b.bridge = false; }, "unavailable", "no_bridge"},
        {"no runtime", [](B& b, P&) { b.runtime = false; }, "unavailable", "no_runtime"},
        {"no activity", [](B& b, P&) { b.activity = false; }, "unavailable", "no_activity"},
        {"neither vibrator nor view",
         [](B& b, P&) {
             b.vibrator_manager = b.vibrator_service = b.vibrator_context = false;
             b.decor_view = false;
         },
         "unavailable", "no_vibrator_or_view"},
        {"view only",
         [](B& b, P&) { b.vibrator_manager = b.vibrator_service = b.vibrator_context = false; },
         "ready", ""},
        {"vibrator only", [](B& b, P&) { b.decor_view = false; }, "ready", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bridge = test::FakeAndroidBridge{};
        platform = test::FixedPlatformInfo{};
        platform.platform = PlatformKind::ANDROID;
        c.setup(bridge, platform);
        Haptics& h = make();
        EXPECT_EQ(h.last_status, c.status);
        EXPECT_EQ(h.last_error, c.error);
    }
}

TEST_F(HapticsTest, VibratorLookupsAreTriedInOrderAndBindingSticks) {
    bridge.vibrator_manager = false;
    Haptics& h = make();
    // The list ends its vibrator search at the second lookup because that one succeeds;
    // vibrator_context is reached in the second half of the test, where the first two fail.
    EXPECT_EQ(bridge.binds, (Calls{"runtime", "activity", "effect_class", "vibrator_manager",
                                   "vibrator", "decor_view"}));
    bridge.binds.clear();
    h.warm();  // the splash screen binds again; the vibrator and view are kept
    EXPECT_EQ(bridge.binds, (Calls{"runtime", "activity", "effect_class"}));
    EXPECT_EQ(h.last_status, "ready");

    bridge = test::FakeAndroidBridge{};
    bridge.vibrator_manager = bridge.vibrator_service = false;
    make();
    EXPECT_EQ(bridge.binds, (Calls{"runtime", "activity", "effect_class", "vibrator_manager",
                                   "vibrator", "vibrator_context", "decor_view"}));
}

TEST_F(HapticsTest, PlayBindsAgainWhenNothingIsBound) {
    bridge.vibrator_manager = bridge.vibrator_service = bridge.vibrator_context = false;
    bridge.decor_view = false;
    Haptics& h = make();
    EXPECT_EQ(h.last_status, "unavailable");
    // The service still points at this bridge, so the next play() repeats the lookups, finds the
    // vibrator and uses the best path at once, without a new service.
    bridge.vibrator_service = true;  // the system service came up later
    h.play("place");
    EXPECT_EQ(bridge.calls, Calls{"predefined 5"});
    EXPECT_EQ(h.last_status, "ok");
    EXPECT_EQ(h.last_path, "predefined");
}

TEST_F(HapticsTest, IosUsesOnlyTheGenericVibration) {
    platform.platform = PlatformKind::IOS;
    Haptics& h = make();
    h.play("button");
    // The generic path keeps the 45 ms length; the 50 ms floor seen on Android's one-shot path
    // does not apply here.
    EXPECT_EQ(platform.handheld, Calls{"handheld 45 1.00"});
    EXPECT_EQ(h.last_path, "generic");
    EXPECT_EQ(h.last_status, "ok");

    platform.handheld.clear();
    h.play("complete");
    EXPECT_EQ(platform.handheld, Calls{"handheld 70 1.00"});
    scheduler.advance(119);
    EXPECT_EQ(platform.handheld.size(), 1u);
    scheduler.advance(1);
    EXPECT_EQ(platform.handheld, (Calls{"handheld 70 1.00", "handheld 55 1.00"}));
    scheduler.advance(140);
    EXPECT_EQ(platform.handheld,
              (Calls{"handheld 70 1.00", "handheld 55 1.00", "handheld 80 1.00"}));
    EXPECT_EQ(h.last_pulses, 3);
    EXPECT_TRUE(bridge.calls.empty());
    // Not even the constructor may ask the Android bridge for anything on iOS.
    EXPECT_TRUE(bridge.binds.empty());
}

TEST_F(HapticsTest, DesktopVibratesNothing) {
    platform.platform = PlatformKind::OTHER;
    Haptics& h = make();
    for (const char* kind : {"invalid", "complete", "swipe", "button"}) {
        SCOPED_TRACE(kind);
        clock.advance(200);
        h.play(kind);
        EXPECT_EQ(h.last_path, "desktop");
        EXPECT_EQ(h.last_status, "unavailable");
        EXPECT_EQ(h.last_error, "not_mobile");
    }
    // The loop ends on "button", whose length is recorded even though nothing vibrated.
    EXPECT_EQ(h.last_ms, 45);
    EXPECT_EQ(scheduler.pending_timers(), 0u);
    EXPECT_TRUE(platform.handheld.empty());
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(bridge.binds.empty());
}

TEST_F(HapticsTest, FollowUpsOfADestroyedServiceDoNothing) {
    make().play("complete");
    // Two follow-ups are still queued here. The scheduler outlives the service and runs on, so
    // their callbacks must notice that the service is gone rather than use it.
    haptics.reset();
    scheduler.advance(300);
    EXPECT_EQ(bridge.calls, Calls{"predefined 5"});
}

}  // namespace
}  // namespace tw
