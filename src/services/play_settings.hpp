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

// The language of every text: the platform's, or one the player picks.
enum class LanguageChoice { SYSTEM, ENGLISH, SPANISH };

// "system", "en" or "es"; nothing for any other text.
inline std::optional<LanguageChoice> language_named(std::string_view name) {
    if (name == "system") return LanguageChoice::SYSTEM;
    if (name == "en") return LanguageChoice::ENGLISH;
    if (name == "es") return LanguageChoice::SPANISH;
    return std::nullopt;
}

inline const char* language_name(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::ENGLISH:
            return "en";
        case LanguageChoice::SPANISH:
            return "es";
        case LanguageChoice::SYSTEM:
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
    LanguageChoice language = LanguageChoice::SYSTEM;
};

}  // namespace tw
