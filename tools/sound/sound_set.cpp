// The full set of sounds the game loads.
#include "sound_set.hpp"

#include <algorithm>

#include "friend_voices.hpp"
#include "game_cues.hpp"
#include "mastering.hpp"
#include "portable_math.hpp"
#include "wav_file.hpp"

namespace tw::sound {

// Lists the sounds as recipes, then renders and finishes them in two passes. The first pass cleans
// up each signal and finds the smallest peak-to-loudness ratio among the friend voices. The second
// sets the levels from that ratio, so it can't begin until the last voice is rendered. Both passes
// index the recipes and signals alike, so the two vectors must stay in step.
std::vector<SoundRecipe> sound_recipes() {
    std::vector<SoundRecipe> recipes;
    for (const FriendVoice& voice : friend_voices()) {
        const std::string id(voice.id);
        recipes.push_back({id, SoundRole::friend_voice, voice.first});
        recipes.push_back({id + "_b", SoundRole::friend_voice, voice.second});
    }
    recipes.push_back({"goose_honk", SoundRole::cue, goose_honk});
    recipes.push_back({"complete", SoundRole::cue, completion_chime});
    recipes.push_back({"button", SoundRole::cue, button_click});
    return recipes;
}

std::vector<FinishedSound> make_sound_set() {
    const double ceiling = db_gain(PEAK_CEILING_DB);
    std::vector<SoundRecipe> recipes = sound_recipes();
    std::vector<Signal> signals;
    // The friends share the loudest level at which the voice with the smallest headroom
    // between its loudness and its peak still needs no limiting.
    double smallest_crest = 1e300;
    for (const SoundRecipe& recipe : recipes) {
        Signal s = recipe.render();
        // The offset goes first because it could hold a silent tail above the trim's floor; the
        // fade goes last because trimming makes a new end.
        remove_dc(s);
        trim_tail(s, FADE_SECONDS);
        fade_ends(s, FADE_SECONDS);
        if (recipe.role == SoundRole::friend_voice) {
            smallest_crest = std::min(smallest_crest, peak_of(s) / loudness_of(s));
        }
        signals.push_back(std::move(s));
    }
    // With a ceiling of 0.891 and a smallest ratio of 4 the target is about 0.223; a voice with
    // ratio 5 would then peak near 1.11, so it gets limited.
    const double voice_loudness = ceiling / smallest_crest;
    std::vector<FinishedSound> sounds;
    for (size_t i = 0; i < recipes.size(); ++i) {
        FinishedSound sound{recipes[i].name, recipes[i].role, {}, 0.0};
        if (recipes[i].role == SoundRole::friend_voice) {
            sound.limited_db = match_loudness(signals[i], voice_loudness, ceiling);
        } else {
            scale_peak_to(signals[i], ceiling);
        }
        sound.pcm = to_pcm16(signals[i]);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

}  // namespace tw::sound
