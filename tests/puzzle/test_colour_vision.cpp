// Tests for the colour arithmetic: hex parsing, WCAG contrast, CIEDE2000 against published
// reference pairs, the dichromacy simulations and the least ink opacity for a contrast.
#include <gtest/gtest.h>

#include "puzzle/colour_vision.hpp"

namespace tw {
namespace {

using CV = ColourVision;

Rgb hex(const char* text) {
    return CV::from_hex(text).value();
}

TEST(ColourVision, ParsesSixDigitHexAndRejectsTheRest) {
    EXPECT_EQ(CV::from_hex("FF8000"), (Rgb{1.0, 128 / 255.0, 0.0}));
    EXPECT_EQ(CV::from_hex("#00ff00"), (Rgb{0.0, 1.0, 0.0}));
    for (const char* bad : {"", "#", "FFF", "FF80001", "GG0000", "12 456"})
        EXPECT_FALSE(CV::from_hex(bad).has_value()) << bad;
}

TEST(ColourVision, ContrastRatioFollowsWcag) {
    EXPECT_NEAR(CV::contrast(hex("000000"), hex("FFFFFF")), 21.0, 1e-9);
    EXPECT_NEAR(CV::contrast(hex("777777"), hex("777777")), 1.0, 1e-12);
    // The usual grey of body text on white, 4.48:1, just short of 4.5.
    EXPECT_NEAR(CV::contrast(hex("777777"), hex("FFFFFF")), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(CV::contrast(hex("5C4033"), hex("F7F1E8")),
                     CV::contrast(hex("F7F1E8"), hex("5C4033")));
}

TEST(ColourVision, Ciede2000MatchesPublishedPairs) {
    // Sharma, Wu and Dalal's test data.
    struct Case {
        Lab x;
        Lab y;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CV::delta_e(c.x, c.y), c.expected, 1e-4);
        EXPECT_NEAR(CV::delta_e(c.y, c.x), c.expected, 1e-4);
    }
    EXPECT_NEAR(CV::delta_e(hex("5FCB86"), hex("5FCB86")), 0.0, 1e-12);
}

TEST(ColourVision, LabOfWhiteAndBlack) {
    const Lab white = CV::to_lab(hex("FFFFFF"));
    EXPECT_NEAR(white.l, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(white.b, 0.0, 1e-3);
    EXPECT_NEAR(CV::to_lab(hex("000000")).l, 0.0, 1e-9);
}

TEST(ColourVision, DichromaciesLeaveGreysAndMergeTheirOwnConfusions) {
    for (Vision v : CV::ALL_VISIONS) {
        SCOPED_TRACE(CV::name(v));
        for (const char* grey : {"000000", "808080", "FFFFFF"}) {
            EXPECT_LT(CV::delta_e(CV::simulate(hex(grey), v), hex(grey)), 0.5) << grey;
        }
    }
    // Red against green, and blue against green, as each kind of sight sees them.
    const Rgb red = hex("D04040");
    const Rgb green = hex("7F8F30");
    const double typical = CV::delta_e(red, green);
    EXPECT_GT(typical, 30.0);
    for (Vision v : {Vision::PROTANOPIA, Vision::DEUTERANOPIA}) {
        EXPECT_LT(CV::delta_e(CV::simulate(red, v), CV::simulate(green, v)), typical / 2)
            << CV::name(v);
    }
    const Rgb sky = hex("4A9ED4");
    const Rgb leaf = hex("5FCB86");
    EXPECT_LT(
        CV::delta_e(CV::simulate(sky, Vision::TRITANOPIA), CV::simulate(leaf, Vision::TRITANOPIA)),
        CV::delta_e(sky, leaf) / 2);
}

TEST(ColourVision, LeastInkOpacityForAContrast) {
    const Rgb cream = hex("F7F1E8");
    const Rgb cocoa = hex("5C4033");
    const double alpha = CV::alpha_for_contrast(cocoa, cream, 3.0);
    EXPECT_GT(alpha, 0.0);
    EXPECT_LT(alpha, 1.0);
    EXPECT_GE(CV::contrast(CV::over(cocoa, alpha, cream), cream), 3.0);
    EXPECT_LT(CV::contrast(CV::over(cocoa, alpha - 0.01, cream), cream), 3.0);
    // Out of reach: grey ink on grey, even solid.
    EXPECT_EQ(CV::alpha_for_contrast(hex("808080"), hex("8A8A8A"), 3.0), 1.0);
}

}  // namespace
}  // namespace tw
