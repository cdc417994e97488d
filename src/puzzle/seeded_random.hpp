// The generator's seeded source of uniform 32-bit draws: a permuted congruential generator
// (PCG32, XSH-RR output). Fully specified here, so a seed gives the same puzzle on every
// compiler and platform, and a draw costs a handful of instructions.
#pragma once

#include <cstdint>

namespace tw {

class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed) {
        _state = 0;
        next_u32();
        _state += seed;
        next_u32();
    }

    uint32_t next_u32() {
        const uint64_t old = _state;
        _state = old * MULTIPLIER + INCREMENT;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

  private:
    static constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
    static constexpr uint64_t INCREMENT = 1442695040888963407ULL;
    uint64_t _state = 0;
};

}  // namespace tw
