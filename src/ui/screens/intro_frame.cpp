/*
 * Turns a mapped video frame into a stretched RGB32 picture by nearest-pixel sampling, and judges
 * whether such a picture is more than near-black. intro_frame_image() maps the frame, picks a
 * converter by pixel format and unmaps again once the pixels are copied out. The YUV path builds
 * its colour tables afresh for each frame from the frame's own format, then walks the target
 * pixels through precomputed source columns and rows. The RGB path shares that sampling and
 * differs only in where each channel's byte lies. No state is kept between calls.
 */
#include "ui/screens/intro_frame.hpp"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tw {

namespace {

// YCbCr to RGB as table lookups: each channel is the luma term plus one or two chroma terms,
// clamped through a table, so a pixel costs loads and adds only.
struct Tables {
    std::array<int16_t, 256> y{};
    std::array<int16_t, 256> rv{}, gu{}, gv{}, bu{};
    std::array<uint8_t, 1024> clamp{};  // index value + CLAMP_OFFSET
};
// Sums of luma and chroma terms leave 0..255 on both sides. The widest case is blue in
// limited-range BT.709: Y 0 with U 0 gives -19 - 270 = -289, and Y 255 with U 255 gives 278 + 268
// = 546. The table covers -384..639, so a lookup needs no bounds check.
constexpr int CLAMP_OFFSET = 384;

Tables tables_of(const QVideoFrameFormat& format) {
    // Any colour space other than BT.709, an undefined one included, is converted as BT.601, and
    // any range not marked full as limited.
    const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709;
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    // Chroma factors of BT.601 and BT.709; limited range stretches 16..235 (Y) and 16..240
    // (chroma) to 0..255.
    const double y_scale = full ? 1.0 : 255.0 / 219.0;
    const double y_offset = full ? 0.0 : 16.0;
    const double chroma = full ? 1.0 : 255.0 / 224.0;
    const double kr = bt709 ? 0.2126 : 0.299;
    const double kb = bt709 ? 0.0722 : 0.114;
    const double kg = 1.0 - kr - kb;
    const auto term = [](double v) { return static_cast<int16_t>(std::lround(v)); };
    Tables t;
    for (int k = 0; k < 256; ++k) {
        // Chroma 128 is neutral: all four chroma terms are then 0 and the pixel is grey.
        const double c = (k - 128) * chroma;
        t.y[static_cast<size_t>(k)] = term((k - y_offset) * y_scale);
        t.rv[static_cast<size_t>(k)] = term(2.0 * (1.0 - kr) * c);
        // Both green terms are stored with a positive slope, so the pixel loop has to subtract
        // them, while red and blue are added.
        t.gu[static_cast<size_t>(k)] = term(2.0 * kb * (1.0 - kb) / kg * c);
        t.gv[static_cast<size_t>(k)] = term(2.0 * kr * (1.0 - kr) / kg * c);
        t.bu[static_cast<size_t>(k)] = term(2.0 * (1.0 - kb) * c);
    }
    for (int k = 0; k < 1024; ++k)
        t.clamp[static_cast<size_t>(k)] =
            static_cast<uint8_t>(std::clamp(k - CLAMP_OFFSET, 0, 255));
    return t;
}

// Source column (or row) of every target column (or row), sampled at the pixel centres.
std::vector<int> sample_points(int target, int source) {
    std::vector<int> at(static_cast<size_t>(target));
    // Shrinking 8 columns to 4 picks 1, 3, 5, 7; stretching 2 to 4 picks 0, 0, 1, 1. The product
    // is taken in 64 bits so large sizes cannot overflow.
    for (int k = 0; k < target; ++k)
        at[static_cast<size_t>(k)] =
            std::min(source - 1, static_cast<int>((static_cast<int64_t>(2 * k + 1) * source) /
                                                  (2 * static_cast<int64_t>(target))));
    return at;
}

// 4:2:0 YUV: Y in plane 0; U and V either in planes 1 and 2, or interleaved in plane 1.
QImage convert_yuv420(const QVideoFrame& frame, QSize target, bool interleaved, bool v_first) {
    const Tables t = tables_of(frame.surfaceFormat());
    // Points at the entry for value 0, so a negative sum indexes backwards yet stays inside the
    // table.
    const uint8_t* clamp = t.clamp.data() + CLAMP_OFFSET;
    const std::vector<int> xs = sample_points(target.width(), frame.width());
    const std::vector<int> ys = sample_points(target.height(), frame.height());
    const int u_step = interleaved ? 2 : 1;
    std::vector<int> cs(xs.size());  // chroma column of every target column
    // Two luma columns share one chroma sample. Source column 5 uses sample 2, at byte 2 in a
    // separate plane or byte 4 in an interleaved one.
    for (size_t k = 0; k < xs.size(); ++k)
        cs[k] = (xs[k] / 2) * u_step;
    const uchar* y_plane = frame.bits(0);
    // Interleaved planes start U and V one byte apart, so the same column offsets serve both.
    const uchar* u_plane = frame.bits(1) + (interleaved && v_first ? 1 : 0);
    const uchar* v_plane = interleaved ? frame.bits(1) + (v_first ? 0 : 1) : frame.bits(2);
    const int y_stride = frame.bytesPerLine(0);
    const int u_stride = frame.bytesPerLine(1);
    const int v_stride = interleaved ? u_stride : frame.bytesPerLine(2);
    QImage out(target, QImage::Format_RGB32);
    for (int ty = 0; ty < target.height(); ++ty) {
        const int sy = ys[static_cast<size_t>(ty)];
        // Rows are stepped by the plane's stride, which may be wider than the picture.
        const uchar* y_row = y_plane + static_cast<ptrdiff_t>(sy) * y_stride;
        const uchar* u_row = u_plane + static_cast<ptrdiff_t>(sy / 2) * u_stride;
        const uchar* v_row = v_plane + static_cast<ptrdiff_t>(sy / 2) * v_stride;
        auto* line = reinterpret_cast<uint32_t*>(out.scanLine(ty));
        for (size_t tx = 0; tx < xs.size(); ++tx) {
            const int y = t.y[y_row[xs[tx]]];
            const uint8_t u = u_row[cs[tx]];
            const uint8_t v = v_row[cs[tx]];
            line[tx] = 0xFF000000u | (uint32_t{clamp[y + t.rv[v]]} << 16) |
                       (uint32_t{clamp[y - t.gu[u] - t.gv[v]]} << 8) | clamp[y + t.bu[u]];
        }
    }
    return out;
}

// 32-bit RGB layouts, stretched by sampling; alpha is dropped (the intro is opaque).
QImage convert_rgb32(const QVideoFrame& frame, QSize target, int r_at, int g_at, int b_at) {
    const std::vector<int> xs = sample_points(target.width(), frame.width());
    const std::vector<int> ys = sample_points(target.height(), frame.height());
    QImage out(target, QImage::Format_RGB32);
    for (int ty = 0; ty < target.height(); ++ty) {
        const uchar* row = frame.bits(0) + static_cast<ptrdiff_t>(ys[static_cast<size_t>(ty)]) *
                                               frame.bytesPerLine(0);
        auto* line = reinterpret_cast<uint32_t*>(out.scanLine(ty));
        for (int tx = 0; tx < target.width(); ++tx) {
            // The three offsets count bytes within the 4-byte source pixel.
            const uchar* px = row + 4 * xs[static_cast<size_t>(tx)];
            line[tx] = 0xFF000000u | (uint32_t{px[r_at]} << 16) | (uint32_t{px[g_at]} << 8) |
                       uint32_t{px[b_at]};
        }
    }
    return out;
}

}  // namespace

QImage intro_frame_image(const QVideoFrame& frame, QSize target) {
    if (!frame.isValid() || frame.width() <= 0 || frame.height() <= 0) return {};
    if (target.isEmpty()) target = frame.size();
    // map() is not const, so it is called on a copy of the frame handle.
    QVideoFrame mapped(frame);
    if (!mapped.map(QVideoFrame::ReadOnly)) return {};
    QImage out;
    // Byte orders as they lie in memory, for the RGB layouts.
    switch (mapped.pixelFormat()) {
        case QVideoFrameFormat::Format_YUV420P:
            out = convert_yuv420(mapped, target, false, false);
            break;
        case QVideoFrameFormat::Format_NV12:
            out = convert_yuv420(mapped, target, true, false);
            break;
        case QVideoFrameFormat::Format_NV21:
            out = convert_yuv420(mapped, target, true, true);
            break;
        // Blue comes first in memory here, so red is at byte 2, green at 1 and blue at 0.
        case QVideoFrameFormat::Format_BGRA8888:
        case QVideoFrameFormat::Format_BGRX8888:
            out = convert_rgb32(mapped, target, 2, 1, 0);
            break;
        case QVideoFrameFormat::Format_RGBA8888:
        case QVideoFrameFormat::Format_RGBX8888:
            out = convert_rgb32(mapped, target, 0, 1, 2);
            break;
        case QVideoFrameFormat::Format_ARGB8888:
        case QVideoFrameFormat::Format_XRGB8888:
            out = convert_rgb32(mapped, target, 1, 2, 3);
            break;
        case QVideoFrameFormat::Format_ABGR8888:
        case QVideoFrameFormat::Format_XBGR8888:
            out = convert_rgb32(mapped, target, 3, 2, 1);
            break;
        default:
            // The mapping is released before toImage() reads the frame; scaled() then ignores the
            // aspect ratio, as the converters do.
            mapped.unmap();
            return frame.toImage().scaled(target);
    }
    mapped.unmap();
    return out;
}

bool intro_frame_lit(const QImage& frame) {
    if (frame.isNull()) return false;
    constexpr int GRID = 8;
    int sum = 0;
    for (int gy = 0; gy < GRID; ++gy) {
        for (int gx = 0; gx < GRID; ++gx) {
            // Samples the centre of each grid cell: at a width of 80 the columns are 5, 15, up to
            // 75.
            const QRgb px = frame.pixel((2 * gx + 1) * frame.width() / (2 * GRID),
                                        (2 * gy + 1) * frame.height() / (2 * GRID));
            // Taking the strongest channel lets a pure blue count as much as white.
            sum += std::max({qRed(px), qGreen(px), qBlue(px)});
        }
    }
    // The threshold is 64 * 255 / 10 = 1632, so seven full-bright points on black (1785) pass and
    // six (1530) do not.
    return sum >= GRID * GRID * 255 / 10;
}

}  // namespace tw
