// Temporary copies of the studio intro that a killed run left in the system's temporary
// directory (the media back ends read files from disk, so the intro is copied out of the
// resources while it plays).
#pragma once

#include <QString>

namespace tw {

// Removes this account's copies named "<application name>.XXXXXX" that are older than a
// minute, so that a copy another run is playing right now stays. Returns how many went.
int remove_stale_intro_copies(const QString& temp_dir);

}  // namespace tw
