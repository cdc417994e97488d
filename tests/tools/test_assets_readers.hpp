// Just enough of PNG, WAV, Ogg Theora and MP4 to check the committed assets without Qt or a
// media library: the headers the game relies on, read from the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

inline uint32_t be32(std::string_view b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) |
           uint32_t{static_cast<uint8_t>(b[at + 3])};
}

inline uint32_t le(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) {
        const size_t i = at + static_cast<size_t>(k);
        v = (v << 8) | (i < b.size() ? static_cast<uint8_t>(b[i]) : 0u);
    }
    return v;
}

inline uint64_t le64(std::string_view b, size_t at) {
    return uint64_t{le(b, at, 4)} | (uint64_t{le(b, at + 4, 4)} << 32);
}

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
        if (at + 12 + len > b.size()) break;
        const std::string_view type = b.substr(at + 4, 4);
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
            info.canonical = info.canonical && at == 36;
            if (at + 8 + len > b.size()) info.error = "data cut short";
            return info;
        }
        at += 8 + len + (len & 1u);
    }
    info.error = "no data chunk";
    return info;
}

struct TheoraInfo {
    uint32_t picture_w = 0;
    uint32_t picture_h = 0;
    uint32_t fps_num = 0;
    uint32_t fps_den = 0;
    uint64_t frames = 0;  // from the granule position of the last page
    std::string error;
};

// The identification header from the first page, and the frame count from the last one.
inline TheoraInfo read_ogg_theora(std::string_view b) {
    TheoraInfo info;
    if (b.substr(0, 4) != "OggS") {
        info.error = "no OggS page";
        return info;
    }
    const size_t segments = b.size() > 26 ? static_cast<uint8_t>(b[26]) : 0;
    const size_t packet = 27 + segments;
    if (b.substr(packet, 7) != std::string_view("\x80theora", 7)) {
        info.error = "first packet is not a Theora identification header";
        return info;
    }
    const std::string_view h = b.substr(packet + 7);
    auto be24 = [&](size_t at) { return be32(h, at) >> 8; };
    info.picture_w = be24(7);
    info.picture_h = be24(10);
    info.fps_num = be32(h, 15);
    info.fps_den = be32(h, 19);
    const int shift = static_cast<int>((be32(h, 33) >> 21) & 0x1Fu);  // after the 6-bit quality
    const bool counts_from_one = static_cast<uint8_t>(h[2]) >= 1;     // version 3.2.1 and later
    uint64_t granule = 0;
    for (size_t at = 0; at + 27 <= b.size();) {
        if (b.substr(at, 4) != "OggS") {
            info.error = "lost page sync";
            return info;
        }
        granule = le64(b, at + 6) != ~uint64_t{0} ? le64(b, at + 6) : granule;
        const size_t count = static_cast<uint8_t>(b[at + 26]);
        size_t body = 0;
        for (size_t k = 0; k < count && at + 27 + k < b.size(); ++k)
            body += static_cast<uint8_t>(b[at + 27 + k]);
        at += 27 + count + body;
    }
    info.frames =
        (granule >> shift) + (granule & ((uint64_t{1} << shift) - 1)) + (counts_from_one ? 0 : 1);
    return info;
}

struct Mp4Info {
    std::vector<std::string> top_boxes;  // in file order
    double seconds = 0;                  // from the movie header
    std::vector<std::string> handlers;   // one per track: "vide", "soun" …
};

inline void walk_mp4(std::string_view b, size_t from, size_t to, Mp4Info& info, bool top) {
    for (size_t at = from; at + 8 <= to;) {
        uint64_t len = be32(b, at);
        const std::string type(b.substr(at + 4, 4));
        size_t head = 8;
        if (len == 1) {
            len = (uint64_t{be32(b, at + 8)} << 32) | be32(b, at + 12);
            head = 16;
        } else if (len == 0) {
            len = to - at;
        }
        if (len < head || at + len > to) return;
        if (top) info.top_boxes.push_back(type);
        const size_t end = at + static_cast<size_t>(len);
        if (type == "moov" || type == "trak" || type == "mdia") {
            walk_mp4(b, at + head, end, info, false);
        } else if (type == "mvhd") {
            const bool wide = static_cast<uint8_t>(b[at + head]) == 1;
            const uint32_t scale = be32(b, at + head + (wide ? 20 : 12));
            const uint64_t duration =
                wide ? (uint64_t{be32(b, at + head + 24)} << 32) | be32(b, at + head + 28)
                     : be32(b, at + head + 16);
            info.seconds = scale ? static_cast<double>(duration) / scale : 0;
        } else if (type == "hdlr") {
            info.handlers.emplace_back(b.substr(at + head + 8, 4));
        }
        at = end;
    }
}

inline Mp4Info read_mp4(std::string_view b) {
    Mp4Info info;
    walk_mp4(b, 0, b.size(), info, true);
    return info;
}

}  // namespace tw::test
