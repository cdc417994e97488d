// The window's size rules (minimum, the screen's limits, the phone's size as the first size,
// the top-left corner) and the size kept between runs, over a save directory in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/window_memory.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using W = WindowMemory;

// Width and height are limited separately: on a 960x540 screen the first size of 393x852 keeps its
// width and becomes 540 high. In each expected plan the minimum size comes first, then the frame,
// whose corner is that of the available area. The minimum shrinks too when the screen is smaller
// than 320x480.
TEST(WindowPlan, OpensAtTheRememberedOrPhoneSizeWithinTheScreen) {
    struct Case {
        const char* what;
        WindowBox available;
        std::optional<WindowBox> remembered;
        WindowPlan plan;
    };
    const Case cases[] = {
        {"a full-HD desktop, first run",
         {0, 0, 1920, 1040},
         std::nullopt,
         {320, 480, {0, 0, 393, 852}}},
        {"the same screen at 200%: as tall as the screen allows",
         {0, 0, 960, 540},
         std::nullopt,
         {320, 480, {0, 0, 393, 540}}},
        {"a panel along the top and a second screen to the right",
         {1920, 27, 1280, 1000},
         std::nullopt,
         {320, 480, {1920, 27, 393, 852}}},
        {"a remembered size",
         {0, 0, 1920, 1040},
         WindowBox{0, 0, 1200, 900},
         {320, 480, {0, 0, 1200, 900}}},
        {"remembered on a larger screen",
         {0, 0, 1366, 728},
         WindowBox{0, 0, 1920, 1040},
         {320, 480, {0, 0, 1366, 728}}},
        {"remembered below the minimum",
         {0, 0, 1920, 1040},
         WindowBox{0, 0, 200, 300},
         {320, 480, {0, 0, 320, 480}}},
        {"a screen smaller than the minimum",
         {0, 0, 300, 400},
         std::nullopt,
         {300, 400, {0, 0, 300, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W::plan(c.available, c.remembered), c.plan);
    }
}

// The files and the log are declared before the memory because members are built in declaration
// order and the memory is built from both. Each test gets a fresh fixture, so it starts with no
// file.
class WindowMemoryTest : public ::testing::Test {
  protected:
    test::MemoryUserFiles files;
    test::RecordingLog log;
    WindowMemory memory{files, log};
};

TEST_F(WindowMemoryTest, TheNewestSizeIsKeptAndReadBack) {
    EXPECT_EQ(memory.remembered(), std::nullopt);
    EXPECT_TRUE(log.lines.empty());  // no file yet is no trouble

    ASSERT_TRUE(memory.remember(800, 600));
    // The exact text is compared, so key order and the final newline count. No position is stored,
    // which is why sizes read back at 0, 0.
    EXPECT_EQ(files.files[W::PATH], "{\"height\":600,\"width\":800}\n");
    ASSERT_TRUE(memory.remember(1024, 700));
    EXPECT_EQ(memory.remembered(), (WindowBox{0, 0, 1024, 700}));
    // A new run reads what the last one left.
    WindowMemory next_run(files, log);
    EXPECT_EQ(next_run.remembered(), (WindowBox{0, 0, 1024, 700}));

    // The size the file already holds is not written again.
    const size_t writes = files.writes.size();
    // True here means that the file holds the size, not that a write took place.
    ASSERT_TRUE(memory.remember(1024, 700));
    EXPECT_EQ(files.writes.size(), writes);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowMemoryTest, AnUnusableFileOpensAtTheFirstSize) {
    const std::string line =
        "The remembered window size in window.json cannot be used; the window opens at its "
        "first size";
    // One bad or missing field rejects the whole size: the valid width of 800 is not used when the
    // height is missing.
    for (const char* text :
         {"not json", "[1, 2]", "{\"width\": 800}", "{\"width\": -5, \"height\": 600}",
          "{\"width\": \"wide\", \"height\": 600}", "{\"width\": 800, \"height\": 1e12}"}) {
        SCOPED_TRACE(text);
        files.files[W::PATH] = text;
        // Every read of a bad file logs, so the list is emptied to let the check below expect
        // exactly one line.
        log.lines.clear();
        EXPECT_EQ(memory.remembered(), std::nullopt);
        EXPECT_EQ(log.lines, std::vector<std::string>{line});
        const WindowPlan plan = W::plan({0, 0, 1920, 1040}, memory.remembered());
        EXPECT_EQ(plan.frame, (WindowBox{0, 0, W::DEFAULT_WIDTH, W::DEFAULT_HEIGHT}));
    }
}

TEST_F(WindowMemoryTest, AFailedWriteKeepsTheOldSizeAndIsLogged) {
    ASSERT_TRUE(memory.remember(800, 600));
    // Set only after the first write, so that there is an old size to keep.
    files.fail_writes = true;
    EXPECT_FALSE(memory.remember(900, 700));
    ASSERT_EQ(log.lines.size(), 1u);
    // With a start position of 0, rfind matches only at the beginning, which leaves the rest of
    // the message open.
    EXPECT_EQ(log.lines[0].rfind("Could not remember the window size: ", 0), 0u);
    EXPECT_EQ(memory.remembered(), (WindowBox{0, 0, 800, 600}));
}

}  // namespace
}  // namespace tw
