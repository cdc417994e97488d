// The settings the play state and the screens follow, as the save file holds them.
#pragma once

#include <string>

namespace tw {

struct PlaySettings {
    bool sound_enabled = true;
    bool haptics_enabled = true;  // read before every pulse
    bool reduced_motion = false;
    bool relaxed_mode = false;  // no-strike mode
    bool show_timer = false;
    bool drag_mark = false;  // true from the first load on: swipes always stamp
    bool auto_mark = false;
    bool auto_check = false;
    std::string selected_animal;  // empty keeps the play state's choice
};

}  // namespace tw
