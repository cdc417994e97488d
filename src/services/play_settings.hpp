// The settings the play state and the screens follow, as the save file holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/meadow_residents.hpp"

namespace tw {

// The look of every screen: light, dark, or whichever the platform asks for.
enum class ThemeChoice { LIGHT, DARK, SYSTEM };

// "light", "dark" or "system"; nothing for any other text.
inline std::optional<ThemeChoice> theme_named(std::string_view name) {
    if (name == "light") return ThemeChoice::LIGHT;
    if (name == "dark") return ThemeChoice::DARK;
    if (name == "system") return ThemeChoice::SYSTEM;
    return std::nullopt;
}

inline const char* theme_name(ThemeChoice choice) {
    switch (choice) {
        case ThemeChoice::LIGHT:
            return "light";
        case ThemeChoice::DARK:
            return "dark";
        case ThemeChoice::SYSTEM:
            break;
    }
    return "system";
}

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
    ThemeChoice theme = ThemeChoice::SYSTEM;
    MeadowPalette meadow_palette = MeadowPalette::STANDARD;
};

}  // namespace tw
