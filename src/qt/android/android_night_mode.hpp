// Android's night mode, from the activity's current configuration.
#pragma once

namespace tw {

// True when the UI mode's night bits say "yes"; false when they cannot be read.
bool android_night_mode();

}  // namespace tw
