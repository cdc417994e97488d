// Exhaustive solution counter (bit-set search), the finished-arrangement test and a
// rough complexity estimate. Stateless; every call runs to completion.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/puzzle_types.hpp"

namespace tw {

struct CountResult {
    int count = 0;
    // In the order found; each lists the fixed friends ascending, then the searched ones
    // in the order seated.
    std::vector<std::vector<int>> solutions;
};

struct ComplexityRecord {
    bool valid = false;
    double score = -1;
    int size = 0;
    double avg_region_size = 0;
    double log_branch = 0;
    int clue_count = 0;
    std::vector<int> solution;
    int solution_count = 0;  // only meaningful on a rejected record
    std::string notes;
};

void to_json(nlohmann::json& j, const CountResult& r);
void to_json(nlohmann::json& j, const ComplexityRecord& r);

class PuzzleSolver {
  public:
    // The game's one size limit; larger layouts count as having no solution.
    static constexpr int MAX_SIZE = PuzzleTypes::MAX_SIZE;

    static CountResult count_solutions(int size, const std::vector<int>& regions,
                                       const std::vector<int>& fixed_animals = {},
                                       const std::vector<int>& blocked = {}, int max_count = 2);
    // The first two solutions of a count with cap 2, held in place so that counting layout
    // after layout allocates nothing.
    struct TwoSolutions {
        int count = 0;
        int size = 0;
        std::array<std::array<int, MAX_SIZE>, 2> tiles{};
        std::vector<int> solution(int k) const {
            return {tiles[k].begin(), tiles[k].begin() + size};
        }
    };

    // The count with cap 2 of a layout the caller knows to pass regions_are_valid (one grown
    // tile by tile through orthogonal neighbours, say), without checking it again.
    static TwoSolutions count_up_to_two(int size, const std::vector<int>& regions);
    static bool has_unique_solution(int size, const std::vector<int>& regions,
                                    const std::vector<int>& fixed_animals = {},
                                    const std::vector<int>& blocked = {});
    static std::vector<int> get_unique_solution(int size, const std::vector<int>& regions,
                                                const std::vector<int>& fixed_animals = {},
                                                const std::vector<int>& blocked = {});
    static ComplexityRecord estimate_complexity(int size, const std::vector<int>& regions,
                                                const std::vector<int>& fixed_animals = {},
                                                const std::vector<int>& blocked = {});
    static bool validate_solution(int size, const std::vector<int>& regions,
                                  const std::vector<int>& animal_indices);
};

}  // namespace tw
