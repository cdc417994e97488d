// What the player hears and feels for every board action: the sounds that reach the speaker
// and the vibrations that reach an Android phone, follow-up pulses included, and the actions
// that must stay silent and still.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/audio_manager.hpp"
#include "support/game_fixture.hpp"

namespace tw {
namespace {

using Heard = std::vector<std::string>;

const std::string CLICK = "play button -16.0 1.0";
const std::string APPLY_CLICK = "play button -14.0 1.0";
const std::string HONK = "play invalid 0.0 1.0";
const std::string FANFARE = "play complete -3.0 1.0";
// Android's predefined effects: what each pulse kind feels like.
const std::string TICK = "predefined 2";          // touch, tap, mark, button, hint
const std::string HEAVY_CLICK = "predefined 5";   // place, complete
const std::string DOUBLE_CLICK = "predefined 1";  // invalid
const std::string CLICK_EFFECT = "predefined 0";  // the clear's second pulse

HintRecord stamp_hint(std::vector<int> tiles) {
    HintRecord hint;
    hint.ok = true;
    hint.type = "highlight";
    hint.action = "mark_x";
    hint.preview_marks = std::move(tiles);
    return hint;
}

class GameFeedback : public test::GameStateTest {
  protected:
    // A new player on an Android phone with every sample in place, so a missing sound or
    // pulse is the play state's doing, playing `level` from scratch.
    void fresh(int64_t level) {
        files.files.clear();
        build(test::fixture_catalog());
        world->platform.platform = PlatformKind::ANDROID;
        for (const std::string& channel : AudioManager::channel_names())
            world->audio_out.decodable[AudioManager::default_path(channel)] = 0.4;
        world->services->audio.warm();
        start(level);
    }
    // Everything heard and felt from now on, once earlier sounds have died away.
    void listen() {
        for (auto& [name, channel] : world->audio_out.channels)
            channel.playing = false;
        world->audio_out.events.clear();
        world->android.calls.clear();
    }
    std::string voice(int tile) {
        return "play animal_" + game().animal_for_cell(tile) + " -2.0 1.0";
    }
};

TEST_F(GameFeedback, EveryBoardActionSoundsAndVibratesAsItShould) {
    using Step = std::function<void(GameState&)>;
    struct Case {
        const char* what;
        int64_t level;
        Step before;  // sets the board up; what it sounds is not counted
        Step action;
        Heard sounds;
        Heard pulses;            // the first pulse and its follow-ups, in order
        int64_t gap_ms = 1'000;  // between the set-up and the action
    };
    const Step nothing = [](GameState&) {};
    const std::vector<Case> cases = {
        {"a seat: the friend's voice and a heavy click",
         1,
         nothing,
         [](GameState& g) { g.double_tap_tile(2); },
         {"voice 2"},
         {HEAVY_CLICK}},
        {"a refused seat: the honk and a double click with its follow-up",
         1,
         nothing,
         [](GameState& g) { g.double_tap_tile(0); },
         {HONK},
         {DOUBLE_CLICK, HEAVY_CLICK}},
        {"a refusal on the same tile inside the debounce: nothing",
         2,
         [](GameState& g) {
             g.double_tap_tile(0);
             g.double_tap_tile(1);
         },
         [](GameState& g) { g.double_tap_tile(1); },
         {},
         {},
         200},
        {"a wrong-seat stamp tapped twice more: nothing",
         1,
         [](GameState& g) { g.double_tap_tile(0); },
         [](GameState& g) { g.double_tap_tile(0); },
         {},
         {}},
        {"stamping an empty tile by a tap: silent and still",
         1,
         nothing,
         [](GameState& g) { g.single_tap_tile(5); },
         {},
         {}},
        {"clearing a stamp by a tap: a click",
         1,
         [](GameState& g) { g.single_tap_tile(5); },
         [](GameState& g) { g.single_tap_tile(5); },
         {CLICK},
         {}},
        {"a cycle to a stamp: a tick",
         1,
         nothing,
         [](GameState& g) { g.cycle_tile(5); },
         {},
         {TICK}},
        {"a cycle to empty: a click and a tick",
         1,
         [](GameState& g) { g.cycle_tile(5); },
         [](GameState& g) { g.cycle_tile(5, true); },
         {CLICK},
         {TICK}},
        {"a swipe: one tick, no sound",
         1,
         nothing,
         [](GameState& g) {
             g.begin_mark_gesture();
             g.mark_in_gesture(5);
             g.mark_in_gesture(6);
             g.end_mark_gesture();
         },
         {},
         {TICK}},
        {"undo: a click and a tick",
         1,
         [](GameState& g) { g.double_tap_tile(2); },
         [](GameState& g) { g.undo(); },
         {CLICK},
         {TICK}},
        {"undo with nothing to undo: nothing", 1, nothing, [](GameState& g) { g.undo(); }, {}, {}},
        {"restart: a click",
         1,
         [](GameState& g) { g.double_tap_tile(2); },
         [](GameState& g) { g.restart_level(); },
         {CLICK},
         {}},
        {"the retry after three strikes: nothing",
         1,
         [](GameState& g) {
             for (int tile : {0, 1, 3})
                 g.double_tap_tile(tile);
         },
         [](GameState& g) { g.retry_after_strikes(); },
         {},
         {}},
        {"a hint found: a click and a tick",
         1,
         nothing,
         [](GameState& g) { g.request_hint(); },
         {CLICK},
         {TICK}},
        {"a stamp hint applied: the brighter click and a tick",
         1,
         [](GameState& g) {
             test::edit(g).pending_hint = stamp_hint({0, 1});
         },
         [](GameState& g) { g.apply_pending_hint(); },
         {APPLY_CLICK},
         {TICK}},
        {"a hint put away: a click",
         1,
         [](GameState& g) { g.request_hint(); },
         [](GameState& g) { g.cancel_pending_hint(); },
         {CLICK},
         {}},
        {"the clearing seat: the voice, the fanfare and the clear's three pulses",
         1,
         [](GameState& g) {
             for (int tile : {2, 4, 11})
                 g.double_tap_tile(tile);
         },
         [](GameState& g) { g.double_tap_tile(13); },
         {"voice 13", FANFARE},
         {HEAVY_CLICK, HEAVY_CLICK, CLICK_EFFECT, HEAVY_CLICK}},
        {"a seat on the cleared board: nothing",
         1,
         [](GameState& g) {
             for (int tile : test::SOLUTION4)
                 g.double_tap_tile(tile);
         },
         [](GameState& g) { g.double_tap_tile(0); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.level);
        c.before(game());
        world->scheduler.advance(c.gap_ms);
        listen();

        c.action(game());
        world->scheduler.advance(400);  // long enough for every follow-up pulse
        Heard sounds;
        for (const std::string& sound : c.sounds)
            sounds.push_back(sound.starts_with("voice ") ? voice(std::stoi(sound.substr(6)))
                                                         : sound);
        EXPECT_EQ(world->audio_out.heard(), sounds);
        EXPECT_EQ(world->android.calls, c.pulses);
    }
}

// A button answers its press with one click and one buzz as it goes down; the action the
// press leads to adds no second one, but the friend's voice and the clear's fanfare stay.
TEST_F(GameFeedback, APressedActionAddsNoSecondClickOrBuzz) {
    fresh(1);
    AudioManager& audio = world->services->audio;
    for (int tile : {2, 4, 11})
        game().double_tap_tile(tile);
    world->scheduler.advance(1'000);
    listen();

    audio.play_button();
    audio.haptic_for("button");
    {
        AudioManager::PressedAction pressed(audio);
        game().request_hint();
        world->scheduler.advance(100);
        game().restart_level();
        game().undo();
        test::edit(game()).pending_hint = stamp_hint({});
        test::edit(game()).pending_hint->action = "place";
        test::edit(game()).pending_hint->cell = 13;
        game().apply_pending_hint();
    }
    world->scheduler.advance(400);
    EXPECT_EQ(world->audio_out.heard(), (Heard{CLICK, voice(13), FANFARE}));
    EXPECT_EQ(world->android.calls, (Heard{TICK, HEAVY_CLICK, CLICK_EFFECT, HEAVY_CLICK}));

    // Outside a press the same actions are heard again.
    fresh(1);
    world->scheduler.advance(1'000);
    listen();
    game().request_hint();
    EXPECT_EQ(world->audio_out.heard(), Heard{CLICK});
}

}  // namespace
}  // namespace tw
