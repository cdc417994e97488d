// AudioManager: channels and their samples, the raw-PCM fallback, volumes, throttles,
// second voices, the honk, the sound switch and the diagnostics line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "services/audio_manager.hpp"
#include "services/haptics.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// The manager keeps working with the ports it is built from, so audio is declared last: members
// are destroyed in reverse order, and the manager goes before out, files, clock and haptics. For
// the same reason clock must stay above scheduler and haptics, which take it at construction.
class AudioManagerTest : public ::testing::Test {
  protected:
    test::MapResourceFiles files;
    test::RecordingAudioOut out;
    ManualClock clock;
    ManualScheduler scheduler{clock};
    test::FixedPlatformInfo platform;
    test::FakeAndroidBridge bridge;
    Haptics haptics{platform, bridge, scheduler, clock, nullptr};
    std::unique_ptr<AudioManager> audio;

    void SetUp() override {
        clock.ms = 10'000;  // even: first voices unless a test moves it
        // Gives each default sample a decodable length of 1.25 s, the figure the diagnostics tests
        // expect. A test that wants a missing sample erases its entry before make(), because
        // samples are first loaded while the manager is constructed.
        for (const auto& name : AudioManager::channel_names()) {
            out.decodable[AudioManager::default_path(name)] = 1.25;
        }
    }
    AudioManager& make() {
        audio = std::make_unique<AudioManager>(out, files, clock, haptics);
        // Construction already logs a create event for each channel. Dropping those leaves only
        // what the test itself requests, and a test that wants to see them has to build the
        // manager directly.
        out.events.clear();
        return *audio;
    }
    // Sets an absolute time, which may lie before the SetUp time. The last digit matters for
    // voices: an odd millisecond picks the second voice where there is one.
    void at(int64_t ms) { clock.ms = ms; }
};

TEST_F(AudioManagerTest, WarmCreatesOneChannelPerSoundInCastOrder) {
    audio = std::make_unique<AudioManager>(out, files, clock, haptics);
    // The three fixed channels come first and the cast follows in CAST order. The honk test
    // depends on this order too, since channels are stopped in it.
    Lines expected = {"create button", "create complete", "create invalid"};
    for (const auto& member : CharacterDefs::CAST) {
        expected.push_back("create animal_" + std::string(member.id));
    }
    EXPECT_EQ(out.events, expected);
    EXPECT_EQ(out.source_on("invalid"), "assets/audio/goose_honk.wav");
    EXPECT_EQ(out.source_on("complete"), "assets/audio/complete.wav");
    EXPECT_EQ(out.source_on("button"), "assets/audio/button.wav");
    EXPECT_EQ(out.source_on("animal_maple"), "assets/audio/maple.wav");

    out.events.clear();
    audio->warm();  // the splash screen warms again: no second set of players
    EXPECT_TRUE(out.events.empty());
    EXPECT_EQ(out.channels.size(), expected.size());
}

struct VolumeCase {
    std::string name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must work
    // only on the manager passed in.
    void (*request)(AudioManager&);
    std::string heard;
};

TEST_F(AudioManagerTest, EachRequestPlaysItsChannelAtItsVolume) {
    const std::vector<VolumeCase> cases = {
        {"voice", [](AudioManager& a) { a.play_animal("finn"); }, "play animal_finn -2.0 1.0"},
        {"honk", [](AudioManager& a) { a.play_invalid(); }, "play invalid 0.0 1.0"},
        {"complete", [](AudioManager& a) { a.play_complete(); }, "play complete -3.0 1.0"},
        {"button", [](AudioManager& a) { a.play_button(); }, "play button -16.0 1.0"},
        {"undo", [](AudioManager& a) { a.play_undo(); }, "play button -16.0 1.0"},
        {"hint", [](AudioManager& a) { a.play_hint(); }, "play button -16.0 1.0"},
        {"hint apply", [](AudioManager& a) { a.play_hint_apply(); }, "play button -14.0 1.0"},
    };
    AudioManager& a = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One second clears both the 40 ms voice window and the 55 ms click window, and keeps the
        // clock even so that finn uses the first voice.
        clock.advance(1000);
        // Marks all channels as idle. Otherwise the honk would log a stop for finn's voice, and
        // each repeated use of the button channel would log a stop before its play.
        for (auto& [name, channel] : out.channels)
            channel.playing = false;
        out.events.clear();
        c.request(a);
        EXPECT_EQ(out.heard(), Lines{c.heard});
        EXPECT_EQ(a.last_status, "playing");
        EXPECT_EQ(a.last_error, "");
    }
}

TEST_F(AudioManagerTest, StampsAndSeatsMakeNoSoundOfTheirOwn) {
    AudioManager& a = make();
    a.play_tap();
    EXPECT_EQ(a.last_status, "silent paw");
    a.play_place();
    EXPECT_EQ(a.last_status, "animal voice only");
    EXPECT_TRUE(out.heard().empty());

    // With sound off, the tap and place requests must not leave their usual status texts behind;
    // the status still reads "sound off" after all three calls.
    a.set_enabled(false);
    a.play_complete();
    a.play_tap();
    a.play_place();
    EXPECT_EQ(a.last_status, "sound off");
}

TEST_F(AudioManagerTest, VoicesAreThrottledTo40MsAcrossAllFriends) {
    AudioManager& a = make();
    at(10'000);
    a.play_animal("pip");
    // Pip has finished, so the drop 38 ms later can only come from the time window and not from a
    // channel that is still sounding.
    out.finish("animal_pip");
    at(10'038);
    // A marker value: a throttled voice returns without writing last_status, so the text of the
    // last real request survives.
    a.last_status = "untouched";
    a.play_animal("finn");  // a different friend is throttled too
    EXPECT_EQ(a.last_status, "untouched");
    EXPECT_EQ(out.heard(), Lines{"play animal_pip -2.0 1.0"});
    at(10'040);
    a.play_animal("finn");
    EXPECT_EQ(out.heard(), (Lines{"play animal_pip -2.0 1.0", "play animal_finn -2.0 1.0"}));
    EXPECT_EQ(a.last_status, "playing");
}

TEST_F(AudioManagerTest, VoiceThrottleBoundaryIs40Ms) {
    AudioManager& a = make();
    at(10'000);
    a.play_animal("pip");
    // 39 ms is one short of the window, so the play count stays at 1.
    at(10'039);
    a.play_animal("pip");
    EXPECT_EQ(out.channels["animal_pip"].plays, 1);
    at(10'079);  // counted from the voice that played, not from the dropped one
    a.play_animal("pip");
    EXPECT_EQ(out.channels["animal_pip"].plays, 2);
}

TEST_F(AudioManagerTest, ClicksAreThrottledTo55MsButUndoAndHintsAreNot) {
    AudioManager& a = make();
    at(0);  // the first click passes however early it comes
    a.play_button();
    // 54 ms after the click at 0 is still inside the window, so this second click is dropped
    // without any event.
    at(54);
    a.play_button();
    EXPECT_EQ(out.heard(), Lines{"play button -16.0 1.0"});
    a.play_undo();  // restarts the click that is still sounding
    EXPECT_EQ(out.heard(),
              (Lines{"play button -16.0 1.0", "stop button", "play button -16.0 1.0"}));
    out.events.clear();
    a.play_hint();
    a.play_hint_apply();
    // Four plays so far: the click at 0, then undo, hint and hint apply at 54. The click dropped
    // at 54 is not counted.
    EXPECT_EQ(out.channels["button"].plays, 4);
    // 55 - 0 = 55 just reaches the limit. Had undo or a hint been recorded as the last click, only
    // 1 ms would have passed and this one would be dropped.
    at(55);  // undo and hints do not move the click throttle
    a.play_button();
    EXPECT_EQ(out.channels["button"].plays, 5);
}

TEST_F(AudioManagerTest, SoundOffSilencesAndSoundOnLetsTheNextVoiceAndClickThrough) {
    AudioManager& a = make();
    at(10'000);
    a.play_animal("pip");
    a.play_button();
    // The click has ended before sound goes off, so the expected log holds a stop for pip but none
    // for the button.
    out.finish("button");
    a.set_enabled(false);  // stops what is sounding, only that
    EXPECT_EQ(out.heard(),
              (Lines{"play animal_pip -2.0 1.0", "play button -16.0 1.0", "stop animal_pip"}));
    EXPECT_FALSE(a.enabled);

    out.events.clear();
    at(10'010);
    a.play_animal("finn");
    EXPECT_EQ(a.last_status, "sound off");
    a.play_invalid();
    EXPECT_EQ(a.last_status, "sound off");
    // Voices and the honk report "sound off", but a click with sound off leaves the status alone,
    // as the marker shows.
    a.last_status = "untouched";
    a.play_button();
    EXPECT_EQ(a.last_status, "untouched");
    EXPECT_TRUE(out.events.empty());

    // Only 20 ms after the first voice and click, which is inside both windows. Both requests pass
    // because switching sound off and on again clears the two throttles.
    at(10'020);
    a.set_enabled(true);
    a.play_animal("finn");  // 20 ms after the last voice, yet it plays at once
    a.play_button();
    EXPECT_EQ(out.heard(), (Lines{"play animal_finn -2.0 1.0", "play button -16.0 1.0"}));
    EXPECT_TRUE(a.enabled);
}

TEST_F(AudioManagerTest, MissingVoiceLeavesNoStreamWithThePath) {
    out.decodable.erase("assets/audio/olive.wav");
    AudioManager& a = make();
    a.play_animal("olive");
    EXPECT_EQ(a.last_status, "no stream");
    EXPECT_EQ(a.last_error, "assets/audio/olive.wav");
    EXPECT_TRUE(out.heard().empty());
    // The diagnostics text is the channel name, its source path, the status with the sample
    // length, and the last error. A channel without a sample shows 0.00s.
    EXPECT_EQ(a.diag_line("animal_olive"),
              "animal_olive\nassets/audio/olive.wav\nno stream  0.00s\nassets/audio/olive.wav");
    EXPECT_FALSE(a.uses_real_sample("animal_olive"));
    EXPECT_TRUE(a.uses_real_sample("animal_pip"));
    EXPECT_FALSE(a.uses_real_sample("nothing"));

    // A sample that turns up after warming is loaded on first use.
    out.decodable["assets/audio/olive.wav"] = 0.5;
    // Moves past the 40 ms voice window and keeps the clock even, so the retry asks for the first
    // voice again.
    clock.advance(100);
    a.play_animal("olive");
    EXPECT_EQ(a.last_status, "playing");
    EXPECT_EQ(out.source_on("animal_olive"), "assets/audio/olive.wav");
}

TEST_F(AudioManagerTest, UnknownChannelIsAMissingPlayer) {
    AudioManager& a = make();
    a.play_animal("honk");  // the goose has no voice channel of its own
    EXPECT_EQ(a.last_status, "missing player");
    // Here the error holds the channel name that was looked up, whereas a missing sample reports
    // its file path.
    EXPECT_EQ(a.last_error, "animal_honk");
    EXPECT_TRUE(out.heard().empty());
}

struct RawCase {
    size_t file_bytes;
    bool loads;
};

TEST_F(AudioManagerTest, UndecodableFileFallsBackToRawPcmAfterTheHeader) {
    // The file must be longer than its 44 header bytes: 44 leaves no sound data and fails, while
    // 45 leaves one byte and loads.
    for (const RawCase c : {RawCase{0, false}, RawCase{43, false}, RawCase{44, false},
                            RawCase{45, true}, RawCase{48, true}}) {
        SCOPED_TRACE(c.file_bytes);
        // Assigns into the same object, so references to out stay valid, and clears the decodable
        // list. Only complete.wav is put back, which leaves the honk undecodable and forces the
        // fallback.
        out = test::RecordingAudioOut{};
        out.decodable["assets/audio/complete.wav"] = 1.0;
        std::string bytes(44, 'H');
        for (size_t i = 44; i < c.file_bytes; ++i)
            bytes.push_back(static_cast<char>('a' + i - 44));
        // Cuts the header short for the 0 and 43 byte cases. For 48 the bytes are 44 times H and
        // then abcd, so the raw data is abcd and the source reads raw:4.
        bytes.resize(c.file_bytes);
        files.files["assets/audio/goose_honk.wav"] = bytes;
        AudioManager& a = make();
        a.play_invalid();
        if (c.loads) {
            // An assertion rather than an expectation, because the next line indexes the first
            // element and must not run on an empty list.
            ASSERT_EQ(out.raw_pcm.size(), 1u);
            EXPECT_EQ(out.raw_pcm[0], bytes.substr(44));
            EXPECT_EQ(a.last_status, "playing");
            EXPECT_EQ(out.source_on("invalid"), "raw:" + std::to_string(c.file_bytes - 44));
        } else {
            EXPECT_TRUE(out.raw_pcm.empty());
            EXPECT_EQ(a.last_status, "no stream");
            EXPECT_EQ(a.last_error, "assets/audio/goose_honk.wav");
            EXPECT_TRUE(out.heard().empty());
        }
    }
}

TEST_F(AudioManagerTest, RawPcmLengthIsAt44100HzMono) {
    out.decodable.erase("assets/audio/goose_honk.wav");
    // After the 44 header bytes come 44100 bytes. At two bytes a sample that is 22050 samples, and
    // 22050 / 44100 gives the 0.50s expected below.
    files.files["assets/audio/goose_honk.wav"] = std::string(44 + 2 * 22050, '\0');
    AudioManager& a = make();
    a.play_invalid();
    EXPECT_EQ(a.diag_line("invalid"), "invalid\nassets/audio/goose_honk.wav\nplaying  0.50s\n");
}

TEST_F(AudioManagerTest, SecondVoicePlaysOnOddMilliseconds) {
    files.files["assets/audio/pip_b.wav"] = "";
    out.decodable["assets/audio/pip_b.wav"] = 0.75;
    AudioManager& a = make();

    at(10'001);
    a.play_animal("pip");
    EXPECT_EQ(out.source_on("animal_pip"), "assets/audio/pip_b.wav");
    EXPECT_EQ(a.diag_line("animal_pip"), "animal_pip\nassets/audio/pip_b.wav\nplaying  0.75s\n");

    // An even time, 99 ms after the last voice. The same channel is switched back to the first
    // voice, so its path and length both change with it.
    at(10'100);
    a.play_animal("pip");
    EXPECT_EQ(out.source_on("animal_pip"), "assets/audio/pip.wav");
    EXPECT_EQ(a.diag_line("animal_pip"), "animal_pip\nassets/audio/pip.wav\nplaying  1.25s\n");

    // A friend without a second-voice file always uses the first voice.
    at(10'201);
    a.play_animal("finn");
    EXPECT_EQ(out.source_on("animal_finn"), "assets/audio/finn.wav");
    // Two voices from pip and one from finn: none of the three was lost to the throttle.
    EXPECT_EQ(out.channels["animal_pip"].plays + out.channels["animal_finn"].plays, 3);
}

TEST_F(AudioManagerTest, SecondVoiceNeedsItsFileAmongTheResources) {
    out.decodable["assets/audio/mochi_b.wav"] = 0.75;  // decodable, but not shipped
    AudioManager& a = make();
    at(10'001);
    a.play_animal("mochi");
    EXPECT_EQ(out.source_on("animal_mochi"), "assets/audio/mochi.wav");
}

TEST_F(AudioManagerTest, WarmingAgainForgetsASecondVoiceThatIsGone) {
    files.files["assets/audio/pip_b.wav"] = "";
    out.decodable["assets/audio/pip_b.wav"] = 0.75;
    AudioManager& a = make();
    // The sample stays decodable and only the resource entry goes. Warming looks up again which
    // second voices exist, so the odd time below falls back to the first voice.
    files.files.erase("assets/audio/pip_b.wav");
    a.warm();
    at(10'001);
    a.play_animal("pip");
    EXPECT_EQ(out.source_on("animal_pip"), "assets/audio/pip.wav");
}

TEST_F(AudioManagerTest, HonkStopsEveryOtherSoundingChannel) {
    AudioManager& a = make();
    a.play_animal("pip");
    a.play_complete();
    a.play_button();
    out.finish("button");
    out.events.clear();
    a.play_invalid();
    // Stops follow the order in which channels were created, not played: complete comes before pip
    // although pip started first. The finished button gets no stop.
    EXPECT_EQ(out.heard(), (Lines{"stop complete", "stop animal_pip", "play invalid 0.0 1.0"}));
    EXPECT_FALSE(out.is_playing("animal_pip"));

    // A honk still sounding restarts rather than layering.
    out.events.clear();
    // Called at the same millisecond as the honk before it, so this also shows that the honk has
    // no throttle.
    a.play_invalid();
    EXPECT_EQ(out.heard(), (Lines{"stop invalid", "play invalid 0.0 1.0"}));
}

TEST_F(AudioManagerTest, DiagLineBeforeAnyRequest) {
    out.decodable.erase("assets/audio/button.wav");
    AudioManager& a = make();
    // Before any request the status and error are empty, but the length is already known from
    // warming: 0.00s for the missing sample, 1.25s for a loaded one.
    EXPECT_EQ(a.diag_line("button"), "button\nassets/audio/button.wav\n  0.00s\n");
    EXPECT_EQ(a.diag_line("complete"), "complete\nassets/audio/complete.wav\n  1.25s\n");
    EXPECT_FALSE(a.uses_real_sample("button"));
    EXPECT_TRUE(a.uses_real_sample("invalid"));
}

TEST_F(AudioManagerTest, HapticRequestsGoToHaptics) {
    AudioManager& a = make();
    // The manager passes the kind through unchanged; the duration and the path are read back from
    // Haptics, which works with the fixture's platform and bridge.
    a.haptic_for("place");
    EXPECT_EQ(haptics.last_kind, "place");
    EXPECT_EQ(haptics.last_ms, 80);
    EXPECT_EQ(haptics.last_path, "desktop");
}

}  // namespace
}  // namespace tw
