// Builds the campaign: a pool of distinct generated boards per size, sorted easiest first,
// the teaching levels picked by the rule they teach, the rest spread over the easy part.
#include "campaign.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "characters/character_defs.hpp"
#include "lesson_checks.hpp"
#include "puzzle/puzzle_canon.hpp"
#include "puzzle/puzzle_generator.hpp"
#include "puzzle/puzzle_solver.hpp"
#include "puzzle/region_utils.hpp"

namespace tw::levels_tool {

namespace {

const std::vector<int> TUTORIAL(std::begin(Campaign::TUTORIAL_SOLUTION),
                                std::end(Campaign::TUTORIAL_SOLUTION));
const std::vector<int> OTHER_FOUR(std::begin(Campaign::OTHER_FOUR_SOLUTION),
                                  std::end(Campaign::OTHER_FOUR_SOLUTION));

std::string size_text(int size) {
    return std::to_string(size) + "x" + std::to_string(size);
}

// The number of ways to put one friend in each meadow, other rules aside: lopsided layouts
// with small meadows have fewer and start with more forced seats.
int64_t search_space_of(int size, const std::vector<int>& regions) {
    std::vector<int64_t> tiles(static_cast<size_t>(size), 0);
    for (int id : regions)
        ++tiles[static_cast<size_t>(id)];
    int64_t product = 1;
    for (int64_t t : tiles)
        product *= t;
    return product;
}

Level level_from(const GeneratorResult& r) {
    Level level;
    level.size = r.size;
    level.regions = r.regions;
    level.solution = r.solution;
    std::sort(level.solution.begin(), level.solution.end());
    level.seed = r.seed;
    level.grade = HumanGrade::grade(r.size, r.regions);
    level.classic = HumanGrade::grade(r.size, r.regions, Technique::FRIEND_REACH);
    level.search_space = search_space_of(r.size, r.regions);
    level.fingerprint = PuzzleCanon::fingerprint(r.size, r.regions, r.solution);
    return level;
}

// Boards that singles and stamp sweeps alone solve come first, then the rest; within each,
// the ladder's score, then the search space.
bool easier(const Level& a, const Level& b) {
    const bool a_guess = a.classic.guesses > 0;
    const bool b_guess = b.classic.guesses > 0;
    if (a_guess != b_guess) return b_guess;
    if (a.grade.score != b.grade.score) return a.grade.score < b.grade.score;
    if (a.search_space != b.search_space) return a.search_space < b.search_space;
    return a.seed < b.seed;
}

// The order the teaching levels are chosen in: the classic score, so that a better grader
// never moves the lessons that the tutorial and the tip cards were written for.
bool classic_easier(const Level& a, const Level& b) {
    if (a.classic.score != b.classic.score) return a.classic.score < b.classic.score;
    if (a.search_space != b.search_space) return a.search_space < b.search_space;
    return a.seed < b.seed;
}

// Distinct boards of one size that no earlier level has used, easiest first.
std::vector<Level> make_pool(int size, int tries, int64_t master,
                             const std::set<std::string>& taken) {
    PuzzleGenerator generator;
    std::set<std::string> seen;
    std::vector<Level> pool;
    for (int k = 0; k < tries; ++k) {
        const GeneratorResult r =
            generator.generate_unique(size, Campaign::seed_for(master, size, k));
        if (!r.ok) continue;
        Level level = level_from(r);
        if (taken.count(level.fingerprint) > 0 || !seen.insert(level.fingerprint).second) continue;
        pool.push_back(std::move(level));
    }
    std::sort(pool.begin(), pool.end(), easier);
    return pool;
}

// The first board of the pool, classically easiest first, that needs no classic guess, `fits`
// and has the highest `merit`.
template <typename Fits, typename Merit>
int best_of(const std::vector<Level>& pool, Fits fits, Merit merit) {
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return classic_easier(pool[a], pool[b]); });
    int best = -1;
    int best_merit = 0;
    for (size_t i : order) {
        if (pool[i].classic.guesses != 0 || !fits(pool[i])) continue;
        const int m = merit(pool[i]);
        if (best < 0 || m > best_merit) {
            best = static_cast<int>(i);
            best_merit = m;
        }
    }
    return best;
}

// Level 1: the tutorial's own tiles, solved without a guess; best when each tile the
// tutorial points at, in its order, is also forced at that moment (a one-tile meadow on
// tile 2 does it: the rows then force 4, 11 and 13 in turn).
int pick_tutorial(const std::vector<Level>& pool) {
    return best_of(
        pool, [](const Level& c) { return c.solution == TUTORIAL; },
        [](const Level& c) { return forced_in_order(c.size, c.regions, TUTORIAL); });
}

// Level 2, "one friend in every row and every column": the other 4x4 arrangement, so it is
// not level 1 again; as many seats as possible forced by a row or a column, and among those
// as few as possible that need the touch rule.
int pick_rows_and_columns(const std::vector<Level>& pool) {
    return best_of(
        pool, [](const Level& c) { return c.solution == OTHER_FOUR; },
        [](const Level& c) {
            const SinglesReplay replay = replay_singles(c.size, c.regions, true);
            return replay.solved ? replay.line_seats * (c.size + 1) - replay.touch_seats : -1;
        });
}

// Level 3, "friends need space": stuck without the touch rule, and the touch rule forces
// as many seats as possible.
int pick_touch(const std::vector<Level>& pool) {
    return best_of(
        pool, [](const Level& c) { return !replay_singles(c.size, c.regions, false).solved; },
        [](const Level& c) {
            const SinglesReplay replay = replay_singles(c.size, c.regions, true);
            return replay.solved ? replay.touch_seats : -1;
        });
}

int pick_lesson(int slot, const std::vector<Level>& pool) {
    switch (slot) {
        case 1:
            return pick_tutorial(pool);
        case 2:
            return pick_rows_and_columns(pool);
        case 3:
            return pick_touch(pool);
        default:
            return -1;
    }
}

const char* lesson_name(int slot) {
    switch (slot) {
        case 1:
            return "the tutorial board (solution 2, 4, 11, 13 without a guess)";
        case 2:
            return "a board forced by its rows and columns (solution 1, 7, 8, 14)";
        default:
            return "a board that needs the touch rule";
    }
}

constexpr int LESSON_SLOTS = 3;

// k evenly spaced positions in lo..hi-1; hi - lo must be at least k.
void spread(size_t lo, size_t hi, size_t k, std::vector<size_t>& out) {
    for (size_t j = 0; j < k; ++j)
        out.push_back(lo + j * (hi - lo) / k);
}

// Fills slots first..last of one size from its pool. The slots before FIRST_GUESS_SLOT come
// from the boards that need no guess; the others from the rest of the easy part.
bool fill_stretch(const SizeStretch& stretch, int first, std::vector<Level> pool,
                  BuildResult& out) {
    const std::string name = size_text(stretch.size);
    int slot = first;
    for (; slot <= stretch.last_slot && slot <= LESSON_SLOTS; ++slot) {
        const int index = pick_lesson(slot, pool);
        if (index < 0) {
            out.error = "no " + name + " board fits level " + std::to_string(slot) + ", " +
                        lesson_name(slot);
            return false;
        }
        out.levels.push_back(pool[static_cast<size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
    const int span = stretch.last_slot - slot + 1;
    const auto wanted = static_cast<size_t>(span);
    const auto guess_free = static_cast<size_t>(
        std::clamp(Campaign::FIRST_GUESS_SLOT - slot, 0, stretch.last_slot - slot + 1));
    // Boards without a classic guess lead the pool.
    size_t zero = 0;
    while (zero < pool.size() && pool[zero].classic.guesses == 0)
        ++zero;
    const size_t lower =
        std::max(wanted, pool.size() * static_cast<size_t>(Campaign::LOWER_PART_PERCENT) / 100);
    if (guess_free > zero) {
        out.error = "only " + std::to_string(zero) + " " + name + " boards need no guess, " +
                    std::to_string(guess_free) + " wanted";
        return false;
    }
    const size_t guess_free_end = guess_free > 0 ? std::max(guess_free, std::min(zero, lower)) : 0;
    const size_t end = std::max(guess_free_end + (wanted - guess_free), lower);
    if (end > pool.size()) {
        out.error = "only " + std::to_string(pool.size()) + " distinct " + name + " boards, " +
                    std::to_string(end) + " wanted";
        return false;
    }
    std::vector<size_t> positions;
    spread(0, guess_free_end, guess_free, positions);
    spread(guess_free_end, end, wanted - guess_free, positions);
    for (size_t p : positions)
        out.levels.push_back(pool[p]);
    return true;
}

// Every level must have one solution, the stored one, and a fingerprint of its own.
bool check_levels(BuildResult& out) {
    std::set<std::string> fingerprints;
    for (const Level& level : out.levels) {
        const std::string where = "level " + std::to_string(level.id);
        if (!RegionUtils::regions_are_valid(level.size, level.regions)) {
            out.error = where + " has a broken layout";
            return false;
        }
        const CountResult counted = PuzzleSolver::count_solutions(level.size, level.regions);
        std::vector<int> found = counted.count == 1 ? counted.solutions[0] : std::vector<int>{};
        std::sort(found.begin(), found.end());
        if (counted.count != 1 || found != level.solution) {
            out.error = where + " does not have its stored solution as the only one";
            return false;
        }
        if (!fingerprints.insert(level.fingerprint).second) {
            out.error = where + " repeats an earlier board";
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<SizeStretch>& Campaign::stretches() {
    // 4x4 boards leave little to find, so they only carry the tutorial and the rows-and-
    // columns lesson; the touch lesson needs a 5x5, and sizes never shrink.
    static const std::vector<SizeStretch> table = {
        {4, 2, 2000},  {5, 24, 300},  {6, 55, 400},   {7, 100, 200},
        {8, 160, 240}, {9, 230, 280}, {10, 300, 280},
    };
    return table;
}

int64_t Campaign::seed_for(int64_t master, int size, int k) {
    return master * 1000003 + int64_t{size} * 10007 + k;
}

BuildResult build_campaign(int64_t master_seed) {
    BuildResult out;
    std::set<std::string> taken;
    int first = 1;
    for (const SizeStretch& stretch : Campaign::stretches()) {
        std::vector<Level> pool = make_pool(stretch.size, stretch.pool, master_seed, taken);
        if (!fill_stretch(stretch, first, std::move(pool), out)) return out;
        for (int slot = first; slot <= stretch.last_slot; ++slot) {
            Level& level = out.levels[static_cast<size_t>(slot - 1)];
            level.id = slot;
            level.animal = std::string(
                CharacterDefs::CAST[static_cast<size_t>(slot - 1) % CharacterDefs::CAST.size()].id);
            taken.insert(level.fingerprint);
        }
        first = stretch.last_slot + 1;
    }
    out.ok = check_levels(out);
    return out;
}

}  // namespace tw::levels_tool
