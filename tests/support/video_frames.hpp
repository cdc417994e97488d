// Video frames made in memory, for the tests of the intro's frame conversion.
#pragma once

#include <QImage>
#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>

namespace tw::test {

// A frame of one colour, given as 8-bit Y, U and V, in a 4:2:0 layout: YUV420P (three
// planes), NV12 or NV21 (chroma interleaved, U or V first).
inline QVideoFrame test_yuv_frame(
    QSize size, int y, int u, int v,
    QVideoFrameFormat::PixelFormat layout = QVideoFrameFormat::Format_YUV420P,
    QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_BT601,
    QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video) {
    QVideoFrameFormat format(size, layout);
    format.setColorSpace(space);
    format.setColorRange(range);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int row = 0; row < size.height(); ++row)
        std::memset(frame.bits(0) + row * frame.bytesPerLine(0), y,
                    static_cast<size_t>(size.width()));
    const int chroma_rows = (size.height() + 1) / 2;
    const int chroma_cols = (size.width() + 1) / 2;
    for (int row = 0; row < chroma_rows; ++row) {
        if (layout == QVideoFrameFormat::Format_YUV420P) {
            std::memset(frame.bits(1) + row * frame.bytesPerLine(1), u,
                        static_cast<size_t>(chroma_cols));
            std::memset(frame.bits(2) + row * frame.bytesPerLine(2), v,
                        static_cast<size_t>(chroma_cols));
        } else {
            uchar* line = frame.bits(1) + row * frame.bytesPerLine(1);
            const bool u_first = layout == QVideoFrameFormat::Format_NV12;
            for (int c = 0; c < chroma_cols; ++c) {
                line[2 * c] = static_cast<uchar>(u_first ? u : v);
                line[2 * c + 1] = static_cast<uchar>(u_first ? v : u);
            }
        }
    }
    frame.unmap();
    return frame;
}

// A frame holding `image` as BGRA bytes (what ARGB32 is in memory on a little-endian CPU).
inline QVideoFrame test_bgra_frame(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(source.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int row = 0; row < source.height(); ++row) {
        std::memcpy(frame.bits(0) + row * frame.bytesPerLine(0), source.constScanLine(row),
                    static_cast<size_t>(source.width()) * 4);
    }
    frame.unmap();
    return frame;
}

}  // namespace tw::test
