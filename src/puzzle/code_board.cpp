// Opening a board code for play: decode, then insist on one solution.
#include "puzzle/code_board.hpp"

#include <algorithm>

#include "puzzle/board_code.hpp"
#include "puzzle/human_grade.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

// Puts a layout through checks in a fixed order, cheap shape tests before the solver, and turns
// the first failure into a sentence for the player. open decodes the text and hands the layout to
// layout_problem, whose empty answer lets it fill in the board. assess runs its own chain of
// validity, solution count and grade. Both counts stop at two, which is enough to tell none, one
// and several apart.
std::string sentence(std::string text) {
    // Raises an ASCII letter by 32 (a is 97, A is 65); any other first character stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text + ".";
}

}  // namespace

std::string CodeBoards::layout_problem(int size, const std::vector<int>& regions, int* solutions) {
    // Cleared first, so a layout refused before the solver runs reports 0 and not the caller's old
    // value.
    if (solutions != nullptr) *solutions = 0;
    if (size < MIN_PLAY_SIZE || size > MAX_PLAY_SIZE) {
        return "Boards are played from 4x4 to 10x10; this one is " + std::to_string(size) + "x" +
               std::to_string(size) + ".";
    }
    if (!RegionUtils::regions_are_valid(size, regions)) {
        return "Every meadow must be one connected patch, and there must be " +
               std::to_string(size) + " of them.";
    }
    const CountResult count = PuzzleSolver::count_solutions(size, regions, {}, {}, 2);
    if (solutions != nullptr) *solutions = count.count;
    if (count.count == 0) return "This board has no solution: no friends fit every rule.";
    if (count.count > 1) {
        return "This board has more than one solution, so it cannot be solved by logic alone.";
    }
    return "";
}

LayoutAssessment CodeBoards::assess(int size, const std::vector<int>& regions) {
    LayoutAssessment out;
    if (!RegionUtils::regions_are_valid(size, regions)) {
        out.text = sentence(BoardCode::layout_fault(size, regions));
        return out;
    }
    out.valid = true;
    out.solutions = PuzzleSolver::count_solutions(size, regions, {}, {}, 2).count;
    if (out.solutions == 0) {
        out.text = "No solution: no friends fit every rule.";
    } else if (out.solutions > 1) {
        out.text = "More than one solution: reshape a meadow to tell them apart.";
    } else {
        // Graded only once the solution is known to be single, so band stays empty in every other
        // case.
        out.band = HumanGrade::grade(size, regions).band;
        out.text = "One solution  \u00b7  " + out.band;
    }
    return out;
}

CodeBoard CodeBoards::open(std::string_view text) {
    CodeBoard out;
    const DecodedBoard decoded = BoardCode::decode(text);
    if (!decoded.ok) {
        out.error = sentence(decoded.error);
        return out;
    }
    out.error = layout_problem(decoded.size, decoded.regions);
    if (!out.error.empty()) return out;
    // Set after both checks, so a refused code leaves the size, regions and solution at their
    // defaults.
    out.ok = true;
    out.size = decoded.size;
    out.regions = decoded.regions;
    out.solution = PuzzleSolver::get_unique_solution(decoded.size, decoded.regions);
    std::sort(out.solution.begin(), out.solution.end());
    // Encoded again from the layout, so a code typed in lower case or with dashes is kept in its
    // plain form.
    out.code = BoardCode::encode(out.size, out.regions);
    return out;
}

}  // namespace tw
