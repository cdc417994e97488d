// Both generation methods. Every draw comes from the generator's own seeded rng, and
// within one call the attempts share one continuous sequence.
#include "puzzle/puzzle_generator.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

namespace tw {

namespace {
constexpr int PLACE_TRIES = 400;
constexpr int TIGHTEN_ROUNDS = 48;
// Repair rounds of one layout before it is grown afresh; far more than any layout needs.
constexpr int REPAIR_ROUNDS = 2000;

// x mod k by multiplication (Lemire, Kaser and Kurz): with m = floor((2^64 - 1) / k) + 1,
// the remainder is the high word of (m * x mod 2^64) * k. Exact for every 32-bit x and k,
// so each draw keeps its value; one table entry per divisor the generator uses.
constexpr int FAST_MOD_LIMIT = PuzzleSolver::MAX_SIZE * PuzzleSolver::MAX_SIZE;

constexpr std::array<uint64_t, FAST_MOD_LIMIT + 1> fast_mod_table() {
    std::array<uint64_t, FAST_MOD_LIMIT + 1> m{};
    for (int k = 1; k <= FAST_MOD_LIMIT; ++k)
        m[k] = UINT64_MAX / static_cast<uint64_t>(k) + 1;
    return m;
}

constexpr std::array<uint64_t, FAST_MOD_LIMIT + 1> FAST_MOD = fast_mod_table();

__extension__ using Wide = unsigned __int128;

inline uint32_t fast_mod(uint32_t x, uint32_t k) {
    if (k > static_cast<uint32_t>(FAST_MOD_LIMIT)) return x % k;
    return static_cast<uint32_t>((static_cast<Wide>(FAST_MOD[k] * x) * k) >> 64);
}

// A draw modulo k from `rng`.
inline uint32_t draw_mod(SeededRandom& rng, uint32_t k) {
    return fast_mod(rng.next_u32(), k);
}

// Shuffles `count` entries in place: for i from the last down to 1, swap i with a draw
// modulo i + 1. Works on a local copy of the generator, written back at the end, so the
// compiler keeps its state in a register.
template <typename T>
void shuffle_entries(SeededRandom& rng, T* list, size_t count) {
    SeededRandom local = rng;
    for (size_t i = count; i-- > 1;) {
        const size_t j = draw_mod(local, static_cast<uint32_t>(i + 1));
        std::swap(list[i], list[j]);
    }
    rng = local;
}

}  // namespace

void to_json(nlohmann::json& j, const GeneratorResult& r) {
    if (!r.ok) {
        j = {{"ok", false}, {"seed", r.seed}, {"size", r.size}};
        return;
    }
    j = {
        {"ok", true},       {"size", r.size}, {"regions", r.regions}, {"solution", r.solution},
        {"clues", r.clues}, {"seed", r.seed}, {"attempt", r.attempt}, {"complexity", r.complexity}};
    if (!r.generator.empty()) j["generator"] = r.generator;
}

void PuzzleGenerator::_reseed(int64_t seed_value) {
    rng.reseed(static_cast<uint64_t>(seed_value));
}

uint32_t PuzzleGenerator::_draw_mod(uint32_t k) {
    return draw_mod(rng, k);
}

template <typename T>
void PuzzleGenerator::_shuffle(std::vector<T>& list) {
    shuffle_entries(rng, list.data(), list.size());
}

namespace {

// Up to four distinct meadow ids, in the order met looking up, down, left, right.
struct Near {
    std::array<int, 4> ids{};
    int count = 0;
};

// `regions` holds one extra slot, always -1, that off-board neighbours point at, so the
// scan needs no bounds tests; repeats are skipped with a bit per meadow id (ids < 32).
Near near_meadows(const std::vector<int>& regions, const std::array<int, 4>& next) {
    Near out;
    uint32_t seen = 0;
    // Without branches: whether a neighbour is assigned or new is a coin toss to the CPU.
    for (int n : next) {
        const int id = regions[n];
        const uint32_t assigned = static_cast<uint32_t>(~(id >> 31));  // all ones when id >= 0
        const uint32_t bit = (1u << (static_cast<uint32_t>(id) & 31u)) & assigned;
        out.ids[out.count] = id;
        out.count += static_cast<int>((bit & ~seen) >> (static_cast<uint32_t>(id) & 31u));
        seen |= bit;
    }
    return out;
}

}  // namespace

void PuzzleGenerator::_index_neighbours(int size) {
    if (_neighbours_size == size) return;
    _neighbours_size = size;
    _neighbours.resize(static_cast<size_t>(size) * size);
    for (int r = 0, t = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c, ++t) {
            const int off = size * size;  // the padding slot
            _neighbours[t] = {r > 0 ? t - size : off, r + 1 < size ? t + size : off,
                              c > 0 ? t - 1 : off, c + 1 < size ? t + 1 : off};
        }
    }
}

std::vector<int> PuzzleGenerator::_neighbour_meadows(const std::vector<int>& regions, int tile) {
    std::vector<int> out;
    for (int next : _neighbours[tile]) {
        if (next >= static_cast<int>(regions.size())) continue;  // off the board
        const int id = regions[next];
        if (id >= 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

// A pass visits the pending tiles in order; only those on the frontier (beside an assigned
// tile, which a flag per tile tells at once) look up their neighbour meadows and draw. The
// loop works on raw pointers and a local copy of the generator, so nothing is reloaded
// after each store.
void PuzzleGenerator::_grow(std::vector<int>& regions, std::vector<int>& pending) {
    const size_t total = regions.size();
    regions.push_back(-1);  // the padding slot, removed again below
    _frontier.assign(total + 1, 0);
    _still.resize(pending.size());
    int* region = regions.data();
    char* frontier = _frontier.data();
    const std::array<int, 4>* next = _neighbours.data();
    const auto mark_around = [&](int tile) {
        for (int n : next[tile])
            frontier[n] = 1;
    };
    for (size_t t = 0; t < total; ++t) {
        if (region[t] >= 0) mark_around(static_cast<int>(t));
    }
    SeededRandom local = rng;
    int* left = pending.data();
    size_t count = pending.size();
    int* kept = _still.data();
    while (count > 0) {
        size_t still = 0;
        for (size_t k = 0; k < count; ++k) {
            const int tile = left[k];
            if (!frontier[tile]) {
                kept[still++] = tile;
                continue;
            }
            const Near near = near_meadows(regions, next[tile]);
            region[tile] = near.ids[draw_mod(local, static_cast<uint32_t>(near.count))];
            mark_around(tile);
        }
        std::swap(left, kept);
        count = still;
        shuffle_entries(local, left, count);
    }
    rng = local;
    pending.clear();
    regions.pop_back();
}

void PuzzleGenerator::_grow_random_layout(int size, std::vector<int>& regions) {
    const int total = size * size;
    _tiles.resize(total);
    std::iota(_tiles.begin(), _tiles.end(), 0);
    _shuffle(_tiles);
    regions.assign(total, -1);
    for (int m = 0; m < size; ++m)
        regions[_tiles[m]] = m;
    _pending.assign(_tiles.begin() + size, _tiles.end());
    _shuffle(_pending);
    _grow(regions, _pending);
}

GeneratorResult PuzzleGenerator::_success(int size, int64_t seed, int attempt,
                                          std::vector<int> regions,
                                          std::vector<int> solution) const {
    GeneratorResult out;
    out.ok = true;
    out.size = size;
    out.complexity = PuzzleSolver::estimate_complexity(size, regions);
    out.regions = std::move(regions);
    out.solution = std::move(solution);
    out.clues.assign(static_cast<size_t>(size) * size, -1);
    out.seed = seed;
    out.attempt = attempt;
    return out;
}

GeneratorResult PuzzleGenerator::generate_unique(int size, int64_t seed_value, int max_attempts) {
    if (size >= CONSTRUCTIVE_FROM)
        return generate_unique_constructive(size, seed_value, max_attempts);
    GeneratorResult failed;
    failed.seed = seed_value;
    failed.size = size;
    if (size < 1) return failed;
    _reseed(seed_value);
    _index_neighbours(size);
    std::vector<int> regions;
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        // Every meadow grows from its seed through orthogonal neighbours, so the layout is
        // valid and the counter need not check it.
        _grow_random_layout(size, regions);
        const PuzzleSolver::TwoSolutions counted = PuzzleSolver::count_up_to_two(size, regions);
        if (counted.count != 1) continue;
        return _success(size, seed_value, attempt, regions, counted.solution(0));
    }
    return failed;
}

std::vector<int> PuzzleGenerator::_place_friends(int size) {
    std::vector<int> columns(size);
    std::iota(columns.begin(), columns.end(), 0);
    for (int t = 0; t < PLACE_TRIES; ++t) {
        _shuffle(columns);
        bool fits = true;
        for (int r = 1; r < size && fits; ++r) {
            // Rows and columns are distinct, so only the row above can touch.
            fits = std::abs(columns[r] - columns[r - 1]) > 1;
        }
        if (!fits) continue;
        std::vector<int> friends(size);
        for (int r = 0; r < size; ++r)
            friends[r] = r * size + columns[r];
        return friends;
    }
    return {};
}

bool PuzzleGenerator::_tighten(int size, std::vector<int>& regions, std::vector<int>& solution) {
    // The grown layout is valid, and each accepted trial was checked where it could break:
    // the meadow that gave its tile away.
    for (int round = 0; round < TIGHTEN_ROUNDS; ++round) {
        const PuzzleSolver::TwoSolutions counted = PuzzleSolver::count_up_to_two(size, regions);
        if (counted.count == 1) {
            solution = counted.solution(0);
            return true;
        }
        if (counted.count < 2) return false;
        // The second solution's friends that the first does not have.
        const auto first = counted.tiles[0].begin();
        std::vector<int> extra;
        for (int k = 0; k < size; ++k) {
            const int t = counted.tiles[1][k];
            if (std::find(first, first + size, t) == first + size) extra.push_back(t);
        }
        _shuffle(extra);
        Gift gift = Gift::NONE;
        for (size_t e = 0; e < extra.size() && gift == Gift::NONE; ++e)
            gift = _give_tile_away(size, regions, extra[e], solution);
        if (gift == Gift::UNIQUE) return true;
        if (gift == Gift::NONE) return false;
    }
    return false;
}

PuzzleGenerator::Gift PuzzleGenerator::_give_tile_away(int size, std::vector<int>& regions,
                                                       int tile, std::vector<int>& solution) {
    std::vector<int> near = _neighbour_meadows(regions, tile);
    _shuffle(near);
    for (int meadow : near) {
        if (meadow == regions[tile]) continue;
        std::vector<int> trial = regions;
        trial[tile] = meadow;
        // Only the meadow that lost the tile can have come apart; an invalid trial counts as
        // no solution.
        if (!_meadow_connected(trial, regions[tile])) continue;
        const PuzzleSolver::TwoSolutions tried = PuzzleSolver::count_up_to_two(size, trial);
        if (tried.count == 1) {
            regions = std::move(trial);
            solution = tried.solution(0);
            return Gift::UNIQUE;
        }
        if (tried.count == 2) {
            regions = std::move(trial);
            return Gift::STILL_TWO;
        }
    }
    return Gift::NONE;
}

bool PuzzleGenerator::_meadow_connected(const std::vector<int>& regions, int meadow) {
    const int total = static_cast<int>(regions.size());
    int first = -1;
    int tiles = 0;
    for (int t = 0; t < total; ++t) {
        if (regions[t] != meadow) continue;
        if (first < 0) first = t;
        ++tiles;
    }
    if (first < 0) return false;
    _reached.assign(total, 0);
    _still.assign(1, first);
    _reached[first] = 1;
    int reached = 1;
    while (!_still.empty()) {
        const int t = _still.back();
        _still.pop_back();
        for (int next : _neighbours[t]) {
            if (next >= total || _reached[next] || regions[next] != meadow) continue;
            _reached[next] = 1;
            ++reached;
            _still.push_back(next);
        }
    }
    return reached == tiles;
}

std::vector<int> PuzzleGenerator::_grow_around(int size, const std::vector<int>& friends) {
    const int total = size * size;
    std::vector<int> regions(total, -1);
    for (int k = 0; k < size; ++k)
        regions[friends[k]] = k;
    _pending.clear();
    for (int i = 0; i < total; ++i) {
        if (regions[i] < 0) _pending.push_back(i);
    }
    _shuffle(_pending);
    _grow(regions, _pending);
    return regions;
}

// Moves `tile` from its meadow into the neighbour meadow `into`, together with every part of
// its old meadow that no longer reaches the old meadow's planted friend. Both meadows stay
// connected, and no planted friend moves (the tile itself is never one).
void PuzzleGenerator::_carve(std::vector<int>& regions, int tile, int into, int anchor) {
    const int total = static_cast<int>(regions.size());
    const int own = regions[tile];
    regions[tile] = into;
    _reached.assign(total, 0);
    _still.assign(1, anchor);
    _reached[anchor] = 1;
    while (!_still.empty()) {
        const int t = _still.back();
        _still.pop_back();
        for (int next : _neighbours[t]) {
            if (next >= total || _reached[next] || regions[next] != own) continue;
            _reached[next] = 1;
            _still.push_back(next);
        }
    }
    for (int t = 0; t < total; ++t) {
        if (regions[t] == own && !_reached[t]) regions[t] = into;
    }
}

// The first neighbour meadow of `tile` other than its own, in a random order; -1 when the
// tile lies inside its meadow.
int PuzzleGenerator::_other_meadow_beside(const std::vector<int>& regions, int tile) {
    std::vector<int> near = _neighbour_meadows(regions, tile);
    _shuffle(near);
    for (int meadow : near) {
        if (meadow != regions[tile]) return meadow;
    }
    return -1;
}

// Rules out a solution other than the planted one. Carving one of its friends that the
// planted ones do not share into a neighbour meadow puts two of its friends in one meadow.
// When each of them lies inside its meadow, the meadow's edge nearest to one of them is
// carved away instead, which brings that friend a step closer to an edge for the next round.
bool PuzzleGenerator::_rule_out(std::vector<int>& regions, const std::vector<int>& friends,
                                const std::vector<char>& planted, std::vector<int> extra) {
    _shuffle(extra);
    for (int tile : extra) {
        const int into = _other_meadow_beside(regions, tile);
        if (into < 0) continue;
        _carve(regions, tile, into, friends[regions[tile]]);
        return true;
    }
    const int total = static_cast<int>(regions.size());
    for (int tile : extra) {
        const int own = regions[tile];
        // Breadth-first through the meadow to the nearest edge tile that may move.
        std::vector<int> queue{tile};
        std::vector<char> seen(regions.size(), 0);
        seen[tile] = 1;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int t = queue[q];
            const int into = planted[t] ? -1 : _other_meadow_beside(regions, t);
            if (into >= 0) {
                _carve(regions, t, into, friends[own]);
                return true;
            }
            for (int next : _neighbours[t]) {
                if (next >= total || seen[next] || regions[next] != own) continue;
                seen[next] = 1;
                queue.push_back(next);
            }
        }
    }
    return false;
}

// The planted friends always solve the layout, so a count of 2 has found another solution,
// which is ruled out; until only the planted one is left.
bool PuzzleGenerator::_repair(int size, const std::vector<int>& friends, std::vector<int>& regions,
                              std::vector<int>& solution) {
    std::vector<char> planted(regions.size(), 0);
    for (int f : friends)
        planted[f] = 1;
    for (int round = 0; round < REPAIR_ROUNDS; ++round) {
        const PuzzleSolver::TwoSolutions counted = PuzzleSolver::count_up_to_two(size, regions);
        if (counted.count == 1) {
            solution = counted.solution(0);
            return true;
        }
        if (counted.count != 2) return false;
        std::vector<int> extra;
        for (const auto& found : counted.tiles) {
            for (int k = 0; k < size; ++k) {
                if (!planted[found[k]]) extra.push_back(found[k]);
            }
            if (!extra.empty()) break;
        }
        if (!_rule_out(regions, friends, planted, std::move(extra))) return false;
    }
    return false;
}

GeneratorResult PuzzleGenerator::_generate_by_repair(int size, int64_t seed_value,
                                                     int max_attempts) {
    GeneratorResult failed;
    failed.seed = seed_value;
    failed.size = size;
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        const std::vector<int> friends = _place_friends(size);
        if (friends.empty()) continue;
        std::vector<int> regions = _grow_around(size, friends);
        std::vector<int> solution;
        if (!_repair(size, friends, regions, solution)) continue;
        GeneratorResult out = _success(size, seed_value, attempt, regions, std::move(solution));
        out.generator = "constructive";
        return out;
    }
    return failed;
}

GeneratorResult PuzzleGenerator::generate_unique_constructive(int size, int64_t seed_value,
                                                              int max_attempts) {
    GeneratorResult failed;
    failed.seed = seed_value;
    failed.size = size;
    if (size < 1 || size > PuzzleSolver::MAX_SIZE) return failed;
    _reseed(seed_value);
    _index_neighbours(size);
    if (size >= REPAIR_FROM) return _generate_by_repair(size, seed_value, max_attempts);
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        const std::vector<int> friends = _place_friends(size);
        if (friends.empty()) continue;
        std::vector<int> regions = _grow_around(size, friends);
        std::vector<int> solution;  // tightening rejects an invalid layout at its first count
        if (!_tighten(size, regions, solution)) continue;
        GeneratorResult out = _success(size, seed_value, attempt, regions, std::move(solution));
        out.generator = "constructive";
        return out;
    }
    return failed;
}

}  // namespace tw
