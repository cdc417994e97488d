// The grader's step loop: the easiest rung of the ladder that applies, else a guess.
#include "puzzle/human_grade.hpp"

#include "puzzle/ladder_board.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

// Indexed by the Technique value, so the entries must keep the enum's order. The last one belongs
// to SOLVER, and grade reads it through back() as the price of a guess.
constexpr std::array<int, TECHNIQUE_COUNT> WEIGHTS = {2, 1, 3, 5, 6, 8, 10, 18};

// A step of the ladder on the working board; false when none applies.
bool deduce(LadderBoard& board, Technique ceiling, GradeRecord& rec) {
    // A board that has run out of room has no finish: the guess below finds none, as it
    // always did, however many rungs could still shuffle stamps around.
    if (TechniqueLadder::rank(ceiling) > TechniqueLadder::rank(Technique::FRIEND_REACH) &&
        board.has_dead_unit()) {
        return false;
    }
    const std::optional<Deduction> d = TechniqueLadder::next(board, ceiling);
    if (!d) return false;
    // A step counts once under its technique and once as a seat or an elimination, so a deduction
    // that stamps five tiles still adds one to eliminations.
    ++rec.uses[static_cast<size_t>(d->technique)];
    if (d->seat >= 0) {
        board.seat(d->seat);
        ++rec.forced_singles;
    } else {
        for (int t : d->stamps)
            board.stamp(t);
        ++rec.eliminations;
    }
    return true;
}

// False means the solver gave no seat, which leaves the board incomplete and ends the loop in
// grade.
bool guess(LadderBoard& board) {
    const std::optional<Deduction> d = TechniqueLadder::solver_seat(board);
    if (!d) return false;
    board.seat(d->seat);
    return true;
}

}  // namespace

void to_json(nlohmann::json& j, const GradeRecord& r) {
    nlohmann::json used = nlohmann::json::object();
    for (int t = 0; t < TECHNIQUE_COUNT; ++t) {
        const auto technique = static_cast<Technique>(t);
        if (r.uses_of(technique) > 0) {
            used[std::string(TechniqueLadder::id(technique))] = r.uses_of(technique);
        }
    }
    j = {{"forced_singles", r.forced_singles},
         {"eliminations", r.eliminations},
         {"guesses", r.guesses},
         {"score", r.score},
         {"band", r.band},
         {"notes", r.notes},
         {"techniques", used},
         {"hardest", r.hardest}};
}

int HumanGrade::weight(Technique t) {
    return WEIGHTS[static_cast<size_t>(t)];
}

// The size test comes first, so a 4x4 board without guesses is tutorial whatever its hardest
// technique. From the first guess on, hardest no longer matters: one guess is medium at size 8 but
// hard at size 9, and three are expert at either.
std::string HumanGrade::band(int size, int guesses, Technique hardest) {
    if (size <= 4 && guesses <= 1) return "tutorial";
    if (guesses == 0) {
        const int rank = TechniqueLadder::rank(hardest);
        if (rank <= TechniqueLadder::rank(Technique::FRIEND_REACH)) return "easy";
        if (rank <= TechniqueLadder::rank(Technique::MATCHED_LINES)) return "medium";
        if (rank <= TechniqueLadder::rank(Technique::TWO_BY_TWO)) return "hard";
        return "expert";
    }
    if (guesses <= 1 && size <= 8) return "medium";
    if (size <= 9 && guesses <= 2) return "hard";
    return "expert";
}

GradeRecord HumanGrade::grade(int size, const std::vector<int>& regions, Technique ceiling) {
    GradeRecord rec;
    if (RegionUtils::regions_are_valid(size, regions)) {
        LadderBoard board(size, regions);
        // Each pass makes one step, then asks the ladder again, since a seat or stamp may open an
        // easier rung. A guess is counted before it is tried, so a board without a finish still
        // records the one that failed.
        while (!board.complete()) {
            if (deduce(board, ceiling, rec)) continue;
            ++rec.guesses;
            ++rec.uses[static_cast<size_t>(Technique::SOLVER)];
            if (!guess(board)) break;
        }
    } else {
        rec.guesses = 1;  // a broken layout ends at its first guess, as one without a solution
        rec.uses[static_cast<size_t>(Technique::SOLVER)] = 1;
    }
    const int n = size > 0 ? size : 0;
    // Size 5 with one guess, four steps of weight 2 and one of weight 5 ends at 40 + 18 + 8 + 5 =
    // 71.
    rec.score = n * 8 + rec.guesses * WEIGHTS.back();
    Technique hardest = Technique::LAST_TILE;
    // Stops short of SOLVER, whose steps are the guesses already scored above. Going upwards
    // leaves the last technique used in hardest.
    for (int t = 0; t < TECHNIQUE_COUNT - 1; ++t) {
        const int steps = rec.uses[static_cast<size_t>(t)];
        rec.score += steps * WEIGHTS[static_cast<size_t>(t)];
        if (steps > 0) hardest = static_cast<Technique>(t);
    }
    if (rec.guesses > 0) hardest = Technique::SOLVER;
    // Without a single step the id stays empty, though hardest still holds LAST_TILE for band.
    for (int steps : rec.uses) {
        if (steps > 0) rec.hardest = std::string(TechniqueLadder::id(hardest));
    }
    rec.band = band(n, rec.guesses, hardest);
    rec.notes =
        "Human-style deduction model (the hint techniques, easiest first, then a solver-backed "
        "guess). 4x4 boards with at most one guess are tutorial. Not a player solve-rate.";
    return rec;
}

}  // namespace tw
