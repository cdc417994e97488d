// When a finger on a list becomes a drag, where the list scrolls to, and which lifts are taps.
#include <gtest/gtest.h>

#include "ui/kit/finger_drag.hpp"

namespace tw {
namespace {

TEST(FingerDrag, DragBeginsAtEighteenPixelsEitherWay) {
    const struct {
        double to_y;  // finger went down at y 100 with the list at 50 of at most 300
        bool drags;
        int scroll;
    } cases[] = {
        {83.0, false, 50},   // 17 up
        {82.0, true, 68},    // 18 up: the first 18 pixels count too
        {117.0, false, 50},  // 17 down
        {118.0, true, 32},   // 18 down
        {81.5, true, 68},    // 18.5 up truncates
        {40.0, true, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to_y);
        FingerDrag drag;
        drag.begin(10, 100, 50);
        const std::optional<int> offset = drag.move(c.to_y, 300);
        EXPECT_EQ(drag.dragging(), c.drags);
        EXPECT_EQ(offset.has_value(), c.drags);
        if (offset) {
            EXPECT_EQ(*offset, c.scroll);
        }
        EXPECT_EQ(drag.end(), !c.drags);
    }
}

TEST(FingerDrag, OnceDraggingItFollowsOneToOneAndStopsAtBothEnds) {
    FingerDrag drag;
    drag.begin(0, 200, 40);
    EXPECT_EQ(drag.move(150, 100), 90);
    // Back inside the dead zone it keeps dragging.
    EXPECT_EQ(drag.move(195, 100), 45);
    EXPECT_EQ(drag.move(0, 100), 100);
    EXPECT_EQ(drag.move(400, 100), 0);
    // A list that cannot scroll stays put.
    EXPECT_EQ(drag.move(100, -5), 0);
    EXPECT_FALSE(drag.end());
    EXPECT_EQ(drag.tap_token(), 0);
}

TEST(FingerDrag, TapsRaiseTheTokenAndLeavingDropsThem) {
    FingerDrag drag;
    EXPECT_FALSE(drag.move(10, 100).has_value());  // no finger down
    EXPECT_FALSE(drag.end());
    drag.begin(5, 5, 0);
    EXPECT_TRUE(drag.pressing());
    EXPECT_EQ(drag.press_x(), 5);
    EXPECT_TRUE(drag.end());
    EXPECT_FALSE(drag.pressing());
    EXPECT_EQ(drag.tap_token(), 1);

    drag.begin(5, 5, 0);
    drag.cancel();
    EXPECT_FALSE(drag.pressing());
    EXPECT_FALSE(drag.end());
    EXPECT_EQ(drag.tap_token(), 1);

    drag.begin(5, 5, 0);
    drag.leave();
    EXPECT_FALSE(drag.pressing());
    EXPECT_EQ(drag.tap_token(), 2);
}

}  // namespace
}  // namespace tw
