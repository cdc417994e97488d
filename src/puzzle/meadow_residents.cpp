// Meadow looks by level: consecutive table entries, starting from the level's own.
#include "puzzle/meadow_residents.hpp"

#include <algorithm>

namespace tw {

namespace {

long long non_negative_mod(long long value, long long n) {
    return ((value % n) + n) % n;
}

std::string or_default(const std::string& value, const char* fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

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
        {"pip", "peach", "F3B27A", "B86A2A", "dots"},
        {"mochi", "slate", "7A90A8", "3A5068", "waves"},
    }};
    return table;
}

Residents MeadowResidents::for_level(long long level_id, int size) {
    const auto& table = MEADOWS();
    const long long start = non_negative_mod(std::max(1LL, level_id) - 1, 10);
    Residents out;
    for (int i = 0; i < std::max(1, size); ++i)
        out.push_back(table[(start + i) % 10]);
    return out;
}

Resident MeadowResidents::resident(const Residents& residents, int region_id) {
    if (residents.empty()) return MEADOWS()[non_negative_mod(region_id, 10)];
    return residents[non_negative_mod(region_id, static_cast<long long>(residents.size()))];
}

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

std::vector<std::string> MeadowResidents::ids(const Residents& residents) {
    std::vector<std::string> out;
    for (const auto& r : residents)
        out.push_back(r.id);
    return out;
}

}  // namespace tw
