// The grader's step loop: forced single, then elimination sweep, then a guess.
#include "puzzle/human_grade.hpp"

#include <cstdlib>

#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

struct Working {
    int n;
    const std::vector<int>& regions;
    std::vector<int> friends;
    std::vector<char> is_friend;
    std::vector<char> stamped;
    std::vector<std::vector<int>> units;

    bool legal(int t) const {
        for (int f : friends) {
            if (f / n == t / n || f % n == t % n || regions[f] == regions[t]) return false;
            if (std::abs(f / n - t / n) <= 1 && std::abs(f % n - t % n) <= 1) return false;
        }
        return true;
    }

    void seat(int t) {
        friends.push_back(t);
        is_friend[t] = 1;
    }

    // Rows and columns interleaved (row 0, column 0, row 1, ...), then meadows.
    void build_units() {
        for (int k = 0; k < n; ++k) {
            std::vector<int> row;
            std::vector<int> col;
            for (int j = 0; j < n; ++j) {
                row.push_back(k * n + j);
                col.push_back(j * n + k);
            }
            units.push_back(row);
            units.push_back(col);
        }
        for (int m = 0; m < n; ++m)
            units.push_back(RegionUtils::region_cells(n, regions, m));
    }

    bool forced_single() {
        for (const auto& unit : units) {
            int candidate = -1;
            int count = 0;
            bool holds_friend = false;
            for (int t : unit) {
                if (is_friend[t]) holds_friend = true;
                if (!is_friend[t] && !stamped[t] && legal(t)) {
                    candidate = t;
                    ++count;
                }
            }
            if (!holds_friend && count == 1) {
                seat(candidate);
                return true;
            }
        }
        return false;
    }

    bool eliminate() {
        bool any = false;
        for (int t = 0; t < n * n; ++t) {
            if (!is_friend[t] && !stamped[t] && !legal(t)) {
                stamped[t] = 1;
                any = true;
            }
        }
        return any;
    }

    bool guess() {
        std::vector<int> blocked;
        for (int t = 0; t < n * n; ++t) {
            if (stamped[t]) blocked.push_back(t);
        }
        const CountResult r = PuzzleSolver::count_solutions(n, regions, friends, blocked, 1);
        if (r.count == 0) return false;
        for (int t : r.solutions[0]) {
            if (!is_friend[t]) {
                seat(t);
                return true;
            }
        }
        return false;
    }
};

std::string band_for(int n, int guesses) {
    if (n <= 4 && guesses <= 1) return "tutorial";
    if (guesses == 0 && n <= 6) return "easy";
    if (guesses <= 1 && n <= 8) return "medium";
    if (n <= 9 && guesses <= 2) return "hard";
    return "expert";
}

}  // namespace

void to_json(nlohmann::json& j, const GradeRecord& r) {
    j = {{"forced_singles", r.forced_singles},
         {"eliminations", r.eliminations},
         {"guesses", r.guesses},
         {"score", r.score},
         {"band", r.band},
         {"notes", r.notes}};
}

GradeRecord HumanGrade::grade(int size, const std::vector<int>& regions) {
    GradeRecord rec;
    const bool usable = size >= 1 && regions.size() == static_cast<size_t>(size) * size;
    if (usable) {
        Working w{size,
                  regions,
                  {},
                  std::vector<char>(regions.size(), 0),
                  std::vector<char>(regions.size(), 0),
                  {}};
        w.build_units();
        while (static_cast<int>(w.friends.size()) < size) {
            if (w.forced_single()) {
                ++rec.forced_singles;
            } else if (w.eliminate()) {
                ++rec.eliminations;
            } else {
                ++rec.guesses;
                if (!w.guess()) break;
            }
        }
    } else {
        rec.guesses = 1;  // a broken layout ends at its first guess, as one without a solution
    }
    const int n = size > 0 ? size : 0;
    rec.score = n * 8 + rec.forced_singles * 2 + rec.eliminations + rec.guesses * 18;
    rec.band = band_for(n, rec.guesses);
    rec.notes =
        "Human-style deduction model (forced tiles, paw stamps, then a solver-backed guess). "
        "4x4 boards with at most one guess are tutorial. Not a player solve-rate.";
    return rec;
}

}  // namespace tw
