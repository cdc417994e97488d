// The solution counter. The search keeps the documented order exactly (lowest open
// meadow, replaced only by one with strictly fewer candidates; candidates in ascending
// tile order) because the generator and the grader depend on the order of solutions.
// Rows, columns, meadows and "touches a seated friend" are bit sets; nothing is
// allocated while searching except the copy of each solution found.
#include "puzzle/puzzle_solver.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "puzzle/region_utils.hpp"

namespace tw {

namespace {

constexpr int MAXN = PuzzleSolver::MAX_SIZE;

struct Search {
    int n = 0;
    int max_count = 0;
    uint32_t all_regions = 0;
    uint32_t row_used = 0;
    uint32_t col_used = 0;
    uint32_t region_used = 0;
    // Per row, the columns no friend may take: blocked tiles and tiles touching a seated friend.
    std::array<uint32_t, MAXN> closed{};
    std::array<std::array<uint32_t, MAXN>, MAXN> meadow{};  // meadow[m][row] = column bits
    std::array<int, MAXN> top{};
    std::array<int, MAXN> bottom{};
    std::array<int, MAXN> seated{};
    int depth = 0;
    CountResult* out = nullptr;

    uint32_t open_in_row(int m, int r) const {
        if ((row_used >> r) & 1u) return 0;
        return meadow[m][r] & ~closed[r] & ~col_used;
    }

    // Candidates of meadow m, counting stops once `limit` is reached.
    int candidates(int m, int limit) const {
        int count = 0;
        for (int r = top[m]; r <= bottom[m] && count < limit; ++r) {
            count += std::popcount(open_in_row(m, r));
        }
        return count;
    }

    void seat(int r, int c, int m) {
        const uint32_t cols_mask = (n >= 32) ? ~0u : ((1u << n) - 1u);
        const uint32_t spread = ((1u << c) | (1u << c >> 1) | (1u << c << 1)) & cols_mask;
        for (int rr = r - 1; rr <= r + 1; ++rr) {
            if (rr >= 0 && rr < n) closed[rr] |= spread;
        }
        row_used |= 1u << r;
        col_used |= 1u << c;
        region_used |= 1u << m;
        seated[depth++] = r * n + c;
    }

    int choose_meadow(int& best_count) const {
        const uint32_t open = all_regions & ~region_used;
        int best = std::countr_zero(open);
        best_count = candidates(best, MAXN * MAXN + 1);
        uint32_t rest = open & (open - 1);
        while (rest != 0 && best_count > 0) {
            const int m = std::countr_zero(rest);
            rest &= rest - 1;
            const int c = candidates(m, best_count);
            if (c < best_count) {
                best = m;
                best_count = c;
            }
        }
        return best;
    }

    void record() {
        ++out->count;
        out->solutions.emplace_back(seated.begin(), seated.begin() + depth);
    }

    void unseat(int r, const std::array<uint32_t, 3>& rows, uint32_t rows_used, uint32_t cols,
                uint32_t regions_used) {
        for (int k = 0; k < 3; ++k) {
            const int rr = r - 1 + k;
            if (rr >= 0 && rr < n) closed[rr] = rows[k];
        }
        row_used = rows_used;
        col_used = cols;
        region_used = regions_used;
        --depth;
    }

    void step() {
        if (out->count >= max_count) return;
        if ((all_regions & ~region_used) == 0) {
            record();
            return;
        }
        int best_count = 0;
        const int m = choose_meadow(best_count);
        if (best_count == 0) return;
        for (int r = top[m]; r <= bottom[m]; ++r) {
            uint32_t bits = open_in_row(m, r);
            while (bits != 0) {
                const int c = std::countr_zero(bits);
                bits &= bits - 1;
                const std::array<uint32_t, 3> rows = {r > 0 ? closed[r - 1] : 0u, closed[r],
                                                      r + 1 < n ? closed[r + 1] : 0u};
                const uint32_t rows_used = row_used, cols = col_used, regions_used = region_used;
                seat(r, c, m);
                step();
                unseat(r, rows, rows_used, cols, regions_used);
                if (out->count >= max_count) return;
            }
        }
    }
};

bool touching(int n, int a, int b) {
    return std::abs(a / n - b / n) <= 1 && std::abs(a % n - b % n) <= 1;
}

// Marks the fixed and blocked tiles and seats the fixed friends; false when that already fails.
bool prepare(Search& s, const std::vector<int>& regions, const std::vector<int>& fixed_animals,
             const std::vector<int>& blocked) {
    const int n = s.n;
    const int total = n * n;
    std::array<uint32_t, MAXN> fixed_rows{};
    for (int f : fixed_animals) {
        if (f < 0 || f >= total) return false;
        fixed_rows[f / n] |= 1u << (f % n);
    }
    std::array<uint32_t, MAXN> blocked_rows{};
    for (int b : blocked) {
        if (b < 0 || b >= total) continue;
        if ((fixed_rows[b / n] >> (b % n)) & 1u) return false;
        blocked_rows[b / n] |= 1u << (b % n);
    }
    for (int m = 0; m < n; ++m) {
        s.top[m] = n;
        s.bottom[m] = -1;
    }
    for (int i = 0; i < total; ++i) {
        const int m = regions[i];
        const int r = i / n;
        s.meadow[m][r] |= 1u << (i % n);
        if (r < s.top[m]) s.top[m] = r;
        if (r > s.bottom[m]) s.bottom[m] = r;
    }
    for (int i = 0; i < total; ++i) {
        const int r = i / n;
        const int c = i % n;
        if (!((fixed_rows[r] >> c) & 1u)) continue;
        const int m = regions[i];
        if (((s.row_used >> r) & 1u) || ((s.col_used >> c) & 1u) || ((s.region_used >> m) & 1u))
            return false;
        for (int k = 0; k < s.depth; ++k) {
            if (touching(n, s.seated[k], i)) return false;
        }
        s.seat(r, c, m);
    }
    for (int r = 0; r < n; ++r) s.closed[r] |= blocked_rows[r];
    return true;
}

}  // namespace

void to_json(nlohmann::json& j, const CountResult& r) {
    j = {{"count", r.count}, {"solutions", r.solutions}};
}

void to_json(nlohmann::json& j, const ComplexityRecord& r) {
    if (r.valid) {
        j = {{"valid", true},
             {"score", r.score},
             {"size", r.size},
             {"avg_region_size", r.avg_region_size},
             {"log_branch", r.log_branch},
             {"clue_count", r.clue_count},
             {"solution", r.solution},
             {"notes", r.notes}};
    } else {
        j = {{"valid", false},
             {"score", r.score},
             {"size", r.size},
             {"solution_count", r.solution_count},
             {"notes", r.notes}};
    }
}

CountResult PuzzleSolver::count_solutions(int size, const std::vector<int>& regions,
                                          const std::vector<int>& fixed_animals,
                                          const std::vector<int>& blocked, int max_count) {
    CountResult result;
    if (size > MAX_SIZE || !RegionUtils::regions_are_valid(size, regions)) return result;
    Search s;
    s.n = size;
    s.max_count = max_count;
    s.all_regions = (size >= 32) ? ~0u : ((1u << size) - 1u);
    s.out = &result;
    if (!prepare(s, regions, fixed_animals, blocked)) return result;
    s.step();
    return result;
}

bool PuzzleSolver::has_unique_solution(int size, const std::vector<int>& regions,
                                       const std::vector<int>& fixed_animals,
                                       const std::vector<int>& blocked) {
    return count_solutions(size, regions, fixed_animals, blocked, 2).count == 1;
}

std::vector<int> PuzzleSolver::get_unique_solution(int size, const std::vector<int>& regions,
                                                   const std::vector<int>& fixed_animals,
                                                   const std::vector<int>& blocked) {
    CountResult r = count_solutions(size, regions, fixed_animals, blocked, 2);
    if (r.count != 1) return {};
    return r.solutions[0];
}

ComplexityRecord PuzzleSolver::estimate_complexity(int size, const std::vector<int>& regions,
                                                   const std::vector<int>& fixed_animals,
                                                   const std::vector<int>& blocked) {
    ComplexityRecord rec;
    rec.size = size;
    const CountResult counted = count_solutions(size, regions, fixed_animals, blocked, 2);
    if (counted.count != 1) {
        rec.solution_count = counted.count;
        rec.notes = "Rejected: not uniquely solvable";
        return rec;
    }
    std::vector<int> tiles(size, 0);
    for (int id : regions) ++tiles[id];
    rec.valid = true;
    rec.avg_region_size = static_cast<double>(size * size) / size;
    for (int t : tiles) rec.log_branch += std::log(static_cast<double>(t > 1 ? t : 1));
    rec.clue_count = static_cast<int>(fixed_animals.size() + blocked.size());
    rec.score = size * 10 + rec.log_branch * 3 + rec.avg_region_size * 2 - rec.clue_count * 4;
    rec.solution = counted.solutions[0];
    rec.notes = "Heuristic only: candidate density + size \u2212 clues. Not real player difficulty.";
    return rec;
}

bool PuzzleSolver::validate_solution(int size, const std::vector<int>& regions,
                                     const std::vector<int>& animal_indices) {
    if (size < 1 || static_cast<int>(animal_indices.size()) != size) return false;
    const int total = size * size;
    for (int a : animal_indices) {
        if (a < 0 || a >= total || a >= static_cast<int>(regions.size())) return false;
    }
    for (size_t i = 0; i < animal_indices.size(); ++i) {
        for (size_t j = i + 1; j < animal_indices.size(); ++j) {
            const int a = animal_indices[i];
            const int b = animal_indices[j];
            if (a / size == b / size || a % size == b % size || regions[a] == regions[b])
                return false;
            if (touching(size, a, b)) return false;
        }
    }
    return true;
}

}  // namespace tw
