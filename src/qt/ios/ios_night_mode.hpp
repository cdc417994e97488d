// iOS's appearance, from the current trait collection.
#pragma once

namespace tw {

// True when the user interface style is dark.
bool ios_dark_appearance();

}  // namespace tw
