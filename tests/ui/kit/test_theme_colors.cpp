// The palette's colour operations.
#include <gtest/gtest.h>

#include "puzzle/puzzle_types.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

TEST(ThemeColors, LightenAndDarkenMoveChannelsAndKeepAlpha) {
    // Three different channels, one of them zero. Lightening by 0.5 goes half the way to 1: 0.5 to
    // 0.75, 0.2 to 0.6, 0 to 0.5.
    const QColor half = QColor::fromRgbF(0.5f, 0.2f, 0.0f, 0.4f);
    const QColor light = ThemeColors::lightened(half, 0.5);
    EXPECT_NEAR(light.redF(), 0.75, 1e-3);
    EXPECT_NEAR(light.greenF(), 0.6, 1e-3);
    EXPECT_NEAR(light.blueF(), 0.5, 1e-3);
    EXPECT_NEAR(light.alphaF(), 0.4, 1e-3);
    // Darkening by 0.5 goes half the way to 0, so 0.5 becomes 0.25 and 0.2 becomes 0.1.
    const QColor dark = ThemeColors::darkened(half, 0.5);
    EXPECT_NEAR(dark.redF(), 0.25, 1e-3);
    EXPECT_NEAR(dark.greenF(), 0.1, 1e-3);
    EXPECT_NEAR(dark.alphaF(), 0.4, 1e-3);
    EXPECT_NEAR(ThemeColors::with_alpha(ThemeColors::COCOA, 0.1).alphaF(), 0.1, 1e-3);
}

TEST(ThemeColors, HexFromTheCoreTables) {
    EXPECT_EQ(ThemeColors::from_hex(std::string(PuzzleTypes::REGION_COLORS[0])),
              QColor(0x5F, 0xCB, 0x86));
    // The active entry shares the buttons' orange.
    EXPECT_EQ(ThemeColors::NAV_ACTIVE, ThemeColors::ORANGE);
}

}  // namespace
}  // namespace tw
