// The cast of eight animal friends, the goose Honk, and where their images live.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tw {

// The fields are views that own no text. The records below point at string literals, which last as
// long as the program; a record built from a temporary string would dangle.
struct CastRecord {
    std::string_view id;
    std::string_view name;
    std::string_view species;
    std::string_view meadow;  // home label
    std::string_view blurb;
    // Six hex digits without a leading "#"; empty for Honk, so code that parses a colour must
    // allow for that.
    std::string_view body;    // RGB hex
    std::string_view accent;  // RGB hex
};

struct CharacterDefs {
    // The order matters: by_index counts through it, and by_id falls back to the first entry.
    // Moving or inserting a member changes which friend an index gives.
    static constexpr std::array<CastRecord, 8> CAST = {{
        {"pip", "Pip", "bunny", "gold clover meadow", "Hops first. Saves a clover for later.",
         "F8F4F0", "F4ABB1"},
        {"mochi", "Mochi", "cat", "lavender nap meadow", "Naps between solves.", "2D282F",
         "F4ABB1"},
        {"finn", "Finn", "fox", "orange sun meadow", "Curious, with a soft spot for sunlit paths.",
         "F08C46", "FFF8F0"},
        {"puddle", "Puddle", "frog", "green pond meadow", "Never rushes a good think.", "6EC878",
         "BEE6A0"},
        {"maple", "Maple", "bear", "cocoa picnic meadow", "Treats every tile like a picnic.",
         "96644A", "DCB991"},
        {"biscuit", "Biscuit", "puppy", "rose berry meadow", "Wags when a row clicks into place.",
         "AA734B", "FAF5EB"},
        {"olive", "Olive", "otter", "blue river meadow", "Lines things up just so.", "8C644B",
         "E6CDAF"},
        {"clover", "Clover", "hedgehog", "sage hedge meadow", "Notices the quiet clues.", "6E5037",
         "E6C8A0"},
    }};

    // Honk is not in CAST and never lives in a meadow.
    static constexpr CastRecord HONK = {
        "honk", "Honk", "goose", "", "Pops in when a friend sits in the wrong seat.", "", ""};

    static const CastRecord& by_id(std::string_view id);
    // Any int is accepted, since the index wraps around the cast in both directions.
    static const CastRecord& by_index(int i);
    // The three path builders only join text: the id is not looked up in the cast, nor is the
    // image checked to exist.
    static std::string portrait_path(std::string_view id);
    static std::string token_path(std::string_view id);
    static std::string face_path(std::string_view id);
};

}  // namespace tw
