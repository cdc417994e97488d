// The solution counter. The search keeps the documented order exactly (lowest open
// meadow, replaced only by one with strictly fewer candidates; candidates in ascending
// tile order) because the generator and the grader depend on the order of solutions.
// The board is a bit set with a fixed stride per row, so "still open" is one mask that a
// seat clears (its row, its column and the eight tiles around it) and a meadow's
// candidates are a mask AND and a popcount. Nothing is allocated while searching except
// the copy of each solution found.
#include "puzzle/puzzle_solver.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tw {

namespace {

constexpr int MAXN = PuzzleSolver::MAX_SIZE;

// x86-64 without -mpopcnt turns std::popcount into a library call; the bit trick is
// quicker there. Everywhere else the instruction is used.
inline int popcount64(uint64_t x) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#else
    return std::popcount(x);
#endif
}

// W words of 64 bits; a row takes 8 bits on one word (sides up to 8) or 16 bits, four
// rows to a word. Rows never straddle words, so bit order is tile order.
template <int W>
struct Search {
    static constexpr int STRIDE = W == 1 ? 8 : 16;
    static constexpr int LOG_STRIDE = W == 1 ? 3 : 4;
    static constexpr int ROWS_PER_WORD = 64 / STRIDE;
    static constexpr int LOG_ROWS = W == 1 ? 3 : 2;
    static constexpr uint64_t COLUMN_0 = W == 1 ? 0x0101010101010101ull : 0x0001000100010001ull;
    using Bits = std::array<uint64_t, W>;

    int n = 0;
    int max_count = 0;
    uint64_t row_bits = 0;      // the n columns of one row
    uint32_t open_meadows = 0;  // meadows still without a friend
    Bits open{};                // tiles a friend may still take
    std::array<Bits, MAXN> meadow{};
    std::array<int, MAXN> seated{};
    int depth = 0;
    CountResult* out = nullptr;

    static int word_of(int r) { return r >> LOG_ROWS; }
    static int shift_of(int r) { return (r & (ROWS_PER_WORD - 1)) << LOG_STRIDE; }

    void clear_in_row(int r, uint64_t cols) { open[word_of(r)] &= ~(cols << shift_of(r)); }

    int candidates(int m) const {
        int count = 0;
        for (int w = 0; w < W; ++w)
            count += popcount64(meadow[m][w] & open[w]);
        return count;
    }

    void seat(int r, int c, int m) {
        const uint64_t column = COLUMN_0 << c;
        for (int w = 0; w < W; ++w)
            open[w] &= ~column;
        const uint64_t spread = ((uint64_t{7} << c) >> 1) & row_bits;
        clear_in_row(r, row_bits);
        if (r > 0) clear_in_row(r - 1, spread);
        if (r + 1 < n) clear_in_row(r + 1, spread);
        open_meadows &= ~(1u << m);
        seated[depth++] = r * n + c;
    }

    // Grows the meadow from its first tile one step in every direction at a time.
    bool connected(const Bits& tiles) const {
        Bits reached{};
        for (int w = 0; w < W; ++w) {
            if (tiles[w] != 0) {
                reached[w] = tiles[w] & (~tiles[w] + 1);
                break;
            }
        }
        const uint64_t not_first = ~COLUMN_0;
        const uint64_t not_last = ~(COLUMN_0 << (STRIDE - 1));
        while (true) {
            Bits grown;
            bool changed = false;
            for (int w = 0; w < W; ++w) {
                const uint64_t x = reached[w];
                uint64_t g = x | ((x << 1) & not_first) | ((x >> 1) & not_last) | (x << STRIDE) |
                             (x >> STRIDE);
                if (w > 0) g |= reached[w - 1] >> (64 - STRIDE);
                if (w + 1 < W) g |= reached[w + 1] << (64 - STRIDE);
                grown[w] = g & tiles[w];
                changed |= grown[w] != x;
            }
            if (!changed) break;
            reached = grown;
        }
        return reached == tiles;
    }

    void record() {
        ++out->count;
        out->solutions.emplace_back(seated.begin(), seated.begin() + depth);
    }

    void step() {
        if (out->count >= max_count) return;
        if (open_meadows == 0) {
            record();
            return;
        }
        int best = std::countr_zero(open_meadows);
        int best_count = candidates(best);
        for (uint32_t rest = open_meadows & (open_meadows - 1); rest != 0 && best_count > 0;
             rest &= rest - 1) {
            const int m = std::countr_zero(rest);
            const int c = candidates(m);
            if (c < best_count) {
                best = m;
                best_count = c;
            }
        }
        if (best_count == 0) return;
        Bits choices;
        for (int w = 0; w < W; ++w)
            choices[w] = meadow[best][w] & open[w];
        const Bits saved = open;
        const uint32_t saved_meadows = open_meadows;
        for (int w = 0; w < W; ++w) {
            for (uint64_t bits = choices[w]; bits != 0; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                seat((w << LOG_ROWS) + (b >> LOG_STRIDE), b & (STRIDE - 1), best);
                step();
                --depth;
                open = saved;
                open_meadows = saved_meadows;
                if (out->count >= max_count) return;
            }
        }
    }

    // Builds the meadows and checks the layout as regions_are_valid does, marks the fixed
    // and blocked tiles and seats the fixed friends; false when that already ends the count.
    bool prepare(const std::vector<int>& regions, const std::vector<int>& fixed_animals,
                 const std::vector<int>& blocked) {
        const int total = n * n;
        if (static_cast<int>(regions.size()) != total) return false;
        row_bits = (uint64_t{1} << n) - 1;
        for (int r = 0, i = 0; r < n; ++r) {
            open[word_of(r)] |= row_bits << shift_of(r);
            for (int c = 0; c < n; ++c, ++i) {
                const int m = regions[i];
                if (m < 0 || m >= n) return false;
                meadow[m][word_of(r)] |= uint64_t{1} << (shift_of(r) + c);
            }
        }
        for (int m = 0; m < n; ++m) {
            if (meadow[m] == Bits{} || !connected(meadow[m])) return false;
        }
        open_meadows = (1u << n) - 1u;

        Bits fixed{};
        for (int f : fixed_animals) {
            if (f < 0 || f >= total) return false;
            const int r = f / n;
            fixed[word_of(r)] |= uint64_t{1} << (shift_of(r) + f % n);
        }
        Bits stamped{};
        for (int b : blocked) {
            if (b < 0 || b >= total) continue;
            const int r = b / n;
            const uint64_t bit = uint64_t{1} << (shift_of(r) + b % n);
            if (fixed[word_of(r)] & bit) return false;
            stamped[word_of(r)] |= bit;
        }
        for (int w = 0; w < W; ++w) {
            for (uint64_t bits = fixed[w]; bits != 0; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                const int r = (w << LOG_ROWS) + (b >> LOG_STRIDE);
                const int c = b & (STRIDE - 1);
                const int m = regions[r * n + c];
                // A used row or column, or a touching friend, has already closed the tile.
                if (!((open[w] >> b) & 1u) || !((open_meadows >> m) & 1u)) return false;
                seat(r, c, m);
            }
        }
        for (int w = 0; w < W; ++w)
            open[w] &= ~stamped[w];
        return true;
    }
};

template <int W>
CountResult run_count(int size, const std::vector<int>& regions,
                      const std::vector<int>& fixed_animals, const std::vector<int>& blocked,
                      int max_count) {
    CountResult result;
    Search<W> s;
    s.n = size;
    s.max_count = max_count;
    s.out = &result;
    if (s.prepare(regions, fixed_animals, blocked)) s.step();
    return result;
}

bool touching(int n, int a, int b) {
    return std::abs(a / n - b / n) <= 1 && std::abs(a % n - b % n) <= 1;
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
    if (size < 1 || size > MAX_SIZE) return {};
    if (size <= 8) return run_count<1>(size, regions, fixed_animals, blocked, max_count);
    if (size <= 12) return run_count<3>(size, regions, fixed_animals, blocked, max_count);
    return run_count<4>(size, regions, fixed_animals, blocked, max_count);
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
    for (int id : regions)
        ++tiles[id];
    rec.valid = true;
    rec.avg_region_size = static_cast<double>(size * size) / size;
    for (int t : tiles)
        rec.log_branch += std::log(static_cast<double>(t > 1 ? t : 1));
    rec.clue_count = static_cast<int>(fixed_animals.size() + blocked.size());
    rec.score = size * 10 + rec.log_branch * 3 + rec.avg_region_size * 2 - rec.clue_count * 4;
    rec.solution = counted.solutions[0];
    rec.notes =
        "Heuristic only: candidate density + size \u2212 clues. Not real player difficulty.";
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
