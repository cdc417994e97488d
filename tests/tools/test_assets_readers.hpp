// Just enough of PNG and WAV to check the committed assets without Qt or a media library: the
// headers the game relies on, read from the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

// Reads header fields from the bytes of a PNG or WAV and reports a problem as text in the result's
// error field. read_png takes big-endian numbers through be32 and checks every chunk it passes
// with crc32, while read_wav takes little-endian numbers through le and checks lengths only. Both
// walk from chunk to chunk by the stored length, and a field read past the end counts as zero.
// Callers look at error first, since the other fields may still hold defaults.
inline uint32_t be32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) |
           uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// Goes from the last byte down, so the byte at `at` ends up lowest: the bytes 44 AC read as
// 0xAC44, which is 44100.
inline uint32_t le(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) {
        const size_t i = at + static_cast<size_t>(k);
        v = (v << 8) | (i < b.size() ? static_cast<uint8_t>(b[i]) : 0u);
    }
    return v;
}

// The table is built once, on the first call, with one entry per byte value, so the loop below
// takes a whole byte at a time instead of eight single bits.
inline uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = -1;  // 2 RGB, 6 RGBA
    std::string error;     // empty when the file is whole
};

// Walks every chunk, checking its CRC, from the signature to IEND.
inline PngInfo read_png(std::string_view b) {
    PngInfo info;
    if (b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        info.error = "no PNG signature";
        return info;
    }
    size_t at = 8;
    bool idat = false;
    while (at + 12 <= b.size()) {
        const uint32_t len = be32(b, at);
        // The 12 bytes are the length, type and CRC around the data. A length that reaches past
        // the end leaves the loop and is reported as a cut file.
        if (at + 12 + len > b.size()) break;
        const std::string_view type = b.substr(at + 4, 4);
        // The CRC covers the four type bytes and the data, but not the length field before them.
        if (crc32(b.substr(at + 4, 4 + len)) != be32(b, at + 8 + len)) {
            info.error = "bad CRC in " + std::string(type);
            return info;
        }
        if (type == "IHDR" && len == 13) {
            info.width = be32(b, at + 8);
            info.height = be32(b, at + 12);
            info.bit_depth = static_cast<uint8_t>(b[at + 16]);
            info.colour_type = static_cast<uint8_t>(b[at + 17]);
        }
        idat = idat || type == "IDAT";
        if (type == "IEND") {
            // Width starts at 0, so this also catches a file whose IHDR never came or had the
            // wrong length.
            if (info.width == 0 || !idat) info.error = "no IHDR or IDAT";
            return info;
        }
        at += 12 + len;
    }
    info.error = "cut short before IEND";
    return info;
}

struct WavInfo {
    int format = 0;
    int channels = 0;
    uint32_t sample_rate = 0;
    int bits = 0;
    uint32_t data_bytes = 0;
    bool canonical = false;  // "fmt " of 16 bytes, then "data" at byte 36: a 44-byte header
    std::string error;
};

inline WavInfo read_wav(std::string_view b) {
    WavInfo info;
    if (b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        info.error = "not RIFF/WAVE";
        return info;
    }
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t len = le(b, at + 4, 4);
        if (id == "fmt " && len >= 16) {
            info.format = static_cast<int>(le(b, at + 8, 2));
            info.channels = static_cast<int>(le(b, at + 10, 2));
            info.sample_rate = le(b, at + 12, 4);
            info.bits = static_cast<int>(le(b, at + 22, 2));
            info.canonical = at == 12 && len == 16;
        } else if (id == "data") {
            info.data_bytes = len;
            // A 16-byte "fmt " at 12 ends at 12 + 8 + 16 = 36; "data" there puts the first sample
            // at byte 44.
            info.canonical = info.canonical && at == 36;
            if (at + 8 + len > b.size()) info.error = "data cut short";
            return info;
        }
        // RIFF pads odd chunks to an even length: a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + len + (len & 1u);
    }
    info.error = "no data chunk";
    return info;
}

}  // namespace tw::test
