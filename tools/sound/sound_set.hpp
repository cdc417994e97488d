// The full set of sounds the game loads, rendered and finished, ready to be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace tw::sound {

enum class SoundRole {
    friend_voice,  // brought to one common loudness
    cue,           // honk, chime and click: peak-normalised, loud or quiet as designed
};

struct SoundRecipe {
    std::string name;  // the file name without ".wav"
    SoundRole role;
    Signal (*render)();
};

// In the order the files are written: each friend in cast order followed by its second
// voice, then the honk, the completion chime and the button click.
std::vector<SoundRecipe> sound_recipes();

struct FinishedSound {
    std::string name;
    SoundRole role;
    std::vector<int16_t> pcm;
    double limited_db = 0.0;  // what the limiter took off the highest peak
};

// Renders and finishes every sound. The same bytes on every run and machine.
std::vector<FinishedSound> make_sound_set();

}  // namespace tw::sound
