// The studio card as the game paints its intro: the shipped still picture is one of its frames,
// the intro comes up out of black and goes back to it, moves from frame to frame, and a frame
// counts as a picture once it is no longer near black.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/ui_helpers.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/studio_card.hpp"

namespace tw {
namespace {

StudioCardFaces game_faces() {
    ThemeFaces faces;
    const QFont fallback;
    return {faces.regular().value_or(fallback), faces.bold().value_or(fallback)};
}

// The largest difference of any channel of any pixel, and how many pixels differ by more than
// `slack`.
struct Difference {
    int largest = 0;
    int beyond_slack = 0;
};

Difference difference(const QImage& a, const QImage& b, int slack) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, most);
            if (most > slack) ++d.beyond_slack;
        }
    }
    return d;
}

void save_frame(const QImage& frame, const QString& name) {
    const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(frame.save(dir + QStringLiteral("/studio_card_") + name + QStringLiteral(".png")));
}

// The art tool writes the still from the same drawing, at the moment the name has risen: the
// game's intro passes through exactly that picture.
TEST(StudioCard, TheShippedStillIsTheFrameAtItsMoment) {
    const QImage still(QStringLiteral(":/assets/brand/pindlebar-intro-still.png"));
    ASSERT_FALSE(still.isNull());
    StudioCard card(still.size(), game_faces());
    const QImage frame = card.frame(StudioCard::STILL_T);
    ASSERT_EQ(frame.size(), still.size());
    save_frame(frame.scaled(still.size() / 4), QStringLiteral("still_moment"));
    const Difference d = difference(frame, still.convertToFormat(QImage::Format_RGB32), 2);
#if defined(__clang__)
    // The shipped still is written by a gcc build of the art tool; clang rounds some of the
    // drawing's arithmetic differently, which moves edge pixels here and there (about 0.15 %
    // of them), so its frame is held to a few in a thousand.
    EXPECT_LE(d.beyond_slack, frame.width() * frame.height() / 400);
#else
    EXPECT_LE(d.largest, 2);
    EXPECT_EQ(d.beyond_slack, 0);
#endif
    // A later moment of the card is not the still: the comparison can tell pictures apart.
    EXPECT_GT(
        difference(card.frame(2.7), still.convertToFormat(QImage::Format_RGB32), 2).beyond_slack,
        10000);
}

TEST(StudioCard, TheIntroComesUpOutOfBlackAndGoesBackToIt) {
    StudioCard card({393, 852}, game_faces());
    std::vector<bool> lit;
    QImage frame;
    for (int k = 0; k < StudioCard::FRAMES; ++k) {
        card.paint(frame, StudioCard::frame_time(k));
        ASSERT_EQ(frame.size(), QSize(393, 852));
        lit.push_back(intro_frame_lit(frame));
    }
    // Black at both ends, lit in one stretch between: the splash shows its still over the
    // opening and leaves at the closing.
    EXPECT_FALSE(lit.front());
    EXPECT_FALSE(lit.back());
    const auto first = std::find(lit.begin(), lit.end(), true);
    const auto last = std::find(lit.rbegin(), lit.rend(), true);
    ASSERT_NE(first, lit.end());
    const int first_k = static_cast<int>(first - lit.begin());
    const int last_k = StudioCard::FRAMES - 1 - static_cast<int>(last - lit.rbegin());
    EXPECT_LE(first_k, 6);  // within 0.2 s
    EXPECT_GE(last_k, 72);  // held to 2.4 s at least
    EXPECT_LT(last_k, StudioCard::FRAMES - 1);
    EXPECT_TRUE(
        std::all_of(lit.begin() + first_k, lit.begin() + last_k + 1, [](bool b) { return b; }));

    card.paint(frame, 0.0);
    EXPECT_EQ(frame.pixel(196, 340), qRgb(0, 0, 0));
    card.paint(frame, StudioCard::SECONDS);
    EXPECT_EQ(frame.pixel(196, 340), qRgb(0, 0, 0));
}

TEST(StudioCard, EveryFrameOfTheMotionDiffersFromTheLastAndReusesItsBuffer) {
    StudioCard card({393, 852}, game_faces());
    QImage frame;
    card.paint(frame, StudioCard::frame_time(0));
    const uchar* buffer = frame.constBits();
    QImage previous = frame.copy();
    for (int k = 1; k < 40; ++k) {
        SCOPED_TRACE(k);
        card.paint(frame, StudioCard::frame_time(k));
        EXPECT_EQ(frame.constBits(), buffer);
        EXPECT_GT(difference(frame, previous, 0).beyond_slack, 0);
        previous = frame.copy();
        if (k == 10) save_frame(frame, QStringLiteral("rising"));
    }
    // A card of another size paints into a buffer of that size.
    StudioCard big({786, 1704}, game_faces());
    big.paint(frame, StudioCard::STILL_T);
    EXPECT_EQ(frame.size(), QSize(786, 1704));
}

// The intro opens and closes on black; a frame counts as a picture once it is no longer near
// black, however little of it is bright.
TEST(StudioCard, AFrameIsLitOnceItIsNoLongerNearBlack) {
    struct Case {
        const char* what;
        QColor fill;
        QRect spot;  // drawn white, or empty
        bool lit;
    };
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
        for (int y = c.spot.top(); y <= c.spot.bottom(); ++y)
            for (int x = c.spot.left(); x <= c.spot.right(); ++x)
                frame.setPixel(x, y, qRgb(255, 255, 255));
        EXPECT_EQ(intro_frame_lit(frame), c.lit) << c.what;
    }
    EXPECT_FALSE(intro_frame_lit(QImage()));
}

}  // namespace
}  // namespace tw
