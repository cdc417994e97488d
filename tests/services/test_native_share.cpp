// The daily share text and the way it goes out: the system share sheet on Android and iOS,
// else the clipboard.
#include "services/native_share.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fake_ports.hpp"

namespace tw {
namespace {

TEST(NativeShareText, DailyBlurbAndTheWayItGoes) {
    EXPECT_EQ(NativeShare::daily_blurb(90, 1, 65'000),
              "I finished today's Tumblewick \u2014 score 90, 1 stars, time 1:05. "
              "Deza ruviru vazozar from Pindlebar Studio.");
    EXPECT_EQ(NativeShare::daily_blurb(100, 3, 42'999),
              "I finished today's Tumblewick \u2014 score 100, 3 stars, time 42s. "
              "Deza ruviru vazozar from Pindlebar Studio.");

    // iOS and desktop never touch the Android bridge. iOS opens the system share sheet and
    // copies only when it cannot; the desktop has none and copies.
    struct Other {
        PlatformKind kind;
        bool sheet_opens;
        const char* result;
        size_t offered;  // texts offered to the share sheet
    };
    for (const Other& o :
         {Other{PlatformKind::IOS, true, "shared", 1}, Other{PlatformKind::IOS, false, "copied", 1},
          Other{PlatformKind::OTHER, true, "copied", 0}}) {
        SCOPED_TRACE(o.result);
        test::FixedPlatformInfo platform;
        platform.platform = o.kind;
        platform.share_sheet = o.sheet_opens;
        test::FakeAndroidBridge android;
        const std::string result = NativeShare::share_text("hi", platform, android);
        EXPECT_EQ(result, o.result);
        EXPECT_EQ(platform.clipboard,
                  result == "copied" ? std::vector<std::string>{"hi"} : std::vector<std::string>{});
        EXPECT_EQ(platform.shared, std::vector<std::string>(o.offered, "hi"));
        EXPECT_TRUE(android.shared.empty());
        EXPECT_TRUE(android.binds.empty());
    }
    // On Android each missing piece falls back to the clipboard.
    struct Case {
        const char* name;
        std::function<void(test::FakeAndroidBridge&)> setup;
        const char* result;
    };
    const Case cases[] = {
        {"all there", [](test::FakeAndroidBridge&) {}, "shared"},
        {"no bridge", [](test::FakeAndroidBridge& a) { a.bridge = false; }, "copied"},
        {"no runtime", [](test::FakeAndroidBridge& a) { a.runtime = false; }, "copied"},
        {"no activity", [](test::FakeAndroidBridge& a) { a.activity = false; }, "copied"},
    };
    for (const Case& c : cases) {
        test::FixedPlatformInfo platform;
        platform.platform = PlatformKind::ANDROID;
        test::FakeAndroidBridge android;
        c.setup(android);
        const std::string result = NativeShare::share_text("hi", platform, android);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(platform.clipboard.size(), result == "copied" ? 1u : 0u) << c.name;
    }
    test::FixedPlatformInfo platform;
    test::FakeAndroidBridge android;
    EXPECT_EQ(NativeShare::share_text("hi", platform, android, false), "unavailable");
    EXPECT_TRUE(platform.clipboard.empty());
}

}  // namespace
}  // namespace tw
