// Meadow looks by level: consecutive table entries, starting from the level's own, with a
// motif of their own past the tenth; the colour-blind colours by hue; motif families.
#include "puzzle/meadow_residents.hpp"

#include <algorithm>

namespace tw {

namespace {

// The remainder in C++ takes the sign of the dividend, so a negative value needs the second step:
// -3 % 10 is -3, plus 10 is 7, and 7 % 10 stays 7. `n` must be positive.
long long non_negative_mod(long long value, long long n) {
    return ((value % n) + n) % n;
}

// No field in the table of looks is empty, so the fallback matters for residents put together
// elsewhere.
std::string or_default(const std::string& value, const char* fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

// The order matters: for_level walks the table from a starting entry and wraps after the last.
// "pip" and "mochi" each appear twice, so an id alone does not settle a look, while the hues are
// all different.
const std::array<Resident, 10>& MeadowResidents::MEADOWS() {
    static const std::array<Resident, 10> table = {{
        {"puddle", "mint", "5FCB86", "2A7A4A", "dots"},
        {"finn", "orange", "F08C3A", "B85A12", "stripes"},
        {"olive", "blue", "4A9ED4", "1E628E", "waves"},
        {"pip", "gold", "E6C03C", "A68614", "plus"},
        {"maple", "cocoa", "C4844E", "7A4A22", "checks"},
        {"mochi", "lavender", "9A74D0", "5A3A96", "diamonds"},
        {"biscuit", "rose", "E87888", "A83A4A", "dashes"},
        {"clover", "sage", "A8B040", "5E6418", "hatch"},
        {"pip", "peach", "F3B27A", "B86A2A", "zigzag"},
        {"mochi", "slate", "7A90A8", "3A5068", "triangles"},
    }};
    return table;
}

const std::array<std::string, 6>& MeadowResidents::SECOND_LAP_PATTERNS() {
    static const std::array<std::string, 6> table = {"grid",   "crosshatch", "bricks",
                                                     "tartan", "basket",     "lattice"};
    return table;
}

namespace {

// `hue` is the key that ties these colours to a Resident, so its spelling must match the one in
// MEADOWS().
struct ColourBlindLook {
    const char* hue;
    MeadowColours colours;
};

// Chosen by search for the largest smallest CIEDE2000 difference between any two of them
// under each simulated dichromacy (about 13.7), kept near each hue's own colour and within a
// lightness band where the dark motif ink and the friends' cream halos stay readable.
const std::array<ColourBlindLook, 10>& colour_blind_looks() {
    static const std::array<ColourBlindLook, 10> table = {{
        {"mint", {"68DCCA", "346E65"}},
        {"orange", {"E19522", "714B11"}},
        {"blue", {"4E80F9", "27407D"}},
        {"gold", {"FFE054", "80702A"}},
        {"cocoa", {"A47B44", "523E22"}},
        {"lavender", {"9292B3", "49495A"}},
        {"rose", {"DB4C8D", "6E2647"}},
        {"sage", {"D1DAA1", "696D51"}},
        {"peach", {"B4A087", "5A5044"}},
        {"slate", {"A4B3FF", "525A80"}},
    }};
    return table;
}

}  // namespace

Residents MeadowResidents::for_level(long long level_id, int size) {
    const auto& table = MEADOWS();
    // Levels move the start along by one entry and come round after ten. Level 13 gives 12 mod 10
    // = 2, so a board of size 4 takes entries 2, 3, 4 and 5. Level ids below 1 count as level 1.
    const long long start = non_negative_mod(std::max(1LL, level_id) - 1, 10);
    Residents out;
    const auto& laps = SECOND_LAP_PATTERNS();
    for (int i = 0; i < std::max(1, size); ++i) {
        out.push_back(table[(start + i) % 10]);
        // Past the tenth the colours come round again; the motif alone tells them apart.
        if (i >= 10) out.back().pattern = laps[static_cast<size_t>(i - 10) % laps.size()];
    }
    return out;
}

// Ids outside the list wrap round instead of failing: with 5 residents, region 7 gives entry 2 and
// region -1 gives entry 4. An empty list falls back to the plain table, without regard to the
// level.
Resident MeadowResidents::resident(const Residents& residents, int region_id) {
    if (residents.empty()) return MEADOWS()[non_negative_mod(region_id, 10)];
    return residents[non_negative_mod(region_id, static_cast<long long>(residents.size()))];
}

// The first match wins, so "pip" gives the gold look rather than the peach one, and "mochi" the
// lavender one. An unknown id gets the first look.
const Resident& MeadowResidents::meadow_for_animal(std::string_view animal_id) {
    const auto& table = MEADOWS();
    for (const auto& entry : table) {
        if (entry.id == animal_id) return entry;
    }
    return table[0];
}

std::string MeadowResidents::color_for(const Residents& residents, int region_id) {
    return or_default(resident(residents, region_id).color, "A8D8C8");
}

std::string MeadowResidents::outline_for(const Residents& residents, int region_id) {
    return or_default(resident(residents, region_id).outline, "5C4033");
}

std::string MeadowResidents::animal_id_for(const Residents& residents, int region_id) {
    return or_default(resident(residents, region_id).id, "pip");
}

std::string MeadowResidents::pattern_for(const Residents& residents, int region_id) {
    return or_default(resident(residents, region_id).pattern, "dots");
}

// The ids follow meadow order and may repeat: level 4 on a board of size 6 takes entries 3 to 8,
// which hold "pip" at both ends.
std::vector<std::string> MeadowResidents::ids(const Residents& residents) {
    std::vector<std::string> out;
    for (const auto& r : residents)
        out.push_back(r.id);
    return out;
}

// The look is found by hue and not by position, so a second-lap meadow gets the same colours as
// the first-lap meadow it repeats.
MeadowColours MeadowResidents::colours(const Resident& resident, MeadowPalette palette) {
    if (palette == MeadowPalette::COLOUR_BLIND) {
        for (const ColourBlindLook& look : colour_blind_looks()) {
            if (resident.hue == look.hue) return look.colours;
        }
    }
    return {resident.color, resident.outline};
}

MotifInk MeadowResidents::motif_ink(const MeadowColours& colours) {
    const Rgb fill = ColourVision::from_hex(colours.color).value_or(Rgb{1, 1, 1});
    const Rgb outline = ColourVision::from_hex(colours.outline).value_or(Rgb{});
    MotifInk ink;
    // The ink is darkened first because the opacity is worked out for that final colour. The fill
    // has no part in the ink's colour, just in its alpha.
    ink.colour = ColourVision::darkened(outline, MOTIF_DARKEN);
    ink.alpha = ColourVision::alpha_for_contrast(ink.colour, fill, MOTIF_CONTRAST);
    return ink;
}

// The match is exact, case included. The names must stay the same as those palette_name returns,
// or a stored name would not read back as its palette.
MeadowPalette MeadowResidents::palette_named(std::string_view name) {
    return name == "colour_blind" ? MeadowPalette::COLOUR_BLIND : MeadowPalette::STANDARD;
}

const char* MeadowResidents::palette_name(MeadowPalette palette) {
    return palette == MeadowPalette::COLOUR_BLIND ? "colour_blind" : "standard";
}

MotifFamily MeadowResidents::motif_family(std::string_view pattern) {
    struct Entry {
        std::string_view name;
        MotifFamily family;
    };
    static constexpr Entry families[] = {
        {"stripes", MotifFamily::LINES},   {"hatch", MotifFamily::LINES},
        {"waves", MotifFamily::CURVES},    {"zigzag", MotifFamily::CURVES},
        {"plus", MotifFamily::SHAPES},     {"diamonds", MotifFamily::SHAPES},
        {"checks", MotifFamily::SPOTS},    {"triangles", MotifFamily::SPOTS},
        {"dashes", MotifFamily::DASHES},   {"grid", MotifFamily::MESH},
        {"crosshatch", MotifFamily::MESH}, {"bricks", MotifFamily::MESH},
        {"tartan", MotifFamily::MESH},     {"basket", MotifFamily::MESH},
        {"lattice", MotifFamily::MESH},
    };
    // "dots" is not in the list and reaches the fallback below, as an unknown name does. A new
    // motif left out of the list would therefore count as SPOTS.
    for (const Entry& e : families) {
        if (e.name == pattern) return e.family;
    }
    return MotifFamily::SPOTS;  // dots
}

}  // namespace tw
