// 16-bit mono PCM WAV files.
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>

namespace tw::sound {

namespace {

// Converts samples between doubles and 16-bit steps, and packs the steps into a WAV file in
// memory. Both conversions use this one scale, so decoded steps encode to the same values again,
// except -32768, which is held at -32767.
constexpr double FULL_SCALE = 32767.0;

void put_u32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFFu));
    }
}

void put_u16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>((v >> 8) & 0xFFu));
}

}  // namespace

std::vector<int16_t> to_pcm16(const Signal& signal) {
    std::vector<int16_t> pcm;
    pcm.reserve(signal.size());
    for (double x : signal) {
        // Clamping must come before the cast, since converting a double outside the range of
        // int16_t is undefined. An input of 0.5 gives 16383.5, which rounds up to 16384.
        const double step = std::clamp(std::floor(x * FULL_SCALE + 0.5), -FULL_SCALE, FULL_SCALE);
        pcm.push_back(static_cast<int16_t>(step));
    }
    return pcm;
}

Signal from_pcm16(const std::vector<int16_t>& pcm) {
    Signal signal;
    signal.reserve(pcm.size());
    for (int16_t v : pcm) {
        signal.push_back(double(v) / FULL_SCALE);
    }
    return signal;
}

std::string wav_bytes(const std::vector<int16_t>& pcm) {
    constexpr uint16_t CHANNELS = 1;
    constexpr uint16_t BITS = 16;
    constexpr uint16_t BLOCK = CHANNELS * BITS / 8;
    const auto data_bytes = static_cast<uint32_t>(pcm.size() * BLOCK);
    std::string out;
    out.reserve(WAV_HEADER_BYTES + data_bytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and length, hence 44 - 8 = 36.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);  // the size of the fmt chunk
    put_u16(out, 1);   // PCM
    put_u16(out, CHANNELS);
    put_u32(out, RATE);
    // Bytes per second: 44100 samples of 2 bytes make 88200.
    put_u32(out, RATE * BLOCK);
    put_u16(out, BLOCK);
    put_u16(out, BITS);
    out += "data";
    put_u32(out, data_bytes);
    for (int16_t v : pcm) {
        put_u16(out, static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace tw::sound
