// Rates a layout by the techniques a person needs: forced singles, stamping ruled-out
// tiles, and solver-backed guesses when neither helps.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

struct GradeRecord {
    int forced_singles = 0;
    int eliminations = 0;
    int guesses = 0;
    int score = 0;
    std::string band;
    std::string notes;
};

void to_json(nlohmann::json& j, const GradeRecord& r);

struct HumanGrade {
    // The layout should pass regions_are_valid; one that does not grades as having no solution.
    static GradeRecord grade(int size, const std::vector<int>& regions);
};

}  // namespace tw
