// The ten meadow looks and which look (and resident friend) each meadow of a level gets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct Resident {
    std::string id;  // resident animal (cast id)
    std::string hue;
    std::string color;    // fill, RGB hex
    std::string outline;  // border and accent, RGB hex
    std::string pattern;
};

using Residents = std::vector<Resident>;

struct MeadowResidents {
    static const std::array<Resident, 10>& MEADOWS();

    static Residents for_level(long long level_id, int size);
    static Resident resident(const Residents& residents, int region_id);
    static const Resident& meadow_for_animal(std::string_view animal_id);
    static std::string color_for(const Residents& residents, int region_id);
    static std::string outline_for(const Residents& residents, int region_id);
    static std::string animal_id_for(const Residents& residents, int region_id);
    static std::string pattern_for(const Residents& residents, int region_id);
    static std::vector<std::string> ids(const Residents& residents);
};

}  // namespace tw
