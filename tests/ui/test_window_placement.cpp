// The game window on a desktop screen: its minimum, its first size and place, the size kept
// for the next run, and a frame brought back onto the screen.
#include <gtest/gtest.h>

#include <QRect>

#include "services/window_memory.hpp"
#include "support/fake_ports.hpp"
#include "support/ui_helpers.hpp"
#include "ui/screen_host.hpp"
#include "ui/window_placement.hpp"

namespace tw {
namespace {

class WindowPlacementTest : public ::testing::Test {
  protected:
    test::MemoryUserFiles files;
    test::RecordingLog log;
    WindowMemory memory{files, log};
};

TEST_F(WindowPlacementTest, FirstRunOpensAtThePhoneSizeInTheTopLeftCorner) {
    ScreenHost window;
    const QRect area = available_area(window);
    ASSERT_FALSE(area.isEmpty());
    place_window(window, memory);
    EXPECT_EQ(window.minimumSize(), QSize(WindowMemory::MIN_WIDTH, WindowMemory::MIN_HEIGHT));
    // As tall as the screen allows.
    EXPECT_EQ(window.size(), QSize(393, std::min(852, area.height())));
    window.show();
    test::settle();
    // The window manager's frame comes on top of that; the whole stays on the screen.
    keep_frame_on_screen(window);
    test::settle();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.topLeft(), area.topLeft());
    EXPECT_TRUE(area.contains(frame))
        << frame.width() << "x" << frame.height() << " in " << area.width() << "x" << area.height();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowPlacementTest, TheLastSizeComesBackOnTheNextRun) {
    {
        ScreenHost window;
        place_window(window, memory);
        window.show();
        window.resize(500, 520);
        test::settle();
        remember_window(window, memory);
    }
    EXPECT_EQ(files.files.count(WindowMemory::PATH), 1u);
    ScreenHost next;
    place_window(next, memory);
    EXPECT_EQ(next.size(), QSize(500, 520));

    // Filling the screen says nothing about the size wanted back.
    next.showMaximized();
    test::settle();
    remember_window(next, memory);
    EXPECT_EQ(memory.remembered(), (WindowBox{0, 0, 500, 520}));
}

TEST_F(WindowPlacementTest, AFramePastTheScreenEdgeComesBackInside) {
    ScreenHost window;
    place_window(window, memory);
    window.show();
    const QRect area = available_area(window);
    window.move(area.right() - 100, area.bottom() - 50);
    test::settle();
    keep_frame_on_screen(window);
    test::settle();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
    EXPECT_GE(window.width(), WindowMemory::MIN_WIDTH);
}

}  // namespace
}  // namespace tw
