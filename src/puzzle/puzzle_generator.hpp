// Makes meadow layouts with exactly one solution from a seed: random growth up to 8x8,
// the constructive method (friends first, then tightening) from 9x9, and from 11x11 the
// constructive method that repairs the grown layout until only its friends solve it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/puzzle_solver.hpp"
#include "puzzle/seeded_random.hpp"

namespace tw {

struct GeneratorResult {
    bool ok = false;
    int size = 0;
    std::vector<int> regions;
    std::vector<int> solution;  // in the order the counter seated it
    std::vector<int> clues;     // all -1
    int64_t seed = 0;
    int attempt = 0;
    ComplexityRecord complexity;
    std::string generator;  // "constructive", or empty for random growth
};

// A failed result carries only `ok`, `seed` and `size`.
void to_json(nlohmann::json& j, const GeneratorResult& r);

class PuzzleGenerator {
  public:
    static constexpr int CONSTRUCTIVE_FROM = 9;
    // From this side on the constructive method repairs its layout instead of giving up on
    // it: it always finds a puzzle, where tightening by chance rarely does on large boards.
    static constexpr int REPAIR_FROM = 11;

    GeneratorResult generate_unique(int size, int64_t seed_value, int max_attempts = 800);
    GeneratorResult generate_unique_constructive(int size, int64_t seed_value,
                                                 int max_attempts = 400);

  private:
    SeededRandom rng;
    // Scratch lists reused across attempts, so the attempt loop does not allocate.
    std::vector<int> _tiles;
    std::vector<int> _pending;
    std::vector<int> _still;
    std::vector<char> _frontier;  // per tile: beside an assigned tile
    std::vector<char> _reached;
    // Orthogonal neighbours of every tile (up, down, left, right); off the board they
    // point at a padding slot past the last tile.
    std::vector<std::array<int, 4>> _neighbours;
    int _neighbours_size = 0;

    void _reseed(int64_t seed_value);
    uint32_t _draw_mod(uint32_t k);
    template <typename T>
    void _shuffle(std::vector<T>& list);
    void _index_neighbours(int size);
    std::vector<int> _neighbour_meadows(const std::vector<int>& regions, int tile);
    void _grow(std::vector<int>& regions, std::vector<int>& pending);
    void _grow_random_layout(int size, std::vector<int>& regions);
    std::vector<int> _place_friends(int size);
    std::vector<int> _grow_around(int size, const std::vector<int>& friends);
    bool _meadow_connected(const std::vector<int>& regions, int meadow);
    bool _tighten(int size, std::vector<int>& regions, std::vector<int>& solution);
    // What giving one tile to a neighbouring meadow did: the layout has one solution now,
    // still two, or no neighbour could take the tile.
    enum class Gift { UNIQUE, STILL_TWO, NONE };
    Gift _give_tile_away(int size, std::vector<int>& regions, int tile, std::vector<int>& solution);
    void _carve(std::vector<int>& regions, int tile, int into, int anchor);
    int _other_meadow_beside(const std::vector<int>& regions, int tile);
    bool _rule_out(std::vector<int>& regions, const std::vector<int>& friends,
                   const std::vector<char>& planted, std::vector<int> extra);
    bool _repair(int size, const std::vector<int>& friends, std::vector<int>& regions,
                 std::vector<int>& solution);
    GeneratorResult _generate_by_repair(int size, int64_t seed_value, int max_attempts);
    GeneratorResult _success(int size, int64_t seed, int attempt, std::vector<int> regions,
                             std::vector<int> solution) const;
};

}  // namespace tw
