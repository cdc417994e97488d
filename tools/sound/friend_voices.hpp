// The eight friends' voices: a first and a second voice per friend, each with its species'
// pitch and timbre.
#pragma once

#include <string_view>
#include <vector>

#include "dsp.hpp"

namespace tw::sound {

struct FriendVoice {
    std::string_view id;  // the cast id, which names the files
    std::string_view species;
    Signal (*first)();   // <id>.wav
    Signal (*second)();  // <id>_b.wav
};

// In cast order.
const std::vector<FriendVoice>& friend_voices();

}  // namespace tw::sound
