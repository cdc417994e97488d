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
    return rng.next_u32() % k;
}

template <typename T>
void PuzzleGenerator::_shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i-- > 1;) {
        const size_t j = _draw_mod(static_cast<uint32_t>(i + 1));
        std::swap(list[i], list[j]);
    }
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
    for (int n : next) {
        const int id = regions[n];
        const uint32_t bit = id >= 0 ? (1u << id) : 0u;
        out.ids[out.count] = id;
        out.count += (bit & ~seen) != 0 ? 1 : 0;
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
    _padded.assign(regions.begin(), regions.end());
    _padded.push_back(-1);
    const Near near = near_meadows(_padded, _neighbours[tile]);
    return std::vector<int>(near.ids.begin(), near.ids.begin() + near.count);
}

void PuzzleGenerator::_grow(std::vector<int>& regions, std::vector<int>& pending) {
    regions.push_back(-1);  // the padding slot, removed again below
    while (!pending.empty()) {
        _still.clear();
        for (int tile : pending) {
            const Near near = near_meadows(regions, _neighbours[tile]);
            if (near.count == 0) {
                _still.push_back(tile);
                continue;
            }
            regions[tile] = near.ids[_draw_mod(static_cast<uint32_t>(near.count))];
        }
        pending.swap(_still);
        _shuffle(pending);
    }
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
        // The counter checks the layout first and finds nothing in an invalid one, which is
        // the same as rejecting it here.
        _grow_random_layout(size, regions);
        CountResult counted = PuzzleSolver::count_solutions(size, regions, {}, {}, 2);
        if (counted.count != 1) continue;
        return _success(size, seed_value, attempt, regions, std::move(counted.solutions[0]));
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
    for (int round = 0; round < TIGHTEN_ROUNDS; ++round) {
        CountResult counted = PuzzleSolver::count_solutions(size, regions, {}, {}, 2);
        if (counted.count == 1) {
            solution = std::move(counted.solutions[0]);
            return true;
        }
        if (counted.count < 2) return false;
        const std::vector<int>& first = counted.solutions[0];
        std::vector<int> extra;
        for (int t : counted.solutions[1]) {
            if (std::find(first.begin(), first.end(), t) == first.end()) extra.push_back(t);
        }
        _shuffle(extra);
        bool taken = false;
        for (size_t e = 0; e < extra.size() && !taken; ++e) {
            const int tile = extra[e];
            std::vector<int> near = _neighbour_meadows(regions, tile);
            _shuffle(near);
            for (int meadow : near) {
                if (meadow == regions[tile]) continue;
                std::vector<int> trial = regions;
                trial[tile] = meadow;
                // An invalid trial counts as no solution: the same as skipping it.
                CountResult tried = PuzzleSolver::count_solutions(size, trial, {}, {}, 2);
                if (tried.count == 1) {
                    regions = std::move(trial);
                    solution = std::move(tried.solutions[0]);
                    return true;
                }
                if (tried.count == 2) {
                    regions = std::move(trial);
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) return false;
    }
    return false;
}

GeneratorResult PuzzleGenerator::generate_unique_constructive(int size, int64_t seed_value,
                                                              int max_attempts) {
    GeneratorResult failed;
    failed.seed = seed_value;
    failed.size = size;
    if (size < 1 || size > PuzzleSolver::MAX_SIZE) return failed;
    _reseed(seed_value);
    _index_neighbours(size);
    const int total = size * size;
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        const std::vector<int> friends = _place_friends(size);
        if (friends.empty()) continue;
        std::vector<int> regions(total, -1);
        for (int k = 0; k < size; ++k)
            regions[friends[k]] = k;
        _pending.clear();
        for (int i = 0; i < total; ++i) {
            if (regions[i] < 0) _pending.push_back(i);
        }
        _shuffle(_pending);
        _grow(regions, _pending);
        std::vector<int> solution;  // tightening rejects an invalid layout at its first count
        if (!_tighten(size, regions, solution)) continue;
        GeneratorResult out = _success(size, seed_value, attempt, regions, std::move(solution));
        out.generator = "constructive";
        return out;
    }
    return failed;
}

}  // namespace tw
