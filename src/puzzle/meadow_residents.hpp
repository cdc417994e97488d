// The ten meadow looks and which look (and resident friend) each meadow of a level gets; the
// colour-blind colours of the same looks; the motifs, so that no two meadows of a board share
// one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/colour_vision.hpp"

namespace tw {

struct Resident {
    std::string id;  // resident animal (cast id)
    std::string hue;
    std::string color;    // fill, RGB hex
    std::string outline;  // border and accent, RGB hex
    std::string pattern;
};

using Residents = std::vector<Resident>;

// Which colours the meadows are painted in. The colour-blind colours keep every pair apart
// under protanopia, deuteranopia and tritanopia as well as in typical sight.
enum class MeadowPalette { STANDARD, COLOUR_BLIND };

// A meadow's colours in one palette, RGB hex.
struct MeadowColours {
    std::string color;
    std::string outline;
};

// The motif's ink over a meadow: a dark shade of the meadow's outline at the least opacity
// that stands out from the fill by MeadowResidents::MOTIF_CONTRAST.
struct MotifInk {
    Rgb colour;
    double alpha = 1.0;
};

// How a motif is built; two motifs of different families tell apart at a glance, where two
// of one family (dots and checks, say) need a closer look.
enum class MotifFamily { SPOTS, LINES, CURVES, SHAPES, DASHES, MESH };

struct MeadowResidents {
    // WCAG contrast of a motif against its meadow: what graphics that carry meaning need.
    static constexpr double MOTIF_CONTRAST = 3.0;
    // How far the ink is darkened from the outline colour.
    static constexpr double MOTIF_DARKEN = 0.45;

    static const std::array<Resident, 10>& MEADOWS();
    // Motifs of the meadows past the tenth of a board (boards of 11 and more), whose colours
    // repeat the first meadows': a mesh unlike any of the ten looks' motifs.
    static const std::array<std::string, 6>& SECOND_LAP_PATTERNS();

    // Entry i is meadow i of a board of that many meadows or more. Meadows 10 and on take the
    // second-lap motifs, so no two meadows of a board share a motif.

    static Residents for_level(long long level_id, int size);
    static Resident resident(const Residents& residents, int region_id);
    static const Resident& meadow_for_animal(std::string_view animal_id);
    static std::string color_for(const Residents& residents, int region_id);
    static std::string outline_for(const Residents& residents, int region_id);
    static std::string animal_id_for(const Residents& residents, int region_id);
    static std::string pattern_for(const Residents& residents, int region_id);
    static std::vector<std::string> ids(const Residents& residents);

    // The resident's colours in `palette`: its own in the standard one; by its hue in the
    // colour-blind one (its own when the hue is not one of the ten).
    static MeadowColours colours(const Resident& resident, MeadowPalette palette);
    // "standard" or "colour_blind"; anything else reads as the standard palette.
    static MeadowPalette palette_named(std::string_view name);
    static const char* palette_name(MeadowPalette palette);
    // The ink for a meadow of these colours; black ink when a colour does not parse.
    static MotifInk motif_ink(const MeadowColours& colours);
    // Every name RegionPattern draws, and its family; an unknown name draws dots.
    static MotifFamily motif_family(std::string_view pattern);
};

}  // namespace tw
