// The one merge of two saves: what this run is about to write (`newer`) over what another
// writer left in the file or what a set-aside copy holds (`older`). Progress only grows:
// clears, stars, best scores and times, unlocks, streak days, the best streak and the endless
// records keep the better of the two; the current streak, freezes, hint leaves, unfinished
// boards, settings, the tutorial state and everything else follow `newer`. Keys only `older`
// holds, a newer version's included, are kept, and so is the higher version.
#pragma once

#include <nlohmann/json.hpp>

namespace tw {

nlohmann::json merge_saves(const nlohmann::json& older, const nlohmann::json& newer);

}  // namespace tw
