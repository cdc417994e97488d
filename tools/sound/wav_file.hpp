// 16-bit mono PCM WAV at 44.1 kHz with the canonical 44-byte header: the one layout every
// player, and the game's own raw-PCM fallback, reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace tw::sound {

inline constexpr size_t WAV_HEADER_BYTES = 44;

// Rounds to the nearest step; values beyond full scale are held at it.
std::vector<int16_t> to_pcm16(const Signal& signal);

Signal from_pcm16(const std::vector<int16_t>& pcm);

// The whole file, little-endian whatever the host.
std::string wav_bytes(const std::vector<int16_t>& pcm);

}  // namespace tw::sound
