// tumblewick-puzzle play: replays a script of board actions through the real play state,
// headless, and reports every signal it emitted and the state it ended in.
#pragma once

#include <cstdint>

#include "commands.hpp"

namespace tw::puzzle_tool {

// A script is a bug report or a content check, not a soak test.
inline constexpr int64_t MAX_PLAY_ACTIONS = 100000;
// One day; longer waits change nothing the play state can see.
inline constexpr int64_t MAX_WAIT_MS = 86'400'000;

int run_play(const Flags& flags, Streams& io);

}  // namespace tw::puzzle_tool
