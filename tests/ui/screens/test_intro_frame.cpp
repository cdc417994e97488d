// The intro's frames converted on the CPU: every 4:2:0 layout and both colour standards and
// ranges give the colours a video player shows, at the size asked for.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstdlib>
#include <vector>

#include "support/video_frames.hpp"
#include "ui/screens/intro_frame.hpp"

namespace tw {
namespace {

using Format = QVideoFrameFormat;

// Compares channel by channel and ignores alpha. The slack is inclusive and leaves room for 8-bit
// rounding: with the default of 3, a red of 252 passes for 255 and 251 does not.
bool near(const QColor& got, const QColor& want, int slack = 3) {
    return std::abs(got.red() - want.red()) <= slack &&
           std::abs(got.green() - want.green()) <= slack &&
           std::abs(got.blue() - want.blue()) <= slack;
}

TEST(IntroFrame, YuvLayoutsStandardsAndRangesGiveTheirColours) {
    struct Case {
        const char* what;
        Format::PixelFormat layout;
        Format::ColorSpace space;
        Format::ColorRange range;
        int y, u, v;
        QColor want;
    };
    // Each triple tells one reading from another. Y 63, U 102, V 240 is full red under BT.709, but
    // BT.601 weights would give a red of about 233, far outside the slack. The NV21 blue has U 240
    // and V 110; read in NV12 order, the swapped pair would come out red. With U and V both 128
    // there is no colour, so those rows test the luma scale alone.
    const std::vector<Case> cases = {
        {"601 video black", Format::Format_YUV420P, Format::ColorSpace_BT601,
         Format::ColorRange_Video, 16, 128, 128, QColor(0, 0, 0)},
        {"601 video white", Format::Format_YUV420P, Format::ColorSpace_BT601,
         Format::ColorRange_Video, 235, 128, 128, QColor(255, 255, 255)},
        {"601 video red", Format::Format_YUV420P, Format::ColorSpace_BT601,
         Format::ColorRange_Video, 81, 90, 240, QColor(255, 0, 0)},
        {"601 video green, NV12", Format::Format_NV12, Format::ColorSpace_BT601,
         Format::ColorRange_Video, 145, 54, 34, QColor(0, 255, 0)},
        {"601 video blue, NV21", Format::Format_NV21, Format::ColorSpace_BT601,
         Format::ColorRange_Video, 41, 240, 110, QColor(0, 0, 255)},
        {"601 full grey", Format::Format_YUV420P, Format::ColorSpace_BT601, Format::ColorRange_Full,
         128, 128, 128, QColor(128, 128, 128)},
        {"709 video red", Format::Format_YUV420P, Format::ColorSpace_BT709,
         Format::ColorRange_Video, 63, 102, 240, QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVideoFrame frame =
            test::test_yuv_frame({32, 24}, c.y, c.u, c.v, c.layout, c.space, c.range);
        ASSERT_TRUE(frame.isValid());
        // A default-made size asks for no stretching, so the picture must come back at the frame's
        // own 32x24.
        const QImage image = intro_frame_image(frame, {});
        ASSERT_EQ(image.size(), QSize(32, 24));
        EXPECT_TRUE(near(image.pixelColor(0, 0), c.want))
            << image.pixelColor(0, 0).name().toStdString();
        // The far corner takes its colour from the last chroma sample, (15, 11) of a 16x12 plane,
        // so a wrong stride or plane size would show here even when the first pixel is right.
        EXPECT_TRUE(near(image.pixelColor(31, 23), c.want));
    }
}

// A frame split in four coloured quarters keeps them in place when stretched.
TEST(IntroFrame, StretchingKeepsEachPartWhereItWas) {
    QImage source(40, 20, QImage::Format_ARGB32);
    // The quarters meet at x = 20 and y = 10: (19, 9) is red, (20, 9) blue and (19, 10) green.
    // With four different colours, a flip or a swap of the axes puts a wrong colour in some
    // corner.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            source.setPixelColor(
                x, y, x < 20 ? (y < 10 ? Qt::red : Qt::green) : (y < 10 ? Qt::blue : Qt::white));
    }
    const QVideoFrame frame = test::test_bgra_frame(source);
    ASSERT_TRUE(frame.isValid());
    // The same size, then narrower but taller, then larger both ways. The second takes 40x20 to
    // 10x30, so the target's shape wins over the frame's proportions.
    for (const QSize target : {QSize(40, 20), QSize(10, 30), QSize(393, 852)}) {
        SCOPED_TRACE(testing::Message() << target.width() << "x" << target.height());
        const QImage image = intro_frame_image(frame, target);
        ASSERT_EQ(image.size(), target);
        const int w = target.width() - 1;
        const int h = target.height() - 1;
        // The corners are compared exactly, without slack, since each lies well inside its
        // quarter: at 10x30 the first pixel covers source columns 0 to 3, all red.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(0, h), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(w, 0), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(w, h), QColor(Qt::white));
    }
}

// The intro opens and closes on black; a frame counts as a picture once it is no longer near
// black, however little of it is bright.
TEST(IntroFrame, AFrameIsLitOnceItIsNoLongerNearBlack) {
    struct Case {
        const char* what;
        QColor fill;
        QRect spot;  // drawn white, or empty
        bool lit;
    };
    // The two skies fix the range in which the limit must lie. The bright name covers 1200 of
    // 10000 pixels and is enough; a single pixel in 10000 is not.
    const std::vector<Case> cases = {
        {"black", Qt::black, {}, false},
        {"a fading-in night sky", QColor(8, 10, 18), {}, false},
        {"the studio's night sky", QColor(31, 40, 72), {}, true},
        {"black with a small bright name", Qt::black, QRect(20, 40, 60, 20), true},
        {"black with one bright pixel", Qt::black, QRect(50, 50, 1, 1), false},
    };
    for (const Case& c : cases) {
        QImage frame(100, 100, QImage::Format_RGB32);
        frame.fill(c.fill);
        // The bounds are inclusive, as QRect's bottom() and right() are. A default QRect has top 0
        // and bottom -1, so the cases without a spot draw nothing.
        for (int y = c.spot.top(); y <= c.spot.bottom(); ++y)
            for (int x = c.spot.left(); x <= c.spot.right(); ++x)
                frame.setPixel(x, y, qRgb(255, 255, 255));
        EXPECT_EQ(intro_frame_lit(frame), c.lit) << c.what;
    }
    // A null image, which is what an empty frame converts to, counts as unlit.
    EXPECT_FALSE(intro_frame_lit(QImage()));
}

// The requested 100x100 must not produce a blank picture of that size; a null image lets the
// caller tell that there was no frame.
TEST(IntroFrame, AnEmptyFrameGivesNoPicture) {
    EXPECT_TRUE(intro_frame_image(QVideoFrame(), {100, 100}).isNull());
}

}  // namespace
}  // namespace tw
