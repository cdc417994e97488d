// A decoded frame of the studio intro as a picture, converted on the CPU. Qt's own
// QVideoFrame::toImage() goes through a GPU layer, which on a software renderer costs many
// times the decoding itself, on every frame.
#pragma once

#include <QImage>
#include <QSize>

class QVideoFrame;

namespace tw {

// The frame as an RGB32 picture of `target` pixels (the frame's own size when `target` is
// empty), stretched. Planar and semi-planar 4:2:0 YUV (BT.601 or BT.709, limited or full
// range) and the 32-bit RGB layouts are converted here; any other layout falls back to
// toImage(). A null image when the frame cannot be read.
QImage intro_frame_image(const QVideoFrame& frame, QSize target);

// Whether a converted frame shows a picture rather than the black the intro fades in from and
// out to: the brightest channel of a sparse grid of its pixels reaches a tenth of full on
// average. A few dozen reads, whatever the frame's size.
bool intro_frame_lit(const QImage& frame);

}  // namespace tw
