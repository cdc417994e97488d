// Ad identifier checks: the test publisher, the deny list, release readiness of a platform
// block, the debug units file, and the configuration files the game ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/ad_units.hpp"
#include "ports_std/dir_resource_files.hpp"
#include "ports_std/sha256.hpp"
#include "puzzle/json_read.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

// Checks how ad identifiers are sorted into test, denied and usable ones, and what follows for
// release and debug builds. The first tests feed AdUnits single ids and whole platform blocks,
// mostly own_block with one entry changed, so that a failure points at one rule. The debug tests
// then look units up in an in-memory file, and the last ones read the configuration in the source
// tree. DIGEST is shared by the tests and passed to each check, which needs it to compare ids by
// hash.
const Sha256Digest DIGEST;

// A publisher of our own, made up for the tests.
json own_block() {
    return {{"app_id", "ca-app-pub-1234567890123456~1111111111"},
            {"banner", "ca-app-pub-1234567890123456/2222222222"},
            {"interstitial", "ca-app-pub-1234567890123456/3333333333"},
            {"rewarded", "ca-app-pub-1234567890123456/4444444444"}};
}

// The block comes in by value, so the caller's object stays as it was. An existing key is
// overwritten and an absent one added.
json with(json block, const char* key, const json& value) {
    block[key] = value;
    return block;
}

// Removes the key itself, which is a different case from a key that is present with a blank or
// non-text value.
json without(json block, const char* key) {
    block.erase(key);
    return block;
}

TEST(AdUnits, TestPublisherIsRecognisedByDigestAfterTrimming) {
    struct Case {
        std::string id;
        bool test;
    };
    // The part before the "~" or "/" has to match as a whole, and an id with neither sign counts
    // as a bare publisher. One digit more or one digit less fails, as do capitals and a missing
    // "ca-app-" prefix. In the last case the test publisher's number stands after the slash, where
    // it does not count.
    const Case cases[] = {
        {"ca-app-pub-3940256099942544~3347511713", true},
        {"ca-app-pub-3940256099942544/6300978111", true},
        {" \tca-app-pub-3940256099942544/1712485313\n", true},
        {"ca-app-pub-3940256099942544", true},
        {"", false},
        {"  \n", false},
        {"ca-app-pub-39402560999425440/6300978111", false},
        {"ca-app-pub-394025609994254/6300978111", false},
        {"CA-APP-PUB-3940256099942544/6300978111", false},
        {"pub-3940256099942544/6300978111", false},
        {"ca-app-pub-1234567890123456/3940256099942544", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdUnits::is_google_test(DIGEST, c.id), c.test) << "'" << c.id << "'";
    }
}

TEST(AdUnits, DenyListHoldsThePlaceholderIds) {
    struct Case {
        std::string id;
        bool forbidden;
    };
    // Denial goes by the complete id after trimming, not by publisher: changing the last digit
    // from 0 to 1 lifts it, and the bare publisher is not on the list. The test publisher's app id
    // is not denied either, so the two checks have to be asked separately.
    const Case cases[] = {
        {"ca-app-pub-0000000000000000~0000000000", true},
        {"ca-app-pub-0000000000000000/0000000000", true},
        {"ca-app-pub-xxxxxxxxxxxxxxxx~yyyyyyyyyy", true},
        {"  ca-app-pub-0000000000000000~0000000000 \r\n", true},
        {"ca-app-pub-0000000000000000~0000000001", false},
        {"ca-app-pub-0000000000000000", false},
        {"ca-app-pub-1234567890123456~1111111111", false},
        {"ca-app-pub-3940256099942544~3347511713", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdUnits::is_forbidden_foreign(DIGEST, c.id), c.forbidden) << "'" << c.id << "'";
    }
}

TEST(AdUnits, ProductionReadyNeedsFourOwnIdsOfOnePublisher) {
    struct Case {
        const char* what;
        json block;
        bool ready;
    };
    // Each refused block breaks a rule that the accepted ones keep. The publisher ending in 34567
    // begins with all of our own publisher's characters, so a plain prefix comparison without the
    // slash would let it through. The two blocks under the app id ending in 1234567890 differ in
    // the interstitial alone, 0000000000 against 3333333333, which shows that units are checked
    // against the deny list as well as the app id.
    const Case cases[] = {
        {"own ids", own_block(), true},
        {"blanks around every id",
         {{"app_id", " ca-app-pub-1234567890123456~1111111111\n"},
          {"banner", "\tca-app-pub-1234567890123456/2222222222"},
          {"interstitial", "ca-app-pub-1234567890123456/3333333333  "},
          {"rewarded", "\r\nca-app-pub-1234567890123456/4444444444"}},
         true},
        {"banner of another publisher",
         with(own_block(), "banner", "ca-app-pub-6543210987654321/2222222222"), false},
        {"unit whose publisher only starts like ours",
         with(own_block(), "rewarded", "ca-app-pub-12345678901234567/4444444444"), false},
        {"unit without a slash", with(own_block(), "interstitial", "ca-app-pub-1234567890123456"),
         false},
        {"app id without a tilde",
         with(own_block(), "app_id", "ca-app-pub-1234567890123456/1111111111"), false},
        {"ids of another prefix",
         {{"app_id", "pub-1234567890123456~1111111111"},
          {"banner", "pub-1234567890123456/2222222222"},
          {"interstitial", "pub-1234567890123456/3333333333"},
          {"rewarded", "pub-1234567890123456/4444444444"}},
         false},
        {"test publisher throughout",
         {{"app_id", "ca-app-pub-3940256099942544~3347511713"},
          {"banner", "ca-app-pub-3940256099942544/6300978111"},
          {"interstitial", "ca-app-pub-3940256099942544/1033173712"},
          {"rewarded", "ca-app-pub-3940256099942544/5224354917"}},
         false},
        {"denied app id",
         {{"app_id", "ca-app-pub-0000000000000000~0000000000"},
          {"banner", "ca-app-pub-0000000000000000/2222222222"},
          {"interstitial", "ca-app-pub-0000000000000000/3333333333"},
          {"rewarded", "ca-app-pub-0000000000000000/4444444444"}},
         false},
        {"denied unit under an allowed app id",
         {{"app_id", "ca-app-pub-0000000000000000~1234567890"},
          {"banner", "ca-app-pub-0000000000000000/2222222222"},
          {"interstitial", "ca-app-pub-0000000000000000/0000000000"},
          {"rewarded", "ca-app-pub-0000000000000000/4444444444"}},
         false},
        {"the same block with that unit replaced",
         {{"app_id", "ca-app-pub-0000000000000000~1234567890"},
          {"banner", "ca-app-pub-0000000000000000/2222222222"},
          {"interstitial", "ca-app-pub-0000000000000000/3333333333"},
          {"rewarded", "ca-app-pub-0000000000000000/4444444444"}},
         true},
        {"missing rewarded", without(own_block(), "rewarded"), false},
        {"missing app id", without(own_block(), "app_id"), false},
        {"banner not a text", with(own_block(), "banner", 2222222222), false},
        {"blank banner", with(own_block(), "banner", "   "), false},
        {"not an object", json::array({"ca-app-pub-1234567890123456~1111111111"}), false},
        {"nothing", json(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdUnits::production_ready(DIGEST, c.block), c.ready) << c.what;
    }
}

class DebugUnitTest : public ::testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so the file map and the list of reads start
    // empty every time.
    test::MapResourceFiles resources;
    // Calling this again replaces the earlier text, which lets one test go through several
    // versions of the file.
    void file(const std::string& text) { resources.files["config/ad_units_debug.json"] = text; }
    std::string unit(const std::string& kind, bool ios = false) const {
        return AdUnits::debug_unit(resources, DIGEST, kind, ios);
    }
};

TEST_F(DebugUnitTest, ReturnsTrimmedTestUnitsOfThePlatform) {
    file(json{{"android", {{"banner", "  ca-app-pub-3940256099942544/6300978111\n"}}},
              {"ios", {{"banner", "ca-app-pub-3940256099942544/2934735716"}}}}
             .dump());
    EXPECT_EQ(unit("banner"), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(unit("banner", true), "ca-app-pub-3940256099942544/2934735716");
    // A kind that the platform block does not list gives an empty string, not an error.
    EXPECT_EQ(unit("rewarded"), "");
}

TEST_F(DebugUnitTest, NeverReturnsARealUnit) {
    // Three ways to be refused: a well-formed id of another publisher, a number where a text
    // belongs, and an empty text. The first matters most, since a debug build showing a real unit
    // would produce real ad traffic.
    file(json{{"android",
               {{"banner", "ca-app-pub-1234567890123456/2222222222"},
                {"interstitial", 1033173712},
                {"rewarded", ""}}}}
             .dump());
    EXPECT_EQ(unit("banner"), "");
    EXPECT_EQ(unit("interstitial"), "");
    EXPECT_EQ(unit("rewarded"), "");
}

TEST_F(DebugUnitTest, DamagedOrMissingFileGivesNoUnits) {
    EXPECT_EQ(unit("banner"), "");
    // The missing file is still asked for, exactly once and under this path. The list grows with
    // further reads, so this check has to come right after the first look-up.
    EXPECT_EQ(resources.reads, std::vector<std::string>{"config/ad_units_debug.json"});
    const std::string android_only =
        json{{"android", {{"banner", "ca-app-pub-3940256099942544/6300978111"}}}}.dump();
    // The texts are cut-off JSON, an array at the top level, a platform entry that is a text
    // instead of an object, and a valid file without an ios block. android_only has to stay last,
    // because the check after the loop uses the file it leaves behind.
    for (const std::string& text :
         {std::string("{\"android\": {\"banner\": "), std::string("[1, 2]"),
          std::string("{\"android\": \"ca-app-pub-3940256099942544/6300978111\"}"), android_only}) {
        file(text);
        EXPECT_EQ(unit("banner", true), "") << text;
    }
    // The same file does answer for android, so the empty ios result came from the absent block
    // and did not fall back to the other platform's unit.
    EXPECT_EQ(unit("banner", false), "ca-app-pub-3940256099942544/6300978111");
}

// The files the game ships: test units for debug builds, placeholders for release.
class ShippedAdConfigTest : public ::testing::Test {
  protected:
    // The root is the source tree, set by a macro that the build must define, so these tests see
    // the real configuration files.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    // A missing file gives a null value. Damaged JSON gives a discarded value, because the last
    // argument turns parse exceptions off. Neither is an object, so a caller can test for both
    // with is_object().
    json read(const std::string& path) const {
        const auto text = resources.read_text(path);
        if (!text) return json();
        return json::parse(*text, nullptr, false);
    }
};

TEST_F(ShippedAdConfigTest, DebugUnitsAreTheServicesPublishedTestUnits) {
    struct Case {
        const char* kind;
        bool ios;
        const char* unit;
    };
    const Case cases[] = {
        {"banner", false, "ca-app-pub-3940256099942544/6300978111"},
        {"interstitial", false, "ca-app-pub-3940256099942544/1033173712"},
        {"rewarded", false, "ca-app-pub-3940256099942544/5224354917"},
        {"banner", true, "ca-app-pub-3940256099942544/2934735716"},
        {"interstitial", true, "ca-app-pub-3940256099942544/4411468910"},
        {"rewarded", true, "ca-app-pub-3940256099942544/1712485313"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdUnits::debug_unit(resources, DIGEST, c.kind, c.ios), c.unit)
            << c.kind << (c.ios ? " ios" : " android");
    }
    // The look-ups above cover the ad units alone, so the app ids are checked here. Reading a
    // const json by key does not add a missing entry, so both platform blocks have to be in the
    // file.
    const json debug = read("config/ad_units_debug.json");
    EXPECT_TRUE(AdUnits::is_google_test(DIGEST, json_str(debug["android"], "app_id")));
    EXPECT_TRUE(AdUnits::is_google_test(DIGEST, json_str(debug["ios"], "app_id")));
}

TEST_F(ShippedAdConfigTest, ReleaseConfigurationHoldsOnlyDeniedPlaceholders) {
    const json config = read("config/ads.json");
    // Stops here when the file is missing or damaged, since the loop below indexes config by
    // platform name.
    ASSERT_TRUE(config.is_object());
    for (const char* platform : {"android", "ios"}) {
        const json& block = config[platform];
        // Being unready could have many causes, so the inner loop also pins the reason: each id is
        // a denied placeholder and none belongs to the test publisher. Putting real ids into this
        // file makes the test fail.
        EXPECT_FALSE(AdUnits::production_ready(DIGEST, block)) << platform;
        for (const char* key : {"app_id", "banner", "interstitial", "rewarded"}) {
            const std::string id = json_str(block, key);
            EXPECT_TRUE(AdUnits::is_forbidden_foreign(DIGEST, id)) << platform << " " << key;
            EXPECT_FALSE(AdUnits::is_google_test(DIGEST, id)) << platform << " " << key;
        }
    }
}

}  // namespace
}  // namespace tw
