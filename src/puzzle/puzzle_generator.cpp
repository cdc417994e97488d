// Both generation methods. Every draw comes from the generator's own seeded rng, and
// within one call the attempts share one continuous sequence.
#include "puzzle/puzzle_generator.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "puzzle/region_utils.hpp"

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
    j = {{"ok", true},          {"size", r.size},        {"regions", r.regions},
         {"solution", r.solution}, {"clues", r.clues},    {"seed", r.seed},
         {"attempt", r.attempt},   {"complexity", r.complexity}};
    if (!r.generator.empty()) j["generator"] = r.generator;
}

void PuzzleGenerator::_reseed(int64_t seed_value) {
    const auto bits = static_cast<uint64_t>(seed_value);
    std::seed_seq seq{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    rng.seed(seq);
}

uint32_t PuzzleGenerator::_draw_mod(uint32_t k) { return static_cast<uint32_t>(rng()) % k; }

template <typename T>
void PuzzleGenerator::_shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i-- > 1;) {
        const size_t j = _draw_mod(static_cast<uint32_t>(i + 1));
        std::swap(list[i], list[j]);
    }
}

std::vector<int> PuzzleGenerator::_neighbour_meadows(int size, const std::vector<int>& regions,
                                                     int tile) const {
    const int r = tile / size;
    const int c = tile % size;
    const int next[4] = {r > 0 ? tile - size : -1, r + 1 < size ? tile + size : -1,
                         c > 0 ? tile - 1 : -1, c + 1 < size ? tile + 1 : -1};
    std::vector<int> out;
    for (int n : next) {
        if (n < 0 || regions[n] < 0) continue;
        if (std::find(out.begin(), out.end(), regions[n]) == out.end()) out.push_back(regions[n]);
    }
    return out;
}

void PuzzleGenerator::_grow(int size, std::vector<int>& regions, std::vector<int> pending) {
    std::vector<int> still;
    while (!pending.empty()) {
        still.clear();
        for (int tile : pending) {
            const std::vector<int> near = _neighbour_meadows(size, regions, tile);
            if (near.empty()) {
                still.push_back(tile);
                continue;
            }
            regions[tile] = near[_draw_mod(static_cast<uint32_t>(near.size()))];
        }
        pending.swap(still);
        _shuffle(pending);
    }
}

bool PuzzleGenerator::_grow_random_layout(int size, std::vector<int>& regions) {
    const int total = size * size;
    std::vector<int> tiles(total);
    std::iota(tiles.begin(), tiles.end(), 0);
    _shuffle(tiles);
    regions.assign(total, -1);
    for (int m = 0; m < size; ++m) regions[tiles[m]] = m;
    std::vector<int> pending(tiles.begin() + size, tiles.end());
    _shuffle(pending);
    _grow(size, regions, std::move(pending));
    return RegionUtils::regions_are_valid(size, regions);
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
    if (size >= CONSTRUCTIVE_FROM) return generate_unique_constructive(size, seed_value, max_attempts);
    GeneratorResult failed;
    failed.seed = seed_value;
    failed.size = size;
    if (size < 1) return failed;
    _reseed(seed_value);
    std::vector<int> regions;
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        if (!_grow_random_layout(size, regions)) continue;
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
        for (int r = 0; r < size; ++r) friends[r] = r * size + columns[r];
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
            std::vector<int> near = _neighbour_meadows(size, regions, tile);
            _shuffle(near);
            for (int meadow : near) {
                if (meadow == regions[tile]) continue;
                std::vector<int> trial = regions;
                trial[tile] = meadow;
                if (!RegionUtils::regions_are_valid(size, trial)) continue;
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
    const int total = size * size;
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        const std::vector<int> friends = _place_friends(size);
        if (friends.empty()) continue;
        std::vector<int> regions(total, -1);
        for (int k = 0; k < size; ++k) regions[friends[k]] = k;
        std::vector<int> pending;
        for (int i = 0; i < total; ++i) {
            if (regions[i] < 0) pending.push_back(i);
        }
        _shuffle(pending);
        _grow(size, regions, std::move(pending));
        if (!RegionUtils::regions_are_valid(size, regions)) continue;
        std::vector<int> solution;
        if (!_tighten(size, regions, solution)) continue;
        GeneratorResult out = _success(size, seed_value, attempt, regions, std::move(solution));
        out.generator = "constructive";
        return out;
    }
    return failed;
}

}  // namespace tw
