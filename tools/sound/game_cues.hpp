// The sounds that are not a friend's voice: the goose's honk, the completion chime and the
// button click.
#pragma once

#include "dsp.hpp"

namespace tw::sound {

// Two short, nasal, slightly raspy honks; under 0.8 s.
Signal goose_honk();

// A warm major arpeggio of soft bells over a low pad, with a long gentle tail; about 1.4 s.
Signal completion_chime();

// A soft pop with a faint tick; about 60 ms.
Signal button_click();

}  // namespace tw::sound
