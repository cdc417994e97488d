// The solution counter. The search keeps one fixed order exactly (lowest open
// meadow, replaced only by one with strictly fewer candidates; candidates in ascending
// tile order) because the generator and the grader depend on the order of solutions.
// The board is a bit set with a fixed stride per row, so "still open" is one mask that a
// seat clears (its row, its column and the eight tiles around it), and a meadow's
// candidates are a mask AND and a popcount over the words the meadow spans. The search runs
// on an explicit stack, and is compiled twice on x86-64: once for the baseline and once with
// the popcount instruction, picked at run time. Nothing is allocated while searching except
// the copy of each solution found.
#include "puzzle/puzzle_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// The popcount clone is chosen once, at load, by the CPU the program runs on; the build
// itself keeps the baseline instruction set.
#if defined(__x86_64__) && !defined(__POPCNT__) && (defined(__GNUC__) || defined(__clang__))
#define TW_POPCOUNT_CLONES __attribute__((flatten, target_clones("popcnt", "default")))
#else
#define TW_POPCOUNT_CLONES
#endif

namespace tw {

namespace {

constexpr int MAXN = PuzzleSolver::MAX_SIZE;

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

    // One level of the search: the state before its seat and the candidates not yet tried.
    struct Frame {
        Bits open;
        Bits choices;
        uint32_t open_meadows;
        int meadow;
    };

    int n = 0;
    int max_count = 0;
    uint64_t row_bits = 0;      // the n columns of one row
    uint32_t open_meadows = 0;  // meadows still without a friend
    Bits open{};                // tiles a friend may still take
    std::array<Bits, MAXN> meadow{};
    std::array<uint8_t, MAXN> first_word{};  // the words each meadow's tiles lie on
    std::array<uint8_t, MAXN> last_word{};
    std::array<int, MAXN> seated{};
    int depth = 0;
    int found = 0;
    CountResult* out = nullptr;                 // where solutions go, or
    PuzzleSolver::TwoSolutions* two = nullptr;  // at most two, held in place

    static int word_of(int r) { return r >> LOG_ROWS; }
    static int shift_of(int r) { return (r & (ROWS_PER_WORD - 1)) << LOG_STRIDE; }

    void close(int w, uint64_t bits) { open[w] &= ~bits; }

    int candidates(int m) const {
        if constexpr (W == 1) {
            return std::popcount(meadow[m][0] & open[0]);
        } else {
            int count = 0;
            for (int w = first_word[m]; w <= last_word[m]; ++w)
                count += std::popcount(meadow[m][w] & open[w]);
            return count;
        }
    }

    void close_in_row(int r, uint64_t cols) { close(word_of(r), cols << shift_of(r)); }

    void seat(int r, int c, int m) {
        open_meadows &= ~(1u << m);
        const uint64_t column = COLUMN_0 << c;
        for (int w = 0; w < W; ++w)
            close(w, column);
        const uint64_t spread = ((uint64_t{7} << c) >> 1) & row_bits;
        close_in_row(r, row_bits);
        if (r > 0) close_in_row(r - 1, spread);
        if (r + 1 < n) close_in_row(r + 1, spread);
        seated[depth++] = r * n + c;
    }

    // Every meadow still to fill needs a row and a column of its own, so fewer open rows or
    // columns than open meadows is a dead end. Cutting it early finds the same solutions in
    // the same order: only branches without any are cut.
    bool rows_and_columns_open() const {
        const int needed = std::popcount(open_meadows);
        uint64_t columns = 0;
        int rows = 0;
        for (int w = 0; w < W; ++w) {
            uint64_t x = open[w];
            columns |= x;
            if constexpr (STRIDE == 16) x |= x >> 8;
            x |= x >> 4;
            x |= x >> 2;
            x |= x >> 1;
            rows += std::popcount(x & COLUMN_0);
        }
        columns |= columns >> 32;
        columns |= columns >> 16;
        if constexpr (STRIDE == 8) columns |= columns >> 8;
        return rows >= needed && std::popcount(columns & row_bits) >= needed;
    }

    // The most constrained open meadow: ties keep the lower id. A meadow with one candidate
    // ends the scan: only an empty meadow could replace it, and seating that one candidate
    // leaves the empty meadow empty, so the branch dies one level down with the same result.
    int choose() const {
        if (!rows_and_columns_open()) return -1;
        int best = std::countr_zero(open_meadows);
        int best_count = candidates(best);
        for (uint32_t rest = open_meadows & (open_meadows - 1); rest != 0 && best_count > 1;
             rest &= rest - 1) {
            const int m = std::countr_zero(rest);
            const int c = candidates(m);
            if (c < best_count) {
                best = m;
                best_count = c;
            }
        }
        return best_count == 0 ? -1 : best;
    }

    void record() {
        if (two) {
            std::copy(seated.begin(), seated.begin() + depth, two->tiles[found].begin());
        } else {
            if (out->solutions.empty()) out->solutions.reserve(max_count < 2 ? 1 : 2);
            out->solutions.emplace_back(seated.begin(), seated.begin() + depth);
        }
        ++found;
    }

    // Pushes a frame for the current state; false when the state is a solution or a dead end.
    bool open_frame(Frame& f) {
        if (open_meadows == 0) {
            record();
            return false;
        }
        const int m = choose();
        if (m < 0) return false;
        f.open = open;
        f.open_meadows = open_meadows;
        f.meadow = m;
        for (int w = 0; w < W; ++w)
            f.choices[w] = meadow[m][w] & open[w];
        return true;
    }

    // Seats the frame's next candidate on its saved state; false when none is left.
    bool next_choice(Frame& f) {
        for (int w = 0; w < W; ++w) {
            if (f.choices[w] == 0) continue;
            const int b = std::countr_zero(f.choices[w]);
            f.choices[w] &= f.choices[w] - 1;
            open = f.open;
            open_meadows = f.open_meadows;
            seat((w << LOG_ROWS) + (b >> LOG_STRIDE), b & (STRIDE - 1), f.meadow);
            return true;
        }
        return false;
    }

    void run() {
        std::array<Frame, MAXN + 1> frames;
        const int base = depth;
        int level = 0;
        if (max_count <= 0 || !open_frame(frames[0])) return;
        while (level >= 0) {
            depth = base + level;
            if (!next_choice(frames[level])) {
                --level;
                continue;
            }
            if (open_frame(frames[level + 1])) {
                ++level;
            } else if (found >= max_count) {
                return;
            }
        }
    }

    // True when every tile of every meadow is reached from the meadow's first tile through
    // orthogonal steps that stay inside the meadow; all meadows are grown at once.
    bool all_connected() const {
        Bits same_right{};  // tiles whose right neighbour is in the same meadow
        Bits same_down{};   // tiles whose neighbour below is in the same meadow
        Bits reached{};
        Bits all{};
        const uint64_t not_last_column = ~(COLUMN_0 << (n - 1));
        for (int m = 0; m < n; ++m) {
            const uint64_t first = meadow[m][first_word[m]];
            reached[first_word[m]] |= first & (~first + 1);
            for (int w = 0; w < W; ++w) {
                const uint64_t x = meadow[m][w];
                uint64_t below = x >> STRIDE;
                if (w + 1 < W) below |= meadow[m][w + 1] << (64 - STRIDE);
                all[w] |= x;
                same_right[w] |= x & (x >> 1) & not_last_column;
                same_down[w] |= x & below;
            }
        }
        while (true) {
            bool changed = false;
            for (int w = 0; w < W; ++w) {
                const uint64_t x = reached[w];
                uint64_t g = x | ((x & same_right[w]) << 1) | ((x >> 1) & same_right[w]) |
                             ((x & same_down[w]) << STRIDE) | ((x >> STRIDE) & same_down[w]);
                if (w > 0) g |= (reached[w - 1] & same_down[w - 1]) >> (64 - STRIDE);
                if (w + 1 < W) g |= (reached[w + 1] << (64 - STRIDE)) & same_down[w];
                changed |= g != x;
                reached[w] = g;
            }
            if (!changed) break;
        }
        return reached == all;
    }

    // Builds the meadows from a layout; false when an id is out of range or a meadow has no
    // tile, and with `check` also when a meadow is not connected (as regions_are_valid).
    bool build_meadows(const std::vector<int>& regions, bool check) {
        if (static_cast<int>(regions.size()) != n * n) return false;
        row_bits = (uint64_t{1} << n) - 1;
        const int* id = regions.data();
        for (int r = 0; r < n; ++r) {
            const int w = word_of(r);
            const int shift = shift_of(r);
            open[w] |= row_bits << shift;
            for (int c = 0; c < n; ++c) {
                const auto m = static_cast<unsigned>(*id++);
                if (m >= static_cast<unsigned>(n)) return false;
                meadow[m][w] |= uint64_t{1} << (shift + c);
            }
        }
        open_meadows = (1u << n) - 1u;
        for (int m = 0; m < n; ++m) {
            int first = -1;
            for (int w = 0; w < W; ++w) {
                if (meadow[m][w] == 0) continue;
                if (first < 0) first = w;
                last_word[m] = static_cast<uint8_t>(w);
            }
            if (first < 0) return false;
            first_word[m] = static_cast<uint8_t>(first);
        }
        return !check || all_connected();
    }

    // Marks the fixed and blocked tiles and seats the fixed friends; false when that already
    // ends the count.
    bool place_clues(const std::vector<int>& regions, const std::vector<int>& fixed_animals,
                     const std::vector<int>& blocked) {
        const int total = n * n;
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
            close(w, stamped[w]);
        return true;
    }
};

template <int W>
int run_count(int size, const std::vector<int>& regions, const std::vector<int>& fixed_animals,
              const std::vector<int>& blocked, int max_count, bool check, CountResult* out,
              PuzzleSolver::TwoSolutions* two) {
    Search<W> s;
    s.n = size;
    s.max_count = max_count;
    s.out = out;
    s.two = two;
    if (s.build_meadows(regions, check) && s.place_clues(regions, fixed_animals, blocked)) s.run();
    return s.found;
}

bool touching(int n, int a, int b) {
    return std::abs(a / n - b / n) <= 1 && std::abs(a % n - b % n) <= 1;
}

}  // namespace

// Outside the unnamed namespace, so the loader can resolve the clones. Solutions go to `out`,
// or, with `two`, at most two are held there; returns the count.
int count_with_search(int size, const std::vector<int>& regions,
                      const std::vector<int>& fixed_animals, const std::vector<int>& blocked,
                      int max_count, bool check, CountResult* out, PuzzleSolver::TwoSolutions* two);

TW_POPCOUNT_CLONES int count_with_search(int size, const std::vector<int>& regions,
                                         const std::vector<int>& fixed_animals,
                                         const std::vector<int>& blocked, int max_count, bool check,
                                         CountResult* out, PuzzleSolver::TwoSolutions* two) {
    if (size < 1 || size > PuzzleSolver::MAX_SIZE) return 0;
    if (size <= 8)
        return run_count<1>(size, regions, fixed_animals, blocked, max_count, check, out, two);
    if (size <= 12)
        return run_count<3>(size, regions, fixed_animals, blocked, max_count, check, out, two);
    return run_count<4>(size, regions, fixed_animals, blocked, max_count, check, out, two);
}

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
    result.count =
        count_with_search(size, regions, fixed_animals, blocked, max_count, true, &result, nullptr);
    return result;
}

PuzzleSolver::TwoSolutions PuzzleSolver::count_up_to_two(int size,
                                                         const std::vector<int>& regions) {
    TwoSolutions result;
    result.size = size;
    result.count = count_with_search(size, regions, {}, {}, 2, false, nullptr, &result);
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
