// Level catalog: loading order of the index, levels.json and shards, lazy shard reads and
// retries, registration rules, campaign slots, boards built from records, featured animals,
// milestone bands and the catalog version, with every logged text checked exactly.
#include "services/level_catalog.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/json_read.hpp"
#include "puzzle/puzzle_types.hpp"
#include "support/board_text.hpp"
#include "support/fake_ports.hpp"

namespace tw {
namespace {

using test::regions_of;
using Lines = std::vector<std::string>;
using Ids = std::vector<int64_t>;

// Short names for the two fixed paths. The expected log texts below spell the same paths out as
// data/levels_index.json and data/levels.json.
const char* const INDEX = LevelCatalog::INDEX_PATH;
const char* const LEVELS = LevelCatalog::LEVELS_PATH;

// Exactly one placement (tiles 2, 4, 11, 13) seats one friend per meadow here.
const std::vector<std::string> MEADOWS4 = {
    "AAAA",
    "BBBA",
    "CCDD",
    "CCDD",
};

// The smallest record that yields a valid board. Tiles are numbered row by row, so on this 4-wide
// board solution tile 11 is row 2, column 3 (2 * 4 + 3). Tests change one field of the result to
// provoke one specific outcome.
json record(int64_t id) {
    return {
        {"id", id}, {"size", 4}, {"regions", regions_of(MEADOWS4)}, {"solution", {2, 4, 11, 13}}};
}

json records(const Ids& ids) {
    // Starting from an explicit array matters for an empty id list: a default json value is null,
    // and it would be written as null instead of [].
    json out = json::array();
    for (int64_t id : ids)
        out.push_back(record(id));
    return out;
}

// Nested braces of a string and a value become a JSON object here, not an array of arrays; that is
// how nlohmann::json reads an initializer list made up of such pairs.
json levels_file(const Ids& ids) {
    return {{"levels", records(ids)}};
}

json shard(int64_t first, int64_t last, const std::string& file) {
    return {{"id_start", first}, {"id_end", last}, {"file", file}};
}

// The three escaped bytes are the UTF-8 form of the en dash, written out so the result does not
// depend on the source file's encoding.
std::string en_dash_label(int start, int end) {
    return std::to_string(start) + "\xE2\x80\x93" + std::to_string(end);
}

// The file map and the log outlive each catalog and are shared with it. Shards are read after
// loading, so a test may add or change a shard file and ask the same catalog again, while a
// changed index or levels.json needs another load(). Lines and reads pile up across loads until a
// test clears them.
class LevelCatalogTest : public ::testing::Test {
  protected:
    test::MapResourceFiles files;
    test::RecordingLog log;

    // The value is serialised to text, so the catalog goes through its real parsing. Malformed
    // content has to use put_text instead.
    void put(const std::string& path, const json& value) { files.files[path] = value.dump(); }
    void put_text(const std::string& path, const std::string& text) { files.files[path] = text; }
    LevelCatalog load() { return LevelCatalog(files, log); }
};

// --- Loading -----------------------------------------------------------------------------

TEST_F(LevelCatalogTest, MissingLevelsJsonKeepsTheIndexCampaignAndShards) {
    put(INDEX, {{"campaign_count", 3}, {"shards", {shard(1, 60, "data/s1.json")}}});
    put("data/s1.json", levels_file({2, 53}));
    LevelCatalog catalog = load();
    EXPECT_EQ(log.lines, Lines{"Missing levels.json"});
    EXPECT_EQ(catalog.campaign, (Ids{1, 2, 3}));
    EXPECT_EQ(catalog.campaign_count(), 3);
    // Loading stopped before the start-up shard read, but levels still come from shards.
    EXPECT_EQ(files.reads, Lines{INDEX});
    EXPECT_EQ(json_int(catalog.get_level(2), "id", 0), 2);
    EXPECT_EQ(files.reads, (Lines{INDEX, "data/s1.json"}));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LevelCatalogTest, LevelsJsonThatIsNotAnObjectIsInvalid) {
    // The empty string is a file that exists without content, which gives "Invalid" and not
    // "Missing". The last three texts are well-formed JSON of the wrong type and end the same way.
    for (const char* text : {"", "{", "not json", "[{\"id\": 1}]", "\"levels\"", "7"}) {
        SCOPED_TRACE(text);
        log.lines.clear();
        put_text(LEVELS, text);
        LevelCatalog catalog = load();
        EXPECT_EQ(log.lines, Lines{"Invalid levels.json"});
        EXPECT_TRUE(catalog.levels.empty());
        EXPECT_TRUE(catalog.campaign.empty());
        EXPECT_EQ(catalog.count(), 0);
    }
}

// Nesting is refused before the parse, so that no copy of the value can recurse through it.
TEST_F(LevelCatalogTest, LevelsJsonNestedTooDeepIsRefusedWithItsReason) {
    // The brackets balance, so the text is well-formed JSON and nesting depth is the reason it is
    // refused. The log then carries two lines: the specific reason, then the general one.
    std::string deep = "{\"levels\":[{\"id\":1,\"size\":4,\"regions\":";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}]}";
    put_text(LEVELS, deep);
    LevelCatalog catalog = load();
    EXPECT_EQ(log.lines,
              (Lines{"data/levels.json is nested deeper than 64 levels", "Invalid levels.json"}));
    EXPECT_TRUE(catalog.levels.empty());
}

TEST_F(LevelCatalogTest, UnreadableIndexIsNotAnErrorAndLevelsJsonBecomesMeta) {
    // Broken text and a well-formed non-object are treated like an absent index: no log line, and
    // levels.json supplies both the campaign and the meta values. This is more lenient than the
    // handling of levels.json itself.
    for (const char* text : {"", "{oops", "[1, 2]"}) {
        SCOPED_TRACE(text);
        log.lines.clear();
        put_text(INDEX, text);
        put(LEVELS, {{"levels", records({4, 5})}, {"campaign", {5, 4}}, {"version", 6}});
        LevelCatalog catalog = load();
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(catalog.campaign, (Ids{5, 4}));
        EXPECT_EQ(catalog.meta.value("version", 0), 6);
        EXPECT_EQ(catalog.catalog_version(), 6);
    }
}

// The sources are tried in order: the index list, the index count expanded to 1..count, the
// levels.json list, then the ids of the registered records in file order. An empty or non-list
// value passes the choice on to the next source.
TEST_F(LevelCatalogTest, CampaignComesFromIndexThenLevelsJsonThenRegistrationOrder) {
    struct Case {
        const char* name;
        json index;  // null: no index file
        json levels;
        Ids campaign;
        int64_t campaign_count;
        // Expected to be the larger of campaign size and number of registered records: a campaign
        // of 2 over 3 records gives 3, and a campaign of 30 over 2 records gives 30.
        int64_t count;
    };
    const std::vector<Case> cases = {
        {"index list wins over levels.json list",
         {{"campaign", {2, 1}}},
         {{"levels", records({1, 2, 3})}, {"campaign", {1, 2, 3}}},
         {2, 1},
         2,
         3},
        {"index list entries stored as reals",
         {{"campaign", {3.0, 1.0}}},
         {{"levels", records({1, 3})}},
         {3, 1},
         2,
         2},
        {"index count without a list gives 1..count past the records",
         {{"campaign_count", 30}},
         {{"levels", records({1, 2})}, {"campaign", {2, 1}}},
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
         30,
         30},
        {"index with an empty list and no count defers to levels.json",
         {{"campaign", json::array()}},
         {{"levels", records({1, 2, 3})}, {"campaign", {3, 1}}},
         {3, 1},
         2,
         3},
        {"no index: levels.json list",
         nullptr,
         {{"levels", records({1, 2, 3})}, {"campaign", {3, 1}}},
         {3, 1},
         2,
         3},
        {"no index, no list: registered ids in file order",
         nullptr,
         {{"levels", records({5, 2, 9})}},
         {5, 2, 9},
         3,
         3},
        {"levels.json list naming more ids than it holds",
         nullptr,
         {{"levels", records({1, 2})}, {"campaign", {1, 2, 3, 4, 5}}},
         {1, 2, 3, 4, 5},
         5,
         5},
        {"a non-list levels.json campaign counts as none",
         nullptr,
         {{"levels", records({5, 2})}, {"campaign", "5,2"}},
         {5, 2},
         2,
         2},
        {"an empty levels.json campaign counts as none",
         nullptr,
         {{"levels", records({5, 2})}, {"campaign", json::array()}},
         {5, 2},
         2,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows without an index depend on this: the index written by an earlier row would
        // otherwise still be in the map and win.
        files.files.clear();
        log.lines.clear();
        if (!c.index.is_null()) put(INDEX, c.index);
        put(LEVELS, c.levels);
        LevelCatalog catalog = load();
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(catalog.campaign, c.campaign);
        EXPECT_EQ(catalog.campaign_count(), c.campaign_count);
        EXPECT_EQ(catalog.count(), c.count);
    }
}

TEST_F(LevelCatalogTest, CampaignCountOutsideItsRangeIsLoggedAndClamped) {
    put(LEVELS, levels_file({1, 2}));

    // One above the limit. The log line keeps the number as stored, while the campaign is cut to
    // 1,000,000 ids.
    put(INDEX, {{"campaign_count", 1'000'001}});
    LevelCatalog huge = load();
    EXPECT_EQ(log.lines, Lines{"Invalid campaign_count 1000001 in data/levels_index.json"});
    EXPECT_EQ(huge.campaign_count(), 1'000'000);
    // Fatal on purpose, because back() on an empty vector below would be undefined behaviour.
    ASSERT_EQ(huge.campaign.size(), 1'000'000u);
    EXPECT_EQ(huge.campaign.back(), 1'000'000);

    log.lines.clear();
    put(INDEX, {{"campaign_count", -5}});
    LevelCatalog negative = load();
    EXPECT_EQ(log.lines, Lines{"Invalid campaign_count -5 in data/levels_index.json"});
    // Clamped to 0, so the campaign falls back to levels.json.
    EXPECT_EQ(negative.campaign, (Ids{1, 2}));
    EXPECT_EQ(negative.campaign_count(), 2);

    log.lines.clear();
    // The limit itself is accepted without a log line, which fixes the boundary between this value
    // and the one above.
    put(INDEX, {{"campaign_count", 1'000'000}});
    EXPECT_EQ(load().campaign_count(), 1'000'000);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, RecordsWithoutAPositiveIdAreIgnored) {
    // Of these seven entries just the last registers: 2.0 is a number with a whole value. Zero,
    // negative, absent, text and null ids are dropped, as is the entry that is no object, and none
    // of them stops the rest from loading.
    put(LEVELS, {{"levels",
                  {{{"id", 0}, {"size", 4}},
                   {{"id", -3}, {"size", 4}},
                   {{"size", 4}},
                   {{"id", "7"}, {"size", 4}},
                   {{"id", nullptr}},
                   "not a record",
                   {{"id", 2.0}, {"size", 5}}}}});
    LevelCatalog catalog = load();
    ASSERT_EQ(catalog.levels.size(), 1u);
    EXPECT_EQ(catalog.campaign, Ids{2});
    EXPECT_EQ(catalog.count(), 1);
    EXPECT_EQ(json_int(catalog.get_level(2), "size", 0), 5);
    // Asking for 7 shows that the text id "7" was not converted, and 0 and -1 show that records
    // without a usable id were not filed under a default value.
    for (int64_t id : {0, -3, -1, 7})
        EXPECT_TRUE(catalog.get_level(id).empty()) << id;
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, LaterDuplicateWinsInTheEarlierPosition) {
    json first = record(1);
    first["seed"] = 1;
    json later = record(1);
    later["seed"] = 9;
    // The records arrive as 1, 2, 1, 3. The second 1 replaces the content at position 0 and adds
    // no entry, so three records remain and the campaign order stays 1, 2, 3.
    put(LEVELS, {{"levels", {first, record(2), later, record(3)}}});
    LevelCatalog catalog = load();
    ASSERT_EQ(catalog.levels.size(), 3u);
    EXPECT_EQ(catalog.levels[0], later);
    EXPECT_EQ(json_int(catalog.levels[1], "id", 0), 2);
    EXPECT_EQ(json_int(catalog.levels[2], "id", 0), 3);
    EXPECT_EQ(catalog.campaign, (Ids{1, 2, 3}));
    EXPECT_EQ(catalog.get_level(1), later);
}

TEST_F(LevelCatalogTest, RecordIsHandedOutAsRead) {
    json odd = record(4);
    odd["size"] = 4.0;
    odd["note"] = "kept";
    odd["clues"] = json::array();
    put(LEVELS, {{"levels", {odd}}, {"extra", {{"a", 1}}}});
    LevelCatalog catalog = load();
    // The record keeps its extra field and its empty clue list: interpretation of the fields is
    // left to make_board, not done on registration.
    EXPECT_EQ(catalog.get_level(4), odd);
    // Keys of the file that the catalog has no use for stay reachable through meta.
    EXPECT_EQ(catalog.meta["extra"], (json{{"a", 1}}));
}

// --- Shards ------------------------------------------------------------------------------

TEST_F(LevelCatalogTest, ShardHoldingLevel53IsReadAtStart) {
    // Level 53 lies in the second range, 51 to 100, so b.json is the shard read during loading and
    // a.json stays untouched.
    put(INDEX, {{"campaign_count", 60},
                {"shards", {shard(1, 50, "data/a.json"), shard(51, 100, "data/b.json")}}});
    put(LEVELS, levels_file({1, 2}));
    put("data/a.json", levels_file({3, 4}));
    put("data/b.json", levels_file({51, 53, 60, 61, 62}));
    LevelCatalog catalog = load();
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS, "data/b.json"}));
    // Two records from levels.json plus five from the shard. Ids 61 and 62 are registered as well,
    // although they lie past the campaign's 60 slots.
    EXPECT_EQ(catalog.levels.size(), 7u);
    EXPECT_EQ(catalog.count(), 60);  // the campaign count still covers the 7 records
    EXPECT_FALSE(catalog.get_level(53).empty());
    EXPECT_EQ(files.reads.size(), 3u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, NoShardIsReadAtStartWhenLevel53NeedsNone) {
    // The ranges leave a gap from 51 to 53, so no shard claims level 53 and loading has nothing
    // extra to read.
    put(INDEX, {{"shards", {shard(1, 50, "data/a.json"), shard(54, 100, "data/b.json")}}});
    put("data/a.json", levels_file({3}));
    put("data/b.json", levels_file({60}));

    put(LEVELS, levels_file({1}));
    load();
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS}));

    // Level 53 already in levels.json: its shard is not needed either.
    files.reads.clear();
    // This time the range does cover 53, but the record is already registered from levels.json,
    // and that is checked before any shard is considered.
    put(INDEX, {{"shards", {shard(1, 100, "data/a.json")}}});
    put(LEVELS, levels_file({53}));
    load();
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, MissingStartShardIsLoggedAtStart) {
    put(INDEX, {{"shards", {shard(51, 100, "data/b.json")}}});
    put(LEVELS, levels_file({1}));
    // No level is requested here, so the log line can come only from the read at start-up. The
    // failure does not stop the load.
    load();
    EXPECT_EQ(log.lines, Lines{"Missing shard data/b.json"});
}

TEST_F(LevelCatalogTest, ShardIsReadOnceOnFirstRequestAndCountGrows) {
    put(INDEX, {{"campaign", {1, 2, 3}}, {"shards", {shard(4, 10, "data/a.json")}}});
    put(LEVELS, levels_file({1, 2, 3}));
    put("data/a.json", levels_file({4, 5, 6, 8, 9}));
    LevelCatalog catalog = load();
    EXPECT_EQ(catalog.count(), 3);
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS}));

    EXPECT_EQ(json_int(catalog.get_level(5), "id", 0), 5);
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS, "data/a.json"}));
    // Three records from levels.json and five from the shard make 8, which now exceeds the
    // campaign size of 3.
    EXPECT_EQ(catalog.count(), 8);

    // Ids of the loaded shard, present or not, never read the file again.
    EXPECT_FALSE(catalog.get_level(9).empty());
    // Level 7 is inside the range 4 to 10 but not in the file. Once a shard has loaded, such a gap
    // is a plain miss: it causes neither another read nor a log line.
    EXPECT_TRUE(catalog.get_level(7).empty());
    EXPECT_TRUE(catalog.get_level(7).empty());
    EXPECT_TRUE(catalog.get_level(10).empty());
    EXPECT_EQ(files.reads.size(), 3u);
    // The campaign is not extended by shard records.
    EXPECT_EQ(catalog.campaign, (Ids{1, 2, 3}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, FailedShardIsRetriedUntilItLoads) {
    put(INDEX, {{"shards", {shard(1, 10, "data/a.json")}}});
    put(LEVELS, levels_file({20}));
    LevelCatalog catalog = load();

    EXPECT_TRUE(catalog.get_level(3).empty());
    EXPECT_TRUE(catalog.get_level(3).empty());
    // One line per request: a failed shard is not marked as loaded, so the next request for an id
    // in its range tries again.
    EXPECT_EQ(log.lines, (Lines{"Missing shard data/a.json", "Missing shard data/a.json"}));

    // The first text does not parse; the other two parse but are not objects. All three count as a
    // bad shard and leave it open for a retry.
    for (const char* bad : {"{", "[]", "12"}) {
        log.lines.clear();
        put_text("data/a.json", bad);
        EXPECT_TRUE(catalog.get_level(3).empty()) << bad;
        EXPECT_EQ(log.lines, Lines{"Bad shard data/a.json"}) << bad;
    }

    log.lines.clear();
    // Repairing the file is enough for the same catalog to recover. After this success the shard
    // counts as loaded, so the request for the absent level 4 below does no further read.
    put("data/a.json", levels_file({3}));
    EXPECT_EQ(json_int(catalog.get_level(3), "id", 0), 3);
    EXPECT_TRUE(log.lines.empty());
    const size_t reads = files.reads.size();
    EXPECT_TRUE(catalog.get_level(4).empty());
    EXPECT_EQ(files.reads.size(), reads);
}

TEST_F(LevelCatalogTest, ShardWithoutAFileNameIsMissing) {
    put(INDEX, {{"shards", {{{"id_start", 1}, {"id_end", 10}}}}});
    put(LEVELS, levels_file({20}));
    LevelCatalog catalog = load();
    EXPECT_TRUE(catalog.get_level(2).empty());
    // The shard entry still claims its range, so the lookup reaches it and logs an empty name,
    // which explains the space at the end of the text.
    EXPECT_EQ(log.lines, Lines{"Missing shard "});
}

TEST_F(LevelCatalogTest, OnlyTheFirstShardWhoseRangeHoldsTheIdIsTried) {
    // Level 15 lies in the ranges of both a.json (1 to 20) and b.json (10 to 30). List order
    // decides, not the tightest range or the file that really holds the record, so a.json is the
    // one tried.
    put(INDEX, {{"shards",
                 {shard(30, 40, "data/far.json"), shard(1, 20, "data/a.json"),
                  shard(10, 30, "data/b.json")}}});
    put(LEVELS, levels_file({50}));
    put("data/far.json", levels_file({35}));
    put("data/a.json", levels_file({1, 2}));
    put("data/b.json", levels_file({15}));
    LevelCatalog catalog = load();

    EXPECT_TRUE(catalog.get_level(15).empty());
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS, "data/a.json"}));
    EXPECT_TRUE(catalog.get_level(15).empty());
    EXPECT_EQ(files.reads.size(), 3u);
    // Beyond the first shard's range, the next shard holding the id is used.
    EXPECT_TRUE(catalog.get_level(25).empty());
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS, "data/a.json", "data/b.json"}));
    EXPECT_FALSE(catalog.get_level(15).empty());  // registered by b's load
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, FailureOfTheFirstHoldingShardDoesNotFallThrough) {
    put(INDEX, {{"shards", {shard(1, 20, "data/a.json"), shard(1, 20, "data/b.json")}}});
    put(LEVELS, levels_file({50}));
    put("data/b.json", levels_file({5}));
    LevelCatalog catalog = load();
    EXPECT_TRUE(catalog.get_level(5).empty());
    EXPECT_EQ(log.lines, Lines{"Missing shard data/a.json"});
    // The shard listed second holds level 5 and has the same range, yet it is not opened: a failed
    // first match ends the search for this request.
    EXPECT_EQ(files.reads, (Lines{INDEX, LEVELS}));
}

// --- Slots -------------------------------------------------------------------------------

TEST_F(LevelCatalogTest, SlotsAndNextLevel) {
    put(INDEX, {{"campaign", {4, 2, 9}}});
    put(LEVELS, levels_file({2, 4, 9}));
    const LevelCatalog catalog = load();
    ASSERT_EQ(catalog.campaign_count(), 3);

    // Slots count from 1 along the campaign list 4, 2, 9. A slot outside 1 to 3 comes back
    // unchanged as an id, so slot 4 gives 4 because of that rule and not because level 4 is in the
    // campaign.
    const std::vector<std::pair<int64_t, int64_t>> id_for_slot = {{0, 0}, {1, 4},   {2, 2},  {3, 9},
                                                                  {4, 4}, {17, 17}, {-2, -2}};
    for (auto [slot, id] : id_for_slot)
        EXPECT_EQ(catalog.level_id_for_slot(slot), id) << slot;

    // 0 means the id is not in the campaign, which cannot be confused with a real slot because
    // those start at 1.
    const std::vector<std::pair<int64_t, int64_t>> slot_for_id = {
        {4, 1}, {2, 2}, {9, 3}, {7, 0}, {0, 0}};
    for (auto [id, slot] : slot_for_id)
        EXPECT_EQ(catalog.slot_for_level(id), slot) << id;

    // Inside the campaign the next list entry counts, so 4 leads to 2 and the last entry, 9, to 0.
    // An id outside the campaign simply gets id + 1, whether or not such a level exists: 7 gives
    // 8.
    const std::vector<std::pair<int64_t, int64_t>> next = {{4, 2}, {2, 9}, {9, 0},
                                                           {7, 8}, {3, 4}, {0, 1}};
    for (auto [id, after] : next)
        EXPECT_EQ(catalog.next_level_id(id), after) << id;
}

TEST_F(LevelCatalogTest, TheLargestIdOutsideTheCampaignHasNoNextLevel) {
    const int64_t largest = std::numeric_limits<int64_t>::max();
    // The campaign holds just level 4, so both large ids take the id + 1 rule. For the largest
    // value that sum would overflow a signed 64-bit integer, which is undefined behaviour in C++,
    // so 0 is expected instead.
    put(INDEX, {{"campaign", {4}}});
    put(LEVELS, levels_file({4, largest - 1, largest}));
    LevelCatalog catalog = load();
    // Confirms that the record itself was registered; the 0 below therefore comes from the range
    // limit and not from a missing level.
    ASSERT_FALSE(catalog.get_level(largest).empty());
    EXPECT_EQ(catalog.next_level_id(largest - 1), largest);
    EXPECT_EQ(catalog.next_level_id(largest), 0);
}

TEST_F(LevelCatalogTest, RepeatedCampaignIdUsesItsFirstSlot) {
    put(INDEX, {{"campaign", {5, 6, 5}}});
    put(LEVELS, levels_file({5, 6}));
    const LevelCatalog catalog = load();
    // Level 5 stands in slots 1 and 3. Lookups by id settle on slot 1, so its successor is 6, the
    // entry in slot 2.
    EXPECT_EQ(catalog.slot_for_level(5), 1);
    EXPECT_EQ(catalog.next_level_id(5), 6);
    EXPECT_EQ(catalog.next_level_id(6), 5);
}

// --- Boards ------------------------------------------------------------------------------

TEST_F(LevelCatalogTest, BoardCarriesTheRecord) {
    json level = record(3);
    level["seed"] = 77;
    put(LEVELS, {{"levels", {level}}});
    LevelCatalog catalog = load();
    const auto board = catalog.make_board(3);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->size, 4);
    EXPECT_EQ(board->regions, regions_of(MEADOWS4));
    EXPECT_EQ(board->level_id, 3);
    EXPECT_EQ(board->seed_value, 77);
    EXPECT_EQ(board->solution_set, (std::set<int>{2, 4, 11, 13}));
    // The record has no clue list, so each tile gets -1, the value for "no clue", and the matching
    // cells start out empty.
    EXPECT_EQ(board->clues, std::vector<int>(16, -1));
    EXPECT_EQ(board->cells, std::vector<CellState>(16, CellState::EMPTY));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelCatalogTest, NumbersStoredAsRealsReadAsIntegers) {
    // Each number is written as a real, including those inside lists, to show that whole-valued
    // reals are accepted in each field that make_board reads.
    json regions = json::array();
    for (int id : regions_of(MEADOWS4))
        regions.push_back(static_cast<double>(id));
    json clues = json::array();
    for (int i = 0; i < 16; ++i)
        clues.push_back(i == 2 ? 2.0 : -1.0);
    put(LEVELS, {{"levels",
                  {{{"id", 3.0},
                    {"size", 4.0},
                    {"regions", regions},
                    {"clues", clues},
                    {"seed", 5.0},
                    {"solution", {2.0, 4.0, 11.0, 13.0}}}}}});
    LevelCatalog catalog = load();
    const auto board = catalog.make_board(3);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->size, 4);
    EXPECT_EQ(board->regions, regions_of(MEADOWS4));
    EXPECT_EQ(board->seed_value, 5);
    EXPECT_EQ(board->clues[2], 2);
    // A clue also sets the starting state of its tile: 2 places an animal, while 1, as the next
    // test shows, starts the tile as marked.
    EXPECT_EQ(board->cells[2], CellState::ANIMAL);
    EXPECT_EQ(board->solution_set, (std::set<int>{2, 4, 11, 13}));
}

TEST_F(LevelCatalogTest, CluesApplyOnlyWithOneEntryPerTile) {
    // A size of 4 means 16 tiles. Lists of 15 and 17 are ignored as a whole rather than cut or
    // padded, so even their usable first entry has no effect, and the board is still built.
    for (int length : {15, 16, 17}) {
        SCOPED_TRACE(length);
        json level = record(1);
        json clues = json::array();
        for (int i = 0; i < length; ++i)
            clues.push_back(i == 0 ? 1 : -1);
        level["clues"] = clues;
        put(LEVELS, {{"levels", {level}}});
        LevelCatalog catalog = load();
        const auto board = catalog.make_board(1);
        ASSERT_TRUE(board.has_value());
        const int expected = length == 16 ? 1 : -1;
        EXPECT_EQ(board->clues[0], expected);
        EXPECT_EQ(board->cells[0], length == 16 ? CellState::MARKED : CellState::EMPTY);
        // The board's own list stays at 16 entries in all three cases: with the clue applied 15 of
        // them are -1, otherwise 16.
        EXPECT_EQ(std::count(board->clues.begin(), board->clues.end(), -1), length == 16 ? 15 : 16);
    }
}

TEST_F(LevelCatalogTest, SolutionThatIsNotAListIsEmpty) {
    // The first row is unsorted and repeats tile 2, and the set removes both differences. Text, an
    // object and an empty list each give an empty solution, and none of these is a reason to
    // refuse the board.
    const std::vector<std::pair<json, std::set<int>>> cases = {
        {json{13, 2, 11, 4, 2}, {2, 4, 11, 13}},
        {json("2,4,11,13"), {}},
        {json{{"tile", 2}}, {}},
        {json::array(), {}},
    };
    for (const auto& [solution, kept] : cases) {
        SCOPED_TRACE(solution.dump());
        json level = record(1);
        level["solution"] = solution;
        put(LEVELS, {{"levels", {level}}});
        LevelCatalog catalog = load();
        const auto board = catalog.make_board(1);
        ASSERT_TRUE(board.has_value());
        EXPECT_EQ(board->solution_set, kept);
    }
}

TEST_F(LevelCatalogTest, BoardRefusalsAreLogged) {
    const std::string bad = "LevelCatalog.make_board bad regions for level_id=1";
    const std::string empty = "LevelCatalog.make_board produced empty board for level_id=1";
    const std::string bad_solution = "LevelCatalog.make_board bad solution for level_id=1";
    const std::string too_large = "LevelCatalog.make_board size " +
                                  std::to_string(PuzzleTypes::MAX_SIZE + 1) + " above " +
                                  std::to_string(PuzzleTypes::MAX_SIZE) + " for level_id=1";
    // A valid layout one tile wider than the limit: one meadow per row.
    const int wide = PuzzleTypes::MAX_SIZE + 1;
    // Tile number divided by the width is the row, so each row forms one connected meadow and
    // there are as many meadows as rows. The layout itself is valid, which leaves the size as the
    // one reason for refusal.
    json rows = json::array();
    for (int t = 0; t < wide * wide; ++t)
        rows.push_back(t / wide);
    json too_wide = record(1);
    too_wide["size"] = wide;
    too_wide["regions"] = rows;
    too_wide["solution"] = json::array();
    // Starts from a valid record and replaces one field, so the expected log line can be traced to
    // that field alone.
    auto with = [](const char* key, const json& value) {
        json level = record(1);
        level[key] = value;
        return level;
    };
    auto without = [](const char* key) {
        json level = record(1);
        level.erase(key);
        return level;
    };
    json short_regions = regions_of(MEADOWS4);
    short_regions.erase(short_regions.size() - 1);
    // Changes one tile, keeping the list at its correct 16 entries, so the refusal comes from the
    // value and not from the length.
    auto regions_with = [](size_t at, const json& value) {
        json regions = regions_of(MEADOWS4);
        regions[at] = value;
        return regions;
    };
    // Meadow ids run from 0 to 3 and tiles from 0 to 15 on this board, so 4 and 16 are the first
    // values past the end. In the split layout, A holds tiles 0, 1 and 7, and tile 7 touches only
    // B and D tiles. Sizes 3 and 5 need 9 and 25 regions and get 16. A size that is absent, text
    // or not positive is reported as an empty board.
    const std::vector<std::pair<json, std::string>> cases = {
        {without("regions"), bad},
        {with("regions", json::array()), bad},
        {with("regions", "AAAABBBACCDDCCDD"), bad},
        {with("regions", short_regions), bad},
        {with("regions", regions_with(5, -1)), bad},
        {with("regions", regions_with(5, 4)), bad},
        {with("regions", regions_with(5, "B")), bad},
        {with("regions", regions_with(5, nullptr)), bad},
        // One meadow for the whole board, and a meadow in two pieces.
        {with("regions", std::vector<int>(16, 0)), bad},
        {with("regions", regions_of({"AABB", "BBBA", "CCDD", "CCDD"})), bad},
        {too_wide, too_large},
        {with("solution", json{2, 4, 11, 16}), bad_solution},
        {with("solution", json{-1, 2, 4, 11, 13}), bad_solution},
        {with("size", 3), bad},
        {with("size", 5), bad},
        {with("size", 0), empty},
        {with("size", -4), empty},
        {with("size", "4"), empty},
        {without("size"), empty},
    };
    for (const auto& [level, line] : cases) {
        SCOPED_TRACE(level.dump());
        log.lines.clear();
        put(LEVELS, {{"levels", {level}}});
        LevelCatalog catalog = load();
        EXPECT_FALSE(catalog.make_board(1).has_value());
        // Comparing the whole log also shows that a refusal stops at its first reason and writes a
        // single line.
        EXPECT_EQ(log.lines, Lines{line});
    }

    log.lines.clear();
    put(LEVELS, levels_file({1}));
    LevelCatalog catalog = load();
    // No record and no shard covers 42, so this is reported as a missing level, apart from the
    // messages for records with bad content.
    EXPECT_FALSE(catalog.make_board(42).has_value());
    EXPECT_EQ(log.lines, Lines{"LevelCatalog.make_board missing level_id=42"});
}

TEST_F(LevelCatalogTest, BoardOfAShardLevelLoadsTheShard) {
    // The range 60 to 70 does not include 53, so the shard is still unread after loading and
    // make_board has to trigger the read itself.
    put(INDEX, {{"shards", {shard(60, 70, "data/c.json")}}});
    put(LEVELS, levels_file({1}));
    put("data/c.json", levels_file({64}));
    LevelCatalog catalog = load();
    const auto board = catalog.make_board(64);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->level_id, 64);
}

// --- Animals, bands, version -------------------------------------------------------------

TEST_F(LevelCatalogTest, FeaturedAnimal) {
    json mochi = record(1);
    mochi["animal"] = "mochi";
    json wolf = record(2);
    wolf["animal"] = "wolf";
    json numbered = record(3);
    numbered["animal"] = 4;
    put(LEVELS, {{"levels", {mochi, wolf, numbered, record(4)}}});
    LevelCatalog catalog = load();
    // "pip" is the fallback for a name the game does not know, a value that is not text, an absent
    // field and a level without a record.
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {1, "mochi"}, {2, "pip"}, {3, "pip"}, {4, "pip"}, {99, "pip"}};
    for (const auto& [id, animal] : cases) {
        EXPECT_EQ(catalog.animal_for_level(id).id, animal) << id;
    }
    EXPECT_EQ(catalog.animal_for_level(1).name, "Mochi");
}

TEST_F(LevelCatalogTest, MilestoneBands) {
    // With no records, the bands depend on the campaign count alone. Each call of the helper below
    // rewrites the index and loads a new catalog.
    put(LEVELS, levels_file({}));
    auto bands_for = [&](int total) {
        put(INDEX, {{"campaign_count", total}});
        return load().milestone_bands();
    };

    const auto small = bands_for(120);
    ASSERT_EQ(small.size(), 3u);
    // Up to 1000 levels a band spans 50, and the last one is cut at the campaign's end: 120 levels
    // give 1 to 50, 51 to 100 and a short 101 to 120.
    const std::vector<std::tuple<int, int>> ranges = {{1, 50}, {51, 100}, {101, 120}};
    for (size_t i = 0; i < ranges.size(); ++i) {
        const auto [start, end] = ranges[i];
        EXPECT_EQ(small[i].start, start);
        EXPECT_EQ(small[i].end, end);
        EXPECT_EQ(small[i].label, en_dash_label(start, end));
    }
    // Spelled out by hand as a check that does not go through the helper. The literal is split
    // because a hex escape takes in all hex digits that follow it, so "120" directly after \x93
    // would become part of the escape.
    EXPECT_EQ(small[2].label,
              "101\xE2\x80\x93"
              "120");

    const auto large = bands_for(1001);
    // Above 1000 levels a band spans 100. 1001 levels give ten full bands, such as 301 to 400 for
    // i = 3, and an eleventh holding level 1001 alone.
    ASSERT_EQ(large.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(large[static_cast<size_t>(i)].start, i * 100 + 1);
        EXPECT_EQ(large[static_cast<size_t>(i)].end, i * 100 + 100);
    }
    EXPECT_EQ(large[10].start, 1001);
    EXPECT_EQ(large[10].end, 1001);
    EXPECT_EQ(large[10].label, en_dash_label(1001, 1001));

    // Exactly 1000 still uses bands of 50.
    const auto thousand = bands_for(1000);
    ASSERT_EQ(thousand.size(), 20u);
    EXPECT_EQ(thousand.back().label, en_dash_label(951, 1000));

    const auto one = bands_for(51);
    ASSERT_EQ(one.size(), 2u);
    // A band of a single level still shows both ends in its label, not one bare number.
    EXPECT_EQ(one[1].label, en_dash_label(51, 51));

    EXPECT_TRUE(bands_for(0).empty());
}

TEST_F(LevelCatalogTest, CatalogVersion) {
    struct Case {
        const char* name;
        json index;  // null: no index file
        json levels;
        int64_t version;
    };
    // An index with content decides alone: catalog_version, then version, then 1, even if
    // levels.json has a number of its own. Only an absent or empty index hands over to
    // levels.json, where the same order applies. Values that are not numbers are passed over, and
    // whole reals such as 2.0 count.
    const std::vector<Case> cases = {
        {"index catalog_version first",
         {{"catalog_version", 7}, {"version", 3}},
         {{"version", 9}},
         7},
        {"index version next", {{"version", 3}}, {{"catalog_version", 9}}, 3},
        {"index without either gives 1", {{"campaign_count", 2}}, {{"version", 9}}, 1},
        {"non-number catalog_version falls to version",
         {{"catalog_version", "7"}, {"version", 4}},
         json::object(),
         4},
        {"empty index object leaves meta to levels.json", json::object(), {{"version", 9}}, 9},
        {"no index: levels.json catalog_version",
         nullptr,
         {{"catalog_version", 4}, {"version", 8}},
         4},
        {"no index: levels.json version as real", nullptr, {{"version", 2.0}}, 2},
        {"nothing gives 1", nullptr, json::object(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, rows that expect no index would still find the one left by the row before.
        files.files.clear();
        if (!c.index.is_null()) put(INDEX, c.index);
        put(LEVELS, c.levels);
        EXPECT_EQ(load().catalog_version(), c.version);
    }
}

}  // namespace
}  // namespace tw
