// Rates a layout by the techniques a person needs: it climbs the technique ladder the hints
// use, easiest rung first, and takes a solver-backed guess only when no rung applies.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/techniques.hpp"

namespace tw {

struct GradeRecord {
    int forced_singles = 0;  // friends seated because a unit had a single possible tile
    int eliminations = 0;    // steps that stamped tiles, whatever the technique
    int guesses = 0;         // steps that needed the solution counter
    int score = 0;
    std::string band;
    std::string notes;
    std::array<int, TECHNIQUE_COUNT> uses{};  // steps per technique; SOLVER counts the guesses
    std::string hardest;                      // id of the hardest technique used, "" for none

    int uses_of(Technique t) const { return uses[static_cast<size_t>(t)]; }
};

// The six classic keys, plus "techniques" (id -> steps, used ones only) and "hardest".
void to_json(nlohmann::json& j, const GradeRecord& r);

struct HumanGrade {
    // `ceiling` is the hardest rung the grading may use; FRIEND_REACH gives the classic
    // grading (singles, stamp sweeps, guesses). The layout should pass regions_are_valid; one
    // that does not grades as having no solution.
    static GradeRecord grade(int size, const std::vector<int>& regions,
                             Technique ceiling = Technique::FOLLOW_THROUGH);
    // Without guesses the hardest technique decides; with guesses the size and their number.
    static std::string band(int size, int guesses, Technique hardest);
    // Score weight of one step of a technique (a guess weighs 18).
    static int weight(Technique t);
};

}  // namespace tw
